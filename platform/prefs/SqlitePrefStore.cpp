#include "platform/prefs/SqlitePrefStore.h"

#include <sqlite3.h>

#include <filesystem>
#include <limits>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/prefs/MemoryPrefStore.h"

namespace cv {
namespace {

namespace fs = std::filesystem;

// Type codes in the file; they are part of its format.
constexpr int TYPE_INT = 1;
constexpr int TYPE_FLOAT = 2;
constexpr int TYPE_STRING = 3;

constexpr const char* SQL_SCHEMA = "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type "
                                   "INTEGER NOT NULL, value) WITHOUT ROWID";
constexpr const char* SQL_UPSERT =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* SQL_DELETE = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* SQL_DELETE_ALL = "DELETE FROM prefs";
constexpr const char* SQL_SELECT_ALL = "SELECT key, type, value FROM prefs";

bool IsDamage(int code) {
    code &= 0xff;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

std::string Message(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

// Runs one statement to its end; the first column of the first row goes to firstRow when asked for.
int Execute(sqlite3* db, const char* sql, std::string* firstRow = nullptr) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK)
        return rc;
    bool first = true;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (first && firstRow) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            *firstRow = text ? reinterpret_cast<const char*>(text) : "";
        }
        first = false;
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Renames the damaged file and its WAL companions to <path>.damaged-<n>; a stale WAL left beside a fresh
// database would be replayed into it, so failing to move it means the folder cannot be used.
bool SetAside(const std::string& path, std::string& aside) {
    std::error_code ec;
    int n = 1;
    for (;; ++n) {
        aside = path + ".damaged-" + std::to_string(n);
        if (!fs::exists(aside, ec) && !fs::exists(aside + "-wal", ec))
            break;
        if (n > 100000)
            return false;
    }
    fs::rename(path, aside, ec);
    if (ec)
        return false;
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const std::string companion = path + suffix;
        if (!fs::exists(companion, ec))
            continue;
        fs::rename(companion, aside + suffix, ec);
        if (ec)
            fs::remove(companion, ec);
        if (fs::exists(companion, ec))
            return false;
    }
    return true;
}

} // namespace

struct SqlitePrefStore::OpenResult {
    OpenStatus status = OpenStatus::UNUSABLE;
    std::string reason;
    std::unique_ptr<SqlitePrefStore> store;
};

SqlitePrefStore::SqlitePrefStore(std::string path) : path(std::move(path)) {}

SqlitePrefStore::~SqlitePrefStore() {
    Commit();
    Close();
}

std::unique_ptr<PrefStore> SqlitePrefStore::Open(const std::string& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        Log::Error("preference store: cannot create the folder " + dir + " (" + ec.message() +
                   "); preferences are kept in memory only");
        return std::make_unique<MemoryPrefStore>();
    }
    const std::string path = (fs::path(dir) / FILE_NAME).string();
    OpenResult result = TryOpen(path);
    if (result.status == OpenStatus::DAMAGED) {
        std::string aside;
        if (!SetAside(path, aside)) {
            Log::Error("preference store " + path + " is damaged (" + result.reason +
                       ") and cannot be set aside; preferences are kept in memory only");
            return std::make_unique<MemoryPrefStore>();
        }
        Log::Error("preference store " + path + " is damaged (" + result.reason + "); set aside as " + aside +
                   ", starting with an empty store");
        result = TryOpen(path);
    }
    if (result.status != OpenStatus::OK) {
        Log::Error("preference store " + path + " cannot be used (" + result.reason +
                   "); preferences are kept in memory only");
        return std::make_unique<MemoryPrefStore>();
    }
    return std::move(result.store);
}

SqlitePrefStore::OpenResult SqlitePrefStore::TryOpen(const std::string& path) {
    OpenResult result;
    std::unique_ptr<SqlitePrefStore> store(new SqlitePrefStore(path));
    int rc = sqlite3_open_v2(path.c_str(), &store->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        result.status = IsDamage(rc) ? OpenStatus::DAMAGED : OpenStatus::UNUSABLE;
        result.reason = Message(store->db);
        store->Close();
        return result;
    }
    if (sqlite3_db_readonly(store->db, "main") == 1) {
        result.reason = "the file is read-only";
        store->Close();
        return result;
    }
    sqlite3_busy_timeout(store->db, 1000);
    result.status = store->Prepare(result.reason);
    if (result.status == OpenStatus::OK)
        result.status = store->LoadEntries(result.reason);
    if (result.status != OpenStatus::OK) {
        store->Close();
        return result;
    }
    result.store = std::move(store);
    return result;
}

