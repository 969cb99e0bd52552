// Rebuilding a database from its write-ahead log alone: only the last whole commit counts, and only a log
// that holds every page of it gives a database.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/prefs/WriteAheadLog.h"
#include "tests/unit/prefs/TempFolder.h"

namespace cv {
namespace {

using test::ReadFile;

// The log a writer leaves when it dies: each statement is its own commit, nothing checkpointed.
std::string LogOf(const test::TempFolder& dir, const char* sql) {
    const std::string path = dir.File("db.sqlite3");
    const pid_t pid = fork();
    if (pid == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        const bool ok = sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) == SQLITE_OK &&
                        sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    return ReadFile(path + "-wal");
}

// What the rebuilt database holds, as "a=1;b=2;".
std::string Contents(const std::vector<uint8_t>& image) {
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    std::vector<uint8_t> copy = image;
    copy[18] = copy[19] = 1; // an image in memory has no log of its own
    auto* buffer = static_cast<unsigned char*>(sqlite3_malloc64(copy.size()));
    std::memcpy(buffer, copy.data(), copy.size());
    const auto size = static_cast<sqlite3_int64>(copy.size());
    sqlite3_deserialize(db, "main", buffer, size, size, SQLITE_DESERIALIZE_FREEONCLOSE);
    std::string text;
    sqlite3_exec(
        db, "SELECT k || '=' || v FROM t ORDER BY k",
        [](void* out, int, char** row, char**) {
            *static_cast<std::string*>(out) += std::string(row[0]) + ";";
            return 0;
        },
        &text, nullptr);
    sqlite3_close(db);
    return text;
}

TEST(WriteAheadLogTest, ALogOfEveryPageGivesTheDatabaseOfItsLastCommit) {
    test::TempFolder dir;
    const std::string log = LogOf(dir, "CREATE TABLE t(k, v); INSERT INTO t VALUES('a', 1); "
                                       "INSERT INTO t VALUES('b', 2); UPDATE t SET v = 3 WHERE k = 'a';");
    auto image = WriteAheadLog::RebuildDatabase(log);
    ASSERT_TRUE(image);
    EXPECT_EQ(Contents(*image), "a=3;b=2;");
}

TEST(WriteAheadLogTest, ADamagedOrCutLogKeepsItsLastWholeCommitOrGivesNothing) {
    test::TempFolder dir;
    const std::string log = LogOf(dir, "CREATE TABLE t(k, v); INSERT INTO t VALUES('a', 1); "
                                       "INSERT INTO t VALUES('b', 2);");
    const std::size_t frame = 24 + 4096;
    ASSERT_EQ((log.size() - 32) % frame, 0u) << "frames of 4096-byte pages";
    const std::size_t frames = (log.size() - 32) / frame;
    ASSERT_GE(frames, 3u);
    // A byte's bits flipped, never written over with a fixed value: the salts make the header's checksum
    // random, and one time in 256 a fixed value would be the byte already there.
    const auto flipped = [&log](std::size_t at) {
        std::string damaged = log;
        damaged[at] = static_cast<char>(~damaged[at]);
        return damaged;
    };
    struct Case {
        const char* name;
        std::string log;
        const char* contents; // nullptr: nothing to rebuild
    } cases[] = {
        {"cut inside the last frame", log.substr(0, log.size() - 100), "a=1;"},
        {"last frame's page flipped", flipped(log.size() - 10), "a=1;"},
        {"first frame's page flipped", flipped(32 + 24 + 50), nullptr},
        {"header only", log.substr(0, 32), nullptr},
        {"header checksum wrong", flipped(24), nullptr},
        {"not a log", std::string(log.size(), 'x'), nullptr},
        {"empty", "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto image = WriteAheadLog::RebuildDatabase(c.log);
        ASSERT_EQ(image.has_value(), c.contents != nullptr);
        if (image) {
            EXPECT_EQ(Contents(*image), c.contents);
        }
    }
}

// After a checkpoint the main file holds the pages; a later log only the pages it changed.
TEST(WriteAheadLogTest, ALogMissingPagesOfTheDatabaseGivesNothing) {
    test::TempFolder dir;
    LogOf(dir, "CREATE TABLE t(k, v);"
               "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 20) "
               "INSERT INTO t SELECT x, randomblob(3000) FROM n;"
               "PRAGMA wal_checkpoint(TRUNCATE); UPDATE t SET v = 1 WHERE k = 20;");
    const std::string log = ReadFile(dir.File("db.sqlite3-wal"));
    ASSERT_FALSE(log.empty());
    EXPECT_FALSE(WriteAheadLog::RebuildDatabase(log));
}

} // namespace
} // namespace cv
