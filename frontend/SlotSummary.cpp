/*
 * Turns a slot's stored values into the texts and ids its card shows, filling them in whether or
 * not the slot is occupied.
 */
#include "frontend/SlotSummary.h"

#include <algorithm>

namespace corvane {

SlotView SlotSummary::Make(const SlotRecord& slot) {
    SlotView v;
    v.occupied = slot.gameState == "continue";
    const bool knight = slot.selectCharacter == 1;
    v.characterTexture = knight ? "texture/character/Knight M_1" : "texture/character/Sorcerer_1";
    v.classKey = knight ? "Knight" : "Sorceress";
    v.weaponId = slot.weapon;
    v.shieldId = slot.shield;
    v.gold = std::to_string(slot.gold);
    v.gem = std::to_string(slot.gem);
    v.key = std::to_string(slot.key);
    v.rebirth = std::to_string(slot.rebirthCount);
    // Counts the '1' characters wherever they stand, without checking the text's length: three of
    // them give "3/20".
    const auto found = std::count(slot.artifact.begin(), slot.artifact.end(), '1');
    v.artifact = std::to_string(found) + "/" + std::to_string(kArtifactCount);
    return v;
}

} // namespace corvane
