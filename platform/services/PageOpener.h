#pragma once
// Pages outside the game, opened in the system's browser or store. The window's backend hands in its
// opener (SDL's, which passes the address to the system's opener as one argument, through no shell);
// headless there is none and nothing leaves the machine. Only a plain web address goes on: "https://" and
// then letters, digits and - . _ ~ / ? = & % + : # only, at most kMaxAddress bytes; anything else is
// refused and logged. Every request is journaled, "open <address>" or "refused <printable address>".
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace cv {

class PageOpener {
public:
    using Opener = std::function<bool(const std::string& address)>;
    static constexpr std::size_t kMaxAddress = 512;

    static void SetOpener(Opener opener); // {} takes it away
    static bool IsPlainWebAddress(std::string_view address);
    // True when the system took the address; false when it was refused, or no opener or the system failed.
    static bool Open(const std::string& address);
    static const std::vector<std::string>& Journal();
    static void ClearJournal();
};

} // namespace cv
