// The store on disk: commit boundaries, process restarts, damaged files and folders it cannot use.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "platform/core/Log.h"
#include "platform/prefs/SqlitePrefStore.h"
#include "tests/unit/prefs/TempFolder.h"

namespace cv {
namespace {

namespace fs = std::filesystem;

using test::ReadFile;

// The temporary stream is destroyed at the end of the statement, so the bytes are written out and
// the file is closed before the function returns.
void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Works on the file behind the store's back, to create contents that the store itself would not
// write. SQLite creates the file if it does not exist. A failed ASSERT leaves only this helper,
// not the calling test.
void RawSql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    // The message is allocated by SQLite and must be released by it; passing null when there was
    // no error is allowed.
    sqlite3_free(error);
    sqlite3_close(db);
}

// Runs body in a child process that ends with _exit, so no destructor commits on its behalf. The child's
// exit status is checked: a body reports a failed expectation by exiting with a status of its own.
void InChildProcess(const std::function<void()>& body) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        body();
        // A body that simply returns counts as success. _exit also keeps the child from running on
        // into the rest of the test program.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // Separates a child killed by a signal, such as a crash, from one that reported a fault
    // through its status.
    ASSERT_TRUE(WIFEXITED(status)) << "the child did not end by itself";
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the child found a fault: see its status in the test";
}

// Every file of the folder with its size and a digest of its bytes, to show that opening the store changed
// none of them.
std::map<std::string, std::string> Snapshot(const std::string& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string bytes = ReadFile(entry.path().string());
        files[entry.path().filename().string()] = std::to_string(bytes.size()) + " bytes, digest " +
                                                  std::to_string(std::hash<std::string>{}(bytes));
    }
    return files;
}

class SqlitePrefStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        // Tests look for messages in the log, so those of an earlier test must be gone.
        Log::Clear();
    }
    // Built anew on each call because several tests swap dir.path for another folder partway
    // through.
    std::string DatabasePath() const { return dir.File(SqlitePrefStore::FILE_NAME); }
    test::TempFolder dir;
};

TEST_F(SqlitePrefStoreTest, WritesReachTheFileOnlyAtCommit) {
    auto writer = SqlitePrefStore::Open(dir.path);
    writer->SetInt("kept", 1);
    writer->SetInt("dropped", 1);
    ASSERT_TRUE(writer->Commit());

    writer->SetInt("kept", 2);
    writer->DeleteKey("dropped");
    writer->SetString("fresh", "x");
    // Opened while the writer holds uncommitted changes. It must see the state of the first commit
    // for an overwrite, a delete and a new key alike.
    auto before = SqlitePrefStore::Open(dir.path);
    EXPECT_EQ(before->GetInt("kept", -1), 1);
    EXPECT_TRUE(before->HasKey("dropped"));
    EXPECT_FALSE(before->HasKey("fresh"));

    ASSERT_TRUE(writer->Commit());
    auto after = SqlitePrefStore::Open(dir.path);
    EXPECT_EQ(after->GetInt("kept", -1), 2);
    EXPECT_FALSE(after->HasKey("dropped"));
    EXPECT_EQ(after->GetString("fresh"), "x");
}

// The child commits 42, sets 43 and ends without destructors, so nothing can save the second value
// for it. 83.25 has an exact float form, which allows the plain comparison.
TEST_F(SqlitePrefStoreTest, CommittedWritesSurviveAProcessRestartAndPendingOnesDoNot) {
    InChildProcess([&] {
        auto store = SqlitePrefStore::Open(dir.path);
        store->SetInt("Slot0_gem", 42);
        store->SetFloat("Slot0_playTime", 83.25f);
        if (!store->Commit())
            _exit(1);
        store->SetInt("Slot0_gem", 43); // the process dies before this frame ends
        _exit(0);
    });
    auto store = SqlitePrefStore::Open(dir.path);
    EXPECT_EQ(store->GetInt("Slot0_gem", -1), 42);
    EXPECT_EQ(store->GetFloat("Slot0_playTime", -1.0f), 83.25f);
}