SqlitePrefStore::OpenStatus SqlitePrefStore::Prepare(std::string& reason) {
    auto fail = [&](int rc) {
        reason = Message(db);
        return IsDamage(rc) ? OpenStatus::DAMAGED : OpenStatus::UNUSABLE;
    };
    // Look before changing anything: a file that is not ours is set aside as it was found.
    std::string check;
    if (int rc = Execute(db, "PRAGMA quick_check", &check); rc != SQLITE_OK)
        return fail(rc);
    if (check != "ok") {
        // The check can run to many lines; the first few say enough for the log.
        for (char& c : check)
            if (c == '\n')
                c = ' ';
        reason = "integrity check: " + check.substr(0, 160);
        return OpenStatus::DAMAGED;
    }
    std::string tables;
    if (int rc = Execute(db, "SELECT count(*) FROM sqlite_master WHERE name = 'prefs'", &tables);
        rc != SQLITE_OK)
        return fail(rc);
    if (tables != "0") {
        sqlite3_stmt* probe = nullptr;
        const int rc = sqlite3_prepare_v2(db, SQL_SELECT_ALL, -1, &probe, nullptr);
        sqlite3_finalize(probe);
        if (rc != SQLITE_OK) {
            reason = "not a preference database: " + Message(db);
            return IsDamage(rc) || (rc & 0xff) == SQLITE_ERROR ? OpenStatus::DAMAGED : OpenStatus::UNUSABLE;
        }
    }
    std::string mode;
    if (int rc = Execute(db, "PRAGMA journal_mode=WAL", &mode); rc != SQLITE_OK)
        return fail(rc);
    if (mode != "wal")
        Log::Warning("preference store: WAL is not available here, journal mode is " + mode);
    // NORMAL in WAL mode keeps every commit atomic and survives a killed process; only a power cut can lose
    // the last frames, and then whole frames. FULL would add an fsync to every frame that writes.
    if (int rc = Execute(db, "PRAGMA synchronous=NORMAL"); rc != SQLITE_OK)
        return fail(rc);
    if (int rc = Execute(db, SQL_SCHEMA); rc != SQLITE_OK)
        return fail(rc);

    const std::pair<const char*, sqlite3_stmt**> statements[] = {
        {SQL_UPSERT, &stmtUpsert},       {SQL_DELETE, &stmtDelete}, {SQL_DELETE_ALL, &stmtDeleteAll},
        {"BEGIN IMMEDIATE", &stmtBegin}, {"COMMIT", &stmtCommit},   {"ROLLBACK", &stmtRollback}};
    for (const auto& [sql, stmt] : statements) {
        int rc = sqlite3_prepare_v2(db, sql, -1, stmt, nullptr);
        if (rc == SQLITE_OK)
            continue;
        reason = Message(db);
        // A table of ours cannot be half there: the file is someone else's database.
        return (IsDamage(rc) || (rc & 0xff) == SQLITE_ERROR) ? OpenStatus::DAMAGED : OpenStatus::UNUSABLE;
    }
    return OpenStatus::OK;
}

