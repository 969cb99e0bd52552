// Behaviour both stores share: what a reader sees, what survives a commit and a reopen.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <limits>

#include "platform/core/Log.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "platform/prefs/SqlitePrefStore.h"
#include "tests/unit/prefs/TempFolder.h"

namespace cv {
namespace {

// The parameter of the shared tests: how to open one kind of store, and whether its entries should
// outlive the store object.
struct StoreKind {
    const char* name;
    bool persistent;
    std::function<std::unique_ptr<PrefStore>(const std::string& dir)> open;
};

// Each TEST_P below runs once for each row, so a store added here has to pass all of them.
const StoreKind STORE_KINDS[] = {
    {"Memory", false, [](const std::string&) { return std::make_unique<MemoryPrefStore>(); }},
    {"Sqlite", true, [](const std::string& dir) { return SqlitePrefStore::Open(dir); }},
};

class PrefStoreTest : public ::testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
        store = GetParam().open(dir.path);
        // A store that cannot use its folder may fall back to memory. Checking here stops such a
        // run before the reopen checks give misleading results.
        ASSERT_EQ(store->IsPersistent(), GetParam().persistent);
    }

    // What a later session sees: the same store for memory, a new store object on the same file otherwise.
    PrefStore& Reopened() {
        // Commits first, so the result shows saved state. The first store stays open beside the
        // new one. A second call replaces `reopened`, which ends the life of the store that an
        // earlier call returned.
        EXPECT_TRUE(store->Commit());
        if (!GetParam().persistent)
            return *store;
        reopened = GetParam().open(dir.path);
        return *reopened;
    }

    // Declared before the stores and so destroyed after them: both are closed before the folder
    // goes away.
    test::TempFolder dir;
    std::unique_ptr<PrefStore> store;
    std::unique_ptr<PrefStore> reopened;
};

// Uses the kind's name as the suffix of the test name, so a failure shows which store it concerns.
INSTANTIATE_TEST_SUITE_P(Stores, PrefStoreTest, ::testing::ValuesIn(STORE_KINDS),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(PrefStoreTest, EachTypeRoundTripsBeforeAndAfterCommit) {
    // The explicit length is needed: built from the literal alone, the string would end at the NUL
    // after two bytes.
    const std::string bytes("\xff\xfe\x00zz\xc3", 6); // not UTF-8, with a NUL inside
    const std::string longText(100000, 'x');
    const PrefEntry cases[] = {
        PrefEntry::Int(0),
        PrefEntry::Int(-1),
        PrefEntry::Int(std::numeric_limits<int32_t>::min()),
        PrefEntry::Int(std::numeric_limits<int32_t>::max()),
        PrefEntry::Float(1.5f),
        PrefEntry::Float(-1e-3f),
        PrefEntry::String(""),
        PrefEntry::String("GPv2:1:100000000000"),
        PrefEntry::String(bytes),
        PrefEntry::String(longText),
    };
    // Floats are passed on from their stored bits, so the value written is exactly the one
    // compared later.
    auto write = [&](PrefStore& s) {
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            const std::string key = "key" + std::to_string(i);
            const PrefEntry& c = cases[i];
            if (c.type == PrefType::INT)
                s.SetInt(key, c.intValue);
            if (c.type == PrefType::FLOAT)
                s.SetFloat(key, std::bit_cast<float>(c.floatBits));
            if (c.type == PrefType::STRING)
                s.SetString(key, c.stringValue);
        }
    };
    // The defaults 77 and "default" match none of the cases, so a lost entry cannot pass for a
    // stored one.
    auto check = [&](const PrefStore& s, const char* when) {
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            const std::string key = "key" + std::to_string(i);
            const PrefEntry& c = cases[i];
            SCOPED_TRACE(std::string(when) + " " + key);
            EXPECT_EQ(s.TypeOf(key), c.type);
            if (c.type == PrefType::INT) {
                EXPECT_EQ(s.GetInt(key, 77), c.intValue);
            } else if (c.type == PrefType::FLOAT) {
                EXPECT_EQ(std::bit_cast<uint32_t>(s.GetFloat(key, 77.0f)), c.floatBits);
            } else {
                EXPECT_EQ(s.GetString(key, "default"), c.stringValue);
            }
        }
    };
    write(*store);
    check(*store, "before commit");
    check(Reopened(), "after reopen");
}

// Reads never convert: the string "7" is not the integer 7, and an integer is not widened to a
// float. A mismatch looks the same as a missing key, except that HasKey still reports the entry.
TEST_P(PrefStoreTest, AnEntryReadAsAnotherTypeGivesTheDefault) {
    store->SetInt("i", 7);
    store->SetFloat("f", 2.5f);
    store->SetString("s", "7");
    // Both pointers are made before the loop begins, so the commit in Reopened has already
    // happened when the first store is read.
    for (PrefStore* s : {store.get(), &Reopened()}) {
        EXPECT_EQ(s->GetInt("f", -5), -5);
        EXPECT_EQ(s->GetInt("s", -5), -5);
        EXPECT_EQ(s->GetFloat("i", -5.0f), -5.0f);
        EXPECT_EQ(s->GetFloat("s", -5.0f), -5.0f);
        EXPECT_EQ(s->GetString("i", "none"), "none");
        EXPECT_EQ(s->GetString("f", "none"), "none");
        EXPECT_EQ(s->GetInt("missing", -5), -5);
        EXPECT_EQ(s->TypeOf("missing"), PrefType::MISSING);
        EXPECT_TRUE(s->HasKey("f"));
    }
}

