// The shop by pad or keys: the character and potion cursors, each shown on its row.
#include <variant>

#include "platform/core/Object.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UISprite.h"
#include "progression/ShopManager.h"

namespace corvane {
namespace {

// The pad's highlight, the same blue and grey as every other screen's cursor.
constexpr cv::Color kCursorColor = cv::Color::FromBytes(102, 201, 253, 255);
constexpr cv::Color kOtherColor = cv::Color::FromBytes(218, 218, 218, 255);

// Each row's own button names its row by the operation and the position it buys.
void TintRows(cv::Object* panel, const char* method, int pos) {
    if (!panel)
        return;
    for (cv::Object* row : panel->children()) {
        cv::Object* button = row->FindChild("Button");
        auto* b = button ? button->GetComponent<cv::UIButton>() : nullptr;
        if (!b || b->onClick.method != method || b->onClick.args.empty())
            continue;
        const auto* at = std::get_if<int64_t>(&b->onClick.args[0]);
        cv::Object* back = row->FindChild("Background");
        if (auto* frame = back ? back->GetComponent<cv::UISprite>() : nullptr)
            frame->color = at && *at == pos ? kCursorColor : kOtherColor;
    }
}

} // namespace

void ShopManager::MoveCharacterCursor(int by) {
    cursors_.MoveCharacter(by);
    HighlightRows();
}

void ShopManager::MovePotionCursor(int by) {
    cursors_.MovePotion(by);
    HighlightRows();
}

void ShopManager::HighlightRows() {
    TintRows(CharPanel(), "UpStatAt", cursors_.PosCharacter());
    TintRows(refs_.objPotionPanel, "BuyPotionAt", cursors_.PosPotion());
}

} // namespace corvane
