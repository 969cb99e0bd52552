/*
 * Pure arithmetic that keeps no state and draws no random number: the random part comes in as an
 * argument, and wider types carry the sums until ClampToInt brings them back to int.
 */
#include "combat/HeroHit.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace corvane {
namespace {

template <class T> int ClampToInt(T v) {
    return static_cast<int>(
        std::clamp<T>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

int HeroHit::RandomPartEnd(int monAtk) { return static_cast<int>(static_cast<float>(monAtk) / 10.0f); }

int HeroHit::Damage(int monAtk, int defence, int type, int randomPart) {
    int64_t through = static_cast<int64_t>(monAtk) - defence;
    if (type == 1)
        through /= 2;
    // Attack 100, defence 40, type 1 and a draw of 7 give 60, halved to 30, then 37.
    return ClampToInt(std::max<int64_t>(through, 0) + randomPart);
}

int HeroHit::HealthLost(int damage, int absorption) {
    const double lost = (100.0 - absorption) * damage / 100.0;
    return std::max(0, ClampToInt(lost)); // truncated toward zero
}

} // namespace corvane
