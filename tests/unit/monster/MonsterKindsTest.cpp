// The boss kinds come from the table's names, spelled exactly.
#include "combat/MonsterKinds.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(MonsterRewardsTest, BossKindsComeFromTheTableNames) {
    EXPECT_EQ(BossTypeFromName("Red Dragon"), BossList::Red_Dragon);
    EXPECT_EQ(BossTypeFromName("Cycops"), BossList::Cycops);
    EXPECT_EQ(BossTypeFromName("Troll Captain"), BossList::Troll_Captain);
    EXPECT_EQ(BossTypeFromName("Troll"), BossList::Troll);
    EXPECT_EQ(BossTypeFromName("Bat"), BossList::Monster);
    EXPECT_EQ(BossTypeFromName("red dragon"), BossList::Monster);
}

} // namespace
} // namespace corvane
