// The hero's figures: the full recompute with options and the rebirth multiplier, defence, the melee
// bounds, and the statistic purchases that must never lower a figure. The figures come from the run's
// own tables; the rules' exact numbers are the plain tests' (HeroFiguresRuleTest).
#include <cmath>

#include "HeroScene.h"
#include "platform/ui/UISprite.h"

namespace corvane::test {
namespace {

class HeroFiguresTest : public HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        Load();
    }
    const CharacterProperty& Row(int level) const { return Tables().GetCharacterRow(level); }
    int Defence(const char* piece) const { return Tables().FindItem(GetField<int>(*hero, piece)).data1; }
    // A table figure times the rebirth multiplier, halves to the even neighbour.
    static int Reborn(int tableFigure, float rate) {
        return static_cast<int>(std::nearbyint(static_cast<float>(tableFigure) * rate));
    }
};

TEST_F(HeroFiguresTest, ApplyDataTakesRowsOptionsAndTheRebirthMultiplier) {
    SetField(*gm, "noRebirth", 1);
    const float rate = gm->GetRateRebirthAbility(); // 1.2
    hero->SetStr(1);
    hero->SetInt(2);
    hero->SetEnd(3);
    hero->SetDex(4);
    SetField(*hero, "helmetOption1", 10);
    SetField(*hero, "pantsOption2", 5);
    SetField(*hero, "glovesOption2", 40); // counts in endless mode only
    SetField(*hero, "armorOption1", 7);
    SetField(*hero, "shoesOption1", 3);
    SetField(*hero, "weaponOption2", 2);
    SetField(*hero, "shieldOption1", 6);
    SetField(*hero, "armorOption2", 11);
    SetField(*hero, "shieldOption2", 9);
    hero->ApplyData(0);
    // Each figure from its own statistic's row: the rows differ, so a wrong row shows.
    ASSERT_NE(Row(1).p_atk, Row(2).p_atk);
    EXPECT_EQ(hero->GetNormalAtk(), Reborn(Row(1).p_atk, rate));
    EXPECT_EQ(hero->GetSkillAtk(), Reborn(Row(2).m_atk, rate) * 115 / 100);
    EXPECT_EQ(hero->GetHPMax(), Reborn(Row(3).hp, rate) * 110 / 100);
    EXPECT_EQ(hero->GetRateCritical(), 5 + 4 + 2 + 6);
    EXPECT_EQ(hero->GetMPMax(), 100 + 11 + 9);
    EXPECT_EQ(hero->GetCurHP(), hero->GetHPMax());
    EXPECT_EQ(hero->GetCurMP(), hero->GetMPMax());
    EXPECT_EQ(hero->GetRefs().valueHP->text,
              std::to_string(hero->GetHPMax()) + "/" + std::to_string(hero->GetHPMax()));

    SetField(*gm, "isEndlessMode", true);
    hero->ApplyData(0);
    EXPECT_EQ(hero->GetSkillAtk(), Reborn(Row(2).m_atk, rate) * 150 / 100);
}

TEST_F(HeroFiguresTest, ApplyDataWithArgumentKeepsVitalsButNeverAboveTheMaxima) {
    hero->ApplyData(0);
    hero->SetCurHP(40);
    hero->SetCurMP(200);
    hero->ApplyData(1);
    EXPECT_EQ(hero->GetCurHP(), 40);
    EXPECT_EQ(hero->GetCurMP(), hero->GetMPMax());
}

TEST_F(HeroFiguresTest, DefenceSumsTheFiveArmourPiecesAndDoublesUnderPower) {
    const char* pieces[] = {"armorID", "helmetID", "pantsID", "shoesID", "shieldID"};
    const int worn[] = {2519, 2537, 2541, 2583, 2562};
    int sum = 0;
    for (int i = 0; i < 5; ++i) {
        SetField(*hero, pieces[i], worn[i]);
        ASSERT_GT(Defence(pieces[i]), 0) << pieces[i];
        sum += Defence(pieces[i]);
    }
    // A piece with defence in the gloves' or the weapon's place adds nothing.
    SetField(*hero, "glovesID", 2518);
    ASSERT_GT(Defence("glovesID"), 0);
    ASSERT_GT(Defence("weaponID"), 0);
    EXPECT_EQ(hero->GetDef(), sum);
    hero->GetRefs().objPowerEffect->SetActive(true);
    EXPECT_EQ(hero->GetDef(), 2 * sum);
}

