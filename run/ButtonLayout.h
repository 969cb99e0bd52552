#pragma once
// The four action buttons' two layouts. Places A..D are where the scene puts the health potion, the mana
// potion, the special skill and the skill buttons; layout two has the potions and the skills trade places.
// The places are kept as designed whichever layout is showing, so a layout applied twice changes nothing.
#include <array>

#include "platform/core/Math.h"

namespace corvane {

class ButtonLayout {
public:
    enum Button { HPPotion = 0, ManaPotion = 1, WSkill = 2, Skill = 3 };
    static constexpr int kButtons = 4;
    using Positions = std::array<cv::Vec3, kButtons>; // indexed by Button

    // Reads the buttons' positions as the layout they stand in (1 layout one, anything else layout two)
    // and keeps the places A..D they stand for.
    void Record(const Positions& current, int optionButton);
    Positions LayoutOne() const { return places_; }
    Positions LayoutTwo() const;
    // Place A..D (0..3): the designed positions.
    const Positions& Places() const { return places_; }

private:
    Positions places_{};
};

} // namespace corvane
