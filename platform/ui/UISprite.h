#pragma once
// A sprite: a texture by sprite name, a colour and a horizontal fill from the left (0..1). A sprite name
// with a "/" is a resource path; a bare name is looked up under "texture/ui/". An empty name draws a flat
// rectangle of the sprite's colour and size (bars, backgrounds); a name without a texture draws nothing.
// A SLICED sprite is a frame drawn nine-slice at any size: its corners keep their pixel size (times the
// object's scale), its sides and middle repeat or stretch as the skin's table says (see SkinSlices.h).
#include <span>
#include <string>

#include "platform/render/NineSlice.h"
#include "platform/ui/UIWidget.h"

namespace cv {

class Texture;

enum class SpriteType : uint8_t { SIMPLE, SLICED };
std::span<const char* const> EnumValueNames(SpriteType);

class UISprite : public UIWidget, public TextureTarget {
    CV_TYPE(UISprite)
public:
    std::string spriteName;
    bool flipX = false;
    SpriteType type = SpriteType::SIMPLE;
    // For a SLICED sprite whose picture the skin's table does not know (or to replace the table's).
    SpriteSlice sliceOverride;

    // The slice it draws with: none for a SIMPLE sprite, the override when it has a border, else the
    // skin's for its picture (none when the skin has none: drawn whole).
    SpriteSlice Slice() const;
    // Inside the frame's border, scaled and mirrored as drawn.
    WidgetRect ContentRect() const override;

    float fillAmount() const { return fill_; }
    void SetFillAmount(float amount); // clamped to 0..1
    // An animation's texture key names the sprite.
    void SetTexturePath(const std::string& path) override { spriteName = path; }

    const Texture* GetTexture() const;
    static std::string SpritePath(const std::string& name);

    void CollectDraw(DrawList& list) override;
    void SkipDraw() override;
    bool GetProperty(std::string_view property, Value& out) const override;

protected:
    Vec2 NaturalSize() const override;

private:
    float fill_ = 1;
    mutable std::string cachedName_;
    mutable const Texture* cached_ = nullptr;
    mutable bool cacheValid_ = false;
};

} // namespace cv
