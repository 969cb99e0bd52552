/*
 * Adds to a counter and clamps the result, and maps each counter to the key it is stored under.
 */
#include "combat/CounterTable.h"

#include <algorithm>
#include <limits>

#include "persistence/SaveKeys.h"

namespace corvane {
namespace {

// In the order of the Counter values, since KeyOf indexes by them.
constexpr std::array<const char*, kCounters> kKeys = {SaveKeys::hpPotion, SaveKeys::manaPotion, SaveKeys::gem,
                                                      SaveKeys::key};

} // namespace

const char* CounterTable::KeyOf(Counter counter) { return kKeys[Index(counter)]; }

int CounterTable::Bounded(Counter counter, long long count) {
    if (counter == Counter::Key)
        return static_cast<int>(std::clamp<long long>(count, 0, kMaxKeys));
    return static_cast<int>(std::clamp<long long>(count, std::numeric_limits<int>::min(), kMaxCount));
}

int CounterTable::Add(Counter counter, int n) {
    int& count = counts_[Index(counter)];
    // Summed in long long so it cannot overflow before the clamp: 998 keys plus 5 store 999.
    count = Bounded(counter, static_cast<long long>(count) + n);
    return count;
}

} // namespace corvane
