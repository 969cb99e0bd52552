#pragma once
// The one shared tooltip: a label on a background, shown near a point and kept on the canvas. Scenes may
// build their own (an object with this component, a UILabel child "Label" and optionally a UISprite
// "Background"); when none exists, the first Show makes a plain one.
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace cv {

class UILabel;
class UISprite;

class UITooltip : public Component {
    CV_TYPE(UITooltip)
public:
    UITooltip();
    ~UITooltip() override;

    // Empty text hides it. The point is in stage-local units; the tooltip sits just above it.
    static void Show(std::string_view text, Vec2 stagePoint);
    // At the pointer (canvas units, as the input state keeps it).
    static void Show(std::string_view text);
    static void Hide();
    static bool IsShown();
    static std::string Text();
    static UITooltip* Instance();

    float padding = 12;
    float offsetY = 40;
    UILabel* label = nullptr;
    UISprite* background = nullptr;

    void Awake() override;

private:
    void Place(Vec2 stagePoint);
    void Resolve();
};

} // namespace cv
