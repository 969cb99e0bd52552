// The end of a try and of a stage in the real run scene: the game-over panel and what it keeps for the next
// try, the retry, the rebirth, the rest's end, the stage's end with its clear panel, and the endings.
#include <string>

#include "combat/CharacterManager.h"
#include "frontend/Edition.h"
#include "persistence/SaveDomains.h"
#include "persistence/SaveKeys.h"
#include "platform/core/Settings.h"
#include "services/AchievementsManager.h"
#include "tests/support/RunSceneFixture.h"

namespace corvane::test {
namespace {

using Prefs = EncryptedPlayerPrefs;

// The tests here work on the first save slot, so its prefix goes before each per-slot key.
std::string SlotKey(const std::string& name) { return SaveKeys::SlotPrefix(0) + name; }

// A missing object or label becomes a visible text, so a broken panel fails a comparison instead
// of crashing the test.
std::string LabelText(cv::Object* obj) {
    auto* label = obj ? obj->GetComponent<cv::UILabel>() : nullptr;
    return label ? label->text : "<no label>";
}

class GameOverTest : public RunSceneTest {
protected:
    // The stage and mode are stored before the scene starts, because the run takes them from the
    // store. The two pointers are refreshed on each call, so a test may start several runs in a
    // loop.
    GameManager& Run(int stageIndex, const std::string& mode = SaveKeys::GameModeStory) {
        Prefs::SetInt(SaveKeys::StagePos, stageIndex);
        Prefs::SetString(SaveKeys::GameMode, mode);
        gm = &StartPlaying();
        hero = CharacterManager::Instance();
        return *gm;
    }
    // The hero falls and the game-over step comes 1.5 game seconds later; the panel's clip plays out.
    void DieAndWaitForThePanel() {
        hero->DeathProcess();
        // A little past the 1.5 s step. If the assertion after it fails, only this helper is left
        // and the calling test goes on.
        Seconds(1.6);
        ASSERT_EQ(gm->GetState(), GameState::GAMEOVER);
        Seconds(0.7);
    }
    // The run's other actors draw too, a few a frame: every draw of the next frames gives value.
    static void ScriptDraws(double value) {
        // Values are appended to the script, so older ones would be drawn first if they were not
        // cleared.
        cv::Random::ClearScript();
        for (int i = 0; i < 1000; ++i)
            cv::Random::ScriptAppend(value);
    }
    cv::Object* Panel(const char* field) const { return GetField<cv::Object*>(*gm, field); }
    // A field that holds no object counts as not shown, so a false result alone does not prove
    // that the panel exists.
    bool Shows(const char* field) const { return Panel(field) && Panel(field)->activeSelf(); }
    // Every entry into a stage counts a try in the store: the count tells a reload apart.
    static int Tries(int stageIndex) {
        // The default of -1 keeps a count that was never stored apart from one reset to 0.
        return Prefs::GetInt(SaveKeys::RetryCountKey(SaveKeys::SlotPrefix(0), stageIndex), -1);
    }
    // A find adds one level to one artifact, new or found before.
    static int StoredArtifactLevels() {
        int sum = 0;
        for (const char* key : SaveKeys::ArtifactLevelKeys)
            sum += Prefs::GetInt(SlotKey(key), 0);
        // The sum shows that one level was gained, whichever artifact the draw chose.
        return sum;
    }

