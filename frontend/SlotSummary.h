#pragma once
// What a save slot's card shows, made from the slot's stored values: whether it holds a hero, the hero's
// picture and class name, the worn weapon and shield, and the counters in plain decimal ("3/20" artifacts).
#include <cstdint>
#include <string>

namespace corvane {

// The slot's stored values, as read (through their domains) by the menu.
struct SlotRecord {
    std::string gameState = "new";
    int selectCharacter = 1; // 1 knight, 2 sorcerer
    int weapon = 2000;
    int shield = 2558;
    int64_t gold = 0;
    int gem = 0;
    int key = 0;
    int rebirthCount = 0;
    std::string artifact = "00000000000000000000";
};

struct SlotView {
    bool occupied = false;
    std::string characterTexture; // "texture/character/Knight M_1" or ".../Sorcerer_1"
    std::string classKey;         // "Knight" or "Sorceress", a dictionary key
    int weaponId = 0;
    int shieldId = 0;
    std::string gold, gem, key, rebirth;
    std::string artifact; // found artifacts, then "/20"
};

class SlotSummary {
public:
    static constexpr int kArtifactCount = 20;
    static SlotView Make(const SlotRecord& slot);
};

} // namespace corvane
