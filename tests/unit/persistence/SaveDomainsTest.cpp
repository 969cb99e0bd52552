// The stored values' domains: every key has one, a verified value outside it reads as the default or is
// clamped with a warning naming the key, and the store itself is never written by a read.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "persistence/EncryptedPlayerPrefs.h"
#include "persistence/SaveDomains.h"
#include "persistence/SaveKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/prefs/PrefStore.h"
#include "tests/support/CopyWithChecks.h"
#include "tests/unit/persistence/KeyedStoreTest.h"

namespace corvane {
namespace {

using Prefs = EncryptedPlayerPrefs;

// The base fixture gives each test an empty store in memory, a cleared log and initialised keys,
// so a value exists only if the test itself writes it.
class SaveDomainsTest : public test::KeyedStoreTest {
protected:
    // Whether the log warns about key, and then forgets the log.
    static bool Warned(const std::string& key) {
        // The space after the key is part of the search: without it, a warning about
        // Slot1_goldAmount would also count as one about Slot1_gold.
        const bool warned = cv::Log::Contains("stored " + key + " ");
        // Forgetting the log makes each call answer only for what was logged since the last one. A
        // second call straight after the first is therefore false, and warnings about other keys
        // are dropped as well.
        cv::Log::Clear();
        return warned;
    }
};

// Each row stores a number, reads it through its domain with the given default and names the
// result. The defaults show which rule applies: Slot0_str = 21 with default 3 reads as 20, so it
// was clamped, while StagePos = 12 reads as its default 0 and not as the nearest bound 11.
TEST_F(SaveDomainsTest, WholeNumbersInsideTheirDomainReadAsStoredAndOthersAsTheDomainSays) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    struct Case {
        std::string key;
        int32_t stored;
        int32_t defaultValue;
        int32_t read;
    } cases[] = {
        {"SlotPos", 2, 0, 2},
        {"SlotPos", 5, 0, 0}, // a value copied from another key
        {"SlotPos", -1, 0, 0},
        {"StagePos", 11, 0, 11},
        {"StagePos", 12, 0, 0},
        {"Slot0_str", 20, 3, 20},
        {"Slot0_str", 21, 3, 20}, // levels clamp: more than the most is the most
        {"Slot1_dex", kMin, 3, 0},
        {"Slot2_gem", 999999999, 0, 999999999},
        {"Slot2_gem", -1, 7, 0},
        {"Slot2_gem", kMax, 7, 999999999},
        {"Slot0_key", 999, 0, 999},
        {"Slot0_key", 1000, 0, 999},
        {"Slot0_hpPotion", -1, 1, 0},
        {"Slot0_SelectCharacter", 2, 1, 2},
        {"Slot0_SelectCharacter", 0, 1, 1},
        {"Slot0_weapon", 2003, 2000, 2003},
        {"Slot0_weapon", kMax, 2000, 2000}, // an id the table cannot hold reads as the one in memory
        {"Slot0_gradeArmorOpt1", 6, 0, 0},
        {"Slot0_weaponOption2", kMax, 0, 0},
        {"Slot0_RebirthCount", 100, 0, 100},
        {"Slot0_RebirthCount", kMax, 0, 100},
        {"Slot0_SkullRingLevel", 11, 0, 10},
        {"Slot0_charArtifact3", 21, 0, 0},
        {"Slot0_HaveSkyArtifact", 2, 0, 0},
        {"Slot0_monLv", 0, 1, 1},
        {"Slot0_curscore", kMax, 0, kMax},
        {"Slot0_curscore", -5, 0, 0},
        {"Slot0_3retryCount", kMax, 0, 999999999},
        {"Slot0_11bCallBoss", 1, 0, 1},
        {"Slot0_11bCallBoss", 7, 0, 0},
        {"Slot2_12highscore", -1, 0, 0},
        {"optionBGM", 0, 1, 0},
        {"optionBGM", 2, 1, 1},
        {"tutorialStart", -1, 0, 0},
        {"speed", 15, 7, 15},
        {"speed", 16, 7, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key + " = " + std::to_string(c.stored));
        // Writing through Prefs gives the value valid check entries. A number put straight into
        // the PrefStore would fail its check and read as the default without a warning, and the
        // domain would not be tested at all.
        Prefs::SetInt(c.key, c.stored);
        cv::Log::Clear();
        EXPECT_EQ(SaveDomains::GetInt(c.key, c.defaultValue), c.read);
        // A warning is expected exactly when the read changed the value, so a new row for an
        // outside value needs an expected result that differs from it.
        EXPECT_EQ(Warned(c.key), c.read != c.stored);
        // This read goes past the domain to the store itself: after Slot0_str = 21 has read as 20,
        // the store must still hold 21.
        EXPECT_EQ(Prefs::GetInt(c.key, -1), c.stored) << "a read never writes";
    }
}

// Negative gold is clamped to 0 and does not fall back to the default: the caller passes 42 for
// Slot1_gold, yet -1 reads as 0. There is no upper bound below the largest 64-bit value.
TEST_F(SaveDomainsTest, GoldIsAnyNotNegativeLong) {
    struct Case {
        int64_t stored, read;
    } cases[] = {{0, 0},
                 {5000000000, 5000000000},
                 {std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::max()},
                 {-9200000000000000000, 0},
                 {-1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Prefs::SetLong("Slot1_gold", c.stored);
        // The second key begins with the whole name of the first, so both must find a domain of
        // their own, and a warning about one must not pass for a warning about the other.
        Prefs::SetLong("Slot1_goldAmount", c.stored);
        cv::Log::Clear();
        EXPECT_EQ(SaveDomains::GetLong("Slot1_gold", 42), c.read);
        EXPECT_EQ(SaveDomains::GetLong("Slot1_goldAmount"), c.read);
        EXPECT_EQ(Warned("Slot1_gold"), c.read != c.stored);
    }
}

// Outside floats read as the caller's default and are not clamped: 2e9 gives 12.5, not 1e9. The
// default 12.5 is not among the stored values, so a fallback cannot be mistaken for the stored
// number. Minus zero counts as inside, since it does not compare less than zero.
TEST_F(SaveDomainsTest, PlayTimeAndDistanceAreFiniteAndNotNegative) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float stored;
        bool inside;
    } cases[] = {{0.0f, true}, {83.25f, true}, {1e9f, true},  {2e9f, false}, {-0.5f, false},
                 {NAN, false}, {inf, false},   {-inf, false}, {-0.0f, true}};
    for (const char* key : {"Slot0_playTime", "Slot2_distance", "distance"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(key) + " = " + std::to_string(c.stored));
            Prefs::SetFloat(key, c.stored);
            // Without this check, an outside row could pass for the wrong reason: a value that
            // fails verification also reads as 12.5. NaN and the infinities must get through
            // verification for the domain to be what rejects them.
            ASSERT_TRUE(Prefs::TryGetFloat(key)) << "the check passes whatever the value";
            cv::Log::Clear();
            const float read = SaveDomains::GetFloat(key, 12.5f);
            // NaN is equal to nothing, itself included, so it may only appear in rows marked as
            // outside, where the read is compared with 12.5.
            if (c.inside)
                EXPECT_EQ(read, c.stored);
            else
                EXPECT_EQ(read, 12.5f);
            EXPECT_EQ(Warned(key), !c.inside);
        }
    }
}

