#pragma once
// Small builders for the run scene's layout: named objects, sprites, labels, buttons and panels, in
// stage-local units (1280 x 720 canvas, origin at its centre, y up).
#include <string>

#include "platform/core/Math.h"
#include "platform/render/RenderLayer.h"
#include "platform/render/TextFit.h"

namespace cv {
class Object;
class UIButton;
class UILabel;
class UISprite;
class UITexture;
} // namespace cv

namespace corvane::mainscene {

// Panel depths. Floating messages draw at 7 (the run controller sets it), over everything a notice may
// answer (the interface, the shop, the pause menu and its dialogs) and under the endings.
inline constexpr int PANEL_DAMAGE = 1;
inline constexpr int PANEL_MAIN_UI = 2;
inline constexpr int PANEL_SCREEN = 3; // game over, rest, clear
// The shop opens over the game over and the rest; it never shows with the pause menu.
inline constexpr int PANEL_SHOP = 4;
inline constexpr int PANEL_PAUSE = 4;
inline constexpr int PANEL_WINDOW = 5; // options, artifact inventory, tips
inline constexpr int PANEL_DIALOG = 6; // leave-run confirmation, rebirth
inline constexpr int PANEL_ENDING = 8;
inline constexpr int PANEL_ERROR = 100;

// The ground strip's top edge: the hero, the monsters and the scenery stand on the ground line a little
// above it (their pictures differ in height; the tall ones meet it).
inline constexpr float GROUND_TOP = -215;
// The lowest edge of the top bar (gold, score, the hero's bars, the progress, the toggles' captions).
inline constexpr float TOP_BAR_BOTTOM = 268;

// Widget depths inside a panel: dims at the back, then plates, buttons, and texts on top.
inline constexpr int DEPTH_DIM = 0;
inline constexpr int DEPTH_PLATE = 1;
inline constexpr int DEPTH_BUTTON = 2;
inline constexpr int DEPTH_ICON = 3;
inline constexpr int DEPTH_TEXT = 4;

cv::Object* Node(const std::string& name, cv::Object* parent, cv::Vec3 position = {});
// Everything drawn on obj and below it goes into the layer (see platform/render/RenderLayer.h).
void SetLayer(cv::Object* obj, cv::RenderLayer layer);
cv::UISprite* AddSprite(cv::Object* obj, const std::string& sprite, cv::Vec2 size = {},
                        int depth = DEPTH_PLATE);
// A frame of the skin drawn nine-slice: its corners keep their size at any size (texture/ui/slices.txt).
cv::UISprite* AddFrame(cv::Object* obj, const std::string& sprite, cv::Vec2 size, int depth = DEPTH_PLATE);
cv::UITexture* AddTexture(cv::Object* obj, const std::string& path, cv::Vec2 size = {},
                          int depth = DEPTH_ICON);
// Keeps what obj draws between the ground strip and the top bar, inside the screen (floating texts).
void KeepReadable(cv::Object* obj);
// A label reading its text from the dictionary (key) or, with an empty key, showing `text`.
cv::UILabel* AddLabel(cv::Object* obj, const std::string& key, int fontSize, const std::string& text = {},
                      int depth = DEPTH_TEXT);
// Gives a label its box: its text shrinks (or wraps, then shrinks) to stay inside, down to a floor of
// about half its size, so a long word of another language never runs out of its frame.
cv::UILabel* FitInBox(cv::UILabel* label, cv::Vec2 box, cv::TextFit fit);

// A framed button calling `method` on the run controller's object when clicked.
cv::UIButton* MakeButton(const std::string& name, cv::Object* parent, cv::Vec3 position,
                         const std::string& sprite, cv::Vec2 size, cv::Object* target,
                         const std::string& method);
// The same with a caption child "Label" fitted inside the frame's sides.
cv::UIButton* MakeTextButton(const std::string& name, cv::Object* parent, cv::Vec3 position,
                             const std::string& sprite, cv::Vec2 size, cv::Object* target,
                             const std::string& method, const std::string& key, int fontSize = 28);

// The pad cursor's mark on a button: the skin's cursor frame ("Cursor") just outside it, in the highlight's
// blue; shown at once where the button is its panel's only entry.
cv::Object* AddPadCursor(cv::Object* button, bool shown);

// A hidden panel of the interface layer drawn at `depth`; with `dim` a darkened full screen under it that
// also takes every touch, so nothing behind the panel can be pressed.
cv::Object* MakePanel(const std::string& name, cv::Object* parent, int depth, bool dim, bool active = false);

} // namespace corvane::mainscene
