#include "platform/ui/UISprite.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Reflection.h"
#include "platform/render/TextMarkup.h"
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

Vec2 UISprite::NaturalSize() const {
    if (size.x > 0 || size.y > 0)
        return size;
    if (const Texture* t = GetTexture())
        return {static_cast<float>(t->width), static_cast<float>(t->height)};
    return size;
}

void UISprite::CollectDraw(DrawList& list) {
    if (!IsActiveAndEnabled())
        return;
    const Texture* tex = GetTexture();
    if (!spriteName.empty() && !tex)
        return;
    DrawQuad q;
    q.texture = tex;
    q.size = DrawnSize();
    q.center = DrawnCenter();
    q.rotation = gameObject->GetWorldRotation();
    q.tint = FinalColor();
    q.fillAmount = fill_;
    q.flipX = flipX != (gameObject->GetLossyScale().x < 0);
    list.AddQuad(GetSortKey(), q);
}

bool UISprite::GetProperty(std::string_view property, Value& out) const {
    if (property == "sprite")
        out = spriteName;
    else if (property == "fill")
        out = fill_;
    else if (property == "color")
        out = FormatColorHex(color);
    else if (property == "depth")
        out = static_cast<int64_t>(depth);
    else
        return false;
    return true;
}

} // namespace cv
