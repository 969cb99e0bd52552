/*
 * Lays out the option rows from a table: each entry becomes a label with a hidden marker and two
 * buttons. The rows go under the window, while the controller goes on the holder, which the
 * buttons call by method name. A method renamed in the controller must therefore be renamed in the
 * table too.
 */
#include "scenes/OptionsPanel.h"

#include "frontend/OptionManager.h"
#include "platform/core/Object.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "scenes/MainSceneWidgets.h"

namespace corvane::optionspanel {
namespace {

using namespace mainscene;

constexpr float kRowStep = 62;
constexpr cv::Vec2 kLabelBox = {220, 52};
constexpr cv::Vec2 kButtonSize = {160, 52};
// Columns from the row's centre: the label spans -280 to -60, the first button -50 to 110 and the
// second 120 to 280, which leaves 10 units between neighbours.
constexpr float kLabelX = -170;
constexpr float kOnX = 30;
constexpr float kOffX = 200;

struct Row {
    const char* label;
    const char* key;
    const char* on;
    const char* onMethod;
    const char* onKey;
    const char* off;
    const char* offMethod;
    const char* offKey;
};

// Listed from top to bottom. In the last row "on" and "off" are just the left and the right
// choice.
constexpr Row kRows[] = {
    {"labelMusic", "Music", "BGMOnButton", "OnBGM", "On", "BGMOffButton", "OffBGM", "Off"},
    {"labelSound", "Sound", "SFXOnButton", "OnSFX", "On", "SFXOffButton", "OffSFX", "Off"},
    {"labelWeather", "Weather", "WeatherOnButton", "OnWeather", "On", "WeatherOffButton", "OffWeather",
     "Off"},
    {"labelVibrate", "Vibrate", "VibrateOnButton", "OnVibrate", "On", "VibrateOffButton", "OffVibrate",
     "Off"},
    {"labelButton", "ButtonLayout", "TypeOneButton", "TypeOne", "Layout1", "TypeTwoButton", "TypeTwo",
     "Layout2"},
};

// A button whose frame is its child "Background", so the panel can colour the frame alone.
void ChoiceButton(cv::Object* row, const char* name, float x, cv::Object* target, const char* method,
                  const char* key) {
    cv::Object* obj = Node(name, row, {x, 0, -1});
    cv::UISprite* frame = AddFrame(Node("Background", obj), "panel_light", kButtonSize, DEPTH_BUTTON);
    // Both buttons start in the off colour, so neither looks chosen until the panel colours one.
    frame->color = OptionManager::OffColor;
    auto* button = obj->AddComponent<cv::UIButton>();
    button->onClick = {target, method, {}};
    // The frame is on a child, so the button's own object has no sprite and is given its touch
    // area and depth here.
    button->hitSize = kButtonSize;
    button->depth = DEPTH_BUTTON;
    const cv::WidgetRect inside = frame->ContentRect();
    cv::UILabel* caption = AddLabel(Node("Label", obj, {0, 0, -1}), key, 26);
    FitInBox(caption, {inside.size.x, kButtonSize.y}, cv::TextFit::SHRINK);
}

} // namespace

OptionManager* BuildOptionRows(cv::Object* window, cv::Object* holder, cv::Vec3 at) {
    auto* options = holder->AddComponent<OptionManager>();
    // Two steps up is half the span of five rows: around 0 they sit at 124, 62, 0, -62 and -124.
    // Another row needs a new factor to stay centred.
    const float top = at.y + kRowStep * 2;
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
        const Row& r = kRows[i];
        cv::Object* row = Node(std::string(r.label) + "Row", window, {at.x, top - kRowStep * i, -1});
        cv::Object* labelObj = Node(r.label, row, {kLabelX, 0, 0});
        FitInBox(AddLabel(labelObj, r.key, 30), kLabelBox, cv::TextFit::SHRINK);
        // The pad cursor's marker on the row's label.
        cv::Object* marker = Node("Texture", labelObj, {-kLabelBox.x / 2 - 4, 0, 0});
        AddSprite(marker, "icon_arrow_right", {28, 28}, DEPTH_ICON);
        marker->SetActive(false);
        ChoiceButton(row, r.on, kOnX, holder, r.onMethod, r.onKey);
        ChoiceButton(row, r.off, kOffX, holder, r.offMethod, r.offKey);
    }
    return options;
}

} // namespace corvane::optionspanel
