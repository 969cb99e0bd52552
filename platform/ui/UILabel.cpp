/*
 * Draws text that follows the current language and is fitted to the label's box. Localize copies
 * the dictionary entry into text; it runs when the key is set, on enable, and from a listener held
 * only while the label is enabled. Fitted caches the fitting result, and both measuring and
 * drawing read it, so they agree on the font size.
 */
#include "platform/ui/UILabel.h"

#include <cmath>

#include "platform/core/Object.h"
#include "platform/core/Reflection.h"
#include "platform/render/TextMarkup.h"
#include "platform/ui/Localization.h"

namespace cv {

CV_DESCRIBE(UILabel) {
    t.Field("text", &UILabel::text);
    t.Field("font", &UILabel::font);
    t.Field("fontSize", &UILabel::fontSize);
    t.Field("fit", &UILabel::fit);
    t.Field("minFontSize", &UILabel::minFontSize);
    t.Field("depth", &UILabel::depth);
    t.Method("Localize", &UILabel::Localize);
}

UILabel::~UILabel() {
    // The listener captures this, so it must be removed before the label is gone, or a language
    // change would call into freed memory.
    if (listener_)
        Localization::RemoveListener(listener_);
}

void UILabel::SetLocalizationKey(std::string key) {
    key_ = std::move(key);
    Localize();
}

void UILabel::Localize() {
    if (!key_.empty())
        text = Localization::Get(key_);
}

void UILabel::OnEnable() {
    UIWidget::OnEnable();
    // The language may have changed while the label was hidden.
    Localize();
    // A listener_ of 0 means none is registered; the test keeps a repeated enable from adding a
    // second.
    if (!listener_)
        listener_ = Localization::AddListener([this] { Localize(); });
}

void UILabel::OnDisable() {
    UIWidget::OnDisable();
    if (listener_)
        Localization::RemoveListener(listener_);
    listener_ = 0;
}

const FittedText& UILabel::Fitted() const {
    RenderBackend* backend = Display::Backend();
    const Vec2 box = size; // without a fit mode it only tells whether the text overflows
    TextFitRequest& r = fitFor_;
    // Compares everything the fit depends on. An input added to the request must be added here
    // too, or a change to it would return the old fit.
    if (backend != fitBackend_ || r.text != text || r.font != font || r.fontSize != fontSize ||
        r.minFontSize != minFontSize || r.box != box || r.fit != fit || r.maxWidth != maxWidth) {
        r = {text, font, fontSize, minFontSize, box, fit, maxWidth};
        fitBackend_ = backend;
        fitted_ = FitText(*backend, r);
    }
    return fitted_;
}

TextSize UILabel::PrintedSize() const { return Fitted().printed; }

Vec2 UILabel::NaturalSize() const {
    if (size.x > 0 || size.y > 0)
        return size;
    TextSize t = PrintedSize();
    return {t.width, t.height};
}

// Left-aligned text starts at the anchor and right-aligned text ends there, so the middle lies
// half a width away: with the anchor at x 20 and width 100, the centre is 70 or -30.
Vec2 UILabel::DrawnCenter() const {
    Vec2 anchor = UIWidget::DrawnCenter();
    float w = DrawnSize().x;
    if (alignment == TextAlign::LEFT)
        anchor.x += w / 2;
    else if (alignment == TextAlign::RIGHT)
        anchor.x -= w / 2;
    return anchor;
}

void UILabel::CollectDraw(DrawList& list) {
    if (!IsActiveAndEnabled() || text.empty())
        return;
    DrawText d;
    d.text = text;
    d.font = font;
    float scale = std::fabs(gameObject->GetLossyScale().y);
    const FittedText& f = Fitted();
    // The font size follows the vertical scale and is rounded to a whole number: 24 at scale 0.9
    // is 21.6, drawn at 22. The wrap width below follows the horizontal scale.
    d.size = static_cast<int>(std::lround(static_cast<float>(f.fontSize) * scale));
    d.color = FinalColor();
    d.position = gameObject->GetPosition().XY();
    d.align = alignment;
    d.maxWidth = f.wrapWidth * std::fabs(gameObject->GetLossyScale().x);
    if (outline > 0) {
        d.outline = outline * scale;
        d.outlineColor = outlineColor;
        // The outline has its own colour, so the panel's fade is multiplied in here.
        d.outlineColor.a *= PanelAlpha();
    }
    list.AddText(GetSortKey(), d);
}

bool UILabel::GetProperty(std::string_view property, Value& out) const {
    if (property == "text")
        out = text;
    else if (property == "font")
        out = font;
    else if (property == "fontSize")
        out = static_cast<int64_t>(fontSize);
    else if (property == "key")
        out = key_;
    else if (property == "width")
        out = PrintedSize().width;
    else
        return UIWidget::GetProperty(property, out);
    return true;
}

} // namespace cv
