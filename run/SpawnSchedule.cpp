/*
 * Moves the spawn clocks by the land speed at each step and tells the caller what has come due.
 * AdvanceMonsterClocks must run before NextPlacement and AngelDue, which judge the clocks it
 * moved. Scenery, elite, level and angel clocks rewind here; the monster and bonfire clocks stay
 * run out until the caller sets them.
 */
#include "run/SpawnSchedule.h"

namespace corvane {

bool SpawnSchedule::InQuietWindow() const {
    return (bonfire_ >= 0 && bonfire_ < kQuietUnits) ||
           (bonfire_ > bonfireMax_ - kQuietUnits && bonfire_ <= bonfireMax_);
}

bool SpawnSchedule::AdvanceDeco() {
    deco_ += unit_;
    if (deco_ <= kDecoInterval)
        return false;
    deco_ = 0;
    return true;
}

bool SpawnSchedule::AdvanceMonsterClocks() {
    monster_ -= unit_;
    angel_ -= unit_;
    if (eliteMode_)
        elite_ -= unit_;
    levelUp_ -= unit_;
    if (levelUp_ > 0)
        return false;
    levelUp_ = kLevelUnits;
    return true;
}

bool SpawnSchedule::RaiseLevel() {
    if (bossReady_)
        return false;
    ++level_;
    return true;
}

bool SpawnSchedule::CapLevel() {
    if (level_ <= maxLevel_)
        return false;
    level_ = maxLevel_;
    return true;
}

void SpawnSchedule::CheckReadyBoss() {
    // An exact match: endless mode starts at 31, past this level.
    if (level_ == kBossReadyLevel)
        bossReady_ = true;
}

SpawnSchedule::Placement SpawnSchedule::NextPlacement(bool endless) {
    // The elite goes first; a group due in the same step keeps its run-out clock and comes with
    // the next call.
    if (eliteMode_ && elite_ <= kEliteDue) {
        elite_ = kEliteInterval;
        return Placement::Elite;
    }
    if (monster_ > 0)
        return Placement::None;
    return !endless && level_ >= maxLevel_ ? Placement::StageBoss : Placement::Group;
}

bool SpawnSchedule::AngelDue() {
    if (angel_ > 0)
        return false;
    angel_ = kAngelInterval;
    return true;
}

bool SpawnSchedule::AdvanceBonfire(bool endless) {
    bonfire_ -= unit_;
    return endless && bonfire_ <= 0;
}

void SpawnSchedule::SetStageCap(bool endless, int posStage) {
    maxLevel_ = endless ? kEndlessLevelCap : posStage * 10 + 10;
}

void SpawnSchedule::StartEndless() {
    level_ = kEndlessStartLevel;
    maxLevel_ = kEndlessLevelCap;
}

} // namespace corvane