TEST_F(SqlitePrefStoreTest, DamagedFilesAreSetAsideAndTheStoreStartsEmpty) {
    // About 600,000 bytes of values, spread over many pages, so that cutting the file in half
    // loses real content while its header stays intact. The store is closed when the lambda
    // returns, before the damage is done.
    auto realDatabase = [&] {
        auto store = SqlitePrefStore::Open(dir.path);
        for (int i = 0; i < 3000; ++i)
            store->SetString("key" + std::to_string(i), std::string(200, 'v'));
        store->Commit();
    };
    struct Case {
        const char* name;
        std::function<void()> damage;
    };
    // The damage ranges from files that were never a database to ones that look right at first.
    // The truncated file keeps a valid header, and the last case even has a table called prefs,
    // but with other columns, so finding the table's name is not enough.
    const Case cases[] = {
        {"garbage", [&] { WriteFile(DatabasePath(), std::string(4096, '\x5a')); }},
        {"garbage with a garbage WAL",
         [&] {
             WriteFile(DatabasePath(), std::string(8192, '\x01'));
             WriteFile(DatabasePath() + "-wal", std::string(8192, '\x02'));
         }},
        {"shorter than a header", [&] { WriteFile(DatabasePath(), "SQLite format 3"); }},
        {"truncated to half",
         [&] {
             realDatabase();
             fs::resize_file(DatabasePath(), fs::file_size(DatabasePath()) / 2);
         }},
        {"header overwritten",
         [&] {
             realDatabase();
             std::fstream f(DatabasePath(), std::ios::binary | std::ios::in | std::ios::out);
             f.write("not a database!!", 16);
         }},
        {"another program's database",
         [&] {
             RawSql(DatabasePath(),
                    "CREATE TABLE prefs(name TEXT, size REAL); INSERT INTO prefs VALUES('a', 1);");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder fresh;
        std::swap(dir.path, fresh.path); // every case gets an empty folder; `fresh` cleans up the old one
        c.damage();
        // Read before the store is opened, because opening moves the damaged file away.
        const std::string damagedBytes = ReadFile(DatabasePath());
        const std::string damagedWal = ReadFile(DatabasePath() + "-wal");
        // Some cases open a store while preparing the damage, so the log is cleared after that and
        // before the opening under test.
        Log::Clear();

        auto store = SqlitePrefStore::Open(dir.path);

        ASSERT_TRUE(store->IsPersistent());
        EXPECT_TRUE(store->Keys().empty());
        EXPECT_TRUE(Log::Contains("is damaged"));
        EXPECT_TRUE(Log::Contains("set aside as " + DatabasePath() + ".damaged-1"));
        // Setting aside keeps the bytes exactly as found, so whatever is in them is not lost.
        EXPECT_EQ(ReadFile(DatabasePath() + ".damaged-1"), damagedBytes);
        // A WAL of the damaged file must never be replayed into the new one.
        if (!damagedWal.empty()) {
            EXPECT_NE(ReadFile(DatabasePath() + "-wal"), damagedWal);
        }
        // The replacement must be a working store on disk, not just one that opens: the entry is
        // committed, the store closed and the entry read back.
        store->SetInt("after", 1);
        ASSERT_TRUE(store->Commit());
        store.reset();
        EXPECT_EQ(SqlitePrefStore::Open(dir.path)->GetInt("after", -1), 1);
    }
}

TEST_F(SqlitePrefStoreTest, ASecondDamagedFileTakesTheNextNumber) {
    WriteFile(DatabasePath(), std::string(4096, '\x11'));
    // Closes the replacement store at once, so the next line damages a file that no store has
    // open.
    SqlitePrefStore::Open(dir.path).reset();
    WriteFile(DatabasePath(), std::string(4096, '\x22'));
    auto store = SqlitePrefStore::Open(dir.path);
    EXPECT_TRUE(store->IsPersistent());
    // The first copy must survive the second incident; a number already in use is not taken again.
    EXPECT_EQ(ReadFile(DatabasePath() + ".damaged-1"), std::string(4096, '\x11'));
    EXPECT_EQ(ReadFile(DatabasePath() + ".damaged-2"), std::string(4096, '\x22'));
}

TEST_F(SqlitePrefStoreTest, RowsOfAShapeNeverWrittenReadAsMissing) {
    // The temporary store ends with this statement, so its commit is done before the rows below
    // are added by hand.
    SqlitePrefStore::Open(dir.path)->SetInt("good", 5); // the destructor commits
    RawSql(DatabasePath(), "INSERT INTO prefs VALUES('unknown type', 9, 1);"
                           "INSERT INTO prefs VALUES('int as text', 1, 'seven');"
                           "INSERT INTO prefs VALUES('int too wide', 1, 4294967296);"
                           "INSERT INTO prefs VALUES('float bits negative', 2, -1);"
                           "INSERT INTO prefs VALUES('string by hand', 3, 'typed in');");
    auto store = SqlitePrefStore::Open(dir.path);
    EXPECT_TRUE(store->IsPersistent());
    // A row that cannot be read is skipped without condemning the file, so its good neighbours
    // remain. 4294967296 is 2^32, too wide for a 32-bit integer, and -1 cannot be the unsigned
    // bits of a float. The row written by hand has a valid shape and counts.
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"good", "string by hand"}));
    EXPECT_EQ(store->GetString("string by hand"), "typed in");
    EXPECT_EQ(store->GetInt("int as text", -1), -1);
    EXPECT_TRUE(Log::Contains("4 entries of unknown shape are ignored"));
}

