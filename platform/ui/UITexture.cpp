/*
 * Keeps a texture pointer together with the path that names it, and draws the texture as one quad
 * placed by UIWidget. Both SetTexture overloads write both fields. A null texture_ draws nothing,
 * yet path_ may still answer textureName and the "texture" property.
 */
#include "platform/ui/UITexture.h"

#include "platform/core/Object.h"
#include "platform/core/Reflection.h"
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

// The cast picks the pointer overload; a bare nullptr would be ambiguous with string_view.
void UITexture::ClearTexture() { SetTexture(static_cast<const Texture*>(nullptr)); }

std::string_view UITexture::textureName() const { return ResourceStem(path_); }

Vec2 UITexture::NaturalSize() const { return SizeOr(texture_); }

void UITexture::CollectDraw(DrawList& list) {
    if (!IsActiveAndEnabled() || !texture_)
        return;
    list.AddQuad(GetSortKey(), PlacedQuad(texture_));
}

bool UITexture::GetProperty(std::string_view property, Value& out) const {
    if (property == "texture")
        out = path_;
    else
        return UIWidget::GetProperty(property, out);
    return true;
}

} // namespace cv