// Texts are mended in different ways. Stage flags of the wrong length or with a foreign character
// are replaced as a whole by the domain's text, and an unknown mode or font becomes empty.
// Artifact flags are mended character by character: "11111" is padded with zeros to twenty, and in
// "1a1b" each letter becomes 0, which gives "1010" at the front.
TEST_F(SaveDomainsTest, TextsHaveTheirShape) {
    struct Case {
        std::string key, stored, read;
    } cases[] = {
        {"Slot0_StateStage", "110000000000", "110000000000"},
        {"Slot0_StateStage", "11000000000", "100000000000"}, // 11 flags
        {"Slot0_StateStage", "1100000000002", "100000000000"},
        {"StateStage", "1x0000000000", "100000000000"},
        {"Slot1_artifact", "10000000000000000001", "10000000000000000001"},
        // A damaged found text keeps the artifacts it still names: cut or padded to twenty, "1" is found.
        {"Slot1_artifact", "1000000000000000000", "10000000000000000000"},
        {"Slot1_artifact", "11111", "11111000000000000000"},
        {"Slot1_artifact", std::string(25, '1'), std::string(20, '1')},
        {"Slot1_artifact", "1a1b1c10x0000000000Z", "10101010000000000000"},
        {"Slot1_artifact", "", "00000000000000000000"},
        {"Slot2_achievements", std::string(25, '1'), std::string(25, '1')},
        {"Slot2_achievements", std::string(26, '0'), std::string(25, '0')},
        {"GameMode", "Endless", "Endless"},
        {"GameMode", "Story", "Story"},
        {"GameMode", "endless", ""},
        {"ChineseFont", "Traditional", "Traditional"},
        {"ChineseFont", "Klingon", ""},
        {"Slot0_GameState", "new", "new"},
        {"Slot0_GameState", "continue", "continue"},
        // An odd state keeps the slot's hero, as the run reads any text but "new": never a fresh kit over it.
        {"Slot0_GameState", "Story", "continue"},
        {"Slot0_GameState", std::string("new\0", 4), "continue"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key + " = " + c.stored);
        // The string is passed with its length, so the four-character state "new" plus a zero byte
        // stays different from "new" and has to read as "continue".
        Prefs::SetString(c.key, c.stored);
        cv::Log::Clear();
        // No default is passed here, so a replaced text comes from the domain itself.
        EXPECT_EQ(SaveDomains::GetString(c.key), c.read);
        EXPECT_EQ(Warned(c.key), c.read != c.stored);
    }
}

