// The hero's figures: the full recompute with options and the rebirth multiplier, defence, the melee
// bounds, and the statistic purchases that must never lower a figure.
#include <vector>

#include "HeroFixture.h"
#include "platform/ui/UISprite.h"

namespace corvane::test {
namespace {

// Row n: strength attack 20 + 3n, skill attack 25 + 14n, health 100 + 34n, every price n.
std::vector<CharacterProperty> TestCharacterTable() {
    std::vector<CharacterProperty> rows;
    // The table has 21 rows, 0 to 20, so that a level at the cap of 20 still has a row of its own.
    for (int n = 0; n <= 20; ++n)
        rows.push_back({n, 20 + 3 * n, n, 100, n, 25 + 14 * n, n, 100 + 34 * n, n});
    return rows;
}

// data1 and data2 are the figures the hero reads from a worn item. For the weapon they are what
// the lower and upper melee bounds add, and for a defence piece data1 is its defence. data2 may be
// left out and is then 0.
ITEM Item(int id, int type, int data1, int data2 = 0) {
    ITEM item;
    item.id = id;
    item.type = type;
    item.data1 = data1;
    item.data2 = data2;
    return item;
}

class HeroFiguresTest : public HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        // Load comes first because it sets gm, and because the figures it works out come from the
        // tables replaced below. A test that reads a stored figure therefore calls ApplyData
        // again; GetDef needs no such call.
        Load();
        gm->GetTables().SetCharacters(TestCharacterTable());
        // One item for each type, under the ids the hero wears after loading a new slot; the
        // expected defence and melee bounds rest on these rows. The last one carries 999 so that
        // it would stand out in a sum it does not belong to.
        gm->GetTables().SetItems({Item(2000, 1, 10, 14), Item(2500, 2, 300), Item(2520, 3, 200),
                                  Item(2538, 4, 150), Item(2558, 5, 100), Item(2580, 6, 50),
                                  Item(2591, 7, 999)});
    }
};

TEST_F(HeroFiguresTest, ApplyDataTakesRowsOptionsAndTheRebirthMultiplier) {
    SetFieldOf(*gm, "noRebirth", 1); // 1.2
    hero->str = 1;                   // 23 × 1.2 = 27.6
    hero->intel = 2;                 // 53 × 1.2 = 63.6
    hero->end = 3;                   // 202 × 1.2 = 242.4
    hero->dex = 4;
    hero->helmetOption1 = 10;
    hero->pantsOption2 = 5;
    hero->glovesOption2 = 40; // counts in endless mode only
    hero->armorOption1 = 7;
    hero->shoesOption1 = 3;
    hero->weaponOption2 = 2;
    hero->shieldOption1 = 6;
    hero->armorOption2 = 11;
    hero->shieldOption2 = 9;
    hero->ApplyData(0);
    EXPECT_EQ(hero->normalAtk, 28);
    // The multiplied base is rounded before the percentage goes on, and the percentage is cut:
    // 63.6 becomes 64, and 64 × 115 / 100 gives 73.
    EXPECT_EQ(hero->skillAtk, 64 * 115 / 100);
    EXPECT_EQ(hero->hpMax, 242 * 110 / 100);
    // The rebirth multiplier leaves the critical rate alone: 5 + 4 + 2 + 6 is 17, with no 1.2 in
    // it. The same holds for the mana maximum below, 120.
    EXPECT_EQ(hero->rateCritical, 5 + 4 + 2 + 6);
    EXPECT_EQ(hero->mpMax, 100 + 11 + 9);
    EXPECT_EQ(hero->curHp, hero->hpMax);
    EXPECT_EQ(hero->curMp, hero->mpMax);
    EXPECT_EQ(hero->valueHP->text, std::to_string(hero->hpMax) + "/" + std::to_string(hero->hpMax));

    // Setting the field changes no figure by itself, so the recompute has to run again. The
    // percentage goes from 15 to 50, not 55: the gloves' 40 comes in while 5 points that counted
    // in story drop out, which gives 96 and not 99.
    SetFieldOf(*gm, "isEndlessMode", true);
    hero->ApplyData(0);
    EXPECT_EQ(hero->skillAtk, 64 * 150 / 100);
}

TEST_F(HeroFiguresTest, ApplyDataWithArgumentKeepsVitalsButNeverAboveTheMaxima) {
    hero->ApplyData(0);
    hero->curHp = 40;
    // This has to lie above the mana maximum, or the cut back to it would not show.
    hero->curMp = 200;
    hero->ApplyData(1);
    EXPECT_EQ(hero->curHp, 40);
    EXPECT_EQ(hero->curMp, hero->mpMax);
}

TEST_F(HeroFiguresTest, DefenceSumsTheFiveArmourPiecesAndDoublesUnderPower) {
    EXPECT_EQ(hero->GetDef(), 300 + 200 + 150 + 100 + 50); // gloves add nothing
    // The doubling hangs on the effect object being active when GetDef is called; no recompute
    // stands between the two. Had the gloves' 999 slipped in, the sum above would read 1799.
    hero->objPowerEffect->SetActive(true);
    EXPECT_EQ(hero->GetDef(), 1600);
}

