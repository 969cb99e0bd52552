#pragma once
// The menu's share: the game's text and link handed to the platform's share sheet (on the desktop, the
// clipboard).
#include "ports/ShareTextPort.h"

namespace corvane {

class ShareSheetText : public ShareTextPort {
public:
    void ShareText(const std::string& title, const std::string& chooserTitle,
                   const std::string& text) override;
};

} // namespace corvane