// Nothing has been stored yet, so the reads without a default argument show what each domain
// supplies by itself: 1 for the character, 2000 for the weapon, "new" for the state.
TEST_F(SaveDomainsTest, AMissingOrUnverifiedValueReadsAsTheDefaultWithoutAWord) {
    EXPECT_EQ(SaveDomains::GetInt("SlotPos"), 0);
    EXPECT_EQ(SaveDomains::GetInt("Slot0_SelectCharacter"), 1);
    EXPECT_EQ(SaveDomains::GetInt("Slot0_hpPotion"), 1);
    EXPECT_EQ(SaveDomains::GetInt("Slot0_weapon"), 2000);
    EXPECT_EQ(SaveDomains::GetString("Slot0_GameState"), "new");
    EXPECT_EQ(SaveDomains::GetString("Slot0_artifact"), "00000000000000000000");
    EXPECT_EQ(SaveDomains::GetInt("optionSFX"), 1);
    EXPECT_EQ(SaveDomains::GetInt("optionMove"), 0);
    // 5000 lies inside the gem domain, which reaches 999999999, so only the missing check entries
    // can make the next read return the caller's 12.
    cv::PrefStore::Current().SetInt("Slot0_gem", 5000); // a hand edit: the check fails
    EXPECT_EQ(SaveDomains::GetInt("Slot0_gem", 12), 12);
    // The log must be empty after all the reads above: a missing or unverified value is no domain
    // violation, and the domain layer warns only about verified values.
    EXPECT_TRUE(cv::Log::Entries().empty());
}

// A value and its two check entries copied onto another key pass the check; the domain is what stops a
// strength of 5 from becoming slot 5.
TEST_F(SaveDomainsTest, AValueCopiedWithItsChecksOntoSlotPosReadsAsSlotZero) {
    Prefs::SetInt("Slot0_str", 5);
    test::CopyWithChecks("Slot0_str", "SlotPos");
    // This proves that the copy passes verification. If it did not, the 0 below could be the plain
    // default for an unverified value and would say nothing about the domain.
    ASSERT_EQ(Prefs::GetInt("SlotPos", -1), 5);
    EXPECT_EQ(SaveDomains::GetInt("SlotPos"), 0);
    EXPECT_TRUE(cv::Log::Contains("stored SlotPos = 5 is outside its domain (0..2); it reads as 0"));
}

