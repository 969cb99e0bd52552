// The bot in the real run scene: each screen it can be shown is read as that screen, a screen with its row
// handled is answered with the screen's own button, and one still waiting for its handler ends the session.
#include <gtest/gtest.h>

#include <algorithm>

#include "bot/BotDriver.h"
#include "combat/CharacterManager.h"
#include "combat/MonsterManager.h"
#include "persistence/SaveDomains.h"
#include "persistence/SaveKeys.h"
#include "platform/core/TypeInfo.h"
#include "tests/support/HoldSpawner.h"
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

// The last stage's boss fell: the bot taps through the ending and the result to the credits, and their tap
// back to the menu ends the session.
TEST_F(BotScreensTest, TheEndingIsPlayedThroughTheCreditsToTheMenu) {
    EncryptedPlayerPrefs::SetInt(SaveKeys::StagePos, 11);
    EncryptedPlayerPrefs::SetString(SaveKeys::SlotPrefix(0) + SaveKeys::StateStage, "111111111111");
    GameManager& gm = StartPlaying();
    test::HoldSpawner(gm);
    gm.SetScroll(false);
    gm.EndGame(2);
    BotOptions o = Options();
    o.firstStage = 12;
    BotDriver bot(o, {});
    bot.StopAfterFrames(60 * 60);
    bot.Run();
    EXPECT_EQ(bot.StopReason(), "the bad ending played through to the credits");
    EXPECT_EQ(cv::SceneManager::ActiveSceneName(), "MenuScene");
    EXPECT_LT(bot.Frames(), 60 * 40);
}

// The ending starts the hero's kit afresh in memory, its four statistics at 0, while the store keeps the
// player's levels. Nothing on the bot's way on may write the zeros back: the ending, the result and the
// credits, the menu, and the next session's run of the same slot, which reads the levels back.
TEST_F(BotScreensTest, TheStatisticsTheStoreKeepsOverTheEndingSurviveTheMenuAndTheNextRun) {
    constexpr const char* kStats[] = {SaveKeys::str, SaveKeys::dex, SaveKeys::int_, SaveKeys::end};
    constexpr const char* kHeroFields[] = {"str", "dex", "intel", "end"};
    const int levels[] = {7, 8, 9, 10};
    EncryptedPlayerPrefs::SetInt(SaveKeys::StagePos, 11);
    EncryptedPlayerPrefs::SetString(SaveKeys::SlotPrefix(0) + SaveKeys::StateStage, "111111111111");
    EncryptedPlayerPrefs::SetString(SaveKeys::SlotKey(0, SaveKeys::GameState), SaveKeys::GameStateContinue);
    for (int s = 0; s < 4; ++s)
        EncryptedPlayerPrefs::SetInt(SaveKeys::SlotKey(0, kStats[s]), levels[s]);
    auto stored = [&](int s) { return SaveDomains::GetInt(SaveKeys::SlotKey(0, kStats[s]), -1); };
    auto inMemory = [&](int s) {
        return test::GetField<int>(*cv::InstanceRegistry::Find("CharacterManager"), kHeroFields[s]);
    };
    GameManager& gm = StartPlaying();
    for (int s = 0; s < 4; ++s)
        ASSERT_EQ(inMemory(s), levels[s]) << kHeroFields[s];
    test::HoldSpawner(gm);
    gm.SetScroll(false);
    gm.EndGame(2);
    BotOptions o = Options();
    o.firstStage = 12;
    BotDriver bot(o, {});
    bot.StopAfterFrames(60 * 60);
    bot.Run();
    ASSERT_EQ(cv::SceneManager::ActiveSceneName(), "MenuScene") << bot.StopReason();
    for (int s = 0; s < 4; ++s)
        EXPECT_EQ(stored(s), levels[s]) << kHeroFields[s] << " after the ending and the credits";
    // The next session plays the slot on: the run reads the levels back and keeps them stored.
    Seconds(2);
    ASSERT_TRUE(cv::SceneManager::LoadSceneImmediate("MainScene"));
    Seconds(3);
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(inMemory(s), levels[s]) << kHeroFields[s] << " in the next run";
        EXPECT_EQ(stored(s), levels[s]) << kHeroFields[s] << " stored in the next run";
    }
}

