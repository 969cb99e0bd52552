// Key builders: the prefix and the stage numbers are glued on without separators.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "persistence/SaveKeys.h"
#include "platform/core/Engine.h"

namespace corvane {
namespace {

// The expected keys are written out as literals and not built from the constants, so a change to a
// builder or to a constant fails here instead of quietly moving where saved values are looked up.
TEST(SaveKeysTest, BuildersGlueSlotAndStageNumbersWithoutSeparators) {
    cv::Engine::Reset();
    struct Case {
        std::string built;
        const char* key;
    } cases[] = {
        {SaveKeys::SlotPrefix(1), "Slot1_"},
        {SaveKeys::SlotKey(0, SaveKeys::gold), "Slot0_gold"},
        {SaveKeys::SlotKey(2, SaveKeys::int_), "Slot2_int"},
        {SaveKeys::SlotKey(1, SaveKeys::GameState), "Slot1_GameState"},
        {SaveKeys::RetryCountKey("Slot0_", 3), "Slot0_3retryCount"},
        {SaveKeys::RetryCountKey(SaveKeys::SlotPrefix(2), 11), "Slot2_11retryCount"},
        {SaveKeys::CallBossKey("Slot1_", 0), "Slot1_0bCallBoss"},
        {SaveKeys::StageHighscoreKey("Slot0_", 1), "Slot0_1highscore"},
        {SaveKeys::StageHighscoreKey("Slot2_", 12), "Slot2_12highscore"},
        {SaveKeys::StageIndexKey("Slot0_", 5, SaveKeys::bCallBoss), "Slot0_5bCallBoss"},
        {SaveKeys::StageNumberKey("Slot1_", 7, SaveKeys::highscore), "Slot1_7highscore"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.built, c.key);
}

// Keys of one family that collide would overwrite each other's values silently.
TEST(SaveKeysTest, FamiliesHoldDistinctKeys) {
    cv::Engine::Reset();
    std::set<std::string> perSlot;
    // The count rises for every key, while the set keeps equal texts once. Two equal names among
    // ten would leave a set of nine against a count of ten.
    std::size_t count = 0;
    // The families may differ in type and length, so the parameter is generic. Each key becomes a
    // std::string in the set, so texts are compared, not pointers.
    auto add = [&](const auto& family) {
        for (const char* key : family) {
            perSlot.insert(key);
            ++count;
        }
    };
    add(SaveKeys::StatKeys);
    add(SaveKeys::EquipmentKeys);
    add(SaveKeys::ItemOptionKeys);
    add(SaveKeys::OptionGradeKeys);
    add(SaveKeys::ArtifactLevelKeys);
    add(SaveKeys::CharArtifactKeys);
    add(SaveKeys::HaveArtifactKeys);
    EXPECT_EQ(perSlot.size(), count);
    // These two families are compared only with each other: a name they share with a per-slot
    // family is not reported, since the slot prefix keeps such keys apart.
    std::set<std::string> global(SaveKeys::TutorialKeys.begin(), SaveKeys::TutorialKeys.end());
    global.insert(SaveKeys::OptionKeys.begin(), SaveKeys::OptionKeys.end());
    EXPECT_EQ(global.size(), SaveKeys::TutorialKeys.size() + SaveKeys::OptionKeys.size());
}

} // namespace
} // namespace corvane
