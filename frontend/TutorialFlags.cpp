/*
 * Holds the fixed rules of each one-time panel in a table and decides from them which panel may
 * open. Load fills the shown flags at the run's start, and MayShow and ViralDue then read them.
 * Neither marks a panel as shown, so the caller must use SetShown or the same panel stays due.
 */
#include "frontend/TutorialFlags.h"

#include "persistence/SaveKeys.h"

namespace corvane {
namespace {

namespace K = SaveKeys;

//                                   key                    guarded pauses adsOnly readBack
constexpr std::array<TutorialInfo, kTutorials> kTable{{
    {K::tutorialStart, false, true, false, true},
    {K::tutorialCharacter, true, true, false, true},
    {K::tutorialItem, true, true, false, true},
    {K::tutorialTipAbility, true, true, false, true},
    {K::tutorialTipPotion, true, true, false, true},
    {K::tutorialTipAngel, true, true, false, true},
    {K::tutorialTipAir, true, true, false, true},
    {K::tutorialTipChest, true, true, false, true},
    {K::tutorialTipTooltip, false, false, false, true},
    {K::tutorialTipShop, false, true, false, true},
    {K::tutorialTipDeco, true, true, false, true},
    {K::tutorialTipCharge, true, true, false, true},
    {K::tutorialTipSpecial, true, true, false, true},
    {K::tutorialViral1, false, true, false, true},
    {K::tutorialViral2, false, true, false, true},
    {K::tutorialViral3, false, false, false, true},
    {K::tutorialViral4, false, true, true, true},
    // Written when shown but never read back: it starts at 0 in every run.
    {K::tutorialViral5, false, true, true, false},
}};

} // namespace

// The enum value is the table index, so the table's rows must keep the order of Tutorial.
const TutorialInfo& TutorialFlags::Info(Tutorial t) { return kTable[Index(t)]; }

void TutorialFlags::Load(const std::function<int(const char* key)>& read) {
    for (int i = 0; i < kTutorials; ++i) {
        const TutorialInfo& info = kTable[static_cast<std::size_t>(i)];
        // Only a stored 1 counts as shown. The test of readBack comes first, so a key that is not
        // read back is never asked for.
        shown_[static_cast<std::size_t>(i)] = info.readBack && read(info.key) == 1;
    }
}

bool TutorialFlags::MayShow(Tutorial t, GameState state, bool adsEnabled) const {
    const TutorialInfo& info = Info(t);
    if (IsShown(t) || (info.adsOnly && !adsEnabled))
        return false;
    // An unguarded panel is allowed in any state; a guarded one is refused in these three.
    return !info.guarded ||
           (state != GameState::GAMEOVER && state != GameState::BREAKTIME && state != GameState::PAUSE);
}

std::optional<Tutorial> TutorialFlags::ViralDue(GameState state, int monsterLevel) const {
    if (state != GameState::GAMEOVER)
        return std::nullopt;
    // Viral 1 goes first even at high levels: at level 12 with neither shown it is returned, and
    // viral 2 only on a later call, once viral 1 is marked. At level 5 with viral 1 shown, nothing
    // is due.
    if (monsterLevel > 4 && !IsShown(Tutorial::Viral1))
        return Tutorial::Viral1;
    if (monsterLevel > 11 && !IsShown(Tutorial::Viral2))
        return Tutorial::Viral2;
    return std::nullopt;
}

} // namespace corvane
