// The plots: their axes' steps, and pictures that are written and read back.
#include <gtest/gtest.h>

#include <cairo.h>

#include <filesystem>

#include "bot/BotPlots.h"
#include "tests/unit/prefs/TempFolder.h"

namespace corvane {
namespace {

// Checks the axis arithmetic and the picture files apart from each other. The step comes from
// dividing the range by the wanted number of ticks and raising the result to the next round value:
// 7 / 5 = 1.4 becomes 2, and 24000 / 5 = 4800 becomes 5000. A range of zero or infinity has no
// scale to derive a step from and gets 1.
TEST(BotPlotsTest, TickStepsAreOneTwoOrFiveTimesAPowerOfTen) {
    EXPECT_DOUBLE_EQ(BotPlots::TickStep(10, 5), 2);
    EXPECT_DOUBLE_EQ(BotPlots::TickStep(100, 5), 20);
    EXPECT_DOUBLE_EQ(BotPlots::TickStep(7, 5), 2);
    EXPECT_DOUBLE_EQ(BotPlots::TickStep(0.3, 6), 0.05);
    EXPECT_DOUBLE_EQ(BotPlots::TickStep(24000, 5), 5000);
    EXPECT_DOUBLE_EQ(BotPlots::TickStep(0, 5), 1);
    EXPECT_DOUBLE_EQ(BotPlots::TickStep(std::numeric_limits<double>::infinity(), 5), 1);
}

TEST(BotPlotsTest, WritesThePicturesOfASession) {
    cv::test::TempFolder dir;
    std::vector<TryRecord> tries;
    // Gives two stages of two tries each, a death followed by a clear: i = 2 is stage 2, try 1, a
    // death.
    for (int i = 0; i < 4; ++i) {
        TryRecord r;
        r.stage = 1 + i / 2;
        r.tryNumber = 1 + i % 2;
        r.outcome = i % 2 ? "clear" : "death";
        r.gameSeconds = 100 + 10 * i;
        r.totalGameSeconds = 110.0 * (i + 1);
        r.goldHeld = 500 * i;
        r.attack = 30 + i;
        r.health = 100 + 20 * i;
        tries.push_back(r);
    }
    std::string error;
    ASSERT_TRUE(BotPlots::WriteAll(tries, dir.path, error)) << error;
    for (const char* name : {"stages.png", "gold.png", "hero.png"}) {
        const std::string file = dir.path + "/" + name;
        // Cairo hands back an error surface rather than null when a file cannot be read, so the
        // status is what tells; the surface is the caller's to destroy.
        cairo_surface_t* s = cairo_image_surface_create_from_png(file.c_str());
        ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS) << name;
        EXPECT_GE(cairo_image_surface_get_width(s), 800) << name;
        EXPECT_EQ(cairo_image_surface_get_height(s), 400) << name;
        cairo_surface_destroy(s);
    }
    // No tries still gives pictures (that say so), and a folder that is not there is an error.
    EXPECT_TRUE(BotPlots::WriteAll({}, dir.path, error));
    EXPECT_FALSE(BotPlots::WriteAll(tries, dir.path + "/missing/deeper", error));
    EXPECT_NE(error.find("stages.png"), std::string::npos);
}

} // namespace
} // namespace corvane
