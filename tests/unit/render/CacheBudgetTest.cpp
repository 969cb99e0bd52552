/*
 * Runs CacheBudget::Pick over a table of small caches and checks which keys it gives up and in
 * what order. Each picture is a key, the frame it was last drawn in and its size in bytes.
 */
#include "platform/render/CacheBudget.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using cv::CacheBudget;
using cv::CachedItem;

TEST(CacheBudgetTest, FreesWhatWasNotDrawnForAWhileAndWhatOverflowsTheBudgetStalestFirst) {
    // Budget 1,000 bytes, stale after 100 frames, kept when drawn within the last 2.
    const CacheBudget budget(1000, 100, 2);
    struct Case {
        const char* name;
        std::vector<CachedItem> pictures;
        uint64_t frame;
        std::vector<uint64_t> freed;
    };
    // At frame 1000 a picture last drawn at 899 is 101 frames old and goes, while one from 900 is
    // exactly at the limit and stays. In the third case 1,600 bytes drop to 1,100, then to 600,
    // which fits.
    const Case cases[] = {
        {"all drawn lately, within the budget", {{1, 990, 400}, {2, 995, 400}}, 1000, {}},
        {"one not drawn for longer than the limit",
         {{1, 899, 100}, {2, 900, 100}, {3, 1000, 100}},
         1000,
         {1}},
        {"over the budget: the stalest go until it fits",
         {{1, 950, 500}, {2, 960, 500}, {3, 970, 500}, {4, 1000, 100}},
         1000,
         {1, 2}},
        {"over the budget but all drawn in the last frames: nothing goes",
         {{1, 999, 800}, {2, 1000, 800}},
         1000,
         {}},
        {"over the budget: stale ones count first, then the stalest of the rest",
         {{7, 10, 100}, {8, 980, 900}, {9, 999, 900}},
         1000,
         {7, 8}},
        {"equal ages go by key, so the choice does not depend on the map's order",
         {{5, 900, 600}, {4, 900, 600}},
         1000,
         {4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(budget.Pick(c.pictures, c.frame), c.freed);
    }
}

} // namespace
