// The tamper-evident layer over the preference store: three entries per key, the integrity text, and every
// way a value falls back to the caller's default.
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <set>
#include <string>

#include "persistence/EncryptedPlayerPrefs.h"
#include "persistence/SaveKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Settings.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/SqlitePrefStore.h"
#include "tests/unit/persistence/KeyedStoreTest.h"

namespace corvane {
namespace {

using test::SetTestSecrets;
using test::TEST_KEYS;
using test::TEST_PRIVATE_KEY;

using Prefs = EncryptedPlayerPrefs;

// MD5 straight from OpenSSL, so the layer's own digest path is not what checks it.
std::string OpenSslMd5Hex(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
    static const char* hex = "0123456789abcdef";
    std::string out;
    // Runs to the length EVP_Digest reported, 16 bytes for MD5, not to the size of the buffer.
    for (unsigned int i = 0; i < length; ++i) {
        // High half first and always two digits for a byte, so 0x0a becomes "0a" and leading zeros
        // are kept.
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

// The text is type, private key, key string and value, joined by underscores. For SetInt of 7 with
// index 2 that is "int", the private key, TEST_KEYS[2] and "7". The name of the entry is not part
// of it. The index is not checked here, so it must lie within TEST_KEYS.
std::string ExpectedCheck(const std::string& type, int index, const std::string& valueText) {
    return OpenSslMd5Hex(type + "_" + TEST_PRIVATE_KEY + "_" + TEST_KEYS[index] + "_" + valueText);
}

// Platform() reaches the raw store under the layer. Writing through it changes one entry and
// leaves its two companions as they were, which is how these tests stage a hand edit.
class EncryptedPlayerPrefsTest : public test::KeyedStoreTest {
protected:
    static cv::PrefStore& Platform() { return cv::PrefStore::Current(); }
    static std::string Check(const std::string& key) {
        return Platform().GetString(key + "_encryption_check");
    }
    // The default of -100 lies outside the indexes 0 to 4, so a missing entry cannot pass for a
    // drawn one.
    static int UsedKey(const std::string& key) { return Platform().GetInt(key + "_used_key", -100); }
};

TEST_F(EncryptedPlayerPrefsTest, HandEditedIntReadsTheDefault) {
    Prefs::SetInt("Slot0_str", 7);
    EXPECT_EQ(Prefs::GetInt("Slot0_str", 5), 7);
    // Only the value changes; the stored check still belongs to 7, so the read refuses 8 and gives
    // 5.
    Platform().SetInt("Slot0_str", 8);
    EXPECT_EQ(Prefs::GetInt("Slot0_str", 5), 5);
}

TEST_F(EncryptedPlayerPrefsTest, WritesValueCheckAndKeyIndexEntries) {
    // Scripts the next random draw, which SetInt uses to pick the key string, so the index is
    // known to be 2.
    cv::Random::Script({2});
    Prefs::SetInt("k", 7);
    EXPECT_EQ(Platform().TypeOf("k"), cv::PrefType::INT);
    EXPECT_EQ(Platform().TypeOf("k_encryption_check"), cv::PrefType::STRING);
    EXPECT_EQ(Platform().TypeOf("k_used_key"), cv::PrefType::INT);
    EXPECT_EQ(UsedKey("k"), 2);
    const std::string check = Check("k");
    ASSERT_EQ(check.size(), 32u);
    EXPECT_EQ(check.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(Platform().Keys().size(), 3u);
}

// The integrity text built and digested independently: type, private key, key string, value text.
TEST_F(EncryptedPlayerPrefsTest, IntegrityTextMatchesAnIndependentDigest) {
    struct Case {
        const char* type;
        int index;
        std::function<void()> write;
        // The text that goes into the digest. For a float it is not the number itself but its
        // thousandths: 1.5 gives "1500", and 12345.678 gives 12345678, which is written with seven
        // significant digits as "1.234568E+07".
        const char* valueText;
    } cases[] = {
        {"int", 3, [] { Prefs::SetInt("k", -5); }, "-5"},
        {"int", 0, [] { Prefs::SetInt("k", std::numeric_limits<int32_t>::min()); }, "-2147483648"},
        {"long", 4, [] { Prefs::SetLong("k", 5000000000LL); }, "5000000000"},
        {"float", 1, [] { Prefs::SetFloat("k", 1.5f); }, "1500"},
        {"float", 2, [] { Prefs::SetFloat("k", 12345.678f); }, "1.234568E+07"},
        {"string", 2, [] { Prefs::SetString("k", "continue"); }, "continue"},
        {"string", 0, [] { Prefs::SetString("k", "h\xC3\xA9ros"); }, "h\xC3\xA9ros"},
        {"string", 1, [] { Prefs::SetString("k", ""); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.valueText);
        cv::Random::Script({static_cast<double>(c.index)});
        // The cases share the key "k", so each write also has to replace the check and index that
        // another type left there.
        c.write();
        EXPECT_EQ(UsedKey("k"), c.index);
        EXPECT_EQ(Check("k"), ExpectedCheck(c.type, c.index, c.valueText));
    }
}

TEST_F(EncryptedPlayerPrefsTest, Md5IsTheLowercaseHexDigest) {
    EXPECT_EQ(Prefs::Md5(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Prefs::Md5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // Leading zero bytes keep their two digits.
    EXPECT_EQ(Prefs::Md5("jk8ssl"), "0000000018e6137ac2caab16074784a6");
}

// The two scripted draws give the same value different key strings, so the check changes although
// the value does not. The read has to follow the stored index and not assume a fixed one.
TEST_F(EncryptedPlayerPrefsTest, ASecondWriteWithAnotherKeyIndexStillReadsBack) {
    cv::Random::Script({1, 4});
    Prefs::SetString("Slot1_GameState", "continue");
    const std::string first = Check("Slot1_GameState");
    EXPECT_EQ(Prefs::GetString("Slot1_GameState", "new"), "continue");
    Prefs::SetString("Slot1_GameState", "continue");
    EXPECT_EQ(UsedKey("Slot1_GameState"), 4);
    EXPECT_NE(Check("Slot1_GameState"), first);
    EXPECT_EQ(Prefs::GetString("Slot1_GameState", "new"), "continue");
}

// With five indexes, 200 even draws would miss one with a chance of roughly 2 in 10^19, and the
// seed makes the run repeatable. Each value is read back at once, so an index that fails is caught
// on the pass that drew it.
TEST_F(EncryptedPlayerPrefsTest, EveryKeyIndexIsDrawnAndReadsBack) {
    cv::Random::Seed(99);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        Prefs::SetInt("k", i);
        seen.insert(UsedKey("k"));
        ASSERT_EQ(Prefs::GetInt("k", -1), i);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4}));
}

TEST_F(EncryptedPlayerPrefsTest, FloatsWithTheSameThousandthsShareACheck) {
    // 0.0015 gives 1.5 thousandths and 0.0019 gives 1.9, both floored to 1. The 0.0021 below gives
    // 2.1, floored to 2, so its text no longer matches the stored check.
    EXPECT_EQ(Prefs::FloatValueText(0.0015f), "1");
    EXPECT_EQ(Prefs::FloatValueText(0.0019f), "1");
    Prefs::SetFloat("Slot0_playTime", 0.0015f);
    EXPECT_EQ(Prefs::GetFloat("Slot0_playTime", -1.0f), 0.0015f);
    // A hand change inside the same thousandth passes; one across it does not.
    Platform().SetFloat("Slot0_playTime", 0.0019f);
    EXPECT_EQ(Prefs::GetFloat("Slot0_playTime", -1.0f), 0.0019f);
    Platform().SetFloat("Slot0_playTime", 0.0021f);
    EXPECT_EQ(Prefs::GetFloat("Slot0_playTime", -1.0f), -1.0f);
}

// Flooring goes towards minus infinity, not towards zero: -0.0005 is -0.5 thousandths and becomes
// "-1", while 0.0009 is 0.9 and becomes "0".
TEST_F(EncryptedPlayerPrefsTest, FloatValueTextFloorsTheThousandths) {
    struct Case {
        float value;
        const char* text;
    } cases[] = {{1.5f, "1500"},   {0.0f, "0"},           {-0.0005f, "-1"},
                 {-2.5f, "-2500"}, {3600.25f, "3600250"}, {12345.678f, "1.234568E+07"},
                 {0.0009f, "0"}};
    for (const Case& c : cases)
        EXPECT_EQ(Prefs::FloatValueText(c.value), c.text) << c.value;
}

// HasKey does not verify anything, so it still answers true here while both reads give their
// defaults. A caller cannot take it as a promise that the value will be accepted.
TEST_F(EncryptedPlayerPrefsTest, HasKeyAfterTheCheckWasDeletedByHand) {
    Prefs::SetInt("Slot0_gem", 12);
    Platform().DeleteKey("Slot0_gem_encryption_check");
    EXPECT_TRUE(Prefs::HasKey("Slot0_gem"));
    EXPECT_EQ(Prefs::GetInt("Slot0_gem", 3), 3);
    EXPECT_EQ(Prefs::GetLong("Slot0_gem", 4), 4);
}

TEST_F(EncryptedPlayerPrefsTest, DeleteKeyLeavesNoTrace) {
    Prefs::SetLong("Slot0_gold", 77);
    Prefs::SetInt("Slot0_gem", 1);
    Prefs::DeleteKey("Slot0_gold");
    EXPECT_FALSE(Prefs::HasKey("Slot0_gold"));
    // All three entries of the deleted key are gone, and the three of its neighbour in the same
    // slot are untouched.
    EXPECT_EQ(Platform().Keys(),
              (std::vector<std::string>{"Slot0_gem", "Slot0_gem_encryption_check", "Slot0_gem_used_key"}));
    EXPECT_EQ(Prefs::GetLong("Slot0_gold", 9), 9);
}

// 4294967296 is 2^32, whose low 32 bits are all zero, so a cut to 32 bits anywhere on the way
// would read back as 0. The limits of int64_t prove that the sign and all 19 digits survive the
// text form.
TEST_F(EncryptedPlayerPrefsTest, LongsBeyond32BitsRoundTripAsDecimalText) {
    const int64_t values[] = {5000000000LL,
                              -5000000000LL,
                              std::numeric_limits<int64_t>::max(),
                              std::numeric_limits<int64_t>::min(),
                              0,
                              4294967296LL};
    for (int64_t v : values) {
        Prefs::SetLong("Slot2_goldAmount", v);
        EXPECT_EQ(Platform().GetString("Slot2_goldAmount"), std::to_string(v));
        EXPECT_EQ(Prefs::GetLong("Slot2_goldAmount", 1), v);
    }
}

TEST_F(EncryptedPlayerPrefsTest, LongWrittenAsIntReadsTheDefault) {
    Prefs::SetInt("Slot0_gold", 0); // how an ending resets gold
    EXPECT_EQ(Prefs::GetInt("Slot0_gold", 1), 0);
    // The type is part of the digest, so an int entry does not verify as a long. The caller gets
    // its own default of 1234, not the 0 that was written.
    EXPECT_EQ(Prefs::GetLong("Slot0_gold", 1234), 1234);
}

TEST_F(EncryptedPlayerPrefsTest, LongTextThatIsNotADecimalNumberReadsTheDefault) {
    Prefs::SetLong("k", 12);
    // Trailing letters, a fraction, a number too large for 64 bits, a doubled sign and a lone
    // blank. None may be read in part, such as "12abc" as 12.
    for (const char* text : {"12abc", "1.2", "99999999999999999999", "--12", " "}) {
        Platform().SetString("k", text);
        EXPECT_EQ(Prefs::GetLong("k", -7), -7) << text;
    }
}

// The stored index selects one of the five key strings, so a value from outside 0 to 4 must be
// refused before it is used to look one up; 5 is the first past the end. The write at the top of
// each pass restores a valid entry, so only the index is wrong.
TEST_F(EncryptedPlayerPrefsTest, KeyIndexOutsideTheKeysFailsTheCheck) {
    for (int index : {5, -1, 1000, std::numeric_limits<int32_t>::min()}) {
        Prefs::SetInt("k", 3);
        Platform().SetInt("k_used_key", index);
        EXPECT_EQ(Prefs::GetInt("k", 42), 42) << index;
    }
}

TEST_F(EncryptedPlayerPrefsTest, MissingAndMismatchedEntriesReadTheDefault) {
    EXPECT_EQ(Prefs::GetInt("none", 5), 5);
    EXPECT_EQ(Prefs::GetLong("none", 6), 6);
    EXPECT_EQ(Prefs::GetFloat("none", 0.5f), 0.5f);
    EXPECT_EQ(Prefs::GetString("none", "new"), "new");
    // A value copied under another type's read, and a check copied from another key.
    Prefs::SetString("s", "7");
    EXPECT_EQ(Prefs::GetInt("s", -1), -1);
    Prefs::SetFloat("f", 7.0f);
    EXPECT_EQ(Prefs::GetInt("f", -1), -1);
    // Both writes draw index 0. Without that, the check copied from "a" would have been made with
    // another key string than the one "b" names, and the copied pair would not verify.
    cv::Random::Script({0, 0});
    Prefs::SetInt("a", 1);
    Prefs::SetInt("b", 2);
    Platform().SetInt("b", 1);
    Platform().SetString("b_encryption_check", Check("a"));
    EXPECT_EQ(Prefs::GetInt("b", -1), 1); // the key itself is not hashed: a copied pair reads back
    Platform().SetString("b_encryption_check", "");
    EXPECT_EQ(Prefs::GetInt("b", -1), -1);
}

TEST_F(EncryptedPlayerPrefsTest, Slot2ReadsTheHeroClassUnderItsOwnPrefix) {
    Prefs::SetInt(SaveKeys::SlotKey(0, SaveKeys::SelectCharacter), 1);
    // The slots get different values, and the read's default of 1 differs from the expected 2, so
    // neither slot 0 nor a failed read can pass for slot 2.
    Prefs::SetInt(SaveKeys::SlotKey(2, SaveKeys::SelectCharacter), 2);
    EXPECT_TRUE(Platform().HasKey("Slot2_SelectCharacter"));
    EXPECT_EQ(Prefs::GetInt("Slot2_SelectCharacter", 1), 2);
}

// An operation that runs before any explicit fill (the run controller reads "SlotPos" first) takes the
// secrets from the settings itself; the later explicit fills change nothing.
TEST_F(EncryptedPlayerPrefsTest, FirstUseFillsTheSecretsAndLaterFillsAreHarmless) {
    cv::Settings::Clear();
    // A fill from empty settings fails and leaves no secrets held, so the SetInt below has to
    // fetch them itself.
    EXPECT_FALSE(Prefs::InitKeys());
    EXPECT_FALSE(Prefs::HasKeys());
    SetTestSecrets();
    cv::Random::Script({3});
    Prefs::SetInt(SaveKeys::SlotPos, 2);
    EXPECT_TRUE(Prefs::HasKeys());
    EXPECT_EQ(Check("SlotPos"), ExpectedCheck("int", 3, "2"));
    EXPECT_TRUE(Prefs::InitKeys());
    EXPECT_TRUE(Prefs::InitKeys());
    EXPECT_EQ(Prefs::GetInt(SaveKeys::SlotPos, 0), 2);
}

TEST_F(EncryptedPlayerPrefsTest, WithoutValidSecretsNothingIsWrittenAndReadsGiveTheDefault) {
    struct Case {
        const char* setting;
        const char* value; // nullptr: the setting is missing
    } cases[] = {{"store.privateKey", nullptr},
                 {"store.privateKey", "short"},
                 {"store.key2", nullptr},
                 {"store.key4", "nine-char"},
                 {"store.key0", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        cv::PrefStore::SetCurrent(nullptr);
        SetTestSecrets();
        // The entry is first written with good secrets, so the default of 9 read later comes from
        // the refused secrets and not from a missing entry.
        ASSERT_TRUE(Prefs::InitKeys());
        Prefs::SetInt("k", 1);
        SetTestSecrets(c.setting, c.value);
        // Cleared so that the setting's name found below was logged by the fill that follows.
        cv::Log::Clear();
        EXPECT_FALSE(Prefs::InitKeys());
        // A failed fill also drops the good secrets held before it; otherwise the read of "k"
        // would still give 1.
        EXPECT_FALSE(Prefs::HasKeys());
        EXPECT_TRUE(cv::Log::Contains(c.setting));
        EXPECT_EQ(Prefs::GetInt("k", 9), 9);
        Prefs::SetInt("other", 4);
        EXPECT_FALSE(Platform().HasKey("other"));
        // The log may name the setting but not show its value. A missing value has no text to look
        // for, and an empty text would be found in any entry.
        if (c.value && *c.value) {
            EXPECT_FALSE(cv::Log::Contains(c.value));
        }
    }
}

// Walks the paths that might log: writes of each type, a good read, a missing key, an index out of
// range, and a fill that is refused, with a read and a write after it.
TEST_F(EncryptedPlayerPrefsTest, SecretsNeverReachTheLog) {
    Prefs::SetInt("a", 1);
    Prefs::SetLong("b", 2);
    Prefs::SetFloat("c", 3.0f);
    Prefs::SetString("d", "x");
    Prefs::GetInt("a");
    Prefs::GetString("zz");
    Platform().SetInt("a_used_key", 9);
    Prefs::GetInt("a");
    Prefs::InitKeys();
    cv::Settings::Set("store.key1", "bad");
    Prefs::InitKeys();
    Prefs::GetInt("a");
    Prefs::SetInt("a", 1);
    EXPECT_FALSE(cv::Log::Entries().empty()); // the bad key string was reported
    for (const cv::LogEntry& entry : cv::Log::Entries()) {
        EXPECT_EQ(entry.text.find(TEST_PRIVATE_KEY), std::string::npos) << entry.text;
        for (const char* key : TEST_KEYS)
            EXPECT_EQ(entry.text.find(key), std::string::npos) << entry.text;
    }
}

// Uses no fixture, so the secrets come from the settings file itself and not from the test ones.
TEST(EncryptedPlayerPrefsSettingsTest, DevelopmentSettingsHoldUsableSecrets) {
    cv::Engine::Reset();
    ASSERT_TRUE(cv::Settings::Load(std::string(CORVANE_SOURCE_DIR) + "/settings/development.ini"));
    ASSERT_TRUE(Prefs::InitKeys());
    std::set<std::string> keys;
    for (int i = 0; i < 5; ++i)
        keys.insert(cv::Settings::GetString("store.key" + std::to_string(i)));
    // A set drops duplicates, so five entries mean five different key strings; a repeated one
    // would make two indexes produce the same check.
    EXPECT_EQ(keys.size(), 5u);
    for (const std::string& key : keys)
        for (char c : key)
            EXPECT_TRUE(c > ' ' && c < 127) << key;
    cv::Settings::Clear();
}

// Owns a fresh directory for as long as it lives. The path stays empty when none could be made, so
// a test has to check it before use.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "corvane-store-XXXXXX").string();
        // mkdtemp replaces the six X's in place, so it needs a writable string; it returns null on
        // failure, and the path is then left empty.
        if (mkdtemp(pattern.data()))
            path = pattern;
    }
    ~TempDir() {
        // With an error code remove_all reports a failure instead of throwing, which a destructor
        // must not let out.
        std::error_code ec;
        if (!path.empty())
            std::filesystem::remove_all(path, ec);
    }
    std::string path;
};

TEST_F(EncryptedPlayerPrefsTest, ValuesSurviveReopeningTheDatabaseBitForBit) {
    TempDir dir;
    ASSERT_FALSE(dir.path.empty());
    cv::PrefStore::SetCurrent(cv::SqlitePrefStore::Open(dir.path));
    ASSERT_TRUE(Platform().IsPersistent());
    // Values that a detour through text or a comparison could lose: a negative zero, the smallest
    // subnormal, the largest float, a NaN with its own payload bits, and infinity.
    const float floats[] = {0.1f,
                            -0.0f,
                            1e-45f,
                            std::numeric_limits<float>::max(),
                            std::bit_cast<float>(0x7fc01234u),
                            std::numeric_limits<float>::infinity()};
    for (std::size_t i = 0; i < std::size(floats); ++i)
        Prefs::SetFloat("f" + std::to_string(i), floats[i]);
    Prefs::SetInt("i", std::numeric_limits<int32_t>::min());
    Prefs::SetLong("l", -9000000000000000000LL);
    Prefs::SetString("s", "Slot \xE2\x98\x85 \"quoted\", 'x'; DROP TABLE prefs;--");
    ASSERT_TRUE(Platform().Commit());
    // Lets go of the first store after the commit, so the values read below come from the database
    // opened anew.
    cv::PrefStore::SetCurrent(nullptr);

    cv::PrefStore::SetCurrent(cv::SqlitePrefStore::Open(dir.path));
    for (std::size_t i = 0; i < std::size(floats); ++i) {
        const float read = Prefs::GetFloat("f" + std::to_string(i), 77.0f);
        // Compares bits because a NaN never equals itself and -0.0 equals 0.0, so == would fail
        // the one and miss a lost sign on the other. The default of 77 is none of the written
        // values, so a refused read shows as well.
        EXPECT_EQ(std::bit_cast<uint32_t>(read), std::bit_cast<uint32_t>(floats[i])) << i;
    }
    EXPECT_EQ(Prefs::GetInt("i", 1), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(Prefs::GetLong("l", 1), -9000000000000000000LL);
    EXPECT_EQ(Prefs::GetString("s", ""), "Slot \xE2\x98\x85 \"quoted\", 'x'; DROP TABLE prefs;--");
}

} // namespace
} // namespace corvane
