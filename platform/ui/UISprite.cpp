/*
 * Resolves a sprite name to a texture and turns it into a quad that can be partly filled, mirrored
 * or nine-sliced. Sizing, slicing and drawing all go through GetTexture, which looks the name up
 * again only after spriteName changes. Slice chooses the borders; ContentRect shrinks the widget's
 * rectangle by them, and CollectDraw passes them on with the quad.
 */
#include "platform/ui/UISprite.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Reflection.h"
#include "platform/res/Resources.h"
#include "platform/res/Texture.h"
#include "platform/ui/SkinSlices.h"

namespace cv {

std::span<const char* const> EnumValueNames(SpriteType) {
    // The names must stay in the order of SpriteType's values. The array is static because the
    // returned span points into it.
    static const char* const names[] = {"SIMPLE", "SLICED"};
    return names;
}

CV_DESCRIBE(UISprite) {
    t.Field("spriteName", &UISprite::spriteName);
    t.Field("type", &UISprite::type);
    t.Field("depth", &UISprite::depth);
    t.Method("SetFillAmount", &UISprite::SetFillAmount);
}

void UISprite::SetFillAmount(float amount) {
    // Written as a negation because every ordered comparison with NaN is false; a plain test for
    // less than 0 would let NaN through.
    if (!(amount >= 0))
        amount = 0; // also NaN
    if (amount > 1)
        amount = 1;
    fill_ = amount;
}

std::string UISprite::SpritePath(const std::string& name) {
    if (name.empty() || name.find('/') != std::string::npos)
        return name;
    return "texture/ui/" + name;
}

const Texture* UISprite::GetTexture() const {
    // cacheValid_ tells "not looked up yet" from "looked up an empty name". A failed lookup is
    // cached as well, so the warning comes once per name change and not every frame.
    if (!cacheValid_ || cachedName_ != spriteName) {
        cachedName_ = spriteName;
        cacheValid_ = true;
        cached_ = spriteName.empty() ? nullptr : Resources::LoadTexture(SpritePath(spriteName));
        if (!spriteName.empty() && !cached_)
            Log::Warning("UISprite: no texture for " + spriteName + " on " +
                         (gameObject ? gameObject->name : std::string("?")));
    }
    return cached_;
}

Vec2 UISprite::NaturalSize() const { return SizeOr(GetTexture()); }

SpriteSlice UISprite::Slice() const {
    if (type != SpriteType::SLICED)
        return {};
    if (sliceOverride.IsSliced())
        return sliceOverride;
    const Texture* tex = GetTexture();
    const SpriteSlice* skin = tex ? SkinSlices::Find(tex->path) : nullptr;
    return skin ? *skin : SpriteSlice{};
}

WidgetRect UISprite::ContentRect() const {
    WidgetRect r = UIWidget::ContentRect();
    const SpriteSlice slice = Slice();
    if (!slice.IsSliced() || !gameObject)
        return r;
    const Vec3 s = gameObject->GetLossyScale();
    const float sx = std::fabs(s.x), sy = std::fabs(s.y);
    // A flip and a negative horizontal scale cancel out. When just one applies, the left and right
    // borders swap sides.
    const bool mirrored = flipX != (s.x < 0);
    float left = static_cast<float>(mirrored ? slice.border.right : slice.border.left) * sx;
    float right = static_cast<float>(mirrored ? slice.border.left : slice.border.right) * sx;
    float top = static_cast<float>(slice.border.top) * sy,
          bottom = static_cast<float>(slice.border.bottom) * sy;
    // The centre moves away from the thicker border, with y pointing up. Borders of left 10, right
    // 30, top 20 and bottom 4 move it by (-10, -8), and a 100 x 50 rectangle shrinks to 60 x 26.
    // Borders wider than the rectangle give size 0, not a negative one.
    r.center = r.center + Vec2{(left - right) / 2, (bottom - top) / 2};
    r.size = {std::max(0.0f, r.size.x - left - right), std::max(0.0f, r.size.y - top - bottom)};
    return r;
}

void UISprite::CollectDraw(DrawList& list) {
    if (!IsActiveAndEnabled())
        return;
    const Texture* tex = GetTexture();
    // Past this point a null texture means an empty name, which draws as a flat rectangle.
    if (!spriteName.empty() && !tex)
        return;
    DrawQuad q = PlacedQuad(tex);
    q.fillAmount = fill_;
    // Toggles the flip PlacedQuad returned instead of overwriting it, so two flips cancel.
    q.flipX = flipX != q.flipX;
    if (type == SpriteType::SLICED && tex) {
        q.slice = Slice();
        const Vec3 s = gameObject->GetLossyScale();
        q.sliceScale = {std::fabs(s.x), std::fabs(s.y)};
    }
    list.AddQuad(GetSortKey(), q);
}

// Headless and undrawn, the texture is still looked up when it would have been drawn, with its warning.
void UISprite::SkipDraw() {
    if (IsActiveAndEnabled())
        GetTexture();
}

bool UISprite::GetProperty(std::string_view property, Value& out) const {
    if (property == "sprite")
        out = spriteName;
    else if (property == "fill")
        out = fill_;
    else
        return UIWidget::GetProperty(property, out);
    return true;
}

} // namespace cv
