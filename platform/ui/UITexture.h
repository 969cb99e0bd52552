#pragma once
// A picture widget. It keeps the resource path of its texture even when the asset is missing, so code
// that asks which picture it shows (pictures are named after what they show) gets the same answer with or
// without the art.
#include <string>
#include <string_view>

#include "platform/ui/UIWidget.h"

namespace cv {

class Texture;

class UITexture : public UIWidget, public TextureTarget {
    CV_TYPE(UITexture)
public:
    const Texture* mainTexture() const { return texture_; }
    void SetTexture(const Texture* texture);
    // Loads the texture at path; the path is kept even when there is none.
    void SetTexture(std::string_view path);
    void SetTexturePath(const std::string& path) override { SetTexture(std::string_view(path)); }
    const void* ShownTexture() const override { return texture_; }
    void ClearTexture();

    const std::string& texturePath() const { return path_; }
    // The last part of the path: the name of the picture ("texture/item/Sword_1" -> "Sword_1").
    std::string_view textureName() const;

    void CollectDraw(DrawList& list) override;
    bool GetProperty(std::string_view property, Value& out) const override;

protected:
    Vec2 NaturalSize() const override;

private:
    const Texture* texture_ = nullptr;
    std::string path_;
};

} // namespace cv
