// The back key's choice, the tips' order and the end-of-run clicks on their own.
#include <gtest/gtest.h>

#include <array>

#include "run/RunFlow.h"

namespace {

using namespace corvane;
using RunFlow::BackKey;
using Screen = RunFlow::BackKeyScreen;

// Feeds plain values to the decision rules in RunFlow, with no scene and no GameManager, and
// compares the answers. ChooseBackKey picks one action from the open panels and the run state,
// FirstShownTip and TipEndsBackKey settle which tip goes and whether the key goes on, and
// ChooseEndingClick picks the next step after the run. The rules only choose; nothing is closed or
// changed here. Most back key cases set several flags at once, because the order between them is
// what is under test.
TEST(RunFlowRules, TheBackKeyClosesTheTopmostThingOfItsList) {
    struct Case {
        const char* name;
        Screen screen;
        BackKey key;
    };
    // Builds a Screen from its defaults and changes only what a case names. The defaults have to
    // mean a run in play with nothing open, which the case that sets nothing relies on.
    auto with = [](auto set) {
        Screen s;
        set(s);
        return s;
    };
    const Case cases[] = {
        {"options over everything",
         with([](Screen& s) { s.optionWindow = s.artifactInven = s.tip = s.pause = true; }),
         BackKey::CloseOption},
        {"the inventory over a tip", with([](Screen& s) { s.artifactInven = s.tip = true; }),
         BackKey::CloseArtifactInven},
        {"a tip over the pause panel", with([](Screen& s) { s.tip = s.pause = true; }), BackKey::CloseTip},
        {"the pause panel", with([](Screen& s) {
             s.pause = true;
             s.state = GameState::PAUSE;
         }),
         BackKey::DisablePause},
        {"the leave dialog over the pause panel", with([](Screen& s) {
             s.pause = s.gotoMenu = true;
             s.state = GameState::PAUSE;
         }),
         BackKey::CancelMainMenu},
        {"playing", with([](Screen&) {}), BackKey::ActivePause},
        {"in the shop", with([](Screen& s) {
             // The game-over panel is up as well, as when the shop was opened from it; the SHOP
             // state has to win, or the key would leave for the menu.
             s.state = GameState::SHOP;
             s.gameover = true;
         }),
         BackKey::CloseShop},
        {"the leave dialog", with([](Screen& s) {
             s.state = GameState::GAMEOVER;
             s.gotoMenu = s.rebirth = true;
         }),
         BackKey::CancelMainMenu},
        {"the rebirth dialog", with([](Screen& s) {
             s.state = GameState::GAMEOVER;
             s.rebirth = s.gameover = true;
         }),
         BackKey::CancelRebirth},
        {"the game-over panel", with([](Screen& s) {
             s.state = GameState::GAMEOVER;
             s.gameover = true;
         }),
         BackKey::GotoMainMenu},
        {"a clear with nothing open", with([](Screen& s) { s.state = GameState::CLEAR; }), BackKey::None},
        {"the potion question, opened over the pause panel", with([](Screen& s) {
             // Both flags are set, and the question must go before the pause panel that it covers.
             s.state = GameState::PAUSE;
             s.buyPotion = s.pause = true;
         }),
         BackKey::CancelBuyPotion},
        {"the potion question while playing", with([](Screen& s) {
             // PAUSE without the pause panel: the question itself is enough to receive the key.
             s.state = GameState::PAUSE;
             s.buyPotion = true;
         }),
         BackKey::CancelBuyPotion},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RunFlow::ChooseBackKey(c.screen), c.key) << c.name;
}

TEST(RunFlowRules, TipsCloseInTheirOrderAndOnlyTheChestTipLetsTheKeyGoOn) {
    std::array<bool, RunFlow::kTipCount> shown{};
    // With no tip shown the answer is kTipCount, one past the last valid index, so callers must
    // test for it before using it as a Tip.
    EXPECT_EQ(RunFlow::FirstShownTip(shown), RunFlow::kTipCount);
    shown[static_cast<int>(RunFlow::Tip::Chest)] = true;
    shown[static_cast<int>(RunFlow::Tip::Tooltip)] = true;
    EXPECT_EQ(RunFlow::FirstShownTip(shown), static_cast<int>(RunFlow::Tip::Chest));
    shown[static_cast<int>(RunFlow::Tip::Start)] = true;
    EXPECT_EQ(RunFlow::FirstShownTip(shown), static_cast<int>(RunFlow::Tip::Start));
    for (int i = 0; i < RunFlow::kTipCount; ++i) {
        const auto tip = static_cast<RunFlow::Tip>(i);
        // Goes through every tip, so a newly added one is expected to use up the key unless this
        // line is changed too.
        EXPECT_EQ(RunFlow::TipEndsBackKey(tip), tip != RunFlow::Tip::Chest) << i;
    }
}

TEST(RunFlowRules, AClickLeadsFromTheEndingOrTheResultToTheCreditsAndFromThereToTheMenu) {
    using RunFlow::EndingClick;
    struct Case {
        bool ending, touchable, result, credit;
        EndingClick click;
    };
    // The columns are ending, touchable, result and credit. The first row has all four set, and
    // the ending wins. The second shows that an ending not yet touchable ignores the click, and
    // the third that the result needs no touchable flag. Credits lead to the menu only in a row
    // where the ending is off.
    const Case cases[] = {{true, true, true, true, EndingClick::EndingToCredit},
                          {true, false, false, false, EndingClick::None},
                          {true, false, true, false, EndingClick::ResultToCredit},
                          {false, true, false, true, EndingClick::LeaveToMenu},
                          {false, false, false, false, EndingClick::None}};
    for (const Case& c : cases)
        EXPECT_EQ(RunFlow::ChooseEndingClick(c.ending, c.touchable, c.result, c.credit), c.click)
            << c.ending << c.touchable << c.result << c.credit;
}

} // namespace
