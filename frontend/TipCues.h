#pragma once
// The moments of the tips the run's rules leave to the scene: the scenery and the chest once they are well
// on the screen, the hero's and the item tab's invitations once the purse pays a step, the artifacts' tip
// as the panel of a found one closes, the fourth prompt from the third fall on, the fifth once the story is
// finished. Plain tests of what the run reads; which tip each opens and its once-per-device flag are
// TutorialFlags'.
#include <array>
#include <cstdint>

namespace corvane {

class TipCues {
public:
    // The right part of the screen is where things come in: a thing is pointed out once past it.
    static constexpr float kInViewX = 400;
    static constexpr float kScreenLeftX = -640;
    static constexpr int kViral4Deaths = 3;

    // localX: the thing's place in the stage's local space, the screen's middle at 0.
    static bool InView(float localX) { return localX <= kInViewX && localX > kScreenLeftX; }
    // nextGemPrices: each statistic's next level in gems, 0 for one at its cap.
    static bool CharacterTipDue(int gems, const std::array<int, 4>& nextGemPrices);
    static bool Viral4Due(int deaths) { return deaths >= kViral4Deaths; }
    // The thanks go to a player who has finished the story and plays on.
    static bool Viral5Due(int kingdomsSaved) { return kingdomsSaved >= 1; }
    // The found artifact's panel was up the frame before and is gone now.
    static bool ArtifactPanelClosed(bool wasOpen, bool isOpen) { return wasOpen && !isOpen; }
};

} // namespace corvane
