#pragma once
// The preference store on disk: one SQLite database, dir/prefs.sqlite3, in WAL mode. Every entry is held in
// memory as well; Commit() writes the keys touched since the last commit in one transaction, so a kill at any
// instant leaves the file as it was before or after that commit.
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/prefs/PrefStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace cv {

class SqlitePrefStore : public PrefStore {
public:
    static constexpr const char* FILE_NAME = "prefs.sqlite3";

    // Creates the folder and the database as needed, and never destroys what it finds there:
    // - a damaged file, or another program's database (no preference table), is checked on a copy, then
    //   renamed aside with its -wal and -shm exactly as found, to prefs.sqlite3.damaged-<n>[-wal|-shm], and
    //   the store starts empty;
    // - an empty or missing main file beside a write-ahead log (SQLite would delete that log) is set aside
    //   the same way, and the store is rebuilt from the log when the log holds every page;
    // - a file or folder that cannot be written is read, and the store is read-only: the saved game is
    //   there, and writes stay in memory for this run;
    // - a folder that cannot be created or read gives an in-memory store.
    // Each case leaves a log line saying where the files are; none throws.
    static std::unique_ptr<PrefStore> Open(const std::string& dir);

    ~SqlitePrefStore() override; // commits what is still pending
    SqlitePrefStore(const SqlitePrefStore&) = delete;
    SqlitePrefStore& operator=(const SqlitePrefStore&) = delete;

    bool Commit() override;
    bool IsPersistent() const override { return true; }
    bool IsReadOnly() const override { return readOnly; }
    const std::string& Path() const { return path; }
    std::size_t PendingCount() const { return dirty.size() + (pendingDeleteAll ? 1 : 0); }

protected:
    void OnKeyChanged(const std::string& key) override { dirty.insert(key); }
    void OnAllDeleted() override;

private:
    enum class OpenStatus { OK, DAMAGED, UNUSABLE, READ_ONLY };
    struct OpenResult;

    explicit SqlitePrefStore(std::string path);
    static OpenResult TryOpen(const std::string& path);
    // The store over a file it must not change: the connection reads, and nothing is ever written.
    static OpenResult TryOpenReadOnly(const std::string& path);
    // The store over a database image rebuilt in memory (a log beside an empty file, in a read-only folder).
    static OpenResult TryOpenImage(const std::string& path, std::vector<uint8_t> image);
    // Loads the entries of a store whose database was found sound; otherwise closes it.
    static OpenResult LoadWhenSound(std::unique_ptr<SqlitePrefStore> store, OpenResult result);
    static std::unique_ptr<PrefStore> RecoverFromLog(const std::string& path, bool writable);
    static std::unique_ptr<PrefStore> OpenReadOnly(const std::string& path, const std::string& why);
    // Sets the files aside and starts an empty store in their place.
    static std::unique_ptr<PrefStore> StartAfresh(const std::string& path, const std::string& reason);
    static std::unique_ptr<PrefStore> OpenFresh(const std::string& path);
    // Opens and inspects a copy of the files; copied is false when the copy could not be made.
    static OpenStatus CheckCopy(const std::string& path, std::string& reason, bool& copied);
    // What a database is, by reading only: ours (or empty), damaged, or another program's (DAMAGED too:
    // not ours to write into).
    static OpenStatus Inspect(sqlite3* db, std::string& reason);
    OpenStatus Prepare(std::string& reason);
    OpenStatus LoadEntries(std::string& reason);
    bool WritePending();
    void Close();

    std::string path;
    bool readOnly = false;
    sqlite3* db = nullptr;
    sqlite3_stmt* stmtUpsert = nullptr;
    sqlite3_stmt* stmtDelete = nullptr;
    sqlite3_stmt* stmtDeleteAll = nullptr;
    sqlite3_stmt* stmtBegin = nullptr;
    sqlite3_stmt* stmtCommit = nullptr;
    sqlite3_stmt* stmtRollback = nullptr;

    std::unordered_set<std::string> dirty; // written or deleted since the last commit
    bool pendingDeleteAll = false;
    bool commitFailing = false; // one log line per run of failed commits, not one per frame
};

} // namespace cv
