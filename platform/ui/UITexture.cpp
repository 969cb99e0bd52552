#include "platform/ui/UITexture.h"

#include "platform/core/Object.h"
#include "platform/core/Reflection.h"
#include "platform/render/TextMarkup.h"
#include "platform/res/Resources.h"
#include "platform/res/Texture.h"

namespace cv {

CV_DESCRIBE(UITexture) { t.Field("depth", &UITexture::depth); }

void UITexture::SetTexture(const Texture* texture) {
    texture_ = texture;
    path_ = texture ? texture->path : std::string();
}

void UITexture::SetTexture(std::string_view path) {
    texture_ = path.empty() ? nullptr : Resources::LoadTexture(path);
    path_ = std::string(path);
}

void UITexture::ClearTexture() { SetTexture(static_cast<const Texture*>(nullptr)); }

std::string_view UITexture::textureName() const { return ResourceStem(path_); }

Vec2 UITexture::NaturalSize() const {
    if (size.x > 0 || size.y > 0)
        return size;
    if (texture_)
        return {static_cast<float>(texture_->width), static_cast<float>(texture_->height)};
    return size;
}

void UITexture::CollectDraw(DrawList& list) {
    if (!IsActiveAndEnabled() || !texture_)
        return;
    DrawQuad q;
    q.texture = texture_;
    q.size = DrawnSize();
    q.center = DrawnCenter();
    q.rotation = gameObject->GetWorldRotation();
    q.tint = FinalColor();
    q.flipX = gameObject->GetLossyScale().x < 0;
    list.AddQuad(GetSortKey(), q);
}

bool UITexture::GetProperty(std::string_view property, Value& out) const {
    if (property == "texture")
        out = path_;
    else if (property == "color")
        out = FormatColorHex(color);
    else if (property == "depth")
        out = static_cast<int64_t>(depth);
    else
        return false;
    return true;
}

} // namespace cv
