// The bot in the real run scene: each screen it can be shown is read as that screen, a screen with its row
// handled is answered with the screen's own button, and one still waiting for its handler ends the session.
#include <gtest/gtest.h>

#include "bot/BotDriver.h"
#include "persistence/SaveDomains.h"
#include "persistence/SaveKeys.h"
#include "platform/core/TypeInfo.h"
#include "tests/support/RunSceneFixture.h"

namespace corvane {
namespace {

class BotScreensTest : public test::RunSceneTest {
protected:
    BotOptions Options() {
        BotOptions o;
        o.maxTries = 10;
        return o;
    }
    static void Show(const char* name) {
        cv::Object* o = cv::Object::Find(name);
        ASSERT_NE(o, nullptr) << name;
        o->SetActive(true);
    }
};

TEST_F(BotScreensTest, AScreenWithoutItsHandlerEndsTheSessionThere) {
    struct Case {
        const char* panel;
        const char* row;
    };
    const Case cases[] = {{"GameOver", "game over"}, {"ShopPanel", "shop"}, {"BreakTime", "break time"},
                          {"Rebirth", "rebirth"},    {"Ending", "ending"},  {"BadEnding", "ending"},
                          {"Credit", "credits"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        StartPlaying();
        Show(c.panel);
        BotDriver bot(Options(), {});
        bot.StopAfterFrames(600);
        bot.Run();
        EXPECT_EQ(bot.StopReason(), std::string("no handler for the ") + c.row + " screen yet");
        EXPECT_LE(bot.Frames(), 1);
    }
}

TEST_F(BotScreensTest, ATipIsAcceptedAndTheRunStartsWithAutomaticAttackOn) {
    StartPlaying();
    Show("TipAngel");
    cv::Object* check = cv::Object::Find("AutoButton")->FindChild("Check");
    check->SetActive(false); // as a player who turned it off left it
    BotDriver bot(Options(), {});
    bot.StopAfterFrames(120);
    bot.Run();
    EXPECT_FALSE(cv::Object::Find("TipAngel")->activeSelf());
    EXPECT_TRUE(check->activeSelf());
    EXPECT_EQ(test::GetField<CharState>(*cv::InstanceRegistry::Find("CharacterManager"), "charState"),
              CharState::MOVE);
}

TEST_F(BotScreensTest, TheClearPanelsNextStageIsTaken) {
    StartPlaying();
    Show("ClearPanel");
    BotOptions o = Options();
    o.lastStage = 2;
    BotDriver bot(o, {});
    bot.StopAfterFrames(30);
    bot.Run();
    EXPECT_EQ(SaveDomains::GetInt(SaveKeys::StagePos, 0), 1);
    EXPECT_EQ(cv::SceneManager::ActiveSceneName(), "MainScene");
    EXPECT_EQ(test::GetField<int>(*GameManager::Instance(), "posStage"), 1);
}

} // namespace
} // namespace corvane
