// Potions and healing: half the maximum a potion, the danger heal's score below a tenth of health, full
// vitals and the refused run states, and the counters with their bounds and when they are stored.
#include "HeroFixture.h"
#include "combat/FxManager.h"
#include "platform/ui/UIButton.h"

namespace corvane::test {
namespace {

class HeroPotionTest : public HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        Load();
        hero->hpMax = 1000;
        hero->mpMax = 100;
    }
};

TEST_F(HeroPotionTest, HealthPotionHealsHalfEvenOnTheLowestDraw) {
    hero->curHp = 300;
    hero->hpPotionCount = 2;
    cv::Random::Script({0}); // the recovery artifact's chance is 0: not even 0 passes it
    hero->ClickHPPotion();
    EXPECT_EQ(hero->curHp, 800);
    EXPECT_EQ(hero->hpPotionCount, 1);
    EXPECT_EQ(hero->hpPotionLabel->text, "1");
    EXPECT_EQ(Prefs::GetInt(SlotKey(SaveKeys::hpPotion), -1), 1);
    EXPECT_EQ(Prefs::GetInt(SlotKey(SaveKeys::curHp), -1), 800);
    const auto* heal = FxManager::Instance()->GetPool("FX_Heal");
    ASSERT_NE(heal, nullptr);
    EXPECT_EQ(heal->TotalCount() - heal->IdleCount(), 1);

    hero->ClickHPPotion(); // 800 + 500 stops at the maximum
    EXPECT_EQ(hero->curHp, 1000);
    EXPECT_EQ(hero->hpPotionCount, 0);
}

TEST_F(HeroPotionTest, DangerHealScoresAtATenthOfHealthOrLess) {
    struct Case {
        int curHp;
        bool scores;
    };
    const Case cases[] = {{90, true}, {100, true}, {110, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.curHp);
        GameManager* gm = GameManager::Instance();
        ASSERT_NE(gm, nullptr);
        const int before = gm->GetCurScore();
        hero->curHp = c.curHp;
        hero->hpPotionCount = 1;
        hero->ClickHPPotion();
        EXPECT_EQ(gm->GetCurScore(), before + (c.scores ? 1000 : 0));
        EXPECT_EQ(hero->curHp, c.curHp + 500);
    }
}

TEST_F(HeroPotionTest, FullVitalsShowANoticeAndKeepThePotion) {
    hero->curHp = 1000;
    hero->hpPotionCount = 1;
    hero->ClickHPPotion();
    EXPECT_EQ(hero->hpPotionCount, 1);
    EXPECT_EQ(LastMessageText(), cv::Localization::Get("FullHP"));

    hero->curMp = 100;
    hero->manaPotionCount = 1;
    hero->ClickManaPotion();
    EXPECT_EQ(hero->manaPotionCount, 1);
    EXPECT_EQ(LastMessageText(), cv::Localization::Get("FullMP"));
}

TEST_F(HeroPotionTest, NoPotionNoHeal) {
    hero->curHp = 300;
    hero->hpPotionCount = 0;
    hero->ClickHPPotion();
    EXPECT_EQ(hero->curHp, 300);
    EXPECT_EQ(hero->hpPotionCount, 0);
}

TEST_F(HeroPotionTest, PotionsRefusedInShopPauseBreakTimeAndWhenDead) {
    for (GameState state : {GameState::SHOP, GameState::PAUSE, GameState::BREAKTIME, GameState::PLAY}) {
        SCOPED_TRACE(static_cast<int>(state));
        gm->SetState(state);
        const bool dead = state == GameState::PLAY;
        hero->charState = dead ? CharState::DEAD : CharState::MOVE;
        hero->curHp = 300;
        hero->curMp = 10;
        hero->hpPotionCount = hero->manaPotionCount = 1;
        hero->ClickHPPotion();
        hero->ClickManaPotion();
        EXPECT_EQ(hero->curHp, 300);
        EXPECT_EQ(hero->curMp, 10);
        EXPECT_EQ(hero->hpPotionCount + hero->manaPotionCount, 2);
    }
}

TEST_F(HeroPotionTest, ManaPotionHealsHalfAndEnablesTheSkill) {
    auto* skill = cv::Object::Create("SkillButton", mainUI);
    auto* button = skill->AddComponent<cv::UIButton>();
    button->isEnabled = false;
    hero->objCoolTime = skill;
    hero->curMp = 10;
    hero->manaPotionCount = 1;
    hero->ClickManaPotion();
    EXPECT_EQ(hero->curMp, 60);
    EXPECT_EQ(hero->manaPotionCount, 0);
    EXPECT_TRUE(button->isEnabled);
    EXPECT_EQ(hero->valueMP->text, "60/100");
    EXPECT_EQ(Prefs::GetInt(SlotKey(SaveKeys::manaPotion), -1), 0);
}

TEST_F(HeroPotionTest, KeysStayWithinZeroTo999) {
    struct Case {
        int start, add, expected;
    };
    const Case cases[] = {{5, 2000, 999}, {999, 1, 999}, {5, -10, 0}, {5, 3, 8}};
    for (const Case& c : cases) {
        hero->keyCount = c.start;
        hero->AddKey(c.add);
        EXPECT_EQ(hero->keyCount, c.expected);
        EXPECT_EQ(hero->keyLabel->text, std::to_string(c.expected));
        EXPECT_EQ(Prefs::GetInt(SlotKey(SaveKeys::key), -1), c.expected);
    }
}

TEST_F(HeroPotionTest, CountersChangeButAreNotStoredAtGameOver) {
    hero->SaveCharacterAll();
    gm->SetState(GameState::GAMEOVER);
    hero->AddKey(4);
    hero->AddGem(7);
    hero->AddHPPotion(2);
    hero->AddManaPotion(3);
    EXPECT_EQ(hero->keyCount, 4);
    EXPECT_EQ(hero->gemCount, 7);
    EXPECT_EQ(hero->gemLabel->text, "7");
    EXPECT_EQ(Prefs::GetInt(SlotKey(SaveKeys::key), -1), 0);
    EXPECT_EQ(Prefs::GetInt(SlotKey(SaveKeys::gem), -1), 0);
    EXPECT_EQ(Prefs::GetInt(SlotKey(SaveKeys::hpPotion), -1), 1);
    EXPECT_EQ(Prefs::GetInt(SlotKey(SaveKeys::manaPotion), -1), 1);

    gm->SetState(GameState::PLAY);
    hero->AddGem(1);
    EXPECT_EQ(Prefs::GetInt(SlotKey(SaveKeys::gem), -1), 8);
}

TEST_F(HeroPotionTest, BuyingAPotionWithoutAShopPriceBuysNothing) {
    hero->hpPotionCount = 1;
    gm->SetHaveGold(100000);
    hero->BuyHPPotion();
    hero->BuyManaPotion();
    EXPECT_EQ(hero->hpPotionCount, 1);
    EXPECT_EQ(hero->manaPotionCount, 1);
    EXPECT_EQ(gm->GetHaveGold(), 100000);
}

} // namespace
} // namespace corvane::test
