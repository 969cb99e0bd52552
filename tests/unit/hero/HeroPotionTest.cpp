// Potions and healing: half the maximum a potion, the danger heal's score below a tenth of health, full
// vitals and the refused run states, and the counters with their bounds and when they are stored.
#include "HeroScene.h"
#include "combat/FxManager.h"
#include "platform/ui/UIButton.h"

namespace corvane::test {
namespace {

// Clicks and buys potions and changes the key and gem counters on a loaded hero, then checks the
// value in memory, its label and what was stored in the slot. The maxima are set to 1000 and 100
// after the load, so one potion is worth 500 health or 50 mana. Each test sets the vitals and
// counts it needs before it acts. The run's state, score and gold belong to the run controller and
// are set or read there, because they decide whether a potion works, what it scores and whether it
// can be bought.
class HeroPotionTest : public HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        Load();
        hero->SetHPMax(1000);
        hero->SetMPMax(100);
    }
};

TEST_F(HeroPotionTest, HealthPotionHealsHalfEvenOnTheLowestDraw) {
    hero->SetCurHP(300);
    hero->SetHPPotion(2);
    cv::Random::Script({0}); // the recovery artifact's chance is 0: not even 0 passes it
    hero->ClickHPPotion();
    // Half of the maximum is added, not half of what is missing: 300 + 500.
    EXPECT_EQ(hero->GetCurHP(), 800);
    EXPECT_EQ(hero->GetHPPotion(), 1);
    EXPECT_EQ(hero->GetCounterLabel(Counter::HpPotion)->text, "1");
    EXPECT_EQ(Prefs::GetInt(SlotKey(SaveKeys::hpPotion), -1), 1);
    EXPECT_EQ(Prefs::GetInt(SlotKey(SaveKeys::curHp), -1), 800);
    const auto* heal = FxManager::Instance()->GetPool("FX_Heal");
    ASSERT_NE(heal, nullptr);
    // One copy of the effect is out of its pool, so the heal was shown once.
    EXPECT_EQ(heal->TotalCount() - heal->IdleCount(), 1);

    // The potion is used up even though only 200 of its 500 fit.
    hero->ClickHPPotion(); // 800 + 500 stops at the maximum
    EXPECT_EQ(hero->GetCurHP(), 1000);
    EXPECT_EQ(hero->GetHPPotion(), 0);
}

TEST_F(HeroPotionTest, DangerHealScoresAtATenthOfHealthOrLess) {
    struct Case {
        int curHp;
        bool scores;
    };
    // The limit itself counts: 100 is exactly a tenth of 1000 and still scores. Health before the
    // potion decides, since every case ends far above a tenth, 90 for instance at 590.
    const Case cases[] = {{90, true}, {100, true}, {110, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.curHp);
        GameManager* gm = GameManager::Instance();
        ASSERT_NE(gm, nullptr);
        // Read again each turn, because the score keeps what the cases before it earned.
        const int before = gm->GetCurScore();
        hero->SetCurHP(c.curHp);
        hero->SetHPPotion(1);
        hero->ClickHPPotion();
        EXPECT_EQ(gm->GetCurScore(), before + (c.scores ? 1000 : 0));
        EXPECT_EQ(hero->GetCurHP(), c.curHp + 500);
    }
}

TEST_F(HeroPotionTest, FullVitalsShowANoticeAndKeepThePotion) {
    hero->SetCurHP(1000);
    hero->SetHPPotion(1);
    hero->ClickHPPotion();
    // The click is refused before the potion is taken, so the count stays and only the notice
    // appears.
    EXPECT_EQ(hero->GetHPPotion(), 1);
    EXPECT_EQ(LastMessageText(), cv::Localization::Get("FullHP"));

    hero->SetCurMP(100);
    hero->SetManaPotion(1);
    hero->ClickManaPotion();
    EXPECT_EQ(hero->GetManaPotion(), 1);
    EXPECT_EQ(LastMessageText(), cv::Localization::Get("FullMP"));
}

TEST_F(HeroPotionTest, NoPotionNoHeal) {
    hero->SetCurHP(300);
    hero->SetHPPotion(0);
    hero->ClickHPPotion();
    EXPECT_EQ(hero->GetCurHP(), 300);
    // The count stays at 0 and does not slip to -1.
    EXPECT_EQ(hero->GetHPPotion(), 0);
}

TEST_F(HeroPotionTest, PotionsRefusedInShopPauseBreakTimeAndWhenDead) {
    // PLAY stands for the dead hero. The other three states run with a living one, so each refusal
    // has a single cause.
    for (GameState state : {GameState::SHOP, GameState::PAUSE, GameState::BREAKTIME, GameState::PLAY}) {
        SCOPED_TRACE(static_cast<int>(state));
        SetField(*gm, "gameState", state);
        const bool dead = state == GameState::PLAY;
        hero->SetState(dead ? CharState::DEAD : CharState::MOVE);
        // Both vitals are well below their maxima, so full vitals cannot be what stops the
        // potions.
        hero->SetCurHP(300);
        hero->SetCurMP(10);
        hero->SetHPPotion(1);
        hero->SetManaPotion(1);
        hero->ClickHPPotion();
        hero->ClickManaPotion();
        EXPECT_EQ(hero->GetCurHP(), 300);
        EXPECT_EQ(hero->GetCurMP(), 10);
        // Either potion being used would bring the sum to 1 or less.
        EXPECT_EQ(hero->GetHPPotion() + hero->GetManaPotion(), 2);
    }
}

