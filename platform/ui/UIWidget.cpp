#include "platform/ui/UIWidget.h"

#include <cmath>

#include "platform/core/Object.h"
#include "platform/ui/UIPanel.h"

namespace cv {

Color MultiplyColor(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

UIWidget::~UIWidget() { Visual::Unregister(this); }

void UIWidget::OnEnable() { Visual::Register(this); }

void UIWidget::OnDisable() { Visual::Unregister(this); }

UIPanel* UIWidget::FindPanel(const Object* obj) {
    for (const Object* at = obj; at; at = at->parent())
        if (auto* p = at->GetComponent<UIPanel>())
            return p;
    return nullptr;
}

SortKey UIWidget::GetSortKey() const {
    SortKey key;
    if (UIPanel* p = FindPanel(gameObject))
        key.panelDepth = p->depth;
    key.widgetDepth = depth;
    key.z = gameObject ? gameObject->GetPosition().z : 0;
    return key;
}

Vec2 UIWidget::DrawnSize() const {
    Vec2 natural = NaturalSize();
    Vec3 s = gameObject ? gameObject->GetLossyScale() : Vec3{1, 1, 1};
    return {natural.x * std::fabs(s.x), natural.y * std::fabs(s.y)};
}

Vec2 UIWidget::DrawnCenter() const { return gameObject ? gameObject->GetPosition().XY() : Vec2{}; }

Color UIWidget::FinalColor() const {
    Color c = MultiplyColor(color, stateTint);
    if (UIPanel* p = FindPanel(gameObject))
        c.a *= p->alpha;
    return c;
}

} // namespace cv
