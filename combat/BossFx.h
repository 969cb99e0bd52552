#pragma once
// The ten boss effects by what they show, and a set of them as bits. The order is the order of their
// pictures "BossEffect/Boss_effect_01", 03, 04, 05, 06, 07, 09, 10, 11 and 12 (02 and 08 are not used).
#include <cstddef>
#include <cstdint>

namespace corvane {

enum class BossFx : uint8_t {
    Stun,         // objBossStun: stars over its head
    DefShild,     // objDefShild: the guard
    WShild,       // objWShild: the wall, also the Red Dragon's magic shield
    RShild,       // objRShild: reflects skills
    BShild,       // objBShild: reflects melee and fireballs
    HpRecover,    // objHpRecover: the healing aura
    BreathCharge, // objBreathCharge
    BreathShot,   // objBreathShot: the breath itself, tagged "breath"
    PShild,       // objPShild: returns half the damage
    Berserk,      // objBerserk: made and hidden, never shown
};
inline constexpr std::size_t kBossFxCount = 10;

using BossFxSet = uint16_t;
constexpr BossFxSet Fx(BossFx fx) { return static_cast<BossFxSet>(1u << static_cast<unsigned>(fx)); }
constexpr BossFxSet Fx(BossFx a, BossFx b) { return Fx(a) | Fx(b); }
constexpr bool Has(BossFxSet set, BossFx fx) { return (set & Fx(fx)) != 0; }

} // namespace corvane
