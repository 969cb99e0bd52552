#pragma once
// Where the share sheet puts the text it shares on the desktop: the system clipboard once the window's
// backend has handed in its writer, else (headless) only the copy kept here.
#include <functional>
#include <string>

namespace cv {

class ShareClipboard {
public:
    using Writer = std::function<bool(const std::string& text)>;

    static void SetWriter(Writer writer); // {} takes it away
    // False when the system clipboard refused the text; the copy here is kept either way.
    static bool Copy(const std::string& text);
    static const std::string& Last();
    static void Clear();
};

} // namespace cv
