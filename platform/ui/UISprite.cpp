#include "platform/ui/UISprite.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Reflection.h"
#include "platform/res/Resources.h"
#include "platform/res/Texture.h"

namespace cv {

CV_DESCRIBE(UISprite) {
    t.Field("spriteName", &UISprite::spriteName);
    t.Field("depth", &UISprite::depth);
    t.Method("SetFillAmount", &UISprite::SetFillAmount);
}

void UISprite::SetFillAmount(float amount) {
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

void UISprite::CollectDraw(DrawList& list) {
    if (!IsActiveAndEnabled())
        return;
    const Texture* tex = GetTexture();
    if (!spriteName.empty() && !tex)
        return;
    DrawQuad q = PlacedQuad(tex);
    q.fillAmount = fill_;
    q.flipX = flipX != q.flipX;
    list.AddQuad(GetSortKey(), q);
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
