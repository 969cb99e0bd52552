#include "frontend/MenuFlow.h"

namespace corvane::MenuFlow {

namespace {

// Nothing over the title: its own cursor moves and its entries answer confirm.
bool IsBareTitle(const Screen& s) { return CanUseMenu(s) && !s.slotPanel && !s.credit && !s.option; }

// Down from Start goes to the icon row's first icon, and from the icons to the links below them: the credits
// icon over more games, the others nearest community. Up climbs a row the same way; each row keeps to its
// ends.
int TitleTarget(int pos, Direction d) {
    const bool links = pos > kTitleLastIcon;
    const int rowStart = pos == 0 ? 0 : (links ? kTitleLastIcon + 1 : 1);
    const int rowEnd = pos == 0 ? 0 : (links ? kTitleEntries - 1 : kTitleLastIcon);
    switch (d) {
    case Direction::Up:
        return links ? pos - kTitleLastIcon : 0;
    case Direction::Down:
        return pos == 0 ? 1 : (links ? pos : (pos == 1 ? kTitleLastIcon + 1 : kTitleLastIcon + 2));
    case Direction::Left:
        return pos > rowStart ? pos - 1 : pos;
    case Direction::Right:
        return pos < rowEnd ? pos + 1 : pos;
    }
    return pos;
}

} // namespace

bool CanUseMenu(const Screen& s) {
    return !(s.loading || s.deleteConfirm || s.exitConfirm || s.gamesService || s.mode || s.cloud ||
             s.saveCloudConfirm || s.hero || s.selectFont);
}

// The mode panel opens over the hero choice, so it closes before it.
BackKey ChooseBackKey(const Screen& s) {
    if (s.loading)
        return BackKey::None;
    if (s.prologue)
        return BackKey::NewGame;
    if (s.mode)
        return BackKey::CloseMode;
    if (s.map)
        return BackKey::CancelSelectMap;
    if (s.deleteConfirm)
        return BackKey::CancelNewGame;
    if (s.hero)
        return BackKey::CloseSelectCharacter;
    if (s.slotMenu)
        return BackKey::CancelSlotCharacterMenu;
    if (s.slotPanel)
        return BackKey::CancelSlot;
    if (s.exitConfirm)
        return BackKey::CancelExit;
    if (s.credit)
        return BackKey::CloseCredit;
    if (s.option)
        return BackKey::CloseOption;
    if (s.gamesService)
        return BackKey::CloseGamesService;
    if (s.saveCloudConfirm)
        return BackKey::DeactiveSaveCloudDialog;
    if (s.cloud)
        return BackKey::CloseCloud;
    if (s.selectFont)
        return BackKey::CloseSelectFont;
    return BackKey::ClickExit;
}

ConfirmKey ChooseConfirmKey(const Screen& s) {
    if (s.loading)
        return ConfirmKey::None;
    if (s.prologue)
        return ConfirmKey::NewGame;
    if (s.mode) // the hero choice under it waits
        return s.posChoice == 1 ? ConfirmKey::EndlessNewGame : ConfirmKey::StoryNewGame;
    if (s.map)
        return ConfirmKey::PlayStage;
    if (s.exitConfirm)
        return s.exitYes ? ConfirmKey::AcceptExit : ConfirmKey::CancelExit;
    if (s.deleteConfirm)
        return s.deleteYes ? ConfirmKey::DeleteCharacter : ConfirmKey::CancelNewGame;
    if (s.hero && s.heroOnMode)
        return ConfirmKey::ActiveSelectMode;
    if (s.hero)
        return s.posCharacter == 1 ? ConfirmKey::SelectSorcerer : ConfirmKey::SelectKnight;
    if (s.slotPanel && !s.slotMenu)
        return s.slotOccupied ? ConfirmKey::ActiveSlotCharacterMenu : ConfirmKey::ActiveSelectCharacter;
    if (s.slotMenu)
        return s.playHighlighted ? ConfirmKey::ActiveSelectMap : ConfirmKey::ActiveDeleteConfirm;
    if (s.gamesService && !s.option)
        return s.posChoice == 1 ? ConfirmKey::ClickAchivement : ConfirmKey::ClickRanking;
    if (s.cloud && !s.saveCloudConfirm && !s.option)
        return s.posChoice == 1 ? ConfirmKey::LoadFromCloud : ConfirmKey::ActiveSaveCloudDialog;
    if (s.credit && !s.option) // its close button is the one entry
        return ConfirmKey::CloseCredit;
    if (!IsBareTitle(s))
        return ConfirmKey::None;
    return s.posTitle == 0 ? ConfirmKey::ClickStart : ConfirmKey::ClickTitleEntry;
}

MoveChoice ChooseMove(const Screen& s, Direction d) {
    if (s.loading || s.prologue)
        return {};
    const bool back = d == Direction::Up || d == Direction::Left;
    if (d == Direction::Up || d == Direction::Down) {
        // The options panel's rows come before any other cursor; an open delete question holds the
        // slot menu still.
        if (s.option)
            return {back ? Move::OptionUp : Move::OptionDown, 0};
        if (s.deleteConfirm)
            return {};
        if (s.mode || ((s.gamesService || s.cloud) && !s.saveCloudConfirm))
            return {Move::Choice, back ? -1 : 1};
        if (s.map)
            return {Move::Stage, back ? -4 : 4};
        if (s.slotMenu)
            return {back ? Move::PlayEntry : Move::DeleteEntry, 0};
        if (s.hero)
            return {back ? Move::HeroCards : Move::HeroMode, 0};
        if (IsBareTitle(s))
            return {Move::Title, TitleTarget(s.posTitle, d) - s.posTitle};
        return {};
    }
    if (s.mode || s.gamesService || s.cloud) // their entries stand one above the other
        return {};
    if (s.map)
        return {Move::Stage, back ? -1 : 1};
    if (s.exitConfirm || s.deleteConfirm)
        return {back ? Move::DialogYes : Move::DialogNo, 0};
    if (s.hero)
        return {Move::Character, back ? -1 : 1};
    if (s.slotPanel && !s.slotMenu)
        return {Move::Slot, back ? -1 : 1};
    if (s.option)
        return {back ? Move::OptionLeft : Move::OptionRight, 0};
    if (IsBareTitle(s))
        return {Move::Title, TitleTarget(s.posTitle, d) - s.posTitle};
    return {};
}

int StepWithin(int pos, int step, int count) {
    const int next = pos + step;
    return next >= 0 && next < count ? next : pos;
}

} // namespace corvane::MenuFlow
