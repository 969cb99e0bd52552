// The enchantment rolls: a grade from four chance tests, each a new draw; the band of a range a grade
// picks; both grades drawn before both values; gloves drawn from their whole ranges without grades.
#include "combat/OptionRoll.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <utility>
#include <vector>

namespace corvane {
namespace {

// Draws handed out in order; a chance test succeeds when its draw is below the rate.
class ScriptedDraws {
public:
    explicit ScriptedDraws(std::vector<int> draws) : draws_(std::move(draws)) {}
    OptionRoll::Chance Chance() {
        return [this](int rate) { return Next() < rate; };
    }
    // A range draw takes the next scripted number as an offset from a, kept inside a..b.
    OptionRoll::Range Range() {
        return [this](int a, int b) {
            ranges_.push_back({a, b});
            return std::min(b, a + Next());
        };
    }
    std::size_t Used() const { return next_; }
    const std::vector<std::pair<int, int>>& Ranges() const { return ranges_; }

private:
    int Next() { return next_ < draws_.size() ? draws_[next_++] : 0; }
    std::vector<int> draws_;
    std::size_t next_ = 0;
    std::vector<std::pair<int, int>> ranges_;
};

TEST(OptionRollTest, AGradeComesFromFourChanceTestsEachANewDraw) {
    struct Case {
        std::vector<int> draws;
        int grade;
    };
    const Case cases[] = {{{4}, 5},
                          {{5, 9}, 4},
                          {{99, 9}, 4},
                          {{99, 10, 19}, 3},
                          {{99, 99, 99, 29}, 2},
                          {{99, 99, 99, 99}, 1},
                          {{5, 10, 20, 30}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.draws));
        ScriptedDraws draws(c.draws);
        EXPECT_EQ(OptionRoll::PickupOptionGrade(draws.Chance()), c.grade);
        EXPECT_EQ(draws.Used(), c.draws.size());
    }
}

TEST(OptionRollTest, EachGradeTakesItsBandOfTheRange) {
    struct Case {
        int min, max, grade, low, high;
    };
    const Case cases[] = {
        {1, 10, 1, 1, 2}, {1, 10, 3, 5, 6},  {1, 10, 5, 9, 10}, {1, 4, 1, 1, 4},
        {1, 4, 5, 1, 4},  {5, 19, 2, 8, 10}, {0, 0, 3, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.min << ".." << c.max << " grade " << c.grade);
        const OptionBand band = OptionRoll::Band(c.min, c.max, c.grade);
        EXPECT_EQ(band.low, c.low);
        EXPECT_EQ(band.high, c.high);
    }
}

TEST(OptionRollTest, BothGradesAreDrawnBeforeBothValues) {
    // Grade 5 (draw 0), grade 1 (four high draws), then the values: offsets 1 and 0.
    ScriptedDraws draws({0, 99, 99, 99, 99, 1, 0});
    const EquipSlot slot = OptionRoll::Roll(EquipKind::Armor, 1, 10, 11, 20, draws.Chance(), draws.Range());
    EXPECT_EQ(slot.grade[0], 5);
    EXPECT_EQ(slot.grade[1], 1);
    EXPECT_EQ(slot.option[0], 10);
    EXPECT_EQ(slot.option[1], 11);
    const std::vector<std::pair<int, int>> bands = {{9, 10}, {11, 12}};
    EXPECT_EQ(draws.Ranges(), bands);
}

TEST(OptionRollTest, GlovesDrawFromTheWholeRangesWithoutGrades) {
    ScriptedDraws draws({3, 7});
    const EquipSlot slot = OptionRoll::Roll(EquipKind::Gloves, 1, 10, 2, 30, draws.Chance(), draws.Range());
    EXPECT_EQ(slot.grade[0], 0);
    EXPECT_EQ(slot.grade[1], 0);
    EXPECT_EQ(slot.option[0], 4);
    EXPECT_EQ(slot.option[1], 9);
    const std::vector<std::pair<int, int>> ranges = {{1, 10}, {2, 30}};
    EXPECT_EQ(draws.Ranges(), ranges);
}

} // namespace
} // namespace corvane
