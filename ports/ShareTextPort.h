#pragma once
// The platform's share sheet as the menu uses it: a title, the chooser's title and the text to share.
#include <string>

namespace corvane {

class ShareTextPort {
public:
    virtual ~ShareTextPort() = default;

    virtual void ShareText(const std::string& title, const std::string& chooserTitle,
                           const std::string& text) = 0;
};

} // namespace corvane
