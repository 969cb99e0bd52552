// The one-time panels' rules without a scene: the state guard, the edition, the potion tip's health, the
// prompts on the game-over screen, and the flag that is never read back.
#include <gtest/gtest.h>

#include <string>

#include "frontend/TutorialFlags.h"

namespace corvane {
namespace {

// MayShow gets true as its third argument throughout, so a refusal here can only come from the
// state guard. The potion tip stands for the guarded panels and the start tutorial for the
// unguarded ones.
TEST(TutorialFlagsTest, TheStateGuardRefusesGameOverBreakTimeAndPauseOnlyForGuardedPanels) {
    const TutorialFlags flags;
    const struct {
        GameState state;
        bool potion; // guarded
        bool start;  // not guarded
    } cases[] = {{GameState::PLAY, true, true},       {GameState::SHOP, true, true},
                 {GameState::GAMEOVER, false, true},  {GameState::BREAKTIME, false, true},
                 {GameState::PAUSE, false, true},     {GameState::CLEAR, true, true},
                 {GameState::GETARTIFACT, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        EXPECT_EQ(flags.MayShow(Tutorial::TipPotion, c.state, true), c.potion);
        EXPECT_EQ(flags.MayShow(Tutorial::Start, c.state, true), c.start);
    }
}

TEST(TutorialFlagsTest, ShownOnceAndThePromptsFourAndFiveOnlyWithAdverts) {
    TutorialFlags flags;
    EXPECT_TRUE(flags.MayShow(Tutorial::TipAir, GameState::PLAY, false));
    flags.SetShown(Tutorial::TipAir);
    // The advert argument is true here, so the refusal can only come from the flag just set.
    EXPECT_FALSE(flags.MayShow(Tutorial::TipAir, GameState::PLAY, true));
    EXPECT_FALSE(flags.MayShow(Tutorial::Viral4, GameState::PLAY, false));
    EXPECT_TRUE(flags.MayShow(Tutorial::Viral4, GameState::PLAY, true));
    EXPECT_FALSE(flags.MayShow(Tutorial::Viral5, GameState::PLAY, false));
}

// Both ends are excluded: 1 and 99 are due, 0 and 100 are not. Values beyond either end, -5 and
// 150, are refused as well.
TEST(TutorialFlagsTest, ThePotionTipWantsHealthBetweenNothingAndAHundred) {
    const struct {
        int hp;
        bool due;
    } cases[] = {{99, true}, {1, true}, {100, false}, {0, false}, {-5, false}, {150, false}};
    for (const auto& c : cases)
        EXPECT_EQ(TutorialFlags::PotionTipDue(c.hp), c.due) << c.hp;
}

// The prompts start at levels 5 and 12. Level 12 satisfies both, and Viral1 wins until it is
// marked as shown; after that level 11 gives nothing and level 12 gives Viral2. ViralDue marks
// nothing by itself, as the repeated Viral1 answer shows, so the caller has to call SetShown.
TEST(TutorialFlagsTest, OnTheGameOverScreenViralOneComesBeforeViralTwo) {
    TutorialFlags flags;
    EXPECT_EQ(flags.ViralDue(GameState::PLAY, 20), std::nullopt);
    EXPECT_EQ(flags.ViralDue(GameState::GAMEOVER, 4), std::nullopt);
    EXPECT_EQ(flags.ViralDue(GameState::GAMEOVER, 5), Tutorial::Viral1);
    EXPECT_EQ(flags.ViralDue(GameState::GAMEOVER, 12), Tutorial::Viral1);
    flags.SetShown(Tutorial::Viral1);
    EXPECT_EQ(flags.ViralDue(GameState::GAMEOVER, 11), std::nullopt);
    EXPECT_EQ(flags.ViralDue(GameState::GAMEOVER, 12), Tutorial::Viral2);
    flags.SetShown(Tutorial::Viral2);
    EXPECT_EQ(flags.ViralDue(GameState::GAMEOVER, 50), std::nullopt);
}

TEST(TutorialFlagsTest, EveryFlagButTheFifthPromptIsReadBack) {
    TutorialFlags flags;
    int reads = 0;
    // The reader answers 1 for each key it is asked for, so a flag that is still unset after Load
    // is one that was never asked for.
    flags.Load([&](const char* key) {
        ++reads;
        EXPECT_NE(std::string(key), "tutorialViral5");
        return 1;
    });
    EXPECT_EQ(reads, kTutorials - 1);
    // The cast relies on the Tutorial values running from 0 to kTutorials - 1 without a gap.
    for (int i = 0; i < kTutorials; ++i) {
        const auto t = static_cast<Tutorial>(i);
        EXPECT_EQ(flags.IsShown(t), t != Tutorial::Viral5) << TutorialFlags::Info(t).key;
    }
}

} // namespace
} // namespace corvane