TEST_F(SqlitePrefStoreTest, AFolderThatCannotBeCreatedGivesAMemoryStore) {
    WriteFile(dir.File("plain-file"), "x");
    // A path below a plain file can never become a folder, whatever rights the test runs with.
    const std::string impossible = dir.File("plain-file") + "/corvane";
    auto store = SqlitePrefStore::Open(impossible);
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_TRUE(Log::Contains("kept in memory only"));
    store->SetInt("still", 1); // the game keeps running on it
    // On a memory store a commit has nothing to save and still succeeds, so callers need no
    // special case.
    EXPECT_TRUE(store->Commit());
    EXPECT_EQ(store->GetInt("still", -1), 1);
}

TEST_F(SqlitePrefStoreTest, AFailedCommitKeepsTheWritesForTheNextOne) {
    auto store = SqlitePrefStore::Open(dir.path);
    store->SetInt("gold", 10);
    ASSERT_TRUE(store->Commit());
    store->SetInt("gold", 20);
    store->DeleteAll();
    // The pending frame is now a wipe followed by one write. Both must survive the failed commit,
    // and in this order.
    store->SetInt("gem", 3);

    sqlite3* blocker = nullptr; // another writer holds the lock past the busy timeout
    ASSERT_EQ(sqlite3_open(DatabasePath().c_str(), &blocker), SQLITE_OK);
    // Takes the write lock at once without changing anything, so the commit below finds the
    // database busy.
    ASSERT_EQ(sqlite3_exec(blocker, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(store->Commit());
    EXPECT_TRUE(Log::Contains("commit failed"));
    // The failure must not roll back what the running program sees.
    EXPECT_EQ(store->GetInt("gem", -1), 3);
    sqlite3_exec(blocker, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(blocker);

    // Succeeds with no new write in between, from what the failed commit left pending.
    EXPECT_TRUE(store->Commit());
    EXPECT_TRUE(Log::Contains("commits work again"));
    auto reopened = SqlitePrefStore::Open(dir.path);
    // The absence of "gold" shows that the wipe was kept as well; had only the write been retried,
    // the committed 10 would still be there.
    EXPECT_EQ(reopened->Keys(), (std::vector<std::string>{"gem"}));
}

} // namespace
} // namespace cv

namespace cv {
namespace {

// A store of many keys, so that its database spans many pages, left in the folder by a process that dies
// after its last commit: the log then holds that commit, and perhaps more.
void WriteStore(const std::string& dir, int keys, bool closeCleanly) {
    InChildProcess([&] {
        Log::SetEcho(false);
        auto store = SqlitePrefStore::Open(dir);
        // Each value is one letter repeated 100 times, chosen by i % 26, so a reader can check a
        // key without a stored list: key199 gives 199 % 26 = 17, the letter r.
        for (int i = 0; i < keys; ++i)
            store->SetString("key" + std::to_string(i), std::string(100, static_cast<char>('a' + i % 26)));
        store->SetInt("Slot0_str", 5);
        if (!store->Commit())
            _exit(2);
        // Without this the child leaves through _exit with the store still open, and the log stays
        // in the folder.
        if (closeCleanly)
            store.reset(); // folds the log into the main file and removes it
        _exit(0);
    });
}

// One more commit by a process that dies: the log holds only the pages that commit changed.
void ChangeOneKey(const std::string& dir) {
    InChildProcess([&] {
        Log::SetEcho(false);
        auto store = SqlitePrefStore::Open(dir);
        store->SetInt("Slot0_str", 6);
        // The exit code is settled by the commit, and the store's destructor never runs, so the
        // log is not folded into the main file.
        _exit(store->Commit() ? 0 : 2);
    });
}

// The store was never closed cleanly, so its log still has all the pages and can replace a main
// file that is empty or gone.
TEST_F(SqlitePrefStoreTest, AnEmptyOrMissingMainFileIsRebuiltFromALogThatHoldsTheWholeStore) {
    for (const bool missing : {false, true}) {
        SCOPED_TRACE(missing ? "missing" : "empty");
        test::TempFolder fresh;
        std::swap(dir.path, fresh.path);
        WriteStore(dir.path, 200, false);
        // Makes sure the setup did leave a log; without one there would be nothing to rebuild
        // from.
        ASSERT_GT(fs::file_size(DatabasePath() + "-wal"), 0u);
        if (missing)
            fs::remove(DatabasePath());
        else
            fs::resize_file(DatabasePath(), 0);
        // Taken before the store is opened, which moves these files.
        const auto found = Snapshot(dir.path);
        Log::Clear();

        auto store = SqlitePrefStore::Open(dir.path);

        EXPECT_EQ(store->GetInt("Slot0_str", -1), 5);
        EXPECT_EQ(store->GetString("key199"), std::string(100, 'a' + 199 % 26));
        EXPECT_TRUE(Log::Contains("was rebuilt from the log; the files as found are kept as " +
                                  DatabasePath() + ".damaged-1"));
        // What was found is kept as it was, beside the rebuilt store.
        const std::string base = SqlitePrefStore::FILE_NAME;
        // Maps each old name to its kept copy by inserting ".damaged-1" after the base name, so
        // the base followed by "-wal" becomes the base, ".damaged-1" and "-wal". In the missing
        // case no main file was found, so none is looked for.
        for (const auto& [name, digest] : found)
            EXPECT_EQ(Snapshot(dir.path)[base + ".damaged-1" + name.substr(base.size())], digest) << name;
        store->SetInt("after", 1);
        ASSERT_TRUE(store->Commit());
        // Closed and opened again to show that the rebuilt store is on disk and needs no second
        // rebuild.
        store.reset();
        EXPECT_EQ(SqlitePrefStore::Open(dir.path)->GetInt("Slot0_str", -1), 5);
    }
}

TEST_F(SqlitePrefStoreTest, ALogThatDoesNotHoldTheWholeStoreIsSetAsideWithItsEmptyMainFile) {
    // The clean close removes the first log, so the one left by ChangeOneKey has only the pages of
    // the last commit. With the main file emptied, the other pages exist nowhere.
    WriteStore(dir.path, 200, true);
    ChangeOneKey(dir.path);
    fs::resize_file(DatabasePath(), 0);
    const std::string wal = ReadFile(DatabasePath() + "-wal");
    const std::string shm = ReadFile(DatabasePath() + "-shm");
    ASSERT_FALSE(wal.empty());
    ASSERT_FALSE(shm.empty());

    auto store = SqlitePrefStore::Open(dir.path);

    // Not even the one key that the log does hold may appear: part of a store must not pass for
    // the whole.
    EXPECT_TRUE(store->Keys().empty());
    EXPECT_TRUE(
        Log::Contains("does not hold the whole store: starting with an empty store; the files as found "
                      "are kept as " +
                      DatabasePath() + ".damaged-1, " + DatabasePath() + ".damaged-1-wal"));
    EXPECT_EQ(fs::file_size(DatabasePath() + ".damaged-1"), 0u);
    // Compared inside EXPECT_TRUE, so a failure does not print the binary contents.
    EXPECT_TRUE(ReadFile(DatabasePath() + ".damaged-1-wal") == wal);
    EXPECT_TRUE(ReadFile(DatabasePath() + ".damaged-1-shm") == shm);
}

// The damaged file is judged on a copy: its log is neither replayed into it nor deleted before it is moved.
TEST_F(SqlitePrefStoreTest, ADamagedStoreIsSetAsideByteForByteWithItsLogAndIndex) {
    WriteStore(dir.path, 300, true);
    ChangeOneKey(dir.path);
    {
        // Every page but the first made unreadable; the log still holds the last commit's pages.
        std::fstream f(DatabasePath(), std::ios::binary | std::ios::in | std::ios::out);
        // Leaves the first 4096 bytes alone, so the file still begins like a valid database and
        // the damage lies further in. The filler ends exactly at the old end, so the size does not
        // change either.
        f.seekp(4096);
        f << std::string(fs::file_size(DatabasePath()) - 4096, '\x7f');
    }
    // Read after the block above has closed its stream, so the filler is already in the file.
    std::map<std::string, std::string> found;
    for (const char* suffix : {"", "-wal", "-shm"})
        found[suffix] = ReadFile(DatabasePath() + suffix);
    ASSERT_FALSE(found["-wal"].empty());
    ASSERT_FALSE(found["-shm"].empty());

    auto store = SqlitePrefStore::Open(dir.path);

    EXPECT_TRUE(store->Keys().empty());
    EXPECT_TRUE(Log::Contains("is damaged"));
    EXPECT_TRUE(Log::Contains("set aside as " + DatabasePath() + ".damaged-1, " + DatabasePath() +
                              ".damaged-1-wal, " + DatabasePath() + ".damaged-1-shm"));
    // Includes the main file, under the empty suffix. Had the log been replayed into it while it
    // was being judged, its bytes would differ.
    for (const auto& [suffix, bytes] : found)
        EXPECT_TRUE(ReadFile(DatabasePath() + ".damaged-1" + suffix) == bytes) << "changed: " << suffix;
}

// A valid database that has tables, but not ours, belongs to someone else. It is moved away
// unchanged instead of getting a preference table added.
TEST_F(SqlitePrefStoreTest, AnotherProgramsDatabaseIsSetAsideUnwritten) {
    RawSql(DatabasePath(),
           "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1);");
    const std::string foreign = ReadFile(DatabasePath());

    auto store = SqlitePrefStore::Open(dir.path);

    EXPECT_TRUE(store->IsPersistent());
    EXPECT_TRUE(Log::Contains("not a preference database: it has no preference table"));
    EXPECT_TRUE(ReadFile(DatabasePath() + ".damaged-1") == foreign);
    // A log beside the moved file would mean that it had been opened for writing.
    EXPECT_FALSE(fs::exists(DatabasePath() + ".damaged-1-wal"));
    store->SetInt("gem", 3);
    ASSERT_TRUE(store->Commit());
    // Checked again after a commit, to show that the new store writes to its own file and not to
    // the one moved away.
    EXPECT_TRUE(ReadFile(DatabasePath() + ".damaged-1") == foreign);
}

TEST_F(SqlitePrefStoreTest, AnEmptyDatabaseIsOursToUse) {
    RawSql(DatabasePath(), "PRAGMA user_version = 7;"); // a header, and no table at all
    auto store = SqlitePrefStore::Open(dir.path);
    EXPECT_FALSE(Log::Contains("damaged"));
    store->SetInt("gem", 3);
    ASSERT_TRUE(store->Commit());
    store.reset();
    EXPECT_EQ(SqlitePrefStore::Open(dir.path)->GetInt("gem", -1), 3);
}

// A store that cannot be written still shows the saved game; the run's writes stay in memory. The reader is
// a child that gives up root, since root may write anything.
TEST_F(SqlitePrefStoreTest, AReadOnlyStoreShowsTheSavedGameAndSavesNothing) {
    struct Case {
        const char* name;
        bool closeCleanly;
        // A 0555 folder lets no file be created or removed in it, which includes SQLite's log and
        // index; a 0444 file cannot be written itself. Each is tried with and without a log left
        // behind, since the last commit may exist only in that log.
        mode_t folderMode, fileMode;
    } cases[] = {
        {"read-only folder", true, 0555, 0644},
        {"read-only folder with a log", false, 0555, 0644},
        {"read-only file", true, 0777, 0444},
        {"read-only file with a log", false, 0777, 0444},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder fresh;
        std::swap(dir.path, fresh.path);
        WriteStore(dir.path, 50, c.closeCleanly);
        for (const auto& entry : fs::directory_iterator(dir.path))
            chmod(entry.path().c_str(), c.fileMode);
        chmod(dir.path.c_str(), c.folderMode);
        const auto found = Snapshot(dir.path);

        InChildProcess([&] {
            // The group must be given up first: once the user is no longer root, changing the
            // group is not permitted. Each check in this child exits with its own code, which the
            // parent prints when it is not 0.
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
                _exit(10);
            if (access(DatabasePath().c_str(), W_OK) == 0 && c.fileMode == 0444)
                _exit(0); // still allowed to write (no way to give it up here): nothing to test
            Log::SetEcho(false);
            Log::Clear();
            auto store = SqlitePrefStore::Open(dir.path);
            // The store counts as persistent because it shows the file's contents; IsReadOnly is
            // what tells that nothing can be saved.
            if (!store->IsPersistent() || !store->IsReadOnly())
                _exit(11);
            // 49 % 26 = 23, so key49 is made of the letter x. In the cases with a log, this also
            // shows that the log was read.
            if (store->GetInt("Slot0_str", -1) != 5 ||
                store->GetString("key49") != std::string(100, 'a' + 49 % 26))
                _exit(12);
            if (!Log::Contains("the saved game is read, but progress will not be saved"))
                _exit(13);
            store->SetInt("Slot0_str", 9);
            // The commit reports failure, but the running program goes on seeing its own value.
            if (store->Commit() || store->GetInt("Slot0_str", -1) != 9)
                _exit(14);
            // _exit would skip the destructor, so the store is closed explicitly: closing must
            // leave the folder untouched as well.
            store.reset();
            _exit(0);
        });
        // Restores the right to delete files in the folder, which its cleanup needs.
        chmod(dir.path.c_str(), 0700);
        // Names are part of the comparison, so a log or index file that was newly created would
        // show up too.
        EXPECT_EQ(Snapshot(dir.path), found) << "nothing in the folder changed";
    }
}

// Cut to 32 bits, 2^32 + 3 would become 3, the code of a string, and 2^32 + 1 would become 1, an
// integer. Reading 1.5 as an integer would likewise give 1. The code must therefore be checked in
// full width and by its stored type before it is used.
TEST_F(SqlitePrefStoreTest, TypeCodesAreReadWholeAndUnknownOnesAreRefused) {
    SqlitePrefStore::Open(dir.path)->SetInt("good", 5);
    RawSql(DatabasePath(), "INSERT INTO prefs VALUES('type 2^32 + 3', 4294967299, 'a string?');"
                           "INSERT INTO prefs VALUES('type 2^32 + 1', 4294967297, 7);"
                           "INSERT INTO prefs VALUES('type -1', -1, 7);"
                           "INSERT INTO prefs VALUES('type 1.5', 1.5, 7);"
                           "INSERT INTO prefs VALUES('type as text', 'one', 7);"
                           "INSERT INTO prefs VALUES('largest type', 9223372036854775807, 'x');");
    auto store = SqlitePrefStore::Open(dir.path);
    // All six rows are refused, and the valid entry beside them is still read.
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"good"}));
    EXPECT_TRUE(Log::Contains("6 entries of unknown shape are ignored"));
}

} // namespace
} // namespace cv