TEST_F(HeroFiguresTest, MeleeBoundsAddTheWeaponAndDoubleUnderPower) {
    hero->ApplyData(0); // normalAtk 20
    EXPECT_EQ(hero->GetMinNoramlAtk(), 30);
    EXPECT_EQ(hero->GetMaxNormalAtk(), 34);
    hero->objPowerEffect->SetActive(true);
    // The weapon is added before the doubling: (20 + 10) × 2 is 60, where doubling the hero's own
    // attack alone would give 50.
    EXPECT_EQ(hero->GetMinNoramlAtk(), 60);
    EXPECT_EQ(hero->GetMaxNormalAtk(), 68);
    hero->dex = 3;
    EXPECT_EQ(hero->GetBombAtk(), 1200);
}

// Each purchase, after a rebirth, against the figure the full recompute gives at the new level.
TEST_F(HeroFiguresTest, BuyingAStatisticKeepsTheRebirthMultiplier) {
    // Pointers to members let one loop drive all four purchases: the call to make, the level it
    // raises, the key it is stored under and the figure that must follow.
    struct Case {
        const char* name;
        void (CharacterManager::*up)();
        int CharacterManager::*level;
        const char* key;
        int CharacterManager::*figure;
    };
    const Case cases[] = {
        {"str", &CharacterManager::UpStr, &CharacterManager::str, SaveKeys::str,
         &CharacterManager::normalAtk},
        {"dex", &CharacterManager::UpDex, &CharacterManager::dex, SaveKeys::dex,
         &CharacterManager::rateCritical},
        {"int", &CharacterManager::UpInt, &CharacterManager::intel, SaveKeys::int_,
         &CharacterManager::skillAtk},
        {"end", &CharacterManager::UpEnd, &CharacterManager::end, SaveKeys::end, &CharacterManager::hpMax},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetFieldOf(*gm, "noRebirth", 5); // × 2
        // Every turn starts from the same levels, since the purchase of the turn before left one
        // of them at 5.
        hero->str = hero->dex = hero->intel = hero->end = 4;
        hero->helmetOption1 = 10;
        hero->ApplyData(0);
        hero->gemCount = 100;
        // For strength this is row 4, 32 × 2 = 64. A purchase that forgot the multiplier would
        // leave row 5's bare 35, below it, and the last check of the loop would fail.
        const int before = hero->*c.figure;

        (hero->*c.up)();
        EXPECT_EQ(hero->*c.level, 5);
        EXPECT_EQ(hero->gemCount, 95); // row 5's price
        EXPECT_EQ(Prefs::GetInt(SlotKey(c.key), -1), 5);
        // Read before the recompute, which overwrites the very figure the purchase set.
        const int bought = hero->*c.figure;
        hero->ApplyData(1);
        EXPECT_EQ(bought, hero->*c.figure);
        EXPECT_GT(bought, before);
    }
}

TEST_F(HeroFiguresTest, EnduranceFillsHealthInStoryAndKeepsItsShareInEndless) {
    for (bool endless : {false, true}) {
        SCOPED_TRACE(endless ? "endless" : "story");
        SetFieldOf(*gm, "isEndlessMode", endless);
        // Back to level 0 for the second turn, as the first one bought a level and raised the
        // maximum to 134.
        hero->end = 0;
        hero->ApplyData(0); // 100
        // Set after ApplyData(0), which fills health to the maximum and would wipe out the half.
        hero->curHp = 50;
        hero->gemCount = 10;
        hero->UpEnd(); // 134
        EXPECT_EQ(hero->hpMax, 134);
        // In endless mode 50 of 100 becomes 67 of 134, the same half; in story mode the purchase
        // fills health.
        EXPECT_EQ(hero->curHp, endless ? 67 : 134);
        EXPECT_FLOAT_EQ(hero->hpBar->fillAmount(), endless ? 0.5f : 1.0f);
    }
}

TEST_F(HeroFiguresTest, PurchaseRefusedAtTheCapAndWithoutEnoughGems) {
    // Plenty of gems, so that only the level cap can be the reason for the refusal.
    hero->gemCount = 100;
    hero->str = CharacterManager::MAX_STAT_LEVEL;
    hero->UpStr();
    EXPECT_EQ(hero->str, 20);
    EXPECT_EQ(hero->gemCount, 100);

    hero->dex = 6;
    hero->gemCount = 6; // row 7 costs 7
    // What the new slot stored: a refused purchase writes nothing over it.
    const int storedDex = Prefs::GetInt(SlotKey(SaveKeys::dex), -1);
    hero->UpDex();
    EXPECT_EQ(hero->dex, 6);
    EXPECT_EQ(hero->gemCount, 6);
    EXPECT_EQ(LastMessageText(), cv::Localization::Get("NoGem"));
    EXPECT_EQ(Prefs::GetInt(SlotKey(SaveKeys::dex), -1), storedDex);
}

} // namespace
} // namespace corvane::test
