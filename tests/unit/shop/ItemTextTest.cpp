// The words of an item: the grade colours, the first line by kind, the option lines above 0 with their
// grade's colour after the key (none for gloves), the preview without options, and the gold format.
#include "progression/ItemText.h"

#include <gtest/gtest.h>

#include <string>

namespace corvane {
namespace {

// Echoes the key in angle brackets instead of translating it, so the expected texts show which key
// was asked for and depend on no language.
std::string Key(const std::string& key) { return "<" + key + ">"; }

// A weapon's text shows data1 and data2 as a range, while armor and gloves show data1 alone.
ITEM Row(int id, int type, int data1, int data2) {
    ITEM item;
    item.id = id;
    item.type = type;
    item.data1 = data1;
    item.data2 = data2;
    return item;
}

// Grades outside 0 to 5 are covered by 6 and -1, which must fall back to white rather than read
// past the known colours.
TEST(ItemTextTest, EachGradeHasItsColourAndAnyOtherIsWhite) {
    const std::pair<int, const char*> cases[] = {{0, "[ffffff]"}, {1, "[ffffff]"}, {2, "[66ff00]"},
                                                 {3, "[6699ff]"}, {4, "[942894]"}, {5, "[ff9900]"},
                                                 {6, "[ffffff]"}, {-1, "[ffffff]"}};
    for (const auto& [grade, colour] : cases)
        EXPECT_STREQ(ItemText::GetColorItemGrade(grade), colour) << grade;
}

// Value and grade are paired by index: 5 with grade 5 gives the orange line, 3 with grade 2 the
// green one. The flag set to true drops the option lines although the slot still holds them.
TEST(ItemTextTest, AWeaponListsItsAttackAndEachOptionAboveZeroInItsGradesColour) {
    EquipSlot options;
    options.option = {5, 3};
    options.grade = {5, 2};
    EXPECT_EQ(ItemText::Describe(Row(2003, 1, 19, 29), options, false, Key),
              "<Atk> : 19 - 29\n[-]<Knockback>[ff9900] +5%\n[-]<CriticalChance>[66ff00] +3%");
    EXPECT_EQ(ItemText::Describe(Row(2003, 1, 19, 29), options, true, Key), "<Atk> : 19 - 29");
}

// The key follows the option's position in the slot, not its place in the text: the second option
// is still Mana when the first is left out, and no blank line remains.
TEST(ItemTextTest, AnOptionOfZeroIsNotListedEvenWithAGrade) {
    EquipSlot options;
    options.option = {0, 7};
    options.grade = {4, 3};
    EXPECT_EQ(ItemText::Describe(Row(2505, 2, 12, 0), options, false, Key),
              "<Def> : 12\n[-]<Mana>[6699ff] +7%");
}

// Even grade 0 has a colour tag of its own, so the missing tag shows that gloves skip the colour
// altogether. Types 0 and 8 give an empty text although the same options are passed.
TEST(ItemTextTest, GlovesOptionsCarryNoColourAndARowOfNoKindHasNoText) {
    EquipSlot options;
    options.option = {4, 12};
    EXPECT_EQ(ItemText::Describe(Row(2591, 7, 3, 0), options, false, Key),
              "<Def> : 3\n[-]<Knockback> +4%\n[-]<SkillAttack> +12%");
    EXPECT_EQ(ItemText::Describe(Row(0, 0, 0, 0), options, false, Key), "");
    EXPECT_EQ(ItemText::Describe(Row(9000, 8, 1, 1), options, false, Key), "");
}

// 999 and 1000 sit on either side of the first separator; 4656000000 does not fit in 32 bits, so
// the amount must stay an int64_t up to the text.
TEST(ItemTextTest, GoldReadsWithThousandsSeparators) {
    const std::pair<int64_t, const char*> cases[] = {{1234567, "1,234,567 G"},
                                                     {0, "0 G"},
                                                     {999, "999 G"},
                                                     {1000, "1,000 G"},
                                                     {4656000000, "4,656,000,000 G"}};
    for (const auto& [amount, text] : cases)
        EXPECT_EQ(ItemText::Gold(amount), text);
}

} // namespace
} // namespace corvane
