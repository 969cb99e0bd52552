#include "run/ButtonLayout.h"

namespace corvane {
namespace {

// Layout two: each button's place. The health potion goes to C, the mana potion to D, the special skill
// to A and the skill to B; the mapping is its own inverse.
constexpr std::array<int, ButtonLayout::kButtons> kLayoutTwoPlace = {2, 3, 0, 1};

} // namespace

void ButtonLayout::Record(const Positions& current, int optionButton) {
    for (int b = 0; b < kButtons; ++b) {
        const int place = optionButton == 1 ? b : kLayoutTwoPlace[static_cast<std::size_t>(b)];
        places_[static_cast<std::size_t>(place)] = current[static_cast<std::size_t>(b)];
    }
}

ButtonLayout::Positions ButtonLayout::LayoutTwo() const {
    Positions out{};
    for (int b = 0; b < kButtons; ++b)
        out[static_cast<std::size_t>(b)] = places_[static_cast<std::size_t>(kLayoutTwoPlace[b])];
    return out;
}

} // namespace corvane
