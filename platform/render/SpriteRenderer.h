#pragma once
// A textured quad in the world: one texture pixel is one stage-local unit at scale 1. It draws in the
// nearest layer group's layer, by the nearest panel's depth (0 without one), then its sorting order, then
// z (larger z further back). Its material keeps texture offsets by property name; "_MainTex" is the one
// drawn (scrolling backdrops).
#include <map>
#include <string>
#include <string_view>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Backend.h"
#include "platform/render/DrawOrder.h"

namespace cv {

class Texture;

class SpriteRenderer : public Component, public Visual, public AlphaTarget, public TextureTarget {
    CV_TYPE(SpriteRenderer)
public:
    ~SpriteRenderer() override;

    const Texture* texture = nullptr;
    Color color;
    bool flipX = false;
    int sortingOrder = 0;

    // Loads the texture at path (none when missing).
    void SetTexture(std::string_view path);

    // Animation tracks: alpha is the colour's alpha, a texture key swaps the texture.
    void SetAlpha(float alpha) override { color.a = alpha; }
    void SetTexturePath(const std::string& path) override { SetTexture(path); }
    const void* ShownTexture() const override { return texture; }

    void SetTextureOffset(std::string_view name, Vec2 offset);
    Vec2 GetTextureOffset(std::string_view name) const;
    Vec2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void SetTextureScale(std::string_view name, Vec2 scale);
    Vec2 GetTextureScale(std::string_view name) const;

    // The drawn size in stage-local units: the texture's size times the object's scale.
    Vec2 BoundsSize() const;

    void CollectDraw(DrawList& list) override;
    void OnEnable() override;
    void OnDisable() override;
    bool GetProperty(std::string_view property, Value& out) const override;

private:
    DrawPlace place_; // its panel and layer, kept
    std::map<std::string, Vec2, std::less<>> offsets_;
    std::map<std::string, Vec2, std::less<>> scales_;
};

} // namespace cv
