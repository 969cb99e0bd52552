// What deleting a hero writes: every key of the slot the design lists, in its order, and no other.
#include "frontend/SlotReset.h"

#include <gtest/gtest.h>

#include <set>

namespace corvane {
namespace {

// Checks the key names and their order; the values and types are checked by the test below, on
// slot 0. The expected list is built from literals in four runs and compared as a whole vector, so
// a missing, extra or moved key fails.
TEST(SlotResetTest, TheListedKeysAreResetInOrderUnderTheSlotsPrefix) {
    const std::vector<SlotWrite> w = SlotReset::Writes(2);
    std::vector<std::string> keys;
    for (const SlotWrite& write : w)
        keys.push_back(write.key);
    std::vector<std::string> expected = {"Slot2_weapon",     "Slot2_shield",     "Slot2_gold",
                                         "Slot2_gem",        "Slot2_key",        "Slot2_RebirthCount",
                                         "Slot2_StateStage", "Slot2_deathCount", "Slot2_killTotal"};
    // Stage numbers count from 1 in these keys, "Slot2_1highscore" to "Slot2_12highscore", while
    // the retryCount and bCallBoss keys below count from 0.
    for (int k = 1; k <= 12; ++k)
        expected.push_back("Slot2_" + std::to_string(k) + "highscore");
    expected.push_back("Slot2_artifact");
    // The names are compared letter for letter, so spellings such as "EyeTreaureLevel" and
    // "JewelProtectectionLevel" must stay as they are here.
    for (const char* level : {"SkullRingLevel",          "HeartStoneLevel",       "RingStrengthLevel",
                              "MagicBookLevel",          "NecklaceDefenceLevel",  "MushroomLifeLevel",
                              "EyeTreaureLevel",         "SkullAccessoryLevel",   "ManaMarbleLevel",
                              "MushroomManaLevel",       "NecklaceManaLevel",     "NecklaceTreasureLevel",
                              "JewelProtectectionLevel", "SpellBookRecluseLevel", "SpellBookDestroyerLevel",
                              "RingHealthLevel",         "RingManaLevel",         "FeatherGriffonLevel",
                              "CandlestickLuckLevel",    "LampMagicLevel"})
        expected.push_back(std::string("Slot2_") + level);
    for (int n = 1; n <= 3; ++n)
        expected.push_back("Slot2_charArtifact" + std::to_string(n));
    // The two keys alternate for each index: "Slot2_0retryCount", "Slot2_0bCallBoss",
    // "Slot2_1retryCount" and so on. Two separate loops would give the same keys in another order
    // and fail the comparison.
    for (int i = 0; i < 12; ++i) {
        expected.push_back("Slot2_" + std::to_string(i) + "retryCount");
        expected.push_back("Slot2_" + std::to_string(i) + "bCallBoss");
    }
    EXPECT_EQ(keys, expected);
}

TEST(SlotResetTest, ValuesAreTheFreshSlotsAndTheTypesThoseTheGameReads) {
    for (const SlotWrite& w : SlotReset::Writes(0)) {
        SCOPED_TRACE(w.key);
        if (w.key == "Slot0_StateStage") {
            EXPECT_EQ(w.type, SlotWrite::Type::STRING);
            // A one and eleven zeros: the first stage open, the other eleven locked.
            EXPECT_EQ(w.text, "100000000000");
        } else if (w.key == "Slot0_artifact") {
            EXPECT_EQ(w.type, SlotWrite::Type::STRING);
            EXPECT_EQ(w.text, "00000000000000000000");
        } else {
            // Gold is the one number written as LONG; the remaining counters and levels are INT. A
            // key reset with the other type fails here even though its value is 0.
            EXPECT_EQ(w.type, w.key == "Slot0_gold" ? SlotWrite::Type::LONG : SlotWrite::Type::INT);
            EXPECT_EQ(w.number, 0);
        }
    }
}

} // namespace
} // namespace corvane
