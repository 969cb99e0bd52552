#include "platform/prefs/SqlitePrefStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/prefs/WriteAheadLog.h"

namespace cv {
namespace {

namespace fs = std::filesystem;

// Type codes in the file; they are part of its format.
constexpr int64_t TYPE_INT = 1;
constexpr int64_t TYPE_FLOAT = 2;
constexpr int64_t TYPE_STRING = 3;

constexpr const char* SQL_SCHEMA = "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type "
                                   "INTEGER NOT NULL, value) WITHOUT ROWID";
constexpr const char* SQL_UPSERT =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* SQL_DELETE = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* SQL_DELETE_ALL = "DELETE FROM prefs";
constexpr const char* SQL_SELECT_ALL = "SELECT key, type, value FROM prefs";

// What SQLite keeps beside a database; a database always travels with them.
constexpr const char* COMPANIONS[] = {"-wal", "-shm", "-journal"};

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

// A connection that leaves the files as they are when it closes: the last connection to a database in WAL
// mode would otherwise copy the log into the main file and delete it, before anyone decided to keep them.
int OpenConnection(const std::string& name, int flags, sqlite3** db) {
    const int rc = sqlite3_open_v2(name.c_str(), db, flags, nullptr);
    if (*db)
        sqlite3_db_config(*db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    return rc;
}

// 0 for a file that is not there.
uintmax_t SizeOf(const std::string& path) {
    std::error_code ec;
    const uintmax_t size = fs::is_regular_file(path, ec) ? fs::file_size(path, ec) : 0;
    return ec ? 0 : size;
}

// Whether this process may change files there; the kernel also knows a folder on a read-only mount.
bool Writable(const std::string& dir, const std::string& path) {
    if (::access(dir.c_str(), W_OK) != 0)
        return false;
    return ::access(path.c_str(), F_OK) != 0 || ::access(path.c_str(), W_OK) == 0;
}

bool ReadWhole(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Written beside the target and renamed over it, so no reader finds half a database.
bool WriteWhole(const std::string& path, const std::vector<uint8_t>& bytes) {
    const std::string temporary = path + ".rebuilt";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            std::error_code ec;
            fs::remove(temporary, ec);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temporary, path, ec);
    if (ec)
        fs::remove(temporary, ec);
    return !ec;
}

void RemoveWithCompanions(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
    for (const char* suffix : COMPANIONS)
        fs::remove(path + suffix, ec);
}

// Renames the file and its companions to <path>.damaged-<n>, all of them or none: they are only whole
// together, and a log left beside a fresh database would be replayed into it.
bool SetAside(const std::string& path, std::string& aside) {
    std::error_code ec;
    for (int n = 1;; ++n) {
        if (n > 100000)
            return false;
        aside = path + ".damaged-" + std::to_string(n);
        bool taken = fs::exists(aside, ec);
        for (const char* suffix : COMPANIONS)
            taken = taken || fs::exists(aside + suffix, ec);
        if (!taken)
            break;
    }
    std::vector<std::pair<std::string, std::string>> moved;
    auto move = [&](const std::string& from, const std::string& to) {
        if (!fs::exists(fs::symlink_status(from, ec)))
            return true;
        fs::rename(from, to, ec);
        if (ec)
            return false;
        moved.emplace_back(from, to);
        return true;
    };
    bool ok = true;
    for (const char* suffix : COMPANIONS)
        ok = ok && move(path + suffix, aside + suffix);
    ok = ok && move(path, aside);
    if (!ok)
        for (auto it = moved.rbegin(); it != moved.rend(); ++it)
            fs::rename(it->second, it->first, ec);
    return ok;
}

// The files that were set aside, for the log line.
std::string AsideNames(const std::string& aside) {
    std::string names = aside;
    std::error_code ec;
    for (const char* suffix : COMPANIONS)
        if (fs::exists(aside + suffix, ec))
            names += ", " + aside + suffix;
    return names;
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
    const uintmax_t mainSize = SizeOf(path);
    const bool writable = Writable(dir, path);
    // SQLite takes an empty main file for a new database and deletes the log beside it, save and all.
    if (mainSize == 0 && SizeOf(path + "-wal") > 0)
        return RecoverFromLog(path, writable);
    if (!writable) {
        if (mainSize == 0) {
            Log::Error("preference store " + path +
                       " cannot be created: the folder cannot be written; "
                       "preferences are kept in memory only");
            return std::make_unique<MemoryPrefStore>();
        }
        return OpenReadOnly(path, "the file or its folder cannot be written");
    }
    if (mainSize > 0) {
        std::string reason;
        bool copied = false;
        OpenStatus found = CheckCopy(path, reason, copied);
        // A copy taken while another instance of the game was writing can look damaged once; damage that is
        // really there looks the same twice.
        if (found == OpenStatus::DAMAGED)
            found = CheckCopy(path, reason, copied);
        if (!copied)
            return OpenReadOnly(path, "there is no room to check a copy of it");
        if (found == OpenStatus::DAMAGED)
            return StartAfresh(path, reason);
    }
    OpenResult result = TryOpen(path);
    if (result.status == OpenStatus::READ_ONLY)
        return OpenReadOnly(path, "the file cannot be written");
    // Damage the copy did not show (another program changed the file since): set aside all the same; the
    // connection closed without touching the files.
    if (result.status == OpenStatus::DAMAGED)
        return StartAfresh(path, result.reason);
    if (result.status != OpenStatus::OK) {
        Log::Error("preference store " + path + " cannot be used (" + result.reason +
                   "); preferences are kept in memory only");
        return std::make_unique<MemoryPrefStore>();
    }
    return std::move(result.store);
}

std::unique_ptr<PrefStore> SqlitePrefStore::StartAfresh(const std::string& path, const std::string& reason) {
    std::string aside;
    if (!SetAside(path, aside)) {
        Log::Error("preference store " + path + " is damaged (" + reason +
                   ") and cannot be set aside; preferences are kept in memory only");
        return std::make_unique<MemoryPrefStore>();
    }
    Log::Error("preference store " + path + " is damaged (" + reason + "); set aside as " +
               AsideNames(aside) + ", starting with an empty store");
    return OpenFresh(path);
}

std::unique_ptr<PrefStore> SqlitePrefStore::OpenFresh(const std::string& path) {
    OpenResult result = TryOpen(path);
    if (result.status != OpenStatus::OK) {
        Log::Error("preference store " + path + " cannot be used (" + result.reason +
                   "); preferences are kept in memory only");
        return std::make_unique<MemoryPrefStore>();
    }
    return std::move(result.store);
}

SqlitePrefStore::OpenStatus SqlitePrefStore::CheckCopy(const std::string& path, std::string& reason,
                                                       bool& copied) {
    // The copy is what SQLite opens, replays and checks; the files themselves are not opened until they
    // are known to be a preference database.
    const std::string copy = path + ".check";
    RemoveWithCompanions(copy);
    std::error_code ec;
    copied = fs::copy_file(path, copy, fs::copy_options::overwrite_existing, ec);
    for (const char* suffix : {"-wal", "-journal"})
        if (copied && fs::exists(path + suffix, ec))
            copied = fs::copy_file(path + suffix, copy + suffix, fs::copy_options::overwrite_existing, ec);
    OpenStatus status = OpenStatus::UNUSABLE;
    if (copied) {
        sqlite3* db = nullptr;
        const int rc = OpenConnection(copy, SQLITE_OPEN_READWRITE, &db);
        if (rc != SQLITE_OK) {
            reason = Message(db);
            status = IsDamage(rc) ? OpenStatus::DAMAGED : OpenStatus::UNUSABLE;
        } else {
            status = Inspect(db, reason);
        }
        sqlite3_close_v2(db);
    }
    RemoveWithCompanions(copy);
    return status;
}

SqlitePrefStore::OpenStatus SqlitePrefStore::Inspect(sqlite3* db, std::string& reason) {
    auto fail = [&](int rc) {
        reason = Message(db);
        return IsDamage(rc) ? OpenStatus::DAMAGED : OpenStatus::UNUSABLE;
    };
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
    std::string objects, tables;
    if (int rc = Execute(db, "SELECT count(*) FROM sqlite_master", &objects); rc != SQLITE_OK)
        return fail(rc);
    if (objects == "0")
        return OpenStatus::OK; // an empty database: ours to fill
    if (int rc = Execute(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'",
                         &tables);
        rc != SQLITE_OK)
        return fail(rc);
    if (tables == "0") {
        reason = "not a preference database: it has no preference table";
        return OpenStatus::DAMAGED;
    }
    // A table of ours cannot be half there: without these columns and the key rule it is someone else's.
    for (const char* sql : {SQL_SELECT_ALL, SQL_UPSERT}) {
        sqlite3_stmt* probe = nullptr;
        const int rc = sqlite3_prepare_v2(db, sql, -1, &probe, nullptr);
        sqlite3_finalize(probe);
        if (rc != SQLITE_OK) {
            reason = "not a preference database: " + Message(db);
            return IsDamage(rc) || (rc & 0xff) == SQLITE_ERROR ? OpenStatus::DAMAGED : OpenStatus::UNUSABLE;
        }
    }
    return OpenStatus::OK;
}

std::unique_ptr<PrefStore> SqlitePrefStore::RecoverFromLog(const std::string& path, bool writable) {
    std::string log;
    std::optional<std::vector<uint8_t>> image;
    if (ReadWhole(path + "-wal", log))
        image = WriteAheadLog::RebuildDatabase(log);
    if (!writable) {
        // Nothing can be moved or written here; the rebuilt database is read from memory.
        OpenResult result = image ? TryOpenImage(path, std::move(*image)) : OpenResult{};
        if (result.status != OpenStatus::OK) {
            Log::Error(
                "preference store " + path +
                " is empty beside its write-ahead log, which does not hold "
                "the whole store, in a folder that cannot be written; nothing was changed, preferences "
                "are kept in memory only");
            return std::make_unique<MemoryPrefStore>();
        }
        Log::Warning("preference store " + path +
                     " is empty beside its write-ahead log: the store was rebuilt "
                     "from the log in memory; the folder cannot be written, so progress will not be saved");
        return std::move(result.store);
    }
    std::string aside;
    if (!SetAside(path, aside)) {
        Log::Error("preference store " + path +
                   " is empty beside its write-ahead log and cannot be set aside; "
                   "preferences are kept in memory only");
        return std::make_unique<MemoryPrefStore>();
    }
    const std::string kept = "; the files as found are kept as " + AsideNames(aside);
    if (!image) {
        Log::Error("preference store " + path +
                   " is empty beside its write-ahead log, which does not hold the "
                   "whole store: starting with an empty store" +
                   kept);
        return OpenFresh(path);
    }
    if (WriteWhole(path, *image)) {
        OpenResult result = TryOpen(path);
        if (result.status == OpenStatus::OK) {
            Log::Warning("preference store " + path +
                         " was empty beside its write-ahead log and was rebuilt "
                         "from the log" +
                         kept);
            return std::move(result.store);
        }
        RemoveWithCompanions(path);
    }
    Log::Error("preference store " + path +
               " could not be rebuilt from its write-ahead log: starting with an "
               "empty store" +
               kept);
    return OpenFresh(path);
}

std::unique_ptr<PrefStore> SqlitePrefStore::OpenReadOnly(const std::string& path, const std::string& why) {
    OpenResult result = TryOpenReadOnly(path);
    if (result.status == OpenStatus::OK) {
        Log::Warning("preference store " + path + " cannot be written (" + why +
                     "): the saved game is read, but progress will not be saved");
        return std::move(result.store);
    }
    Log::Error("preference store " + path + " cannot be used (" + result.reason + "; " + why +
               ", so it is left as it is); preferences are kept in memory only");
    return std::make_unique<MemoryPrefStore>();
}

SqlitePrefStore::OpenResult SqlitePrefStore::TryOpen(const std::string& path) {
    OpenResult result;
    std::unique_ptr<SqlitePrefStore> store(new SqlitePrefStore(path));
    int rc = OpenConnection(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, &store->db);
    if (rc != SQLITE_OK) {
        result.status = IsDamage(rc) ? OpenStatus::DAMAGED : OpenStatus::UNUSABLE;
        result.reason = Message(store->db);
        store->Close();
        return result;
    }
    if (sqlite3_db_readonly(store->db, "main") == 1) {
        result.status = OpenStatus::READ_ONLY;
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
    // From here the store is in charge of the files: closing may fold the log into the main file again.
    sqlite3_db_config(store->db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    result.store = std::move(store);
    return result;
}

SqlitePrefStore::OpenResult SqlitePrefStore::TryOpenReadOnly(const std::string& path) {
    OpenResult result;
    std::unique_ptr<SqlitePrefStore> store(new SqlitePrefStore(path));
    store->readOnly = true;
    // Without a log beside it there is nothing to replay, and a file nobody here may write does not change
    // under us: read it as it is, which needs no log or index file in the folder. A log that is there is
    // read through SQLite's own index, as a reader that may not write.
    std::error_code ec;
    std::string name = path;
    int flags = SQLITE_OPEN_READONLY;
    if (!fs::exists(path + "-wal", ec)) {
        name = "file:";
        for (const char c : fs::absolute(path, ec).string()) {
            if (c == '?' || c == '#' || c == '%') {
                const char* hex = "0123456789ABCDEF";
                name += {'%', hex[(c >> 4) & 15], hex[c & 15]};
            } else {
                name += c;
            }
        }
        name += "?immutable=1";
        flags |= SQLITE_OPEN_URI;
    }
    const int rc = OpenConnection(name, flags, &store->db);
    if (rc == SQLITE_OK) {
        result.status = Inspect(store->db, result.reason);
    } else {
        result.status = IsDamage(rc) ? OpenStatus::DAMAGED : OpenStatus::UNUSABLE;
        result.reason = Message(store->db);
    }
    return LoadWhenSound(std::move(store), std::move(result));
}

SqlitePrefStore::OpenResult SqlitePrefStore::TryOpenImage(const std::string& path,
                                                          std::vector<uint8_t> image) {
    OpenResult result;
    std::unique_ptr<SqlitePrefStore> store(new SqlitePrefStore(path));
    store->readOnly = true;
    if (image.size() < 100 || OpenConnection(":memory:", SQLITE_OPEN_READWRITE, &store->db) != SQLITE_OK) {
        result.reason = "the rebuilt database cannot be opened";
        store->Close();
        return result;
    }
    // A database in memory has no log: the header's journal mode goes back to the rollback journal.
    image[18] = 1;
    image[19] = 1;
    auto* buffer = static_cast<unsigned char*>(sqlite3_malloc64(image.size()));
    if (!buffer) {
        result.reason = "out of memory";
        store->Close();
        return result;
    }
    std::memcpy(buffer, image.data(), image.size());
    const auto size = static_cast<sqlite3_int64>(image.size());
    int rc = sqlite3_deserialize(store->db, "main", buffer, size, size,
                                 SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY);
    result.status = rc == SQLITE_OK ? Inspect(store->db, result.reason) : OpenStatus::UNUSABLE;
    return LoadWhenSound(std::move(store), std::move(result));
}

SqlitePrefStore::OpenResult SqlitePrefStore::LoadWhenSound(std::unique_ptr<SqlitePrefStore> store,
                                                           OpenResult result) {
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
    if (const OpenStatus found = Inspect(db, reason); found != OpenStatus::OK)
        return found;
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
        // The type code is a whole number of 64 bits: read narrower, 2^32 + 3 would pass for a string.
        const int64_t type =
            sqlite3_column_type(stmt, 1) == SQLITE_INTEGER ? sqlite3_column_int64(stmt, 1) : 0;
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
    // Rows edited by hand into shapes we never write (an unknown type, a value of the wrong kind) read as
    // missing, like any other type mismatch.
    if (ignored > 0)
        Log::Warning("preference store: " + std::to_string(ignored) +
                     " entries of unknown shape are ignored");
    return OpenStatus::OK;
}

bool SqlitePrefStore::Commit() {
    if (dirty.empty() && !pendingDeleteAll)
        return true;
    // A read-only store was announced when it opened; its writes stay in memory for this run.
    if (!db || readOnly)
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
