/*
 * Builds the menu's widgets in layers: sprites and labels from the run scene's helpers become
 * sliced frames and fitted labels, and these become buttons, titles and dialogs. Each builder
 * works on an object it is given or makes a child under a given parent, and nothing is kept
 * between calls. Clicks are stored as a target object and a method name, so renaming a method
 * means changing the strings too.
 */
#include "scenes/MenuSceneWidgets.h"

#include "platform/core/Object.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"

namespace corvane::menuscene {

cv::UISprite* AddFrame(cv::Object* obj, const std::string& sprite, cv::Vec2 size, int depth) {
    cv::UISprite* s = AddSprite(obj, sprite, size, depth);
    s->type = cv::SpriteType::SLICED;
    return s;
}

cv::UISprite* AddCursor(cv::Object* obj, cv::Vec2 size, int depth, const std::string& sprite) {
    cv::UISprite* s = AddFrame(obj, sprite, size, depth);
    // Two 28-unit borders take 56 units of each side: a cursor 220 wide has 164 left to stretch.
    s->sliceOverride.border = {28, 28, 28, 28};
    s->sliceOverride.edges = cv::SliceFill::STRETCH;
    s->sliceOverride.center = cv::SliceFill::STRETCH;
    return s;
}

cv::UILabel* AddFittedLabel(cv::Object* obj, const std::string& key, int fontSize, cv::Vec2 box,
                            cv::TextFit fit, int depth) {
    cv::UILabel* l = AddLabel(obj, key, fontSize, {}, depth);
    l->size = box;
    l->fit = fit;
    // The floor for shrinking: a text still too long at 12 is not made smaller.
    l->minFontSize = 12;
    return l;
}

cv::UIButton* MakeFramedButton(const std::string& name, cv::Object* parent, cv::Vec3 position,
                               const std::string& sprite, cv::Vec2 size, cv::Object* target,
                               const std::string& method, const std::string& key, int fontSize) {
    cv::Object* obj = Node(name, parent, position);
    cv::UISprite* frame = AddFrame(obj, sprite, size, DEPTH_BUTTON);
    auto* b = obj->AddComponent<cv::UIButton>();
    // With an empty method onClick stays as the component made it, and the caller can bind it
    // through the returned button.
    if (!method.empty())
        b->onClick = {target, method, {}};
    // Only the size of the content area is used, so the caption stays centred on the button. Its
    // box is 8 units larger each way: content of 180 x 40 gives 188 x 48.
    const cv::Vec2 room = frame->ContentRect().size;
    AddFittedLabel(Node("Label", obj, {0, 0, -1}), key, fontSize, {room.x + 8, room.y + 8});
    return b;
}

cv::UIButton* MakeIconButton(const std::string& name, cv::Object* parent, cv::Vec3 position,
                             const std::string& icon, const std::string& key, cv::Object* target,
                             const std::string& method) {
    cv::Object* obj = Node(name, parent, position);
    AddSprite(obj, "button_round", {84, 84}, DEPTH_BUTTON);
    auto* b = obj->AddComponent<cv::UIButton>();
    b->onClick = {target, method, {}};
    AddSprite(Node("Icon", obj, {0, 0, -1}), icon, {48, 48}, DEPTH_ICON);
    // The box is 50 high around -68, so it starts at -43, just under the round button's lower edge
    // at -42.
    cv::UILabel* caption =
        AddFittedLabel(Node("Label", obj, {0, -68, -1}), key, 19, {148, 50}, cv::TextFit::WRAP);
    caption->color = kPale;
    return b;
}

cv::UILabel* AddTitle(cv::Object* panel, const std::string& key, cv::Vec3 at, float width, int fontSize,
                      const std::string& name) {
    // The height follows the font: size 40 gives a box 64 high.
    cv::UILabel* l = AddFittedLabel(Node(name, panel, at), key, fontSize, {width, fontSize * 1.6f});
    l->color = kGold;
    return l;
}

cv::Object* MakeDialog(const std::string& name, cv::Object* parent, int depth, cv::Vec2 size,
                       const std::string& frame) {
    cv::Object* dialog = mainscene::MakePanel(name, parent, depth, true);
    AddFrame(Node("Frame", dialog), frame, size, DEPTH_PLATE);
    return dialog;
}

void AddAnswerButtons(cv::Object* dialog, cv::Object* target, const std::string& yesName,
                      const std::string& yesMethod, const std::string& yesKey, const std::string& noName,
                      const std::string& noMethod, const std::string& noKey, float y) {
    // At 130 either side of the centre, buttons 220 wide leave a gap of 40 and reach out to 240,
    // so the dialog must be wider than 480.
    MakeFramedButton(yesName, dialog, {-130, y, -1}, "button", {220, 64}, target, yesMethod, yesKey);
    MakeFramedButton(noName, dialog, {130, y, -1}, "button", {220, 64}, target, noMethod, noKey);
}

} // namespace corvane::menuscene
