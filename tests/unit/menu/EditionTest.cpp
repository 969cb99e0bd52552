// The two editions and the version label: ads wanted and ad services started are two tests.
#include "frontend/Edition.h"
#include "frontend/VersionInfo.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(EditionTest, OnlyTheAdFreeIdWantsNoAdsAndOnlyTheAdSupportedIdStartsThem) {
    const struct {
        const char* appId;
        bool wanted, started;
        const char* version;
    } cases[] = {
        {"com.quellfen.zorfree", true, true, "Ver 1.4.2 (37)!"},
        {"com.quellfen.zor", false, false, "Ver 1.4.2 (37)"},
        {"org.example.other", true, false, "Ver 1.4.2 (37)!"},
        {"", true, false, "Ver 1.4.2 (37)!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.appId);
        EXPECT_EQ(Edition::AdsWanted(c.appId), c.wanted);
        EXPECT_EQ(Edition::AdServicesStarted(c.appId), c.started);
        EXPECT_EQ(VersionInfo::Text("1.4.2", 37, c.appId), c.version);
    }
}

} // namespace
} // namespace corvane
