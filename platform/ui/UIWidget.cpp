/*
 * Gives widgets their shared behaviour: registration with Visual while enabled, sort key, drawn
 * rectangle and final colour. A subclass can override NaturalSize, which DrawnSize scales, and
 * build its quad with PlacedQuad. The sort key and the panel's alpha are both looked up through
 * place_.
 */
#include "platform/ui/UIWidget.h"

#include <cmath>

#include "platform/core/Object.h"
#include "platform/render/DrawOrder.h"
#include "platform/render/TextMarkup.h"
#include "platform/res/Texture.h"
#include "platform/ui/UIPanel.h"

namespace cv {

Color MultiplyColor(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Keeps Visual from holding a destroyed widget that was still registered.
UIWidget::~UIWidget() { Visual::Unregister(this); }

void UIWidget::OnEnable() { Visual::Register(this); }

void UIWidget::OnDisable() { Visual::Unregister(this); }

UIPanel* UIWidget::FindPanel(const Object* obj) {
    // By exact type (a panel is final): cheaper than a cast per component, and asked every frame.
    static const TypeInfo* const panelType = &UIPanel::StaticType();
    // The search starts at the object itself, so its own panel wins over a parent's.
    for (const Object* at = obj; at; at = at->parent())
        for (const auto& c : at->components())
            if (&c->GetType() == panelType)
                return static_cast<UIPanel*>(c.get());
    return nullptr;
}

SortKey UIWidget::GetSortKey() const { return place_.Key(gameObject, depth); }

Vec2 UIWidget::DrawnSize() const {
    Vec2 natural = NaturalSize();
    Vec3 s = gameObject ? gameObject->GetLossyScale() : Vec3{1, 1, 1};
    // The sign is dropped because a negative scale only mirrors: 100 wide at scale -2 is drawn 200
    // wide, with flipX set in PlacedQuad.
    return {natural.x * std::fabs(s.x), natural.y * std::fabs(s.y)};
}

Vec2 UIWidget::DrawnCenter() const { return gameObject ? gameObject->GetPosition().XY() : Vec2{}; }

WidgetRect UIWidget::ContentRect() const { return {DrawnCenter(), DrawnSize()}; }

Vec2 UIWidget::SizeOr(const Texture* texture) const {
    // One positive side is enough: (100, 0) is returned as it is, not completed from the texture.
    if (size.x > 0 || size.y > 0)
        return size;
    if (texture)
        return {static_cast<float>(texture->width), static_cast<float>(texture->height)};
    return size;
}

DrawQuad UIWidget::PlacedQuad(const Texture* texture) const {
    DrawQuad q;
    q.texture = texture;
    q.size = DrawnSize();
    q.center = DrawnCenter();
    // gameObject must be set here, unlike in DrawnSize and DrawnCenter, which have fallbacks.
    q.rotation = gameObject->GetWorldRotation();
    q.tint = FinalColor();
    q.flipX = gameObject->GetLossyScale().x < 0;
    return q;
}

bool UIWidget::GetProperty(std::string_view property, Value& out) const {
    if (property == "color")
        out = FormatColorHex(color);
    else if (property == "depth")
        out = static_cast<int64_t>(depth);
    else
        return false;
    return true;
}

float UIWidget::PanelAlpha() const {
    const UIPanel* p = place_.Panel(gameObject);
    return p ? p->alpha : 1.0f;
}

Color UIWidget::FinalColor() const {
    Color c = MultiplyColor(color, stateTint);
    // The panel fades alpha only: 0.8 with a tint of 0.5 under a panel at 0.5 gives 0.2.
    if (const UIPanel* p = place_.Panel(gameObject))
        c.a *= p->alpha;
    return c;
}

} // namespace cv
