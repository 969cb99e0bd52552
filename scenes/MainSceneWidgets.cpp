/*
 * Builds the interface's objects from small steps: an object is created under its parent, then
 * given a sprite, texture, label, button or panel component. The larger builders stack these
 * steps, so a text button is a framed button with a fitted caption child. Components are returned
 * so that callers can adjust them or wire clicks afterwards. Child names such as "Label" and "Dim"
 * matter, because callers look the children up by them.
 */
#include "scenes/MainSceneWidgets.h"

#include <algorithm>

#include "platform/core/Object.h"
#include "platform/render/LayerGroup.h"
#include "platform/render/TextFit.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "run/FloatingTextBounds.h"
#include "run/RunLook.h"

namespace corvane::mainscene {

// The position is relative to the parent, so a child at {0, 0, -1} stays centred on its button
// wherever the button stands.
cv::Object* Node(const std::string& name, cv::Object* parent, cv::Vec3 position) {
    cv::Object* obj = cv::Object::Create(name, parent);
    obj->localPosition = position;
    return obj;
}

// Reuses a group the object already has, so a second call changes the layer instead of adding
// another group.
void SetLayer(cv::Object* obj, cv::RenderLayer layer) {
    auto* group = obj->GetComponent<cv::LayerGroup>();
    if (!group)
        group = obj->AddComponent<cv::LayerGroup>();
    group->layer = layer;
}

// Adds a new component at each call, so call it once per object. The sides lie evenly about x = 0;
// the height runs from the ground's top to the lower edge of the top bar.
void KeepReadable(cv::Object* obj) {
    auto* bounds = obj->AddComponent<FloatingTextBounds>();
    bounds->left = -cv::kCanvasWidth / 2;
    bounds->right = cv::kCanvasWidth / 2;
    bounds->bottom = GROUND_TOP;
    bounds->top = TOP_BAR_BOTTOM;
}

cv::UISprite* AddSprite(cv::Object* obj, const std::string& sprite, cv::Vec2 size, int depth) {
    auto* s = obj->AddComponent<cv::UISprite>();
    s->spriteName = sprite;
    s->size = size;
    s->depth = depth;
    return s;
}

cv::UISprite* AddFrame(cv::Object* obj, const std::string& sprite, cv::Vec2 size, int depth) {
    cv::UISprite* s = AddSprite(obj, sprite, size, depth);
    s->type = cv::SpriteType::SLICED; // a picture the skin does not cut (a round button) is drawn whole
    return s;
}

cv::UITexture* AddTexture(cv::Object* obj, const std::string& path, cv::Vec2 size, int depth) {
    auto* t = obj->AddComponent<cv::UITexture>();
    // With an empty path no picture is set here; the boss button and the held item start that way.
    if (!path.empty())
        t->SetTexture(path);
    t->size = size;
    t->depth = depth;
    return t;
}

cv::UILabel* AddLabel(cv::Object* obj, const std::string& key, int fontSize, const std::string& text,
                      int depth) {
    auto* l = obj->AddComponent<cv::UILabel>();
    l->fontSize = fontSize;
    l->depth = depth;
    l->text = text;
    // Without a key the label keeps its literal text, as the pad marks "LB" and "RB" do.
    if (!key.empty())
        l->SetLocalizationKey(key);
    return l;
}

cv::UILabel* FitInBox(cv::UILabel* label, cv::Vec2 box, cv::TextFit fit) {
    label->size = box;
    label->fit = fit;
    label->maxWidth = 0; // a wrapping label wraps at its box
    // The floor is 55 percent of the font size in whole numbers, but at least 12: size 40 gives
    // 22, size 18 gives 9 and so 12. The label's font size must be set before this.
    label->minFontSize = std::max(12, label->fontSize * 11 / 20);
    return label;
}

cv::UIButton* MakeButton(const std::string& name, cv::Object* parent, cv::Vec3 position,
                         const std::string& sprite, cv::Vec2 size, cv::Object* target,
                         const std::string& method) {
    cv::Object* obj = Node(name, parent, position);
    AddFrame(obj, sprite, size, DEPTH_BUTTON);
    auto* b = obj->AddComponent<cv::UIButton>();
    // With no method the click stays unset, and the caller may assign it later, as the special
    // item's button does.
    if (!method.empty())
        b->onClick = {target, method, {}};
    return b;
}

cv::UIButton* MakeTextButton(const std::string& name, cv::Object* parent, cv::Vec3 position,
                             const std::string& sprite, cv::Vec2 size, cv::Object* target,
                             const std::string& method, const std::string& key, int fontSize) {
    cv::UIButton* b = MakeButton(name, parent, position, sprite, size, target, method);
    // Between the frame's sides, as tall as the button: the line's room above and below the letters may
    // lie on the border, the letters do not.
    const cv::WidgetRect inside = b->gameObject->GetComponent<cv::UISprite>()->ContentRect();
    cv::UILabel* caption = AddLabel(Node("Label", b->gameObject, {0, 0, -1}), key, fontSize);
    FitInBox(caption, {inside.size.x, size.y}, cv::TextFit::SHRINK);
    return b;
}

cv::Object* AddPadCursor(cv::Object* button, bool shown) {
    // Callers pass the result of a child lookup straight in, so null is accepted.
    if (!button)
        return nullptr;
    const auto* face = button->GetComponent<cv::UISprite>();
    // The frame reaches 15 past the button on each side: a 200 by 56 button gets one of 230 by 86.
    const cv::Vec2 size = (face ? face->size : cv::Vec2{200, 60}) + cv::Vec2{30, 30};
    cv::Object* cursor = Node("Cursor", button, {0, 0, -3});
    cv::UISprite* frame = AddFrame(cursor, "cursor_pad", size, DEPTH_TEXT);
    frame->sliceOverride.border = {28, 28, 28, 28};
    frame->sliceOverride.edges = cv::SliceFill::STRETCH;
    frame->sliceOverride.center = cv::SliceFill::STRETCH;
    frame->color = RunLook::activeColor;
    cursor->SetActive(shown);
    return cursor;
}

cv::Object* MakePanel(const std::string& name, cv::Object* parent, int depth, bool dim, bool active) {
    cv::Object* panel = Node(name, parent);
    SetLayer(panel, cv::RenderLayer::INTERFACE);
    panel->AddComponent<cv::UIPanel>()->depth = depth;
    if (dim) {
        // Found by name later to take a tap or another colour; with dim false that lookup finds
        // nothing.
        cv::Object* d = Node("Dim", panel, {0, 0, 1});
        auto* s = AddSprite(d, "", {1280, 720}, DEPTH_DIM);
        s->color = {0, 0, 0, 0.6f};
        // Takes the touches meant for what lies under the panel.
        d->AddComponent<cv::UIButton>()->pressedTint = {1, 1, 1, 1};
    }
    panel->SetActive(active);
    return panel;
}

} // namespace corvane::mainscene
