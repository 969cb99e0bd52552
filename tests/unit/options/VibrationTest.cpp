// The run's vibration reaches a connected game pad's rumble, under the same gate as the request itself.
#include <gtest/gtest.h>

#include "frontend/OptionManager.h"
#include "platform/input/Rumble.h"
#include "tests/support/RunSceneFixture.h"

namespace corvane::test {
namespace {

class VibrationTest : public RunSceneTest {};

TEST_F(VibrationTest, AStrokeRumblesAConnectedPadAndItsCancelStopsIt) {
    GameManager& gm = StartPlaying();
    gm.Vibrate(1, 0.1f, true); // no pad: the request is still timed, nothing rumbles
    EXPECT_TRUE(gm.IsInvoking("CancelVibration"));
    EXPECT_TRUE(cv::Rumble::Journal().empty());
    // Outlasts the 0.1 s request, so its cancel has run before a pad is connected and cannot add a
    // stop to the journal checked below.
    Seconds(0.2);

    cv::NullBackends::Current().rumble->pads = 1;
    gm.Vibrate(0.5f, 0.1f, true);
    ASSERT_EQ(cv::Rumble::Journal().size(), 1u);
    EXPECT_EQ(cv::Rumble::Journal().back(), "rumble 0.5 0.1");
    Seconds(0.2);
    EXPECT_EQ(cv::Rumble::Journal().back(), "stop");
}

// A pad is connected throughout, so silence can only come from the gate. Each case breaks one
// condition: only the first passes no stroke, the other two pass one.
TEST_F(VibrationTest, NoRumbleWithoutAStrokeInPauseOrWithTheOptionOff) {
    GameManager& gm = StartPlaying();
    cv::NullBackends::Current().rumble->pads = 1;
    struct Case {
        const char* what;
        std::function<void()> arrange, undo;
        bool stroke;
    };
    const Case cases[] = {
        {"no stroke", [] {}, [] {}, false},
        {"vibration off", [] { OptionManager::Instance()->OffVibrate(); },
         [] { OptionManager::Instance()->OnVibrate(); }, true},
        {"paused", [&] { gm.ActivePause(); }, [&] { gm.DisablePause(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        // Cleared after arrange, so that the journal holds only what the Vibrate call below adds.
        cv::Rumble::ClearJournal();
        gm.Vibrate(1, 0.1f, c.stroke);
        // A refused request is not even timed, unlike one made without a pad, which still
        // schedules its cancel.
        EXPECT_FALSE(gm.IsInvoking("CancelVibration"));
        EXPECT_TRUE(cv::Rumble::Journal().empty());
        // Gives the option or the pause back, so the next case is refused for its own reason
        // alone.
        c.undo();
    }
}

} // namespace
} // namespace corvane::test
