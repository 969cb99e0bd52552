/*
 * Opens outside pages by the name of their settings entry. OpenStorePage picks the edition's entry
 * and goes through OpenPage, so it meets the same checks as a page named by a caller.
 */
#include "services/PageLinks.h"

#include <algorithm>
#include <iterator>

#include "frontend/Edition.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/services/LocalService.h"
#include "platform/services/PageOpener.h"

namespace corvane {
namespace {

constexpr const char* kStoreAdSupported = "links.storeAdSupported";
constexpr const char* kStoreAdFree = "links.storeAdFree";
constexpr const char* kPages[] = {"links.moreGames", "links.community", kStoreAdSupported, kStoreAdFree};

} // namespace

// The string_view comparison is by content, so the whole name must match, case included.
bool PageLinks::IsKnownPage(std::string_view page) {
    return std::any_of(std::begin(kPages), std::end(kPages), [page](const char* p) { return page == p; });
}

const char* PageLinks::StorePageOf(bool adsWanted) { return adsWanted ? kStoreAdSupported : kStoreAdFree; }

void PageLinks::OpenPage(const std::string& page) {
    if (!IsKnownPage(page)) {
        cv::Log::Warning("links: no such page: " + cv::PrintableText(page));
        return;
    }
    // The page name is itself the settings key, which is why it has to pass the list first.
    const std::string address = cv::Settings::GetString(page);
    if (address.empty()) {
        cv::Log::Warning("links: " + page + " has no address in the settings");
        return;
    }
    cv::PageOpener::Open(address);
}

void PageLinks::OpenStorePage() { OpenPage(StorePageOf(Edition::AdsWanted())); }

} // namespace corvane
