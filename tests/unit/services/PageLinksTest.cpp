// Pages outside the game: only a plain web address reaches the system's opener, only the pages of the
// fixed list are opened, and each address is the settings', never the caller's.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/services/PageOpener.h"
#include "services/PageLinks.h"

namespace corvane {
namespace {

// Drives page requests at two levels: PageOpener directly, with literal addresses, and PageLinks,
// which takes an entry name and gets the address from Settings. The fixture swaps the system's
// opener for a callback that records the address in opened and returns systemOpens, so a test sees
// what would have been launched and can make the launch fail. Opener, journal, log and settings
// outlive a test, so SetUp starts the first three afresh and TearDown puts the settings back.
class PageLinksTest : public ::testing::Test {
protected:
    void SetUp() override {
        cv::PageOpener::ClearJournal();
        cv::PageOpener::SetOpener([this](const std::string& address) {
            opened.push_back(address);
            return systemOpens;
        });
        cv::Log::Clear();
    }
    void TearDown() override {
        // The installed callback captures this fixture; left in place, a later Open would write
        // into a destroyed object.
        cv::PageOpener::SetOpener({});
        cv::PageOpener::ClearJournal();
        for (const char* key : {"links.storeAdSupported", "links.storeAdFree", "links.moreGames"})
            cv::Settings::Set(key, saved[key]);
    }
    std::vector<std::string> opened;
    bool systemOpens = true;
    // Filled while the fixture is built, before a test body can call Set, so these are the values
    // to go back to.
    std::map<std::string, std::string> saved = {
        {"links.storeAdSupported", cv::Settings::GetString("links.storeAdSupported")},
        {"links.storeAdFree", cv::Settings::GetString("links.storeAdFree")},
        {"links.moreGames", cv::Settings::GetString("links.moreGames")}};
};

TEST_F(PageLinksTest, OnlyAPlainWebAddressGoesToTheSystem) {
    const struct {
        std::string address;
        bool plain;
    } cases[] = {
        {"https://example.com/corvane", true},
        {"https://example.com/p?q=1&r=%20#top", true},
        {"https://example.com:8443/a-b_c.d~e+f", true},
        {"http://example.com/", false},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"https://:80", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {" https://example.com", false},
        {"https://example.com/a b", false},
        {"https://example.com/;rm -rf ~", false},
        {"https://example.com/$(id)", false},
        {"https://example.com/`id`", false},
        {"https://example.com/\"quoted\"", false},
        {"https://example.com/\nsecond", false},
        {"https://example.com/'x'", false},
        {"https://user@example.com/", false},
        {"https://example.com/" + std::string(cv::PageOpener::kMaxAddress, 'a'), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(cv::PageOpener::IsPlainWebAddress(c.address), c.plain);
        // Without this, an address accepted in an earlier row would still be here when a refused
        // row expects an empty list.
        opened.clear();
        EXPECT_EQ(cv::PageOpener::Open(c.address), c.plain);
        EXPECT_EQ(opened, c.plain ? std::vector<std::string>{c.address} : std::vector<std::string>{});
    }
}

TEST_F(PageLinksTest, EachRequestIsJournaledAndASystemThatFailsOrIsMissingIsReported) {
    systemOpens = false;
    EXPECT_FALSE(cv::PageOpener::Open("https://example.com/a"));
    EXPECT_TRUE(cv::Log::Contains("page: the system did not open https://example.com/a"));
    // An empty function stands for a system without an opener; Open has to return false rather
    // than call it, since calling an empty std::function throws.
    cv::PageOpener::SetOpener({});
    EXPECT_FALSE(cv::PageOpener::Open("https://example.com/b"));
    EXPECT_FALSE(cv::PageOpener::Open("https://example.com/\x01"));
    // The word "open" records the attempt, not its success: /a and /b both have it although
    // neither opened. The refused address has its 0x01 byte written out as the four characters
    // \x01, which keeps the entry printable.
    EXPECT_EQ(cv::PageOpener::Journal(),
              (std::vector<std::string>{"open https://example.com/a", "open https://example.com/b",
                                        "refused https://example.com/\\x01"}));
}

TEST_F(PageLinksTest, APageIsAnEntryOfTheListAndItsAddressTheSettings) {
    cv::Settings::Set("links.moreGames", "https://example.com/games");
    cv::Settings::Set("links.storeAdSupported", "https://example.com/free");
    cv::Settings::Set("links.storeAdFree", "https://example.com/paid");
    PageLinks links;
    links.OpenPage("links.moreGames");
    links.OpenPage("https://example.com/elsewhere"); // not an entry: never an address
    links.OpenPage("app.id");
    links.OpenPage(PageLinks::StorePageOf(true));
    links.OpenPage(PageLinks::StorePageOf(false));
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/games", "https://example.com/free",
                                                "https://example.com/paid"}));
    EXPECT_TRUE(cv::Log::Contains("links: no such page: https://example.com/elsewhere"));

    // An empty or tampered address opens nothing.
    opened.clear();
    // The same PageLinks object sees the new value, so the address is looked up on each call and
    // not kept from construction.
    cv::Settings::Set("links.moreGames", "");
    links.OpenPage("links.moreGames");
    // The entry is on the list, so only the address can stop this one: it contains a space, which
    // the table in the first test refuses on its own.
    cv::Settings::Set("links.moreGames", "https://example.com/x; xdg-open /etc");
    links.OpenPage("links.moreGames");
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(cv::Log::Contains("links: links.moreGames has no address in the settings"));
}

} // namespace
} // namespace corvane