// The bonfire's rest in the endless run: the bot keeps on, and the hero walks again.
TEST_F(BotScreensTest, TheBreakTimeIsAnsweredByKeepingOn) {
    GameManager& gm = StartPlaying();
    gm.ActiveBreakTime();
    ASSERT_TRUE(cv::Object::Find("BreakTime")->activeSelf());
    BotDriver bot(Options(), {});
    bot.StopAfterFrames(300);
    bot.Run();
    EXPECT_FALSE(cv::Object::Find("BreakTime")->activeSelf());
    EXPECT_EQ(gm.GetState(), GameState::PLAY);
    EXPECT_EQ(test::GetField<CharState>(*cv::InstanceRegistry::Find("CharacterManager"), "charState"),
              CharState::MOVE);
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

// A spent budget or the last stage asked for ends the session at the clear panel, once the run's last coins
// are home (a few game seconds), rather than waiting there for ever.
TEST_F(BotScreensTest, TheSessionEndsAtTheClearPanelWhenItsBudgetIsSpent) {
    struct Case {
        double hours;
        int lastStage;
        const char* reason;
    };
    for (const Case& c : {Case{1e-6, 12, "the budget of game hours is spent"},
                          Case{0, 0, "every stage asked for is cleared"}}) {
        SCOPED_TRACE(c.reason);
        StartPlaying();
        Show("ClearPanel");
        BotOptions o = Options();
        o.maxGameHours = c.hours;
        o.lastStage = c.lastStage;
        BotDriver bot(o, {});
        bot.StopAfterFrames(600);
        bot.Run();
        EXPECT_EQ(bot.StopReason(), c.reason);
        EXPECT_LE(bot.Frames(), 60 * 9);
    }
}

TEST_F(BotScreensTest, TheGameOverPanelsRetryStartsTheNextTryOnTheSameStage) {
    StartPlaying();
    const std::string tries = SaveKeys::RetryCountKey(SaveKeys::SlotPrefix(0), 0);
    const int before = SaveDomains::GetInt(tries, 0);
    GameManager::Instance()->GameOverSetData();
    ASSERT_TRUE(cv::Object::Find("GameOver")->activeSelf());
    BotDriver bot(Options(), {});
    bot.StopAfterFrames(300);
    bot.Run();
    EXPECT_EQ(SaveDomains::GetInt(tries, 0), before + 1);
    EXPECT_EQ(cv::SceneManager::ActiveSceneName(), "MainScene");
    EXPECT_EQ(test::GetField<int>(*GameManager::Instance(), "posStage"), 0);
    EXPECT_FALSE(cv::Object::Find("GameOver")->activeSelf());
}

// On a fresh device a game over far into a stage brings the first two prompts over the panel, one after the
// other, each with its gift of gems: the bot takes both, and the panel's retry still follows.
TEST_F(BotScreensTest, ThePromptsOverTheGameOverAreTakenAndTheRetryFollows) {
    EncryptedPlayerPrefs::DeleteKey(SaveKeys::tutorialViral1);
    EncryptedPlayerPrefs::DeleteKey(SaveKeys::tutorialViral2);
    GameManager& gm = StartPlaying();
    const std::string tries = SaveKeys::RetryCountKey(SaveKeys::SlotPrefix(0), 0);
    const int before = SaveDomains::GetInt(tries, 0);
    gm.SetMonsterLevel(15);
    gm.SetPlayerDeath(true);
    gm.GameOverSetData();
    const int gems = CharacterManager::Instance()->GetGem();
    // The gifts glide home in about a second and a half, while the bot is in the shop, which may spend them.
    int most = gems;
    BotDriver::Hooks hooks;
    hooks.beforeFrame = [&](double) {
        if (CharacterManager* hero = CharacterManager::Instance())
            most = std::max(most, hero->GetGem());
    };
    BotDriver bot(Options(), hooks);
    bot.StopAfterFrames(600);
    bot.Run();
    EXPECT_GE(most, gems + 4) << "the prompts' gifts: 1 and 3 gems";
    EXPECT_EQ(SaveDomains::GetInt(SaveKeys::tutorialViral1, 0), 1);
    EXPECT_EQ(SaveDomains::GetInt(SaveKeys::tutorialViral2, 0), 1);
    EXPECT_EQ(SaveDomains::GetInt(tries, 0), before + 1);
    EXPECT_EQ(cv::SceneManager::ActiveSceneName(), "MainScene");
    EXPECT_FALSE(Active("GameOver"));
    EXPECT_FALSE(Active("Viral1"));
    EXPECT_FALSE(Active("Viral2"));
}

// Between tries the bot spends what it holds by its rule: statistic levels for gems first, then the item
// tab's upgrade for gold; then it closes the shop and retries.
TEST_F(BotScreensTest, AtTheGameOverTheShopIsVisitedBeforeTheRetry) {
    StartPlaying();
    CharacterManager::Instance()->SetGem(60);
    GameManager::Instance()->AddGold(5000);
    GameManager::Instance()->GameOverSetData();
    BotDriver bot(Options(), {});
    bot.StopAfterFrames(900);
    bot.Run();
    int levels = 0;
    for (const char* stat : SaveKeys::StatKeys)
        levels += SaveDomains::GetInt(SaveKeys::SlotPrefix(0) + stat, 0);
    EXPECT_GE(levels, 4);
    EXPECT_LT(SaveDomains::GetInt(SaveKeys::SlotPrefix(0) + SaveKeys::gem, 60), 60);
    EXPECT_LT(SaveDomains::GetLong(SaveKeys::SlotPrefix(0) + SaveKeys::gold, 0), 5000);
    EXPECT_EQ(cv::SceneManager::ActiveSceneName(), "MainScene");
    EXPECT_FALSE(cv::Object::Find("ShopPanel")->activeSelf());
}

// A stage that resisted the set number of tries: the bot keeps its gems for the rebirth, presses the
// game-over panel's Rebirth and the dialog's Yes once they pay it, and plays on with the reborn hero. Short
// of the price it keeps saving: the shop sells it no statistic level.
TEST_F(BotScreensTest, AStageThatResistedTheSetTriesIsAnsweredWithARebirth) {
    struct Case {
        int gems;
        int rebirths;
    };
    auto levels = [] {
        int n = 0;
        for (const char* stat : SaveKeys::StatKeys)
            n += SaveDomains::GetInt(SaveKeys::SlotPrefix(0) + stat, 0);
        return n;
    };
    for (const Case c : {Case{100, 1}, Case{10, 0}}) {
        SCOPED_TRACE(c.gems);
        TearDown();
        SetUp();
        GameManager& gm = StartPlaying();
        test::HoldSpawner(gm);
        CharacterManager::Instance()->SetGem(c.gems);
        EncryptedPlayerPrefs::SetInt(SaveKeys::SlotPrefix(0) + SaveKeys::gem, c.gems); // as a shop left them
        const int levelsBefore = levels();
        long long frame = 0;
        BotDriver::Hooks hooks;
        hooks.beforeFrame = [&](double) {
            if (++frame == 120) // the try the bot started is lost
                GameManager::Instance()->GameOverSetData();
        };
        BotOptions o = Options();
        o.rebirthAfter = 1;
        BotDriver bot(o, hooks);
        bot.StopAfterFrames(60 * 30);
        bot.Run();
        ASSERT_EQ(bot.Tries().size(), 1u) << bot.StopReason();
        EXPECT_EQ(bot.Tries().front().outcome, "death");
        EXPECT_EQ(SaveDomains::GetInt(SaveKeys::SlotKey(0, SaveKeys::RebirthCount), 0), c.rebirths);
        EXPECT_EQ(cv::SceneManager::ActiveSceneName(), "MainScene");
        EXPECT_FALSE(cv::Object::Find("Rebirth")->activeSelf());
        if (c.rebirths == 0) {
            EXPECT_EQ(levels(), levelsBefore);
            EXPECT_EQ(SaveDomains::GetInt(SaveKeys::SlotPrefix(0) + SaveKeys::gem, 0), c.gems);
        } else {
            // The reborn run loaded on the first stage, and the bot pressed Go on it.
            EXPECT_EQ(test::GetField<int>(*GameManager::Instance(), "posStage"), 0);
            EXPECT_EQ(test::GetField<CharState>(*cv::InstanceRegistry::Find("CharacterManager"), "charState"),
                      CharState::MOVE);
        }
    }
}

// Stage 3's boss raises its wall and a knight's swings only strike it: the bot holds the attack button for
// a charged blow, the wall falls and the boss is hurt.
TEST_F(BotScreensTest, AKnightBreaksTheBossesWallWithAChargedBlow) {
    GameManager& gm = StartPlaying();
    test::HoldSpawner(gm);
    CharacterManager* hero = CharacterManager::Instance();
    hero->SetHPMax(10000000);
    hero->SetCurHP(10000000);
    MonsterManager* boss = nullptr;
    bool wallSeen = false, attacked = false;
    long long frame = 0;
    BotDriver::Hooks hooks;
    hooks.beforeFrame = [&](double) {
        // A second after Go, the boss as its button calls it.
        if (++frame == 90) {
            gm.ClickCallBoss(3);
            cv::Object* obj = gm.GetLastHandOut(PoolKind::Monster);
            boss = obj ? obj->GetComponent<MonsterManager>() : nullptr;
        }
        if (boss) {
            wallSeen |= boss->GetBossState() == BossState::W_SHILD;
            attacked |= boss->GetBossState() == BossState::ATK;
        }
    };
    BotDriver bot(Options(), hooks);
    bot.StopAfterFrames(60 * 40);
    bot.Run();
    ASSERT_NE(boss, nullptr);
    ASSERT_EQ(boss->GetBossType(), BossList::Death);
    EXPECT_TRUE(wallSeen);
    EXPECT_TRUE(attacked) << "the wall never fell";
    EXPECT_LT(test::GetField<int>(*boss, "hp"), test::GetField<int>(*boss, "hpMax"));
}

// A tip that stops the run comes up while the knight holds its charge at Death's wall (the special item's,
// on a device that has not seen it): the bot accepts it, the run goes on at its own pace, and the charged
// blow still breaks the wall.
TEST_F(BotScreensTest, ATipUnderAHeldChargeIsAcceptedAndTheChargedBlowStillBreaksTheWall) {
    EncryptedPlayerPrefs::DeleteKey(SaveKeys::tutorialTipSpecial);
    GameManager& gm = StartPlaying();
    test::HoldSpawner(gm);
    CharacterManager* hero = CharacterManager::Instance();
    hero->SetHPMax(10000000);
    hero->SetCurHP(10000000);
    MonsterManager* boss = nullptr;
    long long frame = 0, wallFrames = 0;
    bool tipShown = false, heldUnderTip = false, pausedUnderTip = false, attackedAfterTip = false;
    BotDriver::Hooks hooks;
    hooks.beforeFrame = [&](double) {
        if (++frame == 90) {
            gm.ClickCallBoss(3);
            cv::Object* obj = gm.GetLastHandOut(PoolKind::Monster);
            boss = obj ? obj->GetComponent<MonsterManager>() : nullptr;
        }
        if (!boss)
            return;
        // Half a second into the wall the bot holds the button: the tip comes then.
        if (boss->GetBossState() == BossState::W_SHILD && ++wallFrames == 30 && !tipShown) {
            const cv::Object* bar = gm.GetRefs().objChargeBar;
            heldUnderTip = bar && bar->activeSelf();
            gm.ActiveTutorialTipSpecial();
            tipShown = Active("TipSpecial");
            pausedUnderTip = gm.GetState() == GameState::PAUSE && cv::Time::TimeScale() == 0;
        }
        attackedAfterTip |= tipShown && boss->GetBossState() == BossState::ATK;
    };
    BotDriver bot(Options(), hooks);
    bot.StopAfterFrames(60 * 40);
    bot.Run();
    ASSERT_NE(boss, nullptr);
    ASSERT_TRUE(tipShown);
    EXPECT_TRUE(heldUnderTip) << "the attack was not held when the tip came";
    EXPECT_TRUE(pausedUnderTip);
    EXPECT_FALSE(Active("TipSpecial"));
    EXPECT_EQ(gm.GetState(), GameState::PLAY);
    EXPECT_EQ(cv::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(attackedAfterTip) << "the wall never fell after the tip";
    EXPECT_LT(test::GetField<int>(*boss, "hp"), test::GetField<int>(*boss, "hpMax"));
}

// Stage 8's boss takes only the lightning, and only while a meteor has stunned it: the bot casts it then.
TEST_F(BotScreensTest, AStunnedHornedDemonIsStruckWithTheLightning) {
    GameManager& gm = StartPlaying();
    test::HoldSpawner(gm);
    CharacterManager* hero = CharacterManager::Instance();
    hero->SetHPMax(10000000);
    hero->SetCurHP(10000000);
    MonsterManager* boss = nullptr;
    long long frame = 0;
    BotDriver::Hooks hooks;
    hooks.beforeFrame = [&](double) {
        ++frame;
        if (frame == 90) {
            gm.ClickCallBoss(8);
            cv::Object* obj = gm.GetLastHandOut(PoolKind::Monster);
            boss = obj ? obj->GetComponent<MonsterManager>() : nullptr;
        }
        if (frame % 120 == 0 && boss && boss->GetBossState() == BossState::ATK)
            gm.PickupMeteo(); // the meteor shower a special item brings
    };
    BotDriver bot(Options(), hooks);
    bot.StopAfterFrames(60 * 30);
    bot.Run();
    ASSERT_NE(boss, nullptr);
    ASSERT_EQ(boss->GetBossType(), BossList::Horned_Demon);
    EXPECT_LT(test::GetField<int>(*boss, "hp"), test::GetField<int>(*boss, "hpMax"));
}

// Where a charged blow pays besides Death's wall: loosed as the Skeleton Warrior lowers its guard it stuns
// it (swings reach it seldom in that second, as it backs away), the Gold Dragon's gathering breath falls
// back to its attack at once (it would breathe for 3 s), and the Red Dragon's magic shield drops after
// three blows to rest (nothing else leads from it to its rest).
TEST_F(BotScreensTest, AKnightsChargedBlowsStunTheGuardCutTheBreathAndBreakTheRedDragonsShield) {
    struct Case {
        int stage;
        BossList kind;
        BossState from, to;
    };
    for (const Case c : {Case{1, BossList::Skeleton_Warrior, BossState::ATK, BossState::STUN},
                         Case{9, BossList::Gold_Dragon, BossState::CHARGE, BossState::ATK},
                         Case{12, BossList::Red_Dragon, BossState::M_SHILD, BossState::NORMAL}}) {
        SCOPED_TRACE(c.stage);
        TearDown();
        SetUp();
        GameManager& gm = StartPlaying();
        test::HoldSpawner(gm);
        CharacterManager* hero = CharacterManager::Instance();
        hero->SetHPMax(10000000);
        hero->SetCurHP(10000000);
        MonsterManager* boss = nullptr;
        BossList kind = BossList::Monster;
        BossState last = BossState::NORMAL;
        bool cut = false;
        long long frame = 0;
        BotDriver::Hooks hooks;
        hooks.beforeFrame = [&](double) {
            if (++frame == 90) {
                gm.ClickCallBoss(c.stage);
                cv::Object* obj = gm.GetLastHandOut(PoolKind::Monster);
                boss = obj ? obj->GetComponent<MonsterManager>() : nullptr;
                last = boss ? boss->GetBossState() : last;
                kind = boss ? boss->GetBossType() : kind;
            }
            if (boss && boss->IsBoss()) { // a fallen boss goes back to the monsters' pool
                const BossState now = boss->GetBossState();
                cut |= last == c.from && now == c.to;
                last = now;
            }
        };
        BotDriver bot(Options(), hooks);
        bot.StopAfterFrames(60 * 60);
        bot.Run();
        ASSERT_EQ(kind, c.kind);
        EXPECT_TRUE(cut) << "no charged blow cut the pattern short";
    }
}

} // namespace
} // namespace corvane
