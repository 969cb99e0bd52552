#pragma once
// What every interface widget shares: colour, draw depth, size, and its place in the draw order (the
// nearest panel's depth first, then the widget's depth, then z). A widget draws while it is enabled on an
// active object.
#include "platform/anim/AnimationClip.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Value.h"
#include "platform/render/Backend.h"
#include "platform/render/DrawOrder.h"

namespace cv {

class UIPanel;

// A rectangle on the stage: centre and size in stage-local units (y up).
struct WidgetRect {
    Vec2 center;
    Vec2 size;
    float Left() const { return center.x - size.x / 2; }
    float Right() const { return center.x + size.x / 2; }
    float Top() const { return center.y + size.y / 2; }
    float Bottom() const { return center.y - size.y / 2; }
};

class UIWidget : public Component, public Visual, public AlphaTarget {
public:
    // An animation's alpha track fades the widget.
    void SetAlpha(float alpha) override { color.a = alpha; }
    ~UIWidget() override;

    Color color;
    int depth = 0;
    // Width and height in canvas units before the object's scale; (0, 0) takes the widget's natural size
    // (its texture's size, a label's printed size).
    Vec2 size;
    // Set by a button for its pressed and disabled looks; multiplies the colour.
    Color stateTint;

    SortKey GetSortKey() const;
    // Size on the canvas after the object's scale.
    virtual Vec2 DrawnSize() const;
    // Centre of the drawn rectangle in stage-local units.
    virtual Vec2 DrawnCenter() const;
    // Where the widget's content goes (a title, a panel's rows): the drawn rectangle, less the border of a
    // framed sprite.
    virtual WidgetRect ContentRect() const;
    // Colour as drawn: colour x state tint x the panel's alpha.
    Color FinalColor() const;
    // The alpha its panel fades it by (1 without a panel).
    float PanelAlpha() const;

    // The nearest panel on the object or above it.
    static UIPanel* FindPanel(const Object* obj);

    void OnEnable() override;
    void OnDisable() override;
    // "color" and "depth", which every widget shows.
    bool GetProperty(std::string_view property, Value& out) const override;

protected:
    virtual Vec2 NaturalSize() const { return size; }
    // The set size, else the texture's, for widgets that show one.
    Vec2 SizeOr(const Texture* texture) const;
    // A quad at the widget's place: size, centre, rotation, final colour, mirrored by a negative scale.
    DrawQuad PlacedQuad(const Texture* texture) const;

private:
    DrawPlace place_; // its panel and layer, kept
};

// Colour times colour, channel by channel.
Color MultiplyColor(Color a, Color b);

} // namespace cv
