// Long headless runs: scene after scene of the real run, and nothing that a run leaves behind may pile up.
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "app/GameHost.h"
#include "app/ScenarioRunner.h"
#include "platform/audio/AudioBackend.h"
#include "platform/backend/null/NullAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/Services.h"
#include "tests/unit/app/HeadlessHostConfig.h"
#include "tests/unit/prefs/TempFolder.h"

namespace corvane {
namespace {

TEST(HeadlessSoakTest, TheSoundJournalKeepsItsLatestLinesAndStaysBounded) {
    cv::NullAudioBackend audio;
    const std::size_t kept = cv::NullAudioBackend::kJournalKept;
    for (std::size_t i = 0; i < 5 * kept; ++i)
        audio.SetMusicVolume(static_cast<float>(i));
    EXPECT_GE(audio.Journal().size(), kept);
    EXPECT_LE(audio.Journal().size(), 2 * kept);
    EXPECT_EQ(audio.Journal().back(), "musicvolume " + std::to_string(5 * kept - 1));
    EXPECT_TRUE(audio.JournalContains("musicvolume " + std::to_string(5 * kept - kept)));
    EXPECT_FALSE(audio.JournalContains("musicvolume 0"));
}

struct Footprint {
    std::size_t components, soundLines, serviceCalls, logLines, heapBytes;
};

Footprint Measure() {
    auto* audio = dynamic_cast<cv::NullAudioBackend*>(cv::Audio::Backend());
    return {cv::Engine::ComponentCount(), audio ? audio->Journal().size() : 0, cv::Services::Journal().size(),
            cv::Log::Entries().size(), mallinfo2().uordblks};
}

// Forty runs of the run scene in a row, as a balance simulation does: from the fifth on, each leaves the
// engine as the one before did.
TEST(HeadlessSoakTest, SceneReloadsLeaveNothingBehind) {
    cv::test::TempFolder data;
    GameHost host(test::HeadlessHostConfig(data.path));
    ASSERT_TRUE(host.Start());
    cv::Log::SetEcho(false);
    std::ostringstream out;
    ScenarioRunner runner(host.ScenarioHooksForRunner(), out);
    // What a run holds depends on what it met (a pool grows by a batch when a wave needs it), so the first
    // ten runs set the bound and the last ten must stay within it.
    Footprint most{};
    for (int cycle = 0; cycle < 40; ++cycle) {
        ASSERT_EQ(runner.Run("scene MainScene\npress #GoButton\nseconds 5\n"), 0) << out.str();
        const Footprint now = Measure();
        SCOPED_TRACE(cycle);
        EXPECT_LE(now.soundLines, 2 * cv::NullAudioBackend::kJournalKept);
        EXPECT_LE(now.logLines, 20000u); // the log's own capacity
        if (cycle < 10) {
            most.components = std::max(most.components, now.components);
            most.serviceCalls = std::max(most.serviceCalls, now.serviceCalls);
            most.heapBytes = std::max(most.heapBytes, now.heapBytes);
        } else if (cycle >= 30) {
            EXPECT_LE(now.components, most.components);
            EXPECT_LE(now.serviceCalls, most.serviceCalls);
            // A run's worth of leftovers would show here long before a long simulation pays for it.
            EXPECT_LT(now.heapBytes, most.heapBytes + 256 * 1024);
        }
    }
    host.Stop();
}

} // namespace
} // namespace corvane
