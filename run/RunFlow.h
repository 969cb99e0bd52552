#pragma once
// The run's panel flow as plain decisions: what the back key does with what is shown, which tip it closes
// first, and where a click on the end-of-run screens leads. The run controller shows and hides the panels.
#include <span>

#include "ports/GameState.h"

namespace corvane::RunFlow {

// The tips the back key closes, in the order it looks at them.
// The back key closes any tip that shows, as its close button would: the first seven in this order, then
// the others.
enum class Tip {
    Start,
    Deco,
    Angel,
    Air,
    Chest,
    Shop,
    Tooltip,
    Character,
    Item,
    Ability,
    Potion,
    Charge,
    Special,
    Viral1,
    Viral2,
    Viral3,
    Viral4,
    Viral5
};
inline constexpr int kTipCount = 18;

// The first shown tip of the list; shown[i] is tip i. Count when none is shown.
int FirstShownTip(std::span<const bool, kTipCount> shown);
// Closing a tip ends the back key, except the chest tip's: the key goes on down its list.
bool TipEndsBackKey(Tip tip);

// What is shown when the back key is pressed.
struct BackKeyScreen {
    bool optionWindow = false;
    bool artifactInven = false;
    bool tip = false; // any tip of the list
    bool pause = false;
    GameState state = GameState::PLAY;
    bool gotoMenu = false;
    bool rebirth = false;
    bool gameover = false;
    bool buyPotion = false; // the mid-run question buying a potion for gems
};

enum class BackKey {
    None,
    CloseOption,
    CloseArtifactInven,
    CloseTip,
    DisablePause,
    ActivePause,
    CloseShop,
    CancelMainMenu,
    CancelRebirth,
    GotoMainMenu,
    CancelBuyPotion
};

// The topmost thing the key closes: windows, then tips, then the dialogs, then the pause panel, then by the
// run's state, then the game-over panel.
BackKey ChooseBackKey(const BackKeyScreen& screen);

enum class EndingClick { None, EndingToCredit, ResultToCredit, LeaveToMenu };

// A click on the end-of-run screens: the ending (once it accepts touches) and the result go to the
// credits, the credits to the menu.
EndingClick ChooseEndingClick(bool ending, bool endingTouchable, bool result, bool credit);

} // namespace corvane::RunFlow