TEST_F(HeroFiguresTest, MeleeBoundsAddTheWeaponAndDoubleUnderPower) {
    hero->ApplyData(0);
    const ITEM weapon = Tables().FindItem(hero->GetWeaponID());
    ASSERT_LT(weapon.data1, weapon.data2);
    const int lower = hero->GetNormalAtk() + weapon.data1, upper = hero->GetNormalAtk() + weapon.data2;
    EXPECT_EQ(hero->GetMinNoramlAtk(), lower);
    EXPECT_EQ(hero->GetMaxNormalAtk(), upper);
    hero->GetRefs().objPowerEffect->SetActive(true);
    EXPECT_EQ(hero->GetMinNoramlAtk(), 2 * lower);
    EXPECT_EQ(hero->GetMaxNormalAtk(), 2 * upper);
    hero->SetDex(3);
    EXPECT_EQ(hero->GetBombAtk(), 1200);
}

// Each purchase, after a rebirth, against the figure the full recompute gives at the new level.
TEST_F(HeroFiguresTest, BuyingAStatisticKeepsTheRebirthMultiplier) {
    struct Case {
        const char* name;
        void (CharacterManager::*up)();
        int (CharacterManager::*level)() const;
        const char* key;
        int (CharacterManager::*figure)() const;
        int CharacterProperty::*price;
    };
    using C = CharacterManager;
    using P = CharacterProperty;
    const Case cases[] = {
        {"str", &C::UpStr, &C::GetStr, SaveKeys::str, &C::GetNormalAtk, &P::strMoney},
        {"dex", &C::UpDex, &C::GetDex, SaveKeys::dex, &C::GetRateCritical, &P::dexMoney},
        {"int", &C::UpInt, &C::GetInt, SaveKeys::int_, &C::GetSkillAtk, &P::intMoney},
        {"end", &C::UpEnd, &C::GetEnd, SaveKeys::end, &C::GetHPMax, &P::hpMoney},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetField(*gm, "noRebirth", 5); // × 2
        hero->SetStr(4);
        hero->SetDex(4);
        hero->SetInt(4);
        hero->SetEnd(4);
        SetField(*hero, "helmetOption1", 10);
        hero->ApplyData(0);
        hero->SetGem(100);
        const int before = (hero->*c.figure)();

        (hero->*c.up)();
        EXPECT_EQ((hero->*c.level)(), 5);
        EXPECT_EQ(hero->GetGem(), 100 - Row(5).*c.price);
        EXPECT_EQ(Prefs::GetInt(SlotKey(c.key), -1), 5);
        const int bought = (hero->*c.figure)();
        hero->ApplyData(1);
        EXPECT_EQ(bought, (hero->*c.figure)());
        EXPECT_GT(bought, before);
    }
}

TEST_F(HeroFiguresTest, EnduranceFillsHealthInStoryAndKeepsItsShareInEndless) {
    for (bool endless : {false, true}) {
        SCOPED_TRACE(endless ? "endless" : "story");
        SetField(*gm, "isEndlessMode", endless);
        hero->SetEnd(0);
        hero->ApplyData(0);
        ASSERT_EQ(hero->GetHPMax(), Row(0).hp);
        hero->SetCurHP(Row(0).hp / 2);
        hero->SetGem(10);
        hero->UpEnd();
        const int max = Row(1).hp;
        EXPECT_EQ(hero->GetHPMax(), max);
        EXPECT_EQ(hero->GetCurHP(), endless ? max / 2 : max);
        EXPECT_FLOAT_EQ(hero->GetRefs().hpBar->fillAmount(),
                        endless ? static_cast<float>(max / 2) / static_cast<float>(max) : 1.0f);
    }
}

TEST_F(HeroFiguresTest, PurchaseRefusedAtTheCapAndWithoutEnoughGems) {
    hero->SetGem(100);
    hero->SetStr(CharacterManager::kMaxStatLevel);
    hero->UpStr();
    EXPECT_EQ(hero->GetStr(), 20);
    EXPECT_EQ(hero->GetGem(), 100);

    hero->SetDex(6);
    hero->SetGem(Row(7).dexMoney - 1); // a gem short of the next level
    // What the new slot stored: a refused purchase writes nothing over it.
    const int storedDex = Prefs::GetInt(SlotKey(SaveKeys::dex), -1);
    hero->UpDex();
    EXPECT_EQ(hero->GetDex(), 6);
    EXPECT_EQ(hero->GetGem(), Row(7).dexMoney - 1);
    EXPECT_EQ(LastMessageText(), cv::Localization::Get("NoGem"));
    EXPECT_EQ(Prefs::GetInt(SlotKey(SaveKeys::dex), -1), storedDex);
}

} // namespace
} // namespace corvane::test
