/*
 * Turns flags describing what is on screen into a single answer and changes nothing itself. In
 * each chooser the first match wins, so the order of the tests is the priority.
 */
#include "run/RunFlow.h"

namespace corvane::RunFlow {

int FirstShownTip(std::span<const bool, kTipCount> shown) {
    for (int i = 0; i < kTipCount; ++i)
        if (shown[static_cast<std::size_t>(i)])
            return i;
    // One past the last tip, so a caller must not use it as an index.
    return kTipCount;
}

bool TipEndsBackKey(Tip tip) { return tip != Tip::Chest; }

BackKey ChooseBackKey(const BackKeyScreen& s) {
    if (s.optionWindow)
        return BackKey::CloseOption;
    if (s.artifactInven)
        return BackKey::CloseArtifactInven;
    if (s.tip)
        return BackKey::CloseTip;
    // The dialogs are opened over the pause panel and the game-over panel: they close first.
    if (s.gotoMenu)
        return BackKey::CancelMainMenu;
    if (s.rebirth)
        return BackKey::CancelRebirth;
    if (s.buyPotion)
        return BackKey::CancelBuyPotion;
    // Comes before the PLAY test, so a shown panel is closed rather than opened again.
    if (s.pause)
        return BackKey::DisablePause;
    if (s.state == GameState::PLAY)
        return BackKey::ActivePause;
    if (s.state == GameState::SHOP)
        return BackKey::CloseShop;
    if (s.gameover)
        return BackKey::GotoMainMenu;
    return BackKey::None;
}

EndingClick ChooseEndingClick(bool ending, bool endingTouchable, bool result, bool credit) {
    // An ending that is not yet touchable falls through to the result and credit tests.
    if (ending && endingTouchable)
        return EndingClick::EndingToCredit;
    if (result)
        return EndingClick::ResultToCredit;
    if (credit)
        return EndingClick::LeaveToMenu;
    return EndingClick::None;
}

} // namespace corvane::RunFlow
