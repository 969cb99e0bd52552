/*
 * Manages one shared tooltip through the static instance pointer, which the constructor sets and
 * the destructor clears. Show finds or builds the object, resolves its children, sets the text,
 * activates it and then places it. The text must be set before Place, because the box is measured
 * from the label's printed size. Hide only deactivates the object, so the next Show can reuse it.
 */
#include "platform/ui/UITooltip.h"

#include <algorithm>

#include "platform/core/Object.h"
#include "platform/core/Reflection.h"
#include "platform/input/Input.h"
#include "platform/render/LayerGroup.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"

namespace cv {
namespace {

UITooltip* instance = nullptr;

// Above every panel a scene is likely to use.
constexpr int kTooltipPanelDepth = 1000;

UITooltip* EnsureInstance() {
    if (instance)
        return instance;
    Object* obj = Object::Create("UITooltip");
    obj->AddComponent<UIPanel>()->depth = kTooltipPanelDepth;
    obj->AddComponent<LayerGroup>()->layer = RenderLayer::INTERFACE; // over the weather too, never shaken
    Object* bg = Object::Create("Background", obj);
    auto* sprite = bg->AddComponent<UISprite>();
    sprite->color = Color(0.08f, 0.08f, 0.1f, 0.9f);
    Object* text = Object::Create("Label", obj);
    auto* label = text->AddComponent<UILabel>();
    label->depth = 1;
    label->maxWidth = 480;
    auto* tip = obj->AddComponent<UITooltip>();
    tip->label = label;
    tip->background = sprite;
    // Stays inactive until Show activates it; the constructor has already stored it in instance.
    obj->SetActive(false);
    return tip;
}

} // namespace

CV_DESCRIBE(UITooltip) {}

UITooltip::UITooltip() { instance = this; }

UITooltip::~UITooltip() {
    // A newer tooltip may have taken over instance, which must then stay.
    if (instance == this)
        instance = nullptr;
}

void UITooltip::Awake() { Resolve(); }

void UITooltip::Resolve() {
    if (!gameObject)
        return;
    // Only null pointers are looked up, so references set earlier win over the named children.
    if (!label)
        if (Object* l = gameObject->FindChild("Label"))
            label = l->GetComponent<UILabel>();
    if (!background)
        if (Object* b = gameObject->FindChild("Background"))
            background = b->GetComponent<UISprite>();
}

UITooltip* UITooltip::Instance() { return instance; }

void UITooltip::Place(Vec2 stagePoint) {
    if (!label)
        return;
    TextSize t = label->PrintedSize();
    Vec2 box{t.width + 2 * padding, t.height + 2 * padding};
    // Puts the lower edge offsetY above the point: with offsetY 40 and padding 12, a text 20 high
    // gives a box 44 high, centred 62 above.
    Vec2 at{stagePoint.x, stagePoint.y + offsetY + box.y / 2};
    // Kept whole on the canvas.
    float halfW = kCanvasWidth / 2, halfH = kCanvasHeight / 2;
    // std::max keeps the upper bound from falling below the lower, which std::clamp requires; a
    // box wider than the canvas then sits flush left.
    at.x = std::clamp(at.x, -halfW + box.x / 2, std::max(-halfW + box.x / 2, halfW - box.x / 2));
    at.y = std::clamp(at.y, -halfH + box.y / 2, std::max(-halfH + box.y / 2, halfH - box.y / 2));
    gameObject->SetPosition({at.x, at.y, gameObject->GetPosition().z});
    label->alignment = TextAlign::CENTER;
    label->gameObject->localPosition = {0, 0, 0};
    if (background) {
        background->size = box;
        background->gameObject->localPosition = {0, 0, 0};
    }
}

void UITooltip::Show(std::string_view text, Vec2 stagePoint) {
    if (text.empty()) {
        Hide();
        return;
    }
    UITooltip* tip = EnsureInstance();
    tip->Resolve();
    if (tip->label)
        tip->label->text = std::string(text);
    tip->gameObject->SetActive(true);
    tip->Place(stagePoint);
}

void UITooltip::Show(std::string_view text) {
    // Moves the origin from the canvas corner to its centre: a pointer at half width and half
    // height becomes (0, 0).
    Show(text, Input::Pointer() - Vec2{kCanvasWidth / 2, kCanvasHeight / 2});
}

void UITooltip::Hide() {
    if (instance)
        instance->gameObject->SetActive(false);
}

bool UITooltip::IsShown() { return instance && instance->gameObject->activeInHierarchy(); }

std::string UITooltip::Text() { return instance && instance->label ? instance->label->text : std::string(); }

} // namespace cv
