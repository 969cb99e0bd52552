#pragma once
// The preference store on disk: one SQLite database, dir/prefs.sqlite3, in WAL mode. Every entry is held in
// memory as well; Commit() writes the keys touched since the last commit in one transaction, so a kill at any
// instant leaves the file as it was before or after that commit.
#include <cstddef>
#include <string>
#include <unordered_set>

#include "platform/prefs/PrefStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace cv {

class SqlitePrefStore : public PrefStore {
public:
    static constexpr const char* FILE_NAME = "prefs.sqlite3";

    // Creates the folder and the database as needed. A damaged or foreign file is renamed aside to
    // prefs.sqlite3.damaged-<n> and the store starts empty; a folder or file that cannot be written gives an
    // in-memory store. Both cases leave a log line; neither throws.
    static std::unique_ptr<PrefStore> Open(const std::string& dir);

    ~SqlitePrefStore() override; // commits what is still pending
    SqlitePrefStore(const SqlitePrefStore&) = delete;
    SqlitePrefStore& operator=(const SqlitePrefStore&) = delete;

    bool Commit() override;
    bool IsPersistent() const override { return true; }
    const std::string& Path() const { return path; }
    std::size_t PendingCount() const { return dirty.size() + (pendingDeleteAll ? 1 : 0); }

protected:
    void OnKeyChanged(const std::string& key) override { dirty.insert(key); }
    void OnAllDeleted() override;

private:
    enum class OpenStatus { OK, DAMAGED, UNUSABLE };
    struct OpenResult;

    explicit SqlitePrefStore(std::string path);
    static OpenResult TryOpen(const std::string& path);
    OpenStatus Prepare(std::string& reason);
    OpenStatus LoadEntries(std::string& reason);
    bool WritePending();
    void Close();

    std::string path;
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
