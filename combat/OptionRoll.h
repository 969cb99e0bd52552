#pragma once
// The enchantment rolls of a worn item: a grade drawn by four chance tests, and each option drawn from the
// band of its range that the grade picks. Gloves draw from their whole ranges without grades. The draws
// come from the caller, so the rules are tested with scripted numbers.
#include <functional>

#include "ports/EquipKind.h"

namespace corvane {

struct OptionBand {
    int low;
    int high;
};

class OptionRoll {
public:
    // chance(rate): a percentage test; range(a, b): a whole number a..b, both ends included.
    using Chance = std::function<bool(int rate)>;
    using Range = std::function<int(int a, int b)>;

    // 5 % grade 5, else 10 % grade 4, else 20 % grade 3, else 30 % grade 2, else grade 1.
    static int PickupOptionGrade(const Chance& chance);
    // The grade's share of min..max: a fifth of the range a step, grade 1 starting at min, grade 5 ending at
    // max. A range under five values wide has step 0: every grade spans all of it.
    static OptionBand Band(int min, int max, int grade);
    // New options for the kind from the item row's two ranges (data3..data4, data5..data6): both grades are
    // drawn first, then both values.
    static EquipSlot Roll(EquipKind kind, int min1, int max1, int min2, int max2, const Chance& chance,
                          const Range& range);
};

} // namespace corvane