TEST_F(HeroPotionTest, ManaPotionHealsHalfAndEnablesTheSkill) {
    cv::Object* skill = hero->GetRefs().objCoolTime;
    ASSERT_EQ(skill, Find("SkillButton"));
    auto* button = skill->GetComponent<cv::UIButton>();
    // Switched off by hand first, or the check below would pass without the potion doing anything.
    button->isEnabled = false;
    hero->SetCurMP(10);
    hero->SetManaPotion(1);
    hero->ClickManaPotion();
    // 10 plus half of 100. That is also enough to switch the skill button back on.
    EXPECT_EQ(hero->GetCurMP(), 60);
    EXPECT_EQ(hero->GetManaPotion(), 0);
    EXPECT_TRUE(button->isEnabled);
    EXPECT_EQ(hero->GetRefs().valueMP->text, "60/100");
    EXPECT_EQ(Prefs::GetInt(SlotKey(SaveKeys::manaPotion), -1), 0);
}

TEST_F(HeroPotionTest, KeysStayWithinZeroTo999) {
    struct Case {
        int start, add, expected;
    };
    // Both ends hold whatever the size of the step: 5 + 2000 stops at 999, and 5 - 10 stops at 0.
    const Case cases[] = {{5, 2000, 999}, {999, 1, 999}, {5, -10, 0}, {5, 3, 8}};
    for (const Case& c : cases) {
        hero->SetKey(c.start);
        hero->AddKey(c.add);
        EXPECT_EQ(hero->GetKey(), c.expected);
        EXPECT_EQ(hero->GetCounterLabel(Counter::Key)->text, std::to_string(c.expected));
        // The bounded value is what gets stored, not the raw sum.
        EXPECT_EQ(Prefs::GetInt(SlotKey(SaveKeys::key), -1), c.expected);
    }
}

TEST_F(HeroPotionTest, CountersChangeButAreNotStoredAtGameOver) {
    // Stores the counters as they stand, no keys, no gems and one potion of each kind, as the
    // values to compare with below. It has to run before the state turns to game over.
    hero->SaveCharacterAll();
    SetField(*gm, "gameState", GameState::GAMEOVER);
    hero->AddKey(4);
    hero->AddGem(7);
    hero->AddHPPotion(2);
    hero->AddManaPotion(3);
    EXPECT_EQ(hero->GetKey(), 4);
    EXPECT_EQ(hero->GetGem(), 7);
    EXPECT_EQ(hero->GetCounterLabel(Counter::Gem)->text, "7");
    // Memory holds 4 keys by now while the slot still has the 0 saved above.
    EXPECT_EQ(Prefs::GetInt(SlotKey(SaveKeys::key), -1), 0);
    EXPECT_EQ(Prefs::GetInt(SlotKey(SaveKeys::gem), -1), 0);
    EXPECT_EQ(Prefs::GetInt(SlotKey(SaveKeys::hpPotion), -1), 1);
    EXPECT_EQ(Prefs::GetInt(SlotKey(SaveKeys::manaPotion), -1), 1);

    SetField(*gm, "gameState", GameState::PLAY);
    hero->AddGem(1);
    // The 7 gems gained at game over were kept in memory, so the first change back in play stores
    // 7 + 1.
    EXPECT_EQ(Prefs::GetInt(SlotKey(SaveKeys::gem), -1), 8);
}

TEST_F(HeroPotionTest, APotionIsBoughtAtTheShopsPriceOnlyWhenTheGoldCoversIt) {
    // One stage open: a health potion costs 23 with none held, a mana potion 18.
    hero->SetHPPotion(0);
    hero->SetManaPotion(0);
    SetField(*gm, "coinAmount", int64_t{100});
    hero->BuyHPPotion();
    // 100 - 23. The mana potion then takes 18 from the 77 left, which makes 59.
    EXPECT_EQ(GetField<int64_t>(*gm, "coinAmount"), 77);
    EXPECT_EQ(hero->GetHPPotion(), 1);
    EXPECT_EQ(Prefs::GetInt(SlotKey(SaveKeys::hpPotion), -1), 1);
    hero->BuyManaPotion();
    EXPECT_EQ(GetField<int64_t>(*gm, "coinAmount"), 59);
    EXPECT_EQ(hero->GetManaPotion(), 1);

    // The price grows with the number held: 23 with none, 46 with one. 45 is one short, so neither
    // the gold nor the count may move.
    SetField(*gm, "coinAmount", int64_t{45}); // the next health potion costs 46
    hero->BuyHPPotion();
    EXPECT_EQ(hero->GetHPPotion(), 1);
    EXPECT_EQ(GetField<int64_t>(*gm, "coinAmount"), 45);
}

} // namespace
} // namespace corvane::test