SqlitePrefStore::OpenStatus SqlitePrefStore::LoadEntries(std::string& reason) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, SQL_SELECT_ALL, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        reason = Message(db);
        return IsDamage(rc) || (rc & 0xff) == SQLITE_ERROR ? OpenStatus::DAMAGED : OpenStatus::UNUSABLE;
    }
    std::size_t ignored = 0;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        std::string key(keyText ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
        const int type = sqlite3_column_int(stmt, 1);
        const int storage = sqlite3_column_type(stmt, 2);
        const sqlite3_int64 number = sqlite3_column_int64(stmt, 2);
        PrefEntry entry;
        if (type == TYPE_INT && storage == SQLITE_INTEGER && number >= std::numeric_limits<int32_t>::min() &&
            number <= std::numeric_limits<int32_t>::max()) {
            entry.type = PrefType::INT;
            entry.intValue = static_cast<int32_t>(number);
        } else if (type == TYPE_FLOAT && storage == SQLITE_INTEGER && number >= 0 &&
                   number <= std::numeric_limits<uint32_t>::max()) {
            entry.type = PrefType::FLOAT;
            entry.floatBits = static_cast<uint32_t>(number);
        } else if (type == TYPE_STRING && (storage == SQLITE_BLOB || storage == SQLITE_TEXT)) {
            entry.type = PrefType::STRING;
            const void* bytes = storage == SQLITE_BLOB
                                    ? sqlite3_column_blob(stmt, 2)
                                    : static_cast<const void*>(sqlite3_column_text(stmt, 2));
            const int size = sqlite3_column_bytes(stmt, 2);
            if (bytes)
                entry.stringValue.assign(static_cast<const char*>(bytes), static_cast<std::size_t>(size));
        } else {
            ++ignored;
            continue;
        }
        Load(std::move(key), std::move(entry));
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) {
        reason = Message(db);
        return IsDamage(rc) ? OpenStatus::DAMAGED : OpenStatus::UNUSABLE;
    }
    // Rows edited by hand into shapes we never write read as missing, like any other type mismatch.
    if (ignored > 0)
        Log::Warning("preference store: " + std::to_string(ignored) +
                     " entries of unknown shape are ignored");
    return OpenStatus::OK;
}

bool SqlitePrefStore::Commit() {
    if (dirty.empty() && !pendingDeleteAll)
        return true;
    if (!db)
        return false;
    if (WritePending()) {
        dirty.clear();
        pendingDeleteAll = false;
        if (commitFailing)
            Log::Write("preference store: commits work again");
        commitFailing = false;
        return true;
    }
    if (!commitFailing)
        Log::Error("preference store: commit failed (" + Message(db) + "); the writes stay pending");
    commitFailing = true;
    return false;
}

bool SqlitePrefStore::WritePending() {
    // Keys are outside input: they only ever travel as bound parameters.
    auto step = [](sqlite3_stmt* stmt) {
        const int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        return rc == SQLITE_DONE;
    };
    if (!step(stmtBegin))
        return false;
    bool ok = !pendingDeleteAll || step(stmtDeleteAll);
    for (auto it = dirty.begin(); ok && it != dirty.end(); ++it) {
        const std::string& key = *it;
        const PrefEntry* found = Find(key);
        sqlite3_stmt* stmt = found ? stmtUpsert : stmtDelete;
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (found) {
            const PrefEntry& e = *found;
            switch (e.type) {
            case PrefType::INT:
                sqlite3_bind_int(stmt, 2, TYPE_INT);
                sqlite3_bind_int64(stmt, 3, e.intValue);
                break;
            case PrefType::FLOAT:
                sqlite3_bind_int(stmt, 2, TYPE_FLOAT);
                sqlite3_bind_int64(stmt, 3, static_cast<sqlite3_int64>(e.floatBits));
                break;
            default:
                sqlite3_bind_int(stmt, 2, TYPE_STRING);
                // A blob keeps every byte as given, valid UTF-8 or not.
                sqlite3_bind_blob(stmt, 3, e.stringValue.data(), static_cast<int>(e.stringValue.size()),
                                  SQLITE_STATIC);
                break;
            }
        }
        ok = step(stmt);
    }
    if (ok)
        ok = step(stmtCommit);
    if (!ok && !sqlite3_get_autocommit(db))
        step(stmtRollback);
    return ok;
}

void SqlitePrefStore::Close() {
    for (sqlite3_stmt** stmt :
         {&stmtUpsert, &stmtDelete, &stmtDeleteAll, &stmtBegin, &stmtCommit, &stmtRollback}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    if (db)
        sqlite3_close_v2(db);
    db = nullptr;
}

void SqlitePrefStore::OnAllDeleted() {
    dirty.clear();
    pendingDeleteAll = true;
}

} // namespace cv
