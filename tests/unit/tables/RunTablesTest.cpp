// The run's loaded tables on their own: lookups outside a table read the all-zero row.
#include <gtest/gtest.h>

#include "run/RunTables.h"

namespace {

using namespace corvane;

// Only the drop is set, so the rows of a test table differ in that one field.
MonsterProperty Monster(int drop) {
    MonsterProperty m;
    m.drop_money = drop;
    return m;
}

TEST(RunTablesRules, TheDropOfALevelIsItsRowClampedIntoTheTable) {
    RunTables t;
    EXPECT_EQ(t.DropMoneyAt(5), 0) << "no table";
    t.SetMonsters({Monster(10), Monster(20), Monster(30)});
    // Levels count from 1, so level n reads row n - 1, held within the table. With three rows,
    // level 4 gives the last row's 30, and 0 and -7 give the first row's 10.
    const std::pair<int, int> cases[] = {{1, 10}, {2, 20}, {3, 30}, {4, 30}, {0, 10}, {-7, 10}};
    for (const auto& [level, drop] : cases)
        EXPECT_EQ(t.DropMoneyAt(level), drop) << level;
    EXPECT_EQ(t.MonsterRow(99).drop_money, 30);
    EXPECT_EQ(t.MonsterTexture(4), nullptr) << "no picture outside the table";
}

TEST(RunTablesRules, ACharacterRowOutsideTheTableAndAMissingItemReadAsZero) {
    RunTables t;
    CharacterProperty row{};
    row.hp = 150;
    t.SetCharacters({CharacterProperty{}, row});
    // Character rows are indexed directly, so 1 is the second record. Unlike monster rows, an
    // index outside the table is not clamped: 2 and -1 read zero.
    EXPECT_EQ(t.CharacterRow(1).hp, 150);
    EXPECT_EQ(t.CharacterRow(2).hp, 0);
    EXPECT_EQ(t.CharacterRow(-1).hp, 0);
    ITEM sword{};
    sword.id = 2005;
    sword.name = "Sword";
    t.SetItems({sword});
    EXPECT_EQ(t.FindItem(2005).name, "Sword");
    EXPECT_EQ(t.FindItem(9999).name, "");
    EXPECT_EQ(t.FindItem(9999).id, 0);
}

} // namespace
