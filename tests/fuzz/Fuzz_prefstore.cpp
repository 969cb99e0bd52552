// The store opening a database someone else wrote: rows of any type code, storage class and value under the
// store's own table, or any bytes as the file itself. It must load what it can and never crash.
#include <sqlite3.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/prefs/SqlitePrefStore.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

namespace fs = std::filesystem;

const std::string& Folder() {
    static const std::string folder = [] {
        const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "corvane-fuzz-prefs-XXXXXX").string();
        return std::string(mkdtemp(pattern.data()) ? pattern : "");
    }();
    return folder;
}

// The schemas a file may carry: ours, ours without its key rule, a value column missing, another program's.
const char* const kSchemas[] = {
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID",
    "CREATE TABLE prefs(key, type, value)",
    "CREATE TABLE prefs(key TEXT, type INTEGER)",
    "CREATE TABLE scores(name TEXT, points INTEGER)",
};

void BuildDatabase(const std::string& path, FuzzInput& in) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return;
    }
    const uint8_t shape = in.Byte();
    if (shape & 0x80)
        sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, kSchemas[shape % 4], nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)", -1, &insert,
                       nullptr);
    while (insert && !in.Done()) {
        const std::string_view key = in.Bytes(in.Byte() % 24);
        const uint8_t kinds = in.Byte();
        // The key as text, blob or null; the type code as a whole number, a real or text.
        if (kinds & 1)
            sqlite3_bind_blob(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        else if (kinds & 2)
            sqlite3_bind_null(insert, 1);
        else
            sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        const int64_t type = (kinds & 4) ? in.Int64() : in.Byte() % 5;
        if (kinds & 8)
            sqlite3_bind_double(insert, 2, static_cast<double>(type) + 0.5);
        else
            sqlite3_bind_int64(insert, 2, type);
        switch ((kinds >> 4) % 5) {
        case 0:
            sqlite3_bind_int64(insert, 3, in.Int64());
            break;
        case 1: {
            const int64_t bits = in.Int64();
            double d;
            std::memcpy(&d, &bits, sizeof d);
            sqlite3_bind_double(insert, 3, d);
            break;
        }
        case 2: {
            const std::string_view text = in.Bytes(in.Byte());
            sqlite3_bind_text(insert, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
            break;
        }
        case 3: {
            const std::string_view blob = in.Bytes(in.Byte());
            sqlite3_bind_blob(insert, 3, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
            break;
        }
        default:
            sqlite3_bind_null(insert, 3);
        }
        sqlite3_step(insert);
        sqlite3_reset(insert);
        sqlite3_clear_bindings(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    cv::Log::SetEcho(false);
    std::error_code ec;
    fs::remove_all(Folder(), ec);
    fs::create_directories(Folder(), ec);
    const std::string path = (fs::path(Folder()) / cv::SqlitePrefStore::FILE_NAME).string();
    FuzzInput in(data, size);
    const uint8_t mode = in.Byte();
    if (mode & 1) {
        // Any bytes as the file, and maybe as a write-ahead log beside it (or beside an empty file, which
        // the store rebuilds from the log).
        const std::string_view all = in.Bytes(size);
        const std::size_t cut = (mode & 4) ? 0 : (mode & 2) ? all.size() / 2 : all.size();
        std::ofstream(path, std::ios::binary).write(all.data(), static_cast<std::streamsize>(cut));
        if (mode & 6)
            std::ofstream(path + "-wal", std::ios::binary)
                .write(all.data() + cut, static_cast<std::streamsize>(all.size() - cut));
    } else {
        BuildDatabase(path, in);
    }
    {
        auto store = cv::SqlitePrefStore::Open(Folder());
        for (const std::string& key : store->Keys()) {
            (void)store->GetInt(key, 0);
            (void)store->GetFloat(key, 0.0f);
            (void)store->GetString(key);
            (void)store->TypeOf(key);
        }
        store->SetInt("Slot0_gem", 5);
        store->Commit();
    }
    cv::Log::Clear();
    return 0;
}