// A slot key needs exactly one digit from 0 to 2 and an underscore. The stage part of retryCount
// runs from 0 to 11 and that of highscore from 1 to 12, without leading zeros, so 03retryCount
// finds nothing. A number in front of a name that takes none, as in 5gold, finds nothing either.
TEST_F(SaveDomainsTest, SlotAndStageKeysFindTheirDomainByTheirName) {
    struct Case {
        const char* key;
        bool found;
    } cases[] = {
        {"Slot0_gold", true},
        {"Slot2_gold", true},
        {"Slot3_gold", false},
        {"Slot01_gold", false},
        {"Slot_gold", false},
        {"Slot0gold", false},
        {"Slot0_0retryCount", true},
        {"Slot0_11retryCount", true},
        {"Slot0_12retryCount", false},
        {"Slot0_03retryCount", false},
        {"Slot1_1highscore", true},
        {"Slot1_12highscore", true},
        {"Slot1_0highscore", false},
        {"Slot1_13highscore", false},
        {"Slot1_highscore", true},
        {"distance", true},
        {"Slot0_distance", true},
        {"gold", false},
        {"Slot0_SlotPos", false},
        {"Slot0_5gold", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SaveDomains::Find(c.key) != nullptr, c.found) << c.key;
    // A found entry does not yet show which one was found. Both names end in highscore, and only
    // the scope tells the entry for one stage from the entry for the whole slot.
    EXPECT_EQ(SaveDomains::Find("Slot1_12highscore")->scope, SaveDomain::Scope::STAGE_NUMBER);
    EXPECT_EQ(SaveDomains::Find("Slot1_highscore")->scope, SaveDomain::Scope::SLOT);
}

// Every key constant of SaveKeys.h, found by reading the header itself: a key added there without a domain
// fails here. A constant that is a stored text rather than a key must be a text some domain admits.
TEST_F(SaveDomainsTest, EveryKeyOfTheCatalogueHasADomain) {
    // The header is read from the source tree while the test runs, so that tree must still be at
    // the path compiled in.
    std::ifstream header(std::string(CORVANE_SOURCE_DIR) + "/persistence/SaveKeys.h");
    ASSERT_TRUE(header);
    std::stringstream text;
    text << header.rdbuf();
    const std::string source = text.str();
    // The pattern matches only this one-line spelling with single spaces; a constant declared in
    // another form is passed over without a failure. The raw string needs its own delimiter
    // because the pattern itself contains a closing parenthesis followed by a quote.
    const std::regex constant(R"re(inline constexpr const char\* (\w+) = "([^"]*)";)re");
    int keys = 0;
    // The iterator refers into the source string, so that string must outlive the loop. A
    // default-constructed iterator marks the end.
    for (auto it = std::sregex_iterator(source.begin(), source.end(), constant); it != std::sregex_iterator();
         ++it) {
        const std::string name = (*it)[1], value = (*it)[2];
        SCOPED_TRACE(name);
        // The constants are bare names, so each is tried as it stands, behind a slot prefix, and
        // behind a stage number. Both 0 and 1 are tried because some families count stages from 0
        // and others from 1, where 0 would find nothing.
        const bool isKey = SaveDomains::Find(value) || SaveDomains::Find("Slot0_" + value) ||
                           SaveDomains::Find("Slot0_0" + value) || SaveDomains::Find("Slot0_1" + value);
        bool isText = false;
        // A domain's default text counts too, since a default need not be one of the texts that
        // the domain admits.
        for (const SaveDomain& d : SaveDomains::All())
            if (d.type == SaveDomain::Type::STRING && (d.Holds(value) || d.defaultText == value))
                isText = true;
        EXPECT_TRUE(isKey || isText) << "\"" << value << "\" has no domain";
        keys += isKey;
    }
    // If the header's layout changed and the pattern matched nothing, the loop would pass without
    // checking a single key. This bound makes that case fail.
    EXPECT_GT(keys, 100);
    // Each domain once per scope: two entries for one key would let a reader see either.
    std::set<std::pair<SaveDomain::Scope, std::string>> seen;
    // The scope belongs to the identity, so highscore may appear once for the slot and once for
    // the stages. A repeated pair makes insert report false.
    for (const SaveDomain& d : SaveDomains::All())
        EXPECT_TRUE(seen.insert({d.scope, d.name}).second) << d.name;
}

// Slots end at 2, so Slot7_gem has no domain and -3 comes back as stored, where the same value
// under Slot2_gem would read as 0.
TEST_F(SaveDomainsTest, AKeyWithoutADomainIsReadUncheckedWithOneWarning) {
    Prefs::SetInt("Slot7_gem", -3);
    EXPECT_EQ(SaveDomains::GetInt("Slot7_gem", 0), -3);
    EXPECT_EQ(SaveDomains::GetInt("Slot7_gem", 0), -3);
    int warnings = 0;
    // The whole log is counted, not just searched, because both reads return the same number and
    // only the count shows that the second one stayed silent.
    for (const cv::LogEntry& e : cv::Log::Entries())
        warnings += e.text.find("Slot7_gem has no domain") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

} // namespace
} // namespace corvane