// A key has one entry whatever its type, so the string must push the integer out, and no old
// integer may return after a reopen.
TEST_P(PrefStoreTest, OverwritingWithAnotherTypeReplacesTheEntry) {
    store->SetInt("k", 3);
    store->SetString("k", "three");
    PrefStore& s = Reopened();
    EXPECT_EQ(s.TypeOf("k"), PrefType::STRING);
    EXPECT_EQ(s.GetInt("k", -1), -1);
    EXPECT_EQ(s.GetString("k"), "three");
}

// Compared as bits because a float comparison would miss faults here: +0 equals -0, and a NaN does
// not even equal itself. The bits also show whether a NaN kept its payload.
TEST_P(PrefStoreTest, FloatsKeepTheirExactBits) {
    const uint32_t patterns[] = {
        0x00000000u, 0x80000000u,              // +0 and -0
        0x00000001u, 0x807fffffu, 0x00400000u, // denormals
        0x7f800000u, 0xff800000u,              // infinities
        0x7fc00000u, 0xffc00001u, 0x7fc12345u, // quiet NaNs with payloads and sign
        0x7fa00001u, 0x7f800001u,              // signalling NaNs
        0x7f7fffffu, 0x3f800001u,              // largest finite, one ulp above 1
    };
    for (uint32_t bits : patterns)
        store->SetFloat("f" + std::to_string(bits), std::bit_cast<float>(bits));
    for (PrefStore* s : {store.get(), &Reopened()}) {
        for (uint32_t bits : patterns) {
            SCOPED_TRACE(bits);
            EXPECT_EQ(std::bit_cast<uint32_t>(s->GetFloat("f" + std::to_string(bits), 9.0f)), bits);
        }
    }
}

// Keys that differ only in case, in a trailing space or after a NUL must stay separate, and the
// empty string is a key like the others. Quotes and SQL text must not reach a statement as syntax.
TEST_P(PrefStoreTest, KeysAreTakenAsTheyAreWhateverTheyContain) {
    const std::string keys[] = {
        "'",
        "\"",
        "''",
        "a'; DROP TABLE prefs; --",
        "x\" OR \"1\"=\"1",
        "semi;colon",
        "ключ",
        "鍵🙂",
        "",
        " ",
        "a",
        "A",
        "a ",
        std::string("nul\0inside", 10),
        std::string("nul\0other", 9),
        "%_*?",
        "Slot0_gold_encryption_check",
    };
    for (std::size_t i = 0; i < std::size(keys); ++i)
        store->SetInt(keys[i], static_cast<int32_t>(i) + 100);
    PrefStore& s = Reopened();
    // The count shows that no two keys were merged; the separate values, from 100 upwards, show
    // that none were swapped.
    EXPECT_EQ(s.Keys().size(), std::size(keys));
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s.GetInt(keys[i], -1), static_cast<int32_t>(i) + 100);
    }
}

TEST_P(PrefStoreTest, DeleteKeyRemovesOnlyThatEntryAndLastsAfterCommit) {
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    // Puts both entries into saved state, so the delete has to remove something already stored and
    // not just a pending write.
    ASSERT_TRUE(store->Commit());
    store->DeleteKey("a");
    // Deleting a key that does not exist must be harmless.
    store->DeleteKey("never-there");
    EXPECT_FALSE(store->HasKey("a")); // visible before the commit
    PrefStore& s = Reopened();
    EXPECT_FALSE(s.HasKey("a"));
    EXPECT_EQ(s.GetInt("a", -1), -1);
    EXPECT_EQ(s.GetInt("b", -1), 2);
}

// The order within a frame matters: the wipe covers what came before it and not what follows.
// "older" is the entry that only the wipe can remove.
TEST_P(PrefStoreTest, DeleteAllThenWritesInTheSameFrameKeepOnlyTheNewWrites) {
    store->SetInt("old", 1);
    store->SetString("older", "x");
    ASSERT_TRUE(store->Commit());
    store->DeleteAll();
    EXPECT_TRUE(store->Keys().empty());
    store->SetInt("new", 2);
    store->SetInt("old", 3); // written again after the wipe: it counts
    PrefStore& s = Reopened();
    EXPECT_EQ(s.Keys(), (std::vector<std::string>{"new", "old"}));
    EXPECT_EQ(s.GetInt("old", -1), 3);
}

// The later operation on a key wins, so the commit must not bring back the earlier write.
TEST_P(PrefStoreTest, WriteThenDeleteInOneFrameLeavesNothing) {
    store->SetInt("brief", 1);
    store->DeleteKey("brief");
    EXPECT_FALSE(Reopened().HasKey("brief"));
}

TEST(PrefStoreCurrentTest, DefaultsToMemoryAndCommitsTheStoreItReplaces) {
    Log::SetEcho(false);
    test::TempFolder dir;
    PrefStore::SetCurrent(nullptr);
    EXPECT_FALSE(PrefStore::Current().IsPersistent());

    // Hands over ownership, so later code reaches this store only through Current().
    PrefStore::SetCurrent(SqlitePrefStore::Open(dir.path));
    ASSERT_TRUE(PrefStore::Current().IsPersistent());
    PrefStore::Current().SetInt("SlotPos", 2);
    PrefStore::SetCurrent(nullptr); // no explicit commit: replacing the store must not lose it
    // Back on a memory store, which does not show the entry; the line below finds it in the file
    // instead.
    EXPECT_FALSE(PrefStore::Current().HasKey("SlotPos"));
    EXPECT_EQ(SqlitePrefStore::Open(dir.path)->GetInt("SlotPos", -1), 2);
}

} // namespace
} // namespace cv
