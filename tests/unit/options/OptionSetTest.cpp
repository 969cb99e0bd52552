// The options' plain rules: the pad cursor over the four rows and the button layouts' places.
#include <gtest/gtest.h>

#include "frontend/OptionSet.h"
#include "run/ButtonLayout.h"

namespace corvane {
namespace {

TEST(OptionSetTest, TheCursorWalksFourRowsAndStopsAtBothEnds) {
    OptionSet set;
    EXPECT_EQ(set.PosOption(), 0);
    set.UpMenu();
    EXPECT_EQ(set.PosOption(), 0);
    const OptionRow down[] = {OptionRow::Sound, OptionRow::Weather, OptionRow::Vibrate, OptionRow::Vibrate};
    for (OptionRow row : down) {
        set.DownMenu();
        EXPECT_EQ(set.Row(), row);
    }
    set.UpMenu();
    EXPECT_EQ(set.Row(), OptionRow::Weather);
    set.SetPosOption(9);
    EXPECT_EQ(set.PosOption(), 3);
}

TEST(OptionSetTest, EachRowSwitchesItsOwnOption) {
    const struct {
        int row;
        const char* label;
        int OptionValues::*field;
    } cases[] = {{0, "labelMusic", &OptionValues::optionBGM},
                 {1, "labelSound", &OptionValues::optionSFX},
                 {2, "labelWeather", &OptionValues::optionWeather},
                 {3, "labelVibrate", &OptionValues::optionVibrate}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto& row = OptionSet::Rows()[static_cast<std::size_t>(c.row)];
        EXPECT_STREQ(row.label, c.label);
        EXPECT_EQ(row.field, c.field);
    }
}

TEST(OptionSetTest, TheDefaultsAreOnButTheMoveType) {
    const OptionValues v;
    EXPECT_EQ((std::array{v.optionBGM, v.optionSFX, v.optionMove, v.optionWeather, v.optionButton,
                          v.optionVibrate}),
              (std::array{1, 1, 0, 1, 1, 1}));
    EXPECT_TRUE(OptionSet::LightsOnButton(1));
    EXPECT_FALSE(OptionSet::LightsOnButton(0));
    EXPECT_FALSE(OptionSet::LightsOnButton(7)); // anything but 1 lights the Off button
}

ButtonLayout::Positions Designed() {
    return {{{-500, -300, 0}, {-380, -300, 0}, {380, -300, 0}, {500, -300, 0}}};
}

TEST(ButtonLayoutTest, LayoutTwoTradesThePotionsWithTheSkills) {
    ButtonLayout layout;
    layout.Record(Designed(), 1);
    const ButtonLayout::Positions two = layout.LayoutTwo();
    const ButtonLayout::Positions d = Designed();
    EXPECT_EQ(two[ButtonLayout::HPPotion], d[ButtonLayout::WSkill]);  // place C
    EXPECT_EQ(two[ButtonLayout::ManaPotion], d[ButtonLayout::Skill]); // place D
    EXPECT_EQ(two[ButtonLayout::WSkill], d[ButtonLayout::HPPotion]);  // place A
    EXPECT_EQ(two[ButtonLayout::Skill], d[ButtonLayout::ManaPotion]); // place B
    EXPECT_EQ(layout.LayoutOne(), d);
}

TEST(ButtonLayoutTest, ReadingLayoutTwoKeepsThePlacesSoASecondApplyChangesNothing) {
    ButtonLayout layout;
    layout.Record(Designed(), 1);
    const ButtonLayout::Positions two = layout.LayoutTwo();
    // The buttons now stand in layout two; read back as such, the places are the designed ones.
    layout.Record(two, 0);
    EXPECT_EQ(layout.Places(), Designed());
    EXPECT_EQ(layout.LayoutTwo(), two);
    // Read as layout one by mistake, the places would swap: the reading matters.
    layout.Record(two, 1);
    EXPECT_NE(layout.Places(), Designed());
}

} // namespace
} // namespace corvane
