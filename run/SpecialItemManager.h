#pragma once
// A special item (power, meteor shower, run, speed, recovery, bombs): it glides to the hero and becomes
// the held item, replacing the one held. Its kind is the digit at the fifth character of its picture's
// name ("item3_shoes" is kind 3).
#include <string>
#include <string_view>
#include <vector>

#include "run/Collectible.h"

namespace cv {
class Texture;
}

namespace corvane {

class SpecialItemManager : public Collectible {
    CV_TYPE(SpecialItemManager)
public:
    static const CollectibleKind kKind;
    static constexpr int kKinds = 6;
    static constexpr float kRiseLine = 100; // after AddForce it glides once it has risen this high

    SpecialItemManager() : Collectible(kKind) {}
    bool& GlideFlag() override { return bToSpecial; }

    // Throws the item up (for a press binding on the item).
    void AddForce();
    // The name of the picture it shows ("item2_scroll"); the held item is chosen by it.
    std::string TextureName() const;

    // 1..6 from the fifth character of a texture name; 0 when that is not a kind digit.
    static int KindOf(std::string_view textureName);
    // The special-item textures as they were loaded: entry i must be kind i + 1, six of them. Empty when
    // they are, else a message naming the set and what is wrong with it.
    static std::string CheckTextures(const std::vector<const cv::Texture*>& textures);

    bool bToSpecial = false;
    cv::Vec3 power{0, 500, 0};
    bool bForce = false;

protected:
    bool ShouldStartGlide() const override;
    void Credit() override;
    void OnArrived() override;

private:
    void SetSpecialItem(const std::string& name); // the held item on the run controller
};

} // namespace corvane
