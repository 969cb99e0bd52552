#pragma once
// Builders for the menu's layout on top of the run scene's small ones (MainSceneWidgets.h): framed
// (nine-slice) plates and buttons whose captions fit inside their frames, dialogs and icon buttons, in
// stage-local units (1280 x 720 canvas, origin at its centre, y up).
#include <string>

#include "platform/core/Math.h"
#include "platform/render/TextFit.h"
#include "scenes/MainSceneWidgets.h"

namespace corvane::menuscene {

using mainscene::AddLabel;
using mainscene::AddSprite;
using mainscene::AddTexture;
using mainscene::Node;

// Panel depths, back to front: the title, the slots, the windows over them (the slot menu, the hero choice,
// the title's own panels), the mode choice over the hero choice, the stage map over the slot menu it opens
// from, the prologue, the dialogs, the loading panel and the message over everything.
inline constexpr int PANEL_TITLE = 1;
inline constexpr int PANEL_SCREEN = 2;
inline constexpr int PANEL_WINDOW = 3;
inline constexpr int PANEL_OVER_WINDOW = 4;
inline constexpr int PANEL_MAP = 5;
inline constexpr int PANEL_PROLOGUE = 6;
inline constexpr int PANEL_DIALOG = 7;
inline constexpr int PANEL_LOADING = 8;
inline constexpr int PANEL_MESSAGE = 9;

using mainscene::DEPTH_BUTTON;
using mainscene::DEPTH_DIM;
using mainscene::DEPTH_ICON;
using mainscene::DEPTH_PLATE;
using mainscene::DEPTH_TEXT;

const cv::Color kGold = cv::Color::FromBytes(255, 214, 90);
const cv::Color kPale = cv::Color::FromBytes(236, 232, 220);
const cv::Color kMuted = cv::Color::FromBytes(170, 176, 200);

// A nine-slice frame of the skin at any size.
cv::UISprite* AddFrame(cv::Object* obj, const std::string& sprite, cv::Vec2 size, int depth = DEPTH_PLATE);
// The pad cursor's corner brackets around something of this size: the corners keep their size.
cv::UISprite* AddCursor(cv::Object* obj, cv::Vec2 size, int depth = DEPTH_TEXT,
                        const std::string& sprite = "cursor_wide");
// A label that keeps inside its box: SHRINK lowers the font size, WRAP breaks the lines first.
cv::UILabel* AddFittedLabel(cv::Object* obj, const std::string& key, int fontSize, cv::Vec2 box,
                            cv::TextFit fit = cv::TextFit::SHRINK, int depth = DEPTH_TEXT);
// A framed button calling `method` on `target`, its caption child "Label" fitted inside the frame.
cv::UIButton* MakeFramedButton(const std::string& name, cv::Object* parent, cv::Vec3 position,
                               const std::string& sprite, cv::Vec2 size, cv::Object* target,
                               const std::string& method, const std::string& key, int fontSize = 30);
// A round button with an icon and a caption under it ("Label").
cv::UIButton* MakeIconButton(const std::string& name, cv::Object* parent, cv::Vec3 position,
                             const std::string& icon, const std::string& key, cv::Object* target,
                             const std::string& method);
// A title in gold at the top of a panel ("Title", or the name given).
cv::UILabel* AddTitle(cv::Object* panel, const std::string& key, cv::Vec3 at, float width, int fontSize = 40,
                      const std::string& name = "Title");
// A hidden modal dialog: the dim under it takes every touch, the frame ("Frame") is size wide and high.
cv::Object* MakeDialog(const std::string& name, cv::Object* parent, int depth, cv::Vec2 size,
                       const std::string& frame = "dialog");
// The "Yes" and "No" (or other) pair at the foot of a dialog.
void AddAnswerButtons(cv::Object* dialog, cv::Object* target, const std::string& yesName,
                      const std::string& yesMethod, const std::string& yesKey, const std::string& noName,
                      const std::string& noMethod, const std::string& noKey, float y);

} // namespace corvane::menuscene
