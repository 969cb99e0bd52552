#pragma once
// Pages outside the game, opened in the system's browser or store: the maker's other games, the community.
#include <string>

namespace corvane {

class LinkPort {
public:
    virtual ~LinkPort() = default;

    // page names a settings entry ("links.moreGames") that holds the address.
    virtual void OpenPage(const std::string& page) = 0;
};

} // namespace corvane
