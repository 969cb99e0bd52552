// The stage model on the run controller, break time and the weather of a run.
#include <gtest/gtest.h>

#include "platform/backend/null/NullRenderBackend.h"
#include "platform/core/Scene.h"
#include "platform/render/Backend.h"
#include "platform/res/Texture.h"
#include "platform/ui/UILabel.h"
#include "run/StageModel.h"
#include "tests/unit/world/WorldTest.h"

namespace corvane::test {
namespace {

using Prefs = EncryptedPlayerPrefs;

// Spelled out by hand so that a test can store a string before a run exists and read back exactly
// what was written.
std::string UnlockKey() { return "Slot0_" + std::string(SaveKeys::StateStage); }

TEST_F(WorldTest, StageQueriesReadTheSlotsUnlockString) {
    struct Case {
        const char* stored;
        int stage;
        bool cleared;
        int count;
    };
    // The last two strings, one without an open stage and one too short, are read as the initial
    // string, hence the count of 1. Index 11 stays uncleared with every stage open, because no
    // stage follows it.
    const Case cases[] = {{"110000000000", 0, true, 2},
                          {"110000000000", 1, false, 2},
                          {"111111111111", 11, false, 12},
                          {"000000000000", 0, false, 1},
                          {"11111", 0, false, 1}};
    for (const Case& c : cases) {
        // Stored before the run starts, so the run meets the string as an earlier session would
        // have left it.
        Prefs::SetString(UnlockKey(), c.stored);
        GameManager& gm = StartRun(c.stage);
        EXPECT_EQ(gm.GetStage(), c.stage + 1);
        EXPECT_EQ(gm.IsClearedStage(), c.cleared) << c.stored << " " << c.stage;
        EXPECT_EQ(gm.GetClearStageCount(), c.count) << c.stored;
    }
}

TEST_F(WorldTest, UnlockingAStageWritesAWellFormedStringEvenOverADamagedOne) {
    // Neither the length nor the characters fit, so the unlock starts from the initial string:
    // stage 1 open, then stage 3 added.
    Prefs::SetString(UnlockKey(), "1x1");
    GameManager& gm = StartRun(0);
    gm.UnlockStage(3);
    EXPECT_EQ(Prefs::GetString(UnlockKey(), ""), "101000000000");
    gm.UnlockStage(13);
    EXPECT_EQ(Prefs::GetString(UnlockKey(), ""), "101000000000");
}

// The unlock has to be written by ClearStage itself. If it waited for NextStage, leaving the game
// on the clear panel would lose the stage just won.
TEST_F(WorldTest, AClearOpensTheNextStageBeforeItsAutosaveAndTheNextStageButtonKeepsIt) {
    GameManager& gm = StartRun(0);
    gm.ClearStage();
    EXPECT_EQ(gm.GetState(), GameState::CLEAR);
    EXPECT_TRUE(gm.GetRefs().objClearPanel->activeSelf());
    EXPECT_TRUE(GetField<bool>(gm, "bNewbie"));
    Frame(); // the frame's writes commit: a game closed on the clear panel keeps the clear
    EXPECT_EQ(Prefs::GetString(UnlockKey(), ""), "110000000000");
    EXPECT_TRUE(gm.IsClearedStage());
    gm.NextStage();
    // The default of -1 is no valid stage index, so a missing key cannot pass for a saved one.
    EXPECT_EQ(Prefs::GetInt(SaveKeys::StagePos, -1), 1);
    EXPECT_EQ(Prefs::GetString(UnlockKey(), ""), "110000000000");
    Frame();
    // From here the checks go through Instance() and not gm, because they concern the run that
    // follows the button.
    ASSERT_NE(GameManager::Instance(), nullptr);
    EXPECT_EQ(GameManager::Instance()->GetSlot().PosStage(), 1);
    // Stage index 1 begins at level 1 × 10 + 1.
    EXPECT_EQ(GameManager::Instance()->GetMonsterLevel(), 11);
}

// Both the string and the saved stage must stay as they are: a thirteenth digit would make the
// string malformed, and an index of 12 would point past the last stage.
TEST_F(WorldTest, TheLastStageClearsWithoutOpeningAThirteenth) {
    Prefs::SetString(UnlockKey(), "111111111111");
    GameManager& gm = StartRun(11);
    gm.ClearStage();
    gm.NextStage();
    Frame();
    EXPECT_EQ(Prefs::GetString(UnlockKey(), ""), "111111111111");
    EXPECT_EQ(Prefs::GetInt(SaveKeys::StagePos, -1), 11);
}

TEST_F(WorldTest, BreakTimeStopsTheWorldAndHealsTheHeroFully) {
    GameManager& gm = StartRun(0, SaveKeys::GameModeEndless);
    CharacterManager* hero = CharacterManager::Instance();
    // The hero is set moving and hurt first, so that the READY state and the full bars below can
    // only come from the break.
    hero->Move();
    SetField(*hero, "curHp", 10);
    SetField(*hero, "curMp", 5);
    gm.ActiveBreakTime();
    EXPECT_FALSE(gm.IsScroll());
    EXPECT_EQ(gm.GetState(), GameState::BREAKTIME);
    EXPECT_TRUE(gm.GetRefs().objBreaktime->activeSelf());
    EXPECT_EQ(GetField<CharState>(*hero, "charState"), CharState::READY);
    EXPECT_EQ(GetField<int>(*hero, "curHp"), GetField<int>(*hero, "hpMax"));
    EXPECT_EQ(GetField<int>(*hero, "curMp"), GetField<int>(*hero, "mpMax"));
}

TEST_F(WorldTest, OneRunInTenHasWeatherHalfOfItSnowShownOnlyWithTheWeatherOption) {
    struct Case {
        double r1, r2;
        int option;
        int state;
        bool rain, snow;
    };
    // The first draw gives weather below 10, and the second splits it at 50 into rain (1) and snow
    // (2); the rows sit on both sides of each limit. In the last row the option is off, and the
    // state is still drawn as 2 but nothing is shown.
    const Case cases[] = {{10, 0, 1, 0, false, false},
                          {9, 49, 1, 1, true, false},
                          {0, 50, 1, 2, false, true},
                          {9, 99, 0, 2, false, false}};
    for (const Case& c : cases) {
        Prefs::SetInt(SaveKeys::optionWeather, c.option);
        GameManager& gm = StartRun(0);
        // Clears whatever weather the run may already be showing, so the panel reflects the
        // scripted draws alone.
        gm.OffWeather();
        // The tile is drawn first, then the two weather draws.
        cv::Random::Script({1, c.r1, c.r2});
        gm.PickupMap();
        cv::Random::ClearScript();
        cv::Object* panel = Find("WeatherPanel");
        EXPECT_EQ(gm.GetRun().Weather(), c.state) << c.r1 << " " << c.r2;
        EXPECT_EQ(panel->FindChild("Rainfall")->activeSelf(), c.rain) << c.r1 << " " << c.r2;
        EXPECT_EQ(panel->FindChild("Snowfall")->activeSelf(), c.snow) << c.r1 << " " << c.r2;
        if (c.state == 0)
            continue;
        // The option switched at run time.
        gm.OffWeather();
        EXPECT_FALSE(panel->FindChild(c.state == 1 ? "Rainfall" : "Snowfall")->activeSelf());
        gm.OnWeather();
        // The state survives being hidden, so the same weather returns. This holds for the last
        // row too, where the stored option was 0 at the draw.
        EXPECT_TRUE(panel->FindChild(c.state == 1 ? "Rainfall" : "Snowfall")->activeSelf());
    }
}

TEST_F(WorldTest, TheStagesBackdropAndOneOfTheTenTilesAreSetAtTheStart) {
    GameManager& gm = StartRun(4);
    // 7 picks the tile, and 99 is far above the weather limit of 10, so the run stays clear.
    cv::Random::Script({7, 99});
    gm.PickupMap();
    cv::Random::ClearScript();
    ASSERT_NE(gm.GetMapTexture(), nullptr);
    EXPECT_EQ(gm.GetMapTexture()->path, "texture/map/stage5");
    // Both pieces of the backdrop, and below both pieces of the ground, must carry the same
    // texture, or a seam would scroll through the picture.
    for (const char* map : {"Map1", "Map2"}) {
        cv::Value v;
        ASSERT_TRUE(Find(map)->components().back()->GetProperty("texture", v));
        EXPECT_EQ(std::get<std::string>(v), "texture/map/stage5");
    }
    for (const char* land : {"Land1", "Land2"}) {
        cv::Value v;
        ASSERT_TRUE(Find(land)->components().back()->GetProperty("texture", v));
        EXPECT_EQ(std::get<std::string>(v), "texture/tile/tile7");
    }
    cv::Value sky;
    ASSERT_TRUE(Find("MapSky")->components().back()->GetProperty("texture", sky));
    EXPECT_EQ(std::get<std::string>(sky), "texture/map/stage5_sky");
}

// The backdrop in depth: the sky with its moon stands still, so the moon is on screen once and stays put;
// the far scenery drifts, slower than the ground the hero walks on.
TEST_F(WorldTest, TheSkyStandsStillAndTheFarSceneryScrollsSlowerThanTheGround) {
    GameManager& gm = StartRun(0);
    ASSERT_TRUE(gm.IsScroll());
    cv::Object* sky = Find("MapSky");
    cv::Object* far = Find("Map1");
    cv::Object* ground = Find("Land1");
    const float skyAt = sky->localPosition.x, farAt = far->localPosition.x,
                groundAt = ground->localPosition.x;
    Seconds(0.25);
    // Compared exactly, since even a tiny drift would show that something moves the sky.
    EXPECT_EQ(sky->localPosition.x, skyAt);
    // Old position minus new, so a positive result means a move to the left.
    const float farMoved = farAt - far->localPosition.x, groundMoved = groundAt - ground->localPosition.x;
    EXPECT_GT(farMoved, 0);
    EXPECT_GT(groundMoved, 2 * farMoved);
    int skies = 0;
    cv::Display::RenderFrame();
    // Counts the sky's quads in the frame actually drawn. A second copy, as a scrolling layer
    // would need, would put a second moon on screen even if neither moved.
    for (const cv::DrawItem& item : cv::NullBackends::Current().render->LastFrame().Items())
        skies += item.quad.texture && item.quad.texture->path == "texture/map/stage1_sky";
    EXPECT_EQ(skies, 1);
}

} // namespace
} // namespace corvane::test

namespace corvane::test {
namespace {

TEST_F(WorldTest, TheKillLabelHidesASecondAfterTheLastStreakNotTheFirst) {
    GameManager& gm = StartRun(0);
    gm.ShowKillLabel("2KILL");
    Seconds(0.6);
    gm.ShowKillLabel("3KILL");
    Seconds(0.6);
    // 1.2 seconds after the first label but just 0.6 after the second: a timer left over from the
    // first call would already have hidden it.
    EXPECT_TRUE(gm.GetRefs().labelKill->gameObject->activeSelf());
    EXPECT_EQ(gm.GetRefs().labelKill->text, "3KILL");
    // Now 1.1 seconds after the second call, so its own timer has run out.
    Seconds(0.5);
    EXPECT_FALSE(gm.GetRefs().labelKill->gameObject->activeSelf());
}

} // namespace
} // namespace corvane::test
