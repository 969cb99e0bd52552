/*
 * Computes new health and mana in 64 bits where a sum or product could leave the int range, clamps
 * the result and stores it back. Set itself checks nothing, so the limits hold only through these
 * methods.
 */
#include "combat/Vitals.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace corvane {
namespace {

int ClampToInt(int64_t v) {
    return static_cast<int>(
        std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

void Vitals::AddHp(int value) {
    Set(Vital::CurHp, std::max(ClampToInt(static_cast<int64_t>(CurHp()) + value), 0));
}

// With rate 15 and a maximum of 130 the gain is 19.5, cut to 19.
void Vitals::Heal(Vital cur, Vital max, int rate) {
    // The gain is truncated toward zero, the way the healing is defined.
    const int64_t gain = static_cast<int64_t>(static_cast<double>(rate) * Get(max) * 0.01);
    Set(cur, std::min(ClampToInt(Get(cur) + gain), Get(max)));
}

void Vitals::HealHp(int rate) { Heal(Vital::CurHp, Vital::HpMax, rate); }

void Vitals::HealMp(int rate) { Heal(Vital::CurMp, Vital::MpMax, rate); }

void Vitals::Fill() {
    Set(Vital::CurHp, HpMax());
    Set(Vital::CurMp, MpMax());
}

void Vitals::KeepWithinMaxima() {
    Set(Vital::CurHp, std::min(CurHp(), HpMax()));
    Set(Vital::CurMp, std::min(CurMp(), MpMax()));
}

void Vitals::RescaleHp(int newMax) {
    // The old maximum is read before it is overwritten, and the product comes before the division:
    // 50 of 100 becomes 150 * 50 / 100 = 75 of 150. An old maximum of 0 or less leaves health as
    // it is.
    const int oldMax = HpMax();
    Set(Vital::HpMax, newMax);
    if (oldMax > 0)
        Set(Vital::CurHp, ClampToInt(static_cast<int64_t>(newMax) * CurHp() / oldMax));
}

bool Vitals::PaySkill() {
    if (static_cast<int64_t>(CurMp()) - MpCost() < 0)
        return false;
    Set(Vital::CurMp, CurMp() - MpCost());
    return true;
}

bool Vitals::ManaRefilled() {
    // At 99 of 100 this returns false, at 100 of 100 true.
    if (static_cast<int64_t>(CurMp()) + 1 <= MpMax())
        return false;
    Set(Vital::CurMp, MpMax());
    return true;
}

void Vitals::GainManaPoint() { Set(Vital::CurMp, ClampToInt(static_cast<int64_t>(CurMp()) + 1)); }

float Vitals::Fill(int cur, int max) {
    return max > 0 ? static_cast<float>(cur) * (1.0f / static_cast<float>(max)) : 0.0f;
}

} // namespace corvane
