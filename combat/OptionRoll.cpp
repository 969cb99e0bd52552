#include "combat/OptionRoll.h"

#include <array>

namespace corvane {

int OptionRoll::PickupOptionGrade(const Chance& chance) {
    constexpr std::array<std::array<int, 2>, 4> kTests{{{5, 5}, {10, 4}, {20, 3}, {30, 2}}};
    for (const auto& [rate, grade] : kTests)
        if (chance(rate))
            return grade;
    return 1;
}

OptionBand OptionRoll::Band(int min, int max, int grade) {
    const int step = (max - min + 1) / 5;
    return {min + (grade - 1) * step, max - (5 - grade) * step};
}

EquipSlot OptionRoll::Roll(EquipKind kind, int min1, int max1, int min2, int max2, const Chance& chance,
                           const Range& range) {
    EquipSlot slot;
    if (!HasGrades(kind)) {
        slot.option = {range(min1, max1), range(min2, max2)};
        return slot;
    }
    slot.grade[0] = PickupOptionGrade(chance);
    slot.grade[1] = PickupOptionGrade(chance);
    const OptionBand first = Band(min1, max1, slot.grade[0]);
    const OptionBand second = Band(min2, max2, slot.grade[1]);
    slot.option = {range(first.low, first.high), range(second.low, second.high)};
    return slot;
}

} // namespace corvane
