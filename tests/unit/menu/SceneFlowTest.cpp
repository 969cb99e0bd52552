// Between the scenes: from the menu to a run and back, what survives and what goes, and the end of the
// program mid-run saving as the way back to the menu does.
#include <algorithm>
#include <set>

#include "frontend/SoundManager.h"
#include "services/SocialManager.h"
#include "tests/support/MenuSceneFixture.h"

namespace corvane::test {
namespace {

using Prefs = EncryptedPlayerPrefs;

class SceneFlowTest : public MenuSceneTest {
protected:
    // Every component of the live scenes (the active one and the persistent one).
    static std::set<const cv::Component*> LiveComponents() {
        std::set<const cv::Component*> live;
        for (cv::Scene* scene : {cv::SceneManager::ActiveScene(), cv::SceneManager::PersistentScene()})
            if (scene)
                for (const auto& obj : scene->objects())
                    for (const auto& c : obj->components())
                        live.insert(c.get());
        return live;
    }
    static std::set<uint64_t> LiveObjectIds() {
        std::set<uint64_t> ids;
        for (cv::Scene* scene : {cv::SceneManager::ActiveScene(), cv::SceneManager::PersistentScene()})
            if (scene)
                for (const auto& obj : scene->objects())
                    if (!obj->IsDestroyed())
                        ids.insert(obj->InstanceId());
        return ids;
    }
    // The objects of the scene before that are still there: only the persistent ones may be.
    static std::set<uint64_t> StillThere(const std::set<uint64_t>& before) {
        std::set<uint64_t> kept;
        for (uint64_t id : LiveObjectIds())
            if (before.count(id))
                kept.insert(id);
        return kept;
    }
    static void ExpectNothingScheduledOutsideTheLiveScenes() {
        const std::set<const cv::Component*> live = LiveComponents();
        for (const cv::Component* owner : cv::Engine::ScheduledOwners())
            EXPECT_TRUE(live.count(owner)) << "a routine or delayed call of a gone component is still due";
    }
    // Plays stage 1 of slot 1 from the menu as a new knight, until the run has started.
    GameManager& PlayFromTheMenu() {
        MainMenuManager& menu = *MainMenuManager::Instance();
        menu.ClickStart();
        menu.SelectedSlot1();
        menu.SelectKnight();
        menu.SelectStage1();
        menu.DisplayMessage("leaves a delayed hide behind");
        menu.NewGame();
        Frames(10);
        EXPECT_EQ(cv::SceneManager::ActiveSceneName(), "MainScene");
        GameManager* gm = GameManager::Instance();
        EXPECT_NE(gm, nullptr);
        Seconds(2.6); // the stage title
        return *gm;
    }
};

TEST_F(SceneFlowTest, FromTheMenuToARunAndBackOnlyTheSoundPlayerAndTheGamesServiceStay) {
    Boot();
    SoundManager* sound = SoundManager::Existing();
    SocialManager* social = SocialManager::Existing();
    ASSERT_NE(sound, nullptr);
    ASSERT_NE(social, nullptr);
    const uint64_t soundId = sound->gameObject->InstanceId(), socialId = social->gameObject->InstanceId();
    const std::set<uint64_t> persistent = {soundId, socialId};
    const std::set<uint64_t> menuScene = LiveObjectIds();
    const uint64_t oldMenu = MainMenuManager::Instance()->InstanceId();

    GameManager& gm = PlayFromTheMenu();
    EXPECT_EQ(MainMenuManager::Instance(), nullptr);
    EXPECT_EQ(StillThere(menuScene), persistent);
    const std::set<uint64_t> runScene = LiveObjectIds();
    EXPECT_EQ(SoundManager::Existing(), sound);
    EXPECT_EQ(SocialManager::Existing(), social);
    ExpectNothingScheduledOutsideTheLiveScenes();

    gm.GotoMainMenu();
    Frame();
    ASSERT_EQ(cv::SceneManager::ActiveSceneName(), "MenuScene");
    EXPECT_EQ(GameManager::Instance(), nullptr);
    ASSERT_NE(MainMenuManager::Instance(), nullptr);
    EXPECT_NE(MainMenuManager::Instance()->InstanceId(), oldMenu);
    EXPECT_EQ(StillThere(runScene), persistent);
    EXPECT_EQ(SoundManager::Existing(), sound);
    EXPECT_EQ(sound->gameObject->InstanceId(), soundId);
    EXPECT_EQ(SocialManager::Existing(), social);
    EXPECT_EQ(social->gameObject->InstanceId(), socialId);
    EXPECT_EQ(cv::Object::Find("GameManager"), nullptr);
    ExpectNothingScheduledOutsideTheLiveScenes();
    Seconds(2); // the old scenes' timers would have come due by now
    EXPECT_EQ(cv::SceneManager::ActiveSceneName(), "MenuScene");
}

// The window closed, a quit, SIGTERM: the program's end saves what leaving for the menu saves.
TEST_F(SceneFlowTest, EndingTheProgramMidRunSavesAsLeavingForTheMenuDoes) {
    struct Saved {
        int64_t gold, goldAmount;
        float playTime;
        int highscore;
    };
    auto leave = [this](std::function<void(GameManager&)> how) {
        SetUp();
        StartMenu();
        GameManager& gm = PlayFromTheMenu();
        gm.AddGold(250);
        SetField(gm, "resultData.playTime", 321.5f);
        SetField(gm, "highScore", 4000);
        how(gm);
        Frame();
        return Saved{Prefs::GetLong("Slot0_gold", -1), Prefs::GetLong("Slot0_goldAmount", -1),
                     Prefs::GetFloat("Slot0_playTime", -1), Prefs::GetInt("Slot0_highscore", -1)};
    };
    const Saved menu = leave([](GameManager& gm) { gm.GotoMainMenu(); });
    const Saved quit = leave([](GameManager&) { cv::Engine::ApplicationQuit(); });
    EXPECT_EQ(menu.gold, 250);
    EXPECT_EQ(quit.gold, menu.gold);
    EXPECT_EQ(quit.goldAmount, menu.goldAmount);
    EXPECT_GE(menu.playTime, 321.5f);
    EXPECT_EQ(quit.playTime, menu.playTime);
    EXPECT_EQ(quit.highscore, menu.highscore);
}

} // namespace
} // namespace corvane::test
