#include "services/AdvertRewardGrant.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvane {
namespace {

// One answer of the video service or of the app coming back, and the reward type it must grant.
struct Step {
    char answer; // 'r' rewarded, 'c' closed, 'f' foreground, 's' a new video shown for type 1
    int grants;
};

struct Case {
    const char* name;
    std::vector<Step> steps;
};

int Apply(AdvertRewardGrant& g, char answer) {
    switch (answer) {
    case 'r':
        return g.Rewarded();
    case 'c':
        return g.Closed();
    case 'f':
        return g.Foreground();
    default:
        g.Shown(1);
        return 0;
    }
}

TEST(AdvertRewardGrantTest, AWatchedVideoGrantsOnceWhicheverOrderItsAnswersCome) {
    const std::vector<Case> cases = {
        {"rewarded, closed, foreground twice", {{'r', 0}, {'c', 2}, {'f', 0}, {'f', 0}}},
        {"closed before rewarded", {{'c', 0}, {'r', 2}, {'f', 0}}},
        {"foreground first, then rewarded and closed", {{'f', 0}, {'r', 0}, {'c', 2}, {'f', 0}}},
        {"closed never comes: the foreground grants", {{'r', 0}, {'f', 2}, {'c', 0}, {'f', 0}}},
        {"skipped: closed only", {{'c', 0}, {'f', 0}, {'f', 0}}},
        {"a second rewarded after the grant", {{'r', 0}, {'c', 2}, {'r', 0}, {'c', 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdvertRewardGrant g;
        g.Shown(2);
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i));
            EXPECT_EQ(Apply(g, c.steps[i].answer), c.steps[i].grants);
        }
        EXPECT_FALSE(g.IsRewarded());
    }
}

TEST(AdvertRewardGrantTest, NothingIsGrantedBeforeAVideoIsShown) {
    AdvertRewardGrant g;
    EXPECT_EQ(g.Rewarded(), 0);
    EXPECT_EQ(g.Closed(), 0);
    EXPECT_EQ(g.Foreground(), 0);
}

TEST(AdvertRewardGrantTest, ANewVideoForgetsWhatTheSkippedOneLeft) {
    AdvertRewardGrant g;
    g.Shown(2);
    EXPECT_EQ(g.Closed(), 0); // skipped
    g.Shown(1);
    EXPECT_EQ(g.Rewarded(), 0); // the new video's closed has not come yet
    EXPECT_TRUE(g.IsRewarded());
    EXPECT_EQ(g.Closed(), 1);
    EXPECT_EQ(g.RewardType(), 1);
}

} // namespace
} // namespace corvane
