// A monster's figures from its row: an elite has three times the health and twice the gold, and a blow
// leaves no less than 0 health.
#include "combat/MonsterStats.h"

#include <gtest/gtest.h>

#include <limits>

namespace corvane {
namespace {

MonsterProperty Row() {
    MonsterProperty row;
    row.name = "Bat";
    row.level = 31;
    row.atk = 120;
    row.p_def = 30;
    row.m_def = 40;
    row.hp = 5000;
    row.drop_money = 70;
    return row;
}

TEST(MonsterStatsTest, AnEliteHasThriceTheHealthAndTwiceTheGoldAndTheRowsOtherFigures) {
    for (bool elite : {false, true}) {
        SCOPED_TRACE(elite ? "elite" : "ordinary");
        MonsterStats s;
        s.SetFrom(Row(), elite);
        EXPECT_EQ(s.Name(), "Bat");
        EXPECT_EQ(s.Level(), 31);
        EXPECT_EQ(s.Atk(), 120);
        EXPECT_EQ(s.PDef(), 30);
        EXPECT_EQ(s.MDef(), 40);
        EXPECT_EQ(s.Hp(), elite ? 15000 : 5000);
        EXPECT_EQ(s.HpMax(), s.Hp());
        EXPECT_EQ(s.DropMoney(), elite ? 140 : 70);
        EXPECT_EQ(s.IsElite(), elite);
    }
    MonsterProperty strong = Row();
    strong.hp = std::numeric_limits<int>::max() / 2;
    MonsterStats s;
    s.SetFrom(strong, true);
    EXPECT_EQ(s.Hp(), std::numeric_limits<int>::max());
}

TEST(MonsterStatsTest, ABlowLeavesNoLessThanZeroHealth) {
    MonsterStats s;
    s.SetFrom(Row(), false);
    s.Lose(605);
    EXPECT_EQ(s.Hp(), 4395);
    s.Lose(0);
    EXPECT_EQ(s.Hp(), 4395);
    s.Lose(std::numeric_limits<int>::max());
    EXPECT_EQ(s.Hp(), 0);
}

} // namespace
} // namespace corvane
