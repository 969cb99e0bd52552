// The store on disk: commit boundaries, process restarts, damaged files and folders it cannot use.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/core/Log.h"
#include "platform/prefs/SqlitePrefStore.h"
#include "tests/unit/prefs/TempFolder.h"

namespace cv {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

void RawSql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// Runs body in a child process that ends with _exit, so no destructor commits on its behalf.
void InChildProcess(const std::function<void()>& body) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        body();
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

class SqlitePrefStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
    }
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
        const std::string damagedBytes = ReadFile(DatabasePath());
        const std::string damagedWal = ReadFile(DatabasePath() + "-wal");
        Log::Clear();

        auto store = SqlitePrefStore::Open(dir.path);

        ASSERT_TRUE(store->IsPersistent());
        EXPECT_TRUE(store->Keys().empty());
        EXPECT_TRUE(Log::Contains("is damaged"));
        EXPECT_TRUE(Log::Contains("set aside as " + DatabasePath() + ".damaged-1"));
        EXPECT_EQ(ReadFile(DatabasePath() + ".damaged-1"), damagedBytes);
        // A WAL of the damaged file must never be replayed into the new one.
        if (!damagedWal.empty()) {
            EXPECT_NE(ReadFile(DatabasePath() + "-wal"), damagedWal);
        }
        store->SetInt("after", 1);
        ASSERT_TRUE(store->Commit());
        store.reset();
        EXPECT_EQ(SqlitePrefStore::Open(dir.path)->GetInt("after", -1), 1);
    }
}

TEST_F(SqlitePrefStoreTest, ASecondDamagedFileTakesTheNextNumber) {
    WriteFile(DatabasePath(), std::string(4096, '\x11'));
    SqlitePrefStore::Open(dir.path).reset();
    WriteFile(DatabasePath(), std::string(4096, '\x22'));
    auto store = SqlitePrefStore::Open(dir.path);
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_EQ(ReadFile(DatabasePath() + ".damaged-1"), std::string(4096, '\x11'));
    EXPECT_EQ(ReadFile(DatabasePath() + ".damaged-2"), std::string(4096, '\x22'));
}

TEST_F(SqlitePrefStoreTest, RowsOfAShapeNeverWrittenReadAsMissing) {
    SqlitePrefStore::Open(dir.path)->SetInt("good", 5); // the destructor commits
    RawSql(DatabasePath(), "INSERT INTO prefs VALUES('unknown type', 9, 1);"
                           "INSERT INTO prefs VALUES('int as text', 1, 'seven');"
                           "INSERT INTO prefs VALUES('int too wide', 1, 4294967296);"
                           "INSERT INTO prefs VALUES('float bits negative', 2, -1);"
                           "INSERT INTO prefs VALUES('string by hand', 3, 'typed in');");
    auto store = SqlitePrefStore::Open(dir.path);
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"good", "string by hand"}));
    EXPECT_EQ(store->GetString("string by hand"), "typed in");
    EXPECT_EQ(store->GetInt("int as text", -1), -1);
    EXPECT_TRUE(Log::Contains("4 entries of unknown shape are ignored"));
}

TEST_F(SqlitePrefStoreTest, AFolderThatCannotBeCreatedGivesAMemoryStore) {
    WriteFile(dir.File("plain-file"), "x");
    const std::string impossible = dir.File("plain-file") + "/corvane";
    auto store = SqlitePrefStore::Open(impossible);
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_TRUE(Log::Contains("kept in memory only"));
    store->SetInt("still", 1); // the game keeps running on it
    EXPECT_TRUE(store->Commit());
    EXPECT_EQ(store->GetInt("still", -1), 1);
}

TEST_F(SqlitePrefStoreTest, AFailedCommitKeepsTheWritesForTheNextOne) {
    auto store = SqlitePrefStore::Open(dir.path);
    store->SetInt("gold", 10);
    ASSERT_TRUE(store->Commit());
    store->SetInt("gold", 20);
    store->DeleteAll();
    store->SetInt("gem", 3);

    sqlite3* blocker = nullptr; // another writer holds the lock past the busy timeout
    ASSERT_EQ(sqlite3_open(DatabasePath().c_str(), &blocker), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(blocker, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(store->Commit());
    EXPECT_TRUE(Log::Contains("commit failed"));
    EXPECT_EQ(store->GetInt("gem", -1), 3);
    sqlite3_exec(blocker, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(blocker);

    EXPECT_TRUE(store->Commit());
    EXPECT_TRUE(Log::Contains("commits work again"));
    auto reopened = SqlitePrefStore::Open(dir.path);
    EXPECT_EQ(reopened->Keys(), (std::vector<std::string>{"gem"}));
}

} // namespace
} // namespace cv