    // Refers to the manager of the run that Run started. After a scene reload the tests ask
    // GameManager::Instance() instead.
    GameManager* gm = nullptr;
    CharacterManager* hero = nullptr;
};

TEST_F(GameOverTest, StoryGameOverSavesFirstThenKeepsGoldAndResetsKeysPotionsScoreAndTwoLevels) {
    Run(1);
    gm->SetScroll(false);
    gm->SetMonsterLevel(15);
    gm->AddGold(777);
    hero->AddKey(4);
    hero->AddHPPotion(3);
    hero->AddManaPotion(2);
    gm->SetCurScore(2500);
    // Read after the 777 was added, so the comparisons below cover the whole purse and not just
    // this run's gain.
    const int64_t gold = gm->GetHaveGold();
    DieAndWaitForThePanel();

    // The autosave ran before the state turned GAMEOVER, so it stored the run's gold.
    EXPECT_EQ(Prefs::GetLong(SlotKey(SaveKeys::gold), -1), gold);
    EXPECT_EQ(gm->GetHaveGold(), gold);
    EXPECT_EQ(Prefs::GetInt(SlotKey(SaveKeys::key), -1), 0);
    EXPECT_EQ(hero->GetKey(), 0); // a later save of the hero cannot write the keys back
    // The three health and two mana potions are replaced by a single one of each, in the store
    // and, for health, on the hero as well.
    EXPECT_EQ(Prefs::GetInt(SlotKey(SaveKeys::hpPotion), -1), 1);
    EXPECT_EQ(Prefs::GetInt(SlotKey(SaveKeys::manaPotion), -1), 1);
    EXPECT_EQ(hero->GetHPPotion(), 1);
    EXPECT_EQ(Prefs::GetInt(SlotKey(SaveKeys::curscore), -1), 0);
    // Level 15 less two.
    EXPECT_EQ(Prefs::GetInt(SlotKey(SaveKeys::monLv), -1), 13);
    EXPECT_TRUE(Shows("objGameover"));
    EXPECT_TRUE(Panel("objGameover")->FindChild("ShopButton")->activeSelf());
    // No video is loaded without the advert service: neither watch button shows.
    EXPECT_FALSE(Panel("objGameover")->FindChild("WatchButton")->activeSelf());
    EXPECT_FALSE(Panel("objGameover")->FindChild("WatchButton2")->activeSelf());

    cv::Object* figures = Panel("objGameover")->FindChild("Figures");
    // The panel shows the score the try ended with, though the stored one is already 0. The gold
    // line shows the 777 gained, not the total.
    EXPECT_EQ(LabelText(figures->FindChild("Score")), "Score 2500");
    EXPECT_EQ(LabelText(figures->FindChild("Gold")), "Gold Earned +" + GameManager::FormatGold(777));
    EXPECT_EQ(LabelText(figures->FindChild("Try")), "Attempt 1");
    EXPECT_EQ(LabelText(Panel("objGameover")->FindChild("RebirthButton")->FindChild("Price")), "20");
}

TEST_F(GameOverTest, EndlessGameOverStartsTheNextRunAfreshAboveLevelThirty) {
    for (int level : {31, 45}) {
        SCOPED_TRACE(level);
        Run(0, SaveKeys::GameModeEndless);
        gm->SetScroll(false);
        gm->SetMonsterLevel(level);
        DieAndWaitForThePanel();
        // Endless mode has a floor of 31, so 31 stays while 45 drops to 43.
        EXPECT_EQ(Prefs::GetInt(SlotKey(SaveKeys::monLv), -1), level == 31 ? 31 : 43);
        // Marking the slot as new and setting the distance to 0 makes the next endless run start
        // from the beginning, not from where the hero fell.
        EXPECT_EQ(Prefs::GetString(SlotKey(SaveKeys::GameState), ""), SaveKeys::GameStateNew);
        EXPECT_FLOAT_EQ(Prefs::GetFloat(SlotKey(SaveKeys::distance), -1), 0);
        // The shop button that story mode shows is hidden in endless mode.
        EXPECT_FALSE(Panel("objGameover")->FindChild("ShopButton")->activeSelf());
    }
}

TEST_F(GameOverTest, RetryWaitsForThePanelsClipThenReloadsAtFullHealthCountingATry) {
    Run(0);
    gm->SetScroll(false);
    const int tries = Prefs::GetInt(SaveKeys::RetryCountKey(SaveKeys::SlotPrefix(0), 0), -1);
    ASSERT_EQ(tries, 1);
    // The hero loses health first, so that the full health stored by the retry is a real change.
    hero->Hitted(30, false, 0);
    hero->DeathProcess();
    // The panel has been up for about 0.1 s, so its clip is still playing and the first press must
    // be ignored.
    Seconds(1.6);
    ASSERT_TRUE(Shows("objGameover"));
    gm->ClickRetry(); // the panel is still unfolding
    Frame();
    EXPECT_EQ(Tries(0), tries);
    EXPECT_EQ(gm->GetState(), GameState::GAMEOVER);

    Seconds(0.7);
    gm->SetCurScore(900);
    // The score and health are stored at the press, while the scene reloads in the next frame.
    // That is why the old manager and hero can still be read before Frame.
    gm->ClickRetry();
    EXPECT_EQ(gm->GetCurScore(), 0);
    EXPECT_EQ(Prefs::GetInt(SlotKey(SaveKeys::curHp), -1), hero->GetHPMax());
    Frame();
    // Read through Instance because the reload has replaced the manager.
    EXPECT_EQ(GameManager::Instance()->GetState(), GameState::PLAY);
    EXPECT_EQ(Prefs::GetInt(SaveKeys::RetryCountKey(SaveKeys::SlotPrefix(0), 0), -1), tries + 1);
    EXPECT_EQ(GameManager::Instance()->GetSlot().RetryCount(), tries + 1);
    // The hero's speech bubble tells the try in green.
    GameManager::Instance()->DisplayRetryCount();
    cv::Object* message = GetField<cv::Object*>(*GameManager::Instance(), "objTempMessage");
    EXPECT_EQ(LabelText(message->FindChild("Label")), "Attempt 2");
}

TEST_F(GameOverTest, RetryAndMenuPressedInOneFrameLeaveOnceForTheFirst) {
    Run(0);
    gm->SetScroll(false);
    DieAndWaitForThePanel();
    // The first press claims the way out and the other two are ignored. Had the second retry
    // counted, the tries would be 3, and had the menu won, another scene would be active.
    gm->ClickRetry();
    gm->ClickRetry();
    gm->GotoMainMenu();
    Frame();
    EXPECT_EQ(cv::SceneManager::ActiveSceneName(), "MainScene");
    EXPECT_EQ(Prefs::GetInt(SaveKeys::RetryCountKey(SaveKeys::SlotPrefix(0), 0), -1), 2);
}

TEST_F(GameOverTest, RebirthDialogShowsThePriceOfTheNextRebirthAndRefusesTheHundredAndFirst) {
    struct Case {
        int noRebirth;
        int price; // 0: refused
    };
    const Case cases[] = {{0, 20}, {4, 190}, {8, 500}, {9, 500}, {57, 500}, {99, 500}, {100, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.noRebirth);
        // The count goes into the store before the run starts, and each row plays a whole try to
        // its game-over panel.
        Prefs::SetInt(SlotKey(SaveKeys::RebirthCount), c.noRebirth);
        Run(0);
        gm->SetScroll(false);
        DieAndWaitForThePanel();
        gm->ClickRebirth();
        // With a hundred rebirths made, the dialog stays closed and a message tells the player
        // why.
        EXPECT_EQ(Shows("objRebirth"), c.price > 0);
        if (c.price > 0) {
            EXPECT_EQ(GetField<int>(*gm, "requireGems"), c.price);
            EXPECT_EQ(LabelText(Panel("objRebirth")->FindChild("Gem")->FindChild("Label")),
                      std::to_string(c.price));
        } else {
            EXPECT_EQ(LabelText(GetField<cv::Object*>(*gm, "objTempMessage")->FindChild("Label")),
                      cv::Localization::Get("LimitRebirth"));
        }
    }
}

TEST_F(GameOverTest, RebirthWithoutEnoughGemsSaysSoAndChangesNothing) {
    Run(0);
    gm->SetScroll(false);
    // Adding the difference sets the count to exactly 19 whatever the hero started with, one short
    // of the first price of 20.
    hero->AddGem(19 - hero->GetGem());
    DieAndWaitForThePanel();
    const std::string stored = Prefs::GetString(SlotKey(SaveKeys::StateStage), "none");
    gm->ClickRebirth();
    gm->Rebirth();
    EXPECT_FALSE(Shows("objRebirth"));
    EXPECT_EQ(LabelText(GetField<cv::Object*>(*gm, "objTempMessage")->FindChild("Label")),
              cv::Localization::Get("MoreGem"));
    EXPECT_EQ(hero->GetGem(), 19);
    // The default of -1 comes back, so the refused rebirth did not even write the counter.
    EXPECT_EQ(Prefs::GetInt(SlotKey(SaveKeys::RebirthCount), -1), -1);
    EXPECT_EQ(Prefs::GetString(SlotKey(SaveKeys::StateStage), "none"), stored);
    // A rebirth that went through would reload after 8 seconds. After 9 the try count, state and
    // panel are still the same.
    Seconds(9);
    EXPECT_EQ(Tries(0), 1);
    EXPECT_EQ(gm->GetState(), GameState::GAMEOVER);
    EXPECT_TRUE(Shows("objGameover"));
}

TEST_F(GameOverTest, StoryRebirthResetsTheHeroKeepsGemsAndArtifactsAndReloadsEightSecondsLater) {
    struct Case {
        const char* appId;
        int gemsAfter;
    };
    // The hero has 30 gems in both rows. One edition takes the full price of 20 and leaves 10, the
    // other takes 10 and leaves 20.
    const Case cases[] = {{Edition::kAdSupportedAppId, 10}, {Edition::kAdFreeAppId, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.appId);
        // Set before the run starts, as the edition decides the price taken below.
        cv::Settings::Set("app.id", c.appId);
        Prefs::SetString(SlotKey(SaveKeys::GameState), SaveKeys::GameStateContinue);
        Prefs::SetInt(SlotKey(SaveKeys::RebirthCount), 0);
        // One digit for each of the twelve stages; here the first four are open. Rebirth must
        // bring this back to the first stage alone.
        Prefs::SetString(SlotKey(SaveKeys::StateStage), "111100000000");
        Prefs::SetInt(SlotKey(SaveKeys::str), 7);
        Prefs::SetInt(SlotKey(SaveKeys::SkullRingLevel), 3);
        Prefs::SetInt(SlotKey(SaveKeys::deathCount), 4);
        Run(3);
        gm->SetScroll(false);
        hero->AddGem(30 - hero->GetGem());
        hero->AddKey(3);
        gm->AddGold(5000);
        DieAndWaitForThePanel();
        // Taken just before the rebirth, because the count must rise by exactly the one artifact
        // level it brings.
        const int levelsBefore = StoredArtifactLevels();
        gm->ClickRebirth();
        gm->Rebirth();
        // These presses must change nothing: a second payment would show in the gems and a second
        // rebirth in the counter, and a retry or the menu would leave before the 8 seconds are
        // over.
        gm->Rebirth(); // a second press in the frame finds the dialog closed
        gm->ClickRetry();
        gm->GotoMainMenu();

        EXPECT_EQ(Prefs::GetInt(SlotKey(SaveKeys::gem), -1), c.gemsAfter);
        EXPECT_EQ(hero->GetGem(), c.gemsAfter);
        for (const char* stat : {SaveKeys::str, SaveKeys::dex, SaveKeys::int_, SaveKeys::end})
            EXPECT_EQ(Prefs::GetInt(SlotKey(stat), -1), 0) << stat;
        EXPECT_EQ(Prefs::GetInt(SlotKey(SaveKeys::key), -1), 0);
        EXPECT_EQ(Prefs::GetInt(SlotKey(SaveKeys::hpPotion), -1), 1);
        EXPECT_EQ(Prefs::GetInt(SlotKey(SaveKeys::manaPotion), -1), 1);
        EXPECT_EQ(SaveDomains::GetLong(SlotKey(SaveKeys::gold), -1), 0);
        EXPECT_EQ(Prefs::GetString(SlotKey(SaveKeys::StateStage), ""), "100000000000");
        EXPECT_EQ(Prefs::GetInt(SaveKeys::StagePos, -1), 0);
        EXPECT_EQ(Prefs::GetInt(SlotKey(SaveKeys::monLv), -1), 1);
        EXPECT_EQ(Prefs::GetInt(SlotKey(SaveKeys::RebirthCount), -1), 1);
        // The tries of every stage are cleared, not only those of the stage where the hero fell.
        for (int s = 0; s < SaveKeys::STAGE_COUNT; ++s)
            EXPECT_EQ(Prefs::GetInt(SaveKeys::RetryCountKey(SaveKeys::SlotPrefix(0), s), -1), 0) << s;
        EXPECT_EQ(Prefs::GetInt(SlotKey(SaveKeys::SkullRingLevel), -1), 3);
        // The death count outlives the rebirth and includes this fall: 4 becomes 5.
        EXPECT_EQ(Prefs::GetInt(SlotKey(SaveKeys::deathCount), -1), 5);
        EXPECT_FALSE(Shows("objGameover"));
        EXPECT_EQ(StoredArtifactLevels(), levelsBefore + 1);

        Seconds(7.9);
        // Still 0 at 7.9 s, as the rebirth left it, so no stage has been entered yet. The next 0.2
        // s passes the 8 second mark.
        EXPECT_EQ(Tries(0), 0);
        EXPECT_EQ(gm->GetState(), GameState::GAMEOVER);
        Seconds(0.2);
        EXPECT_EQ(cv::SceneManager::ActiveSceneName(), "MainScene");
        EXPECT_EQ(Tries(0), 1); // the reborn hero's first try of stage 1
        EXPECT_EQ(GameManager::Instance()->GetState(), GameState::PLAY);
        EXPECT_EQ(GameManager::Instance()->GetSlot().PosStage(), 0);
        // One rebirth raises the hero's ability rate to 1.2.
        EXPECT_FLOAT_EQ(GameManager::Instance()->GetRateRebirthAbility(), 1.2f);
        cv::Log::Clear();
    }
}

TEST_F(GameOverTest, ABossKillOnANewStageFindsAnArtifactAndShowsTheClearPanelTenSecondsLater) {
    Run(0);
    gm->SetScroll(false);
    // Set by hand so that the test can see the stage's end clear the stored boss call.
    Prefs::SetInt(SaveKeys::CallBossKey(SaveKeys::SlotPrefix(0), 0), 1);
    ASSERT_EQ(StoredArtifactLevels(), 0);
    gm->EndGame(2);
    // EndGame waits the 2 seconds it is given, then a first clear waits 8 more for the artifact.
    // The panel is due at 10 s, between this check and the one 0.2 s later.
    Seconds(9.9);
    EXPECT_FALSE(Shows("objClearPanel"));
    EXPECT_EQ(StoredArtifactLevels(), 1);
    EXPECT_EQ(Prefs::GetInt(SaveKeys::CallBossKey(SaveKeys::SlotPrefix(0), 0), -1), 0);
    Seconds(0.2);
    EXPECT_TRUE(Shows("objClearPanel"));
    EXPECT_EQ(gm->GetState(), GameState::CLEAR);
    // The second digit has turned to 1: clearing the first stage opened the next.
    EXPECT_EQ(Prefs::GetString(SlotKey(SaveKeys::StateStage), ""), "110000000000");

    gm->NextStage();
    Frame();
    // GetStage counts from 1 while the store's stage index counts from 0, so stage 2 is the one
    // whose tries are read with index 1.
    EXPECT_EQ(GameManager::Instance()->GetStage(), 2);
    EXPECT_EQ(GameManager::Instance()->GetState(), GameState::PLAY);
    EXPECT_EQ(Tries(1), 1);
}

TEST_F(GameOverTest, AReclearedStageWhoseDrawFailsShowsTheClearPanelAtOnceWithoutAnArtifact) {
    // With the second stage already open, the first counts as cleared before, so the artifact now
    // depends on a draw.
    Prefs::SetString(SlotKey(SaveKeys::StateStage), "110000000000");
    Run(0);
    gm->SetScroll(false);
    gm->EndGame(2);
    Seconds(1.9);
    // Scripted just before the 2 second step, because other actors draw every frame and would use
    // the values up. A 50 is outside the winning 0 to 9, so there is no 8 second wait.
    ScriptDraws(50);
    Seconds(0.2);
    EXPECT_TRUE(Shows("objClearPanel"));
    EXPECT_FALSE(cv::Log::Contains("artifact find of type 0"));
}

TEST_F(GameOverTest, AHeroWhoFallsBeforeTheStagesEndGetsOnlyTheGameOverPanel) {
    Run(0);
    gm->SetScroll(false);
    gm->EndGame(2);
    Seconds(1);
    // The hero falls at 1 s, so the game over comes at about 2.5 s, well before the clear panel's
    // usual 10 s. The 12 seconds that follow run past both.
    hero->DeathProcess();
    Seconds(12);
    EXPECT_TRUE(Shows("objGameover"));
    EXPECT_FALSE(Shows("objClearPanel"));
    EXPECT_EQ(gm->GetState(), GameState::GAMEOVER);
}

TEST_F(GameOverTest, TheLastStageEndsBadWithAHintThenResultCreditsAndMenu) {
    Prefs::SetString(SlotKey(SaveKeys::StateStage), "111111111111");
    Run(11);
    gm->SetScroll(false);
    gm->AddGold(1000);
    gm->EndGame(2);
    // Stops just short of the 10 second mark at which the ending opens, so the scripted value is
    // still there for the hint.
    Seconds(9.95);
    ScriptDraws(3); // the hint's draw: stage 12 never counts as cleared, so no reclear draw comes
    Seconds(0.2);
    EXPECT_TRUE(Shows("objEnding"));
    EXPECT_TRUE(Shows("objBadEnding"));
    EXPECT_FALSE(Shows("objRealEnding"));
    EXPECT_FALSE(Shows("objClearPanel"));
    EXPECT_EQ(gm->GetState(), GameState::CLEAR);
    EXPECT_FALSE(Shows("objMainUI"));
    // A draw of 3 selects the key "Hint3", shown in the current language.
    EXPECT_EQ(LabelText(Panel("objBadEnding")->FindChild("Label")), cv::Localization::Get("Hint3"));
    // Gold goes back to 0 through its 64-bit setter: it reads back without failing its check.
    EXPECT_EQ(SaveDomains::GetLong(SlotKey(SaveKeys::gold), -1), 0);
    EXPECT_EQ(Prefs::GetInt(SlotKey(SaveKeys::saveKingdom), -1), 1);

    Key(cv::Key::ESCAPE); // neither the back key nor the pause opens over the ending
    EXPECT_FALSE(Shows("objPause"));
    EXPECT_EQ(gm->GetState(), GameState::CLEAR);

    // Left alone, the ending gives way to the result panel. From there each click moves one step
    // on, first to the credits and then to the menu.
    Seconds(6);
    EXPECT_FALSE(Shows("objEnding"));
    EXPECT_TRUE(Shows("objResult"));
    gm->OnClick();
    EXPECT_TRUE(Shows("objCredit"));
    gm->OnClick();
    Frame();
    EXPECT_EQ(cv::SceneManager::ActiveSceneName(), "MenuScene");
}

TEST_F(GameOverTest, TheBadEndingsTouchWaitsASecondAndASeventhDrawShowsNoHint) {
    Run(11);
    gm->SetScroll(false);
    gm->EndGame(0);
    // EndGame(0) has no delay of its own, so only the 8 second artifact wait remains and the
    // ending opens at 8 s.
    Seconds(7.95);
    ScriptDraws(7);
    Seconds(0.2);
    ASSERT_TRUE(Shows("objEnding"));
    // Seven lies outside the six hints, so the label is left blank.
    EXPECT_EQ(LabelText(Panel("objBadEnding")->FindChild("Label")), "");
    gm->OnClick(); // too early: nothing
    EXPECT_TRUE(Shows("objEnding"));
    EXPECT_FALSE(Shows("objCredit"));
    // Touches count only once the ending has been up for a second. This click then skips the
    // result and goes straight to the credits.
    Seconds(1.1);
    gm->OnClick();
    EXPECT_FALSE(Shows("objEnding"));
    EXPECT_TRUE(Shows("objCredit"));
    // Long enough for the timed change to the result panel, which must not open behind the
    // credits.
    Seconds(6);
    EXPECT_FALSE(Shows("objResult")); // the tap went on already
}

TEST_F(GameOverTest, TheRealEndingShowsThePrincessWhoseCelebrationOpensTheEnding) {
    Run(11);
    gm->SetScroll(false);
    // The hero lacks the twenty artifacts the real ending asks for, so the flag is set by hand. It
    // must come after Run, which provides the manager.
    SetField(*gm, "isBadEnding", false);
    gm->EndGame(0);
    Seconds(8.2);
    EXPECT_TRUE(Shows("objRealEnding"));
    EXPECT_FALSE(Shows("objBadEnding"));
    EXPECT_TRUE(Shows("objPrincess"));
    ASSERT_NE(AchievementsManager::Instance(), nullptr);
    EXPECT_TRUE(AchievementsManager::Instance()->IsCompletedAchievement("RealEnding"));
    // The princess appears first and her celebration takes about 5 seconds. The ending opens only
    // after it, and accepts touches a second later.
    EXPECT_FALSE(Shows("objEnding"));
    Seconds(5.1);
    EXPECT_TRUE(Shows("objEnding"));
    Seconds(1.1);
    EXPECT_TRUE(GetField<bool>(*gm, "isCanEndingTouch"));
}

TEST_F(GameOverTest, KeepOnEndsTheRestOnceItsPanelIsUp) {
    Run(0, SaveKeys::GameModeEndless);
    gm->ActiveBreakTime();
    ASSERT_EQ(gm->GetState(), GameState::BREAKTIME);
    // Ignored while the panel is opening, so the rest goes on. Half a second later the same call
    // ends it.
    gm->Keepon(); // the panel is still popping in
    EXPECT_EQ(gm->GetState(), GameState::BREAKTIME);
    Seconds(0.5);
    gm->Keepon();
    EXPECT_EQ(gm->GetState(), GameState::PLAY);
    EXPECT_FALSE(Shows("objBreaktime"));
    // Play resumes at once, but scrolling is checked only after a frame has run.
    Frame();
    EXPECT_TRUE(gm->IsScroll());
}

// The ending starts the hero's kit afresh, but the gems are the player's: the in-memory count stays theirs,
// so a gem that comes home over the ending adds to them rather than storing the kit's count over them.
TEST_F(GameOverTest, TheEndingKeepsThePlayersGems) {
    Prefs::SetString(SlotKey(SaveKeys::StateStage), "111111111111");
    Run(11);
    // Brings the hero to exactly 40 gems whatever the starting count; the next line shows that
    // AddGem also stores it.
    hero->AddGem(40 - hero->GetGem());
    ASSERT_EQ(SaveDomains::GetInt(SlotKey(SaveKeys::gem), -1), 40);
    gm->SetScroll(false);
    gm->EndGame(2);
    Seconds(10.2);
    ASSERT_TRUE(Shows("objEnding"));
    EXPECT_EQ(hero->GetGem(), 40);
    hero->AddGem(1); // a gem gliding home
    // 41 proves that the count in memory was still 40. Had the ending reset it, this one gem would
    // have overwritten the player's store with a far smaller number.
    EXPECT_EQ(SaveDomains::GetInt(SlotKey(SaveKeys::gem), -1), 41);
    EXPECT_EQ(SaveDomains::GetLong(SlotKey(SaveKeys::gold), -1), 0);
}

} // namespace
} // namespace corvane::test
