#pragma once
// The links to pages outside the game: the menu's (the maker's other games, the community) and the store
// page of the edition being played. A page is a settings entry of a fixed list; its address comes from the
// settings and goes to the system's opener, which opens only a plain web address. An entry off the list or
// an empty address opens nothing and is logged.
#include <string>
#include <string_view>

#include "ports/LinkPort.h"
#include "ports/StorePagePort.h"

namespace corvane {

class PageLinks : public LinkPort, public StorePagePort {
public:
    static bool IsKnownPage(std::string_view page);
    // The store page's entry for the edition: the ad-supported one's, or the ad-free one's.
    static const char* StorePageOf(bool adsWanted);

    void OpenPage(const std::string& page) override;
    void OpenStorePage() override;
};

} // namespace corvane
