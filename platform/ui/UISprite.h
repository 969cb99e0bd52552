#pragma once
// A sprite: a texture by sprite name, a colour and a horizontal fill from the left (0..1). A sprite name
// with a "/" is a resource path; a bare name is looked up under "texture/ui/". An empty name draws a flat
// rectangle of the sprite's colour and size (bars, backgrounds); a name without a texture draws nothing.
#include <string>

#include "platform/ui/UIWidget.h"

namespace cv {

class Texture;

class UISprite : public UIWidget, public TextureTarget {
    CV_TYPE(UISprite)
public:
    std::string spriteName;
    bool flipX = false;

    float fillAmount() const { return fill_; }
    void SetFillAmount(float amount); // clamped to 0..1
    // An animation's texture key names the sprite.
    void SetTexturePath(const std::string& path) override { spriteName = path; }

    const Texture* GetTexture() const;
    static std::string SpritePath(const std::string& name);

    void CollectDraw(DrawList& list) override;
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
