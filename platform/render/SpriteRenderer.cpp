/*
 * Draws one texture as a quad placed by its object. Enabling registers the renderer as a visual
 * and disabling or destroying it unregisters it; CollectDraw then builds the quad from the
 * object's transform, the colour and the texture offset and scale stored under "_MainTex". Without
 * a texture nothing is drawn.
 */
#include "platform/render/SpriteRenderer.h"

#include <cmath>

#include "platform/core/Object.h"
#include "platform/core/Reflection.h"
#include "platform/render/TextMarkup.h"
#include "platform/res/Resources.h"
#include "platform/res/Texture.h"

namespace cv {

CV_DESCRIBE(SpriteRenderer) {
    t.Field("flipX", &SpriteRenderer::flipX);
    t.Field("sortingOrder", &SpriteRenderer::sortingOrder);
}

SpriteRenderer::~SpriteRenderer() { Visual::Unregister(this); }

void SpriteRenderer::OnEnable() { Visual::Register(this); }

void SpriteRenderer::OnDisable() { Visual::Unregister(this); }

void SpriteRenderer::SetTexture(std::string_view path) { texture = Resources::LoadTexture(path); }

void SpriteRenderer::SetTextureOffset(std::string_view name, Vec2 offset) {
    offsets_[std::string(name)] = offset;
}

Vec2 SpriteRenderer::GetTextureOffset(std::string_view name) const {
    auto it = offsets_.find(name);
    // A name never set reads as no offset.
    return it == offsets_.end() ? Vec2{} : it->second;
}

void SpriteRenderer::SetTextureScale(std::string_view name, Vec2 scale) {
    scales_[std::string(name)] = scale;
}

Vec2 SpriteRenderer::GetTextureScale(std::string_view name) const {
    auto it = scales_.find(name);
    // The default is 1, not 0, so an unset scale shows the texture at its normal size.
    return it == scales_.end() ? Vec2{1, 1} : it->second;
}

Vec2 SpriteRenderer::BoundsSize() const {
    if (!texture || !gameObject)
        return {};
    Vec3 s = gameObject->GetLossyScale();
    // The sign of the scale is dropped because CollectDraw turns a negative x into a flip: 64
    // pixels at scale -1.5 give 96 units.
    return {static_cast<float>(texture->width) * std::fabs(s.x),
            static_cast<float>(texture->height) * std::fabs(s.y)};
}

void SpriteRenderer::CollectDraw(DrawList& list) {
    if (!IsActiveAndEnabled() || !texture)
        return;
    DrawQuad q;
    q.texture = texture;
    q.center = gameObject->GetPosition().XY();
    q.size = BoundsSize();
    q.rotation = gameObject->GetWorldRotation();
    q.tint = color;
    q.uvOffset = mainTextureOffset();
    // Offsets and scales set under other names are stored and can be read back, but do not reach
    // the quad.
    q.uvScale = GetTextureScale("_MainTex");
    // A negative x scale mirrors the sprite as flipX does; both together cancel.
    q.flipX = flipX != (gameObject->GetLossyScale().x < 0);
    list.AddQuad(place_.Key(gameObject, sortingOrder), q);
}

bool SpriteRenderer::GetProperty(std::string_view property, Value& out) const {
    if (property == "texture")
        out = texture ? texture->path : std::string();
    else if (property == "color")
        out = FormatColorHex(color);
    else if (property == "flipX")
        out = flipX;
    else
        return false;
    return true;
}

} // namespace cv
