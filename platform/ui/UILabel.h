#pragma once
// A text label. The text may carry colour markup ("[ffff00]gold[-]") and line breaks. With a localization
// key the text is the dictionary's entry for the current language, read again whenever the language
// changes (and when the label is enabled); code may still set the text, which lasts until the next change.
// A label with a size has a box: with a fit mode (see TextFit.h) its text shrinks, or wraps and shrinks,
// to stay inside it, and its printed size is the fitted one.
#include <string>

#include "platform/render/DrawList.h"
#include "platform/render/TextFit.h"
#include "platform/ui/UIWidget.h"

namespace cv {

class UILabel : public UIWidget {
    CV_TYPE(UILabel)
public:
    ~UILabel() override;

    std::string text;
    std::string font = "enFont"; // a font field name ("enFont", "krFont", …) or a family name
    int fontSize = 24;
    TextAlign alignment = TextAlign::CENTER;
    float maxWidth = 0;          // wrap width in canvas units; 0: no wrapping
    TextFit fit = TextFit::NONE; // how the text keeps inside the box (`size`)
    int minFontSize = 12;        // the smallest size fitting may shrink to
    // An outline around the text's shape, in canvas units before the object's scale (0: none), in one
    // colour faded with the label's panel.
    float outline = 0;
    Color outlineColor;

    const std::string& localizationKey() const { return key_; }
    // Sets the key and reads its text now; an empty key leaves the text as it is.
    void SetLocalizationKey(std::string key);
    // Reads the key's text again (nothing without a key).
    void Localize();

    // The size the text takes when printed (markup removed), before the object's scale: fitted to the box
    // when the label has a fit mode.
    TextSize PrintedSize() const;
    // The text fitted to the box: the size it is drawn at, its wrap width, whether it stays inside.
    const FittedText& Fitted() const;

    Vec2 DrawnCenter() const override;
    void CollectDraw(DrawList& list) override;
    void OnEnable() override;
    void OnDisable() override;
    bool GetProperty(std::string_view property, Value& out) const override;

protected:
    Vec2 NaturalSize() const override;

private:
    std::string key_;
    int listener_ = 0;
    // The last fit and what it was made from: fitting measures several sizes, so it is kept.
    mutable TextFitRequest fitFor_;
    mutable const RenderBackend* fitBackend_ = nullptr;
    mutable FittedText fitted_;
};

} // namespace cv
