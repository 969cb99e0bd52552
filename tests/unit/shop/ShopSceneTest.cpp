// The shop in the run scene: the statistic rows with their prices and "MAX", a statistic bought or refused
// for gems, the potion tab's prices and a purchase, the monster cards at a monster level and a card bought,
// the item tab's upgrade, enchantment and automatic choice, and where closing the shop returns the run.
#include "ShopScene.h"

#include "platform/core/Time.h"
#include "platform/ui/UITexture.h"

#include "ports/AchievementPort.h"
#include "ports/PartsNotBuilt.h"

namespace corvane::test {
namespace {

class ShopSceneTest : public ShopTest {
protected:
    // Load() starts the scene. A fixture that needs another mode or language has to set it between
    // these two calls, as ShopGermanTest does.
    void SetUp() override {
        ShopTest::SetUp();
        Load();
    }
    // The card is looked up by name at each call, so no test keeps a card pointer across a shop
    // call that may change the grid.
    cv::Object* Card(int id) const {
        return GetField<cv::Object*>(*shop, "gridMonster")->FindChild(std::to_string(id) + "(Clone)");
    }
    // A missing card or part also reads as not shown, so a false result alone does not prove that
    // the card exists; pair it with a true one for the same card. Only the part's own active flag
    // is read, not its parents'.
    static bool Shown(const cv::Object* card, const char* part) {
        cv::Object* obj = card ? card->FindChild(part) : nullptr;
        return obj && obj->activeSelf();
    }
};

// The row shows the price of the level to come: at 19 that is row 20, 60 gems, and 100 - 60 leaves
// 40. Index 0 of UpStatAt is strength.
TEST_F(ShopSceneTest, AStatisticBoughtAtLevelNineteenReachesTheCapAndShowsMax) {
    hero->SetStr(19);
    // The level was set directly on the hero, so the rows are refreshed before a label is read.
    shop->CharacterUpdate();
    EXPECT_EQ(PanelText("objCharPanel", "strLabel/Money/Label"), "60"); // row 20's price
    SetField(*hero, "gemCount", 100);
    shop->UpStatAt(0);
    EXPECT_EQ(hero->GetStr(), 20);
    EXPECT_EQ(hero->GetGem(), 40);
    EXPECT_EQ(Prefs::GetInt(SlotKey(SaveKeys::str), -1), 20);
    EXPECT_EQ(PanelText("objCharPanel", "strLabel/Money/Label"), "0");
    EXPECT_EQ(PanelText("objCharPanel", "strLabel/Button/Label"), "MAX");
    shop->UpStatAt(0); // refused at the cap
    EXPECT_EQ(hero->GetGem(), 40);
}

TEST_F(ShopSceneTest, AStatisticTheGemsDoNotCoverStoresNothingAndSaysNoGem) {
    SetField(*hero, "gemCount", 0);
    // Storing 0 first tells the cases apart afterwards: 0 means untouched, 1 would mean a level
    // was stored, and -1 that the key is gone.
    Prefs::SetInt(SlotKey(SaveKeys::dex), 0);
    shop->UpStatAt(1);
    EXPECT_EQ(hero->GetDex(), 0);
    EXPECT_EQ(Prefs::GetInt(SlotKey(SaveKeys::dex), -1), 0);
    EXPECT_EQ(LastMessageText(), "Not enough gems!");
}

// The price is the base times one more than the potions held: 23 * 1 = 23 for the first, then 23 *
// 2 = 46. The purchase refreshes the labels itself, so PotionUpdate is needed only after the count
// is set by hand.
TEST_F(ShopSceneTest, APotionBoughtWithAHundredGoldLeavesSeventySevenAndDoublesTheNextPrice) {
    hero->SetHPPotion(0);
    shop->PotionUpdate();
    EXPECT_EQ(PanelText("objPotionPanel", "hpLabel/Money/Label"), "23");
    SetGold(100);
    shop->BuyPotionAt(0);
    EXPECT_EQ(Gold(), 77);
    EXPECT_EQ(hero->GetHPPotion(), 1);
    EXPECT_EQ(Prefs::GetInt(SlotKey(SaveKeys::hpPotion), -1), 1);
    EXPECT_EQ(PanelText("objPotionPanel", "hpLabel/HPPotion/Label"), "1");
    EXPECT_EQ(PanelText("objPotionPanel", "hpLabel/Money/Label"), "46");
    EXPECT_EQ(shop->GetRequiredValueHPPotion(), 46);
}

// 23 * (999999999 + 1) is 23,000,000,000, far above the 32-bit limit of 2,147,483,647. Both the
// value and the label text must carry it whole.
TEST_F(ShopSceneTest, AHeldCountBeyondThirtyTwoBitsOfPricePricesInSixtyFourBits) {
    hero->SetHPPotion(999999999);
    shop->PotionUpdate();
    EXPECT_EQ(shop->GetRequiredValueHPPotion(), int64_t{23} * 1000000000);
    EXPECT_EQ(PanelText("objPotionPanel", "hpLabel/Money/Label"), "23000000000");
}

// A card's id is 1000 plus its row, so level 3 owns 1000 to 1002 and 1003 is the next to buy. On a
// card not yet owned, the button's Label marks it as buyable and the button's Texture as locked.
TEST_F(ShopSceneTest, AtMonsterLevelThreeTheCardsShowOwnedBuyableAndLocked) {
    SetField(*gm, "MonsterLevel", 3);
    shop->InitMonster();
    for (int id : {1000, 1001, 1002}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(Shown(Card(id), "Button"));
        EXPECT_TRUE(Shown(Card(id), "MonsterTexture"));
    }
    EXPECT_TRUE(Shown(Card(1003), "Button"));
    EXPECT_TRUE(Shown(Card(1003), "Button/Label"));
    EXPECT_FALSE(Shown(Card(1003), "Button/Texture"));
    EXPECT_FALSE(Shown(Card(1003), "MonsterTexture"));
    EXPECT_TRUE(Shown(Card(1004), "Button/Texture"));
    EXPECT_FALSE(Shown(Card(1004), "Button/Label"));

    // The price comes from the table row of card 1003, so a change of the table's figures does not
    // break the test.
    const int price = gm->GetMonsterRow(3).up_money;
    EXPECT_EQ(TextAt(Card(1003), "Money/Label"), std::to_string(price) + " G");
    SetGold(100000);
    shop->ClickUpMonster(1005); // two above: locked and free
    EXPECT_EQ(LastMessageText(), "Locked!");
    EXPECT_EQ(Gold(), 100000);
    // Buying pays, raises the level in memory and in the store, and redraws the cards: 1003 loses
    // its button and 1004 becomes buyable without another InitMonster.
    shop->ClickUpMonster(1003);
    EXPECT_EQ(Gold(), 100000 - price);
    EXPECT_EQ(GetField<int>(*gm, "MonsterLevel"), 4);
    EXPECT_EQ(Prefs::GetInt(SlotKey(SaveKeys::monLv), -1), 4);
    EXPECT_FALSE(Shown(Card(1003), "Button"));
    EXPECT_TRUE(Shown(Card(1004), "Button/Label"));
}

// Card 1000 + cap is the one that would come next, and the gold is ample, so the cap is the only
// reason left to refuse. With a cap of 10 this is card 1010 at level 10.
TEST_F(ShopSceneTest, AMonsterLevelAboveTheStagesCapIsRefusedNotPaidFor) {
    const int cap = GetField<int>(*gm, "MonsterMaxLevel");
    SetField(*gm, "MonsterLevel", cap);
    shop->InitMonster();
    SetGold(100000000);
    shop->ClickUpMonster(1000 + cap);
    EXPECT_EQ(LastMessageText(), "Locked!");
    EXPECT_EQ(Gold(), 100000000);
    EXPECT_EQ(GetField<int>(*gm, "MonsterLevel"), cap);
}

TEST_F(ShopSceneTest, TheNextArmourClearsItsOptionsInMemoryAndInTheStore) {
    SetField(*hero, "armorOption1", 8);
    SetField(*hero, "gradeArmorOpt1", 4);
    // Writes the option to the store as well. Without this the zeros read from the store below
    // could simply be values that were never set.
    hero->SaveArmorOption();
    itemTab->SelectArmor();
    EXPECT_EQ(PanelText("objItemPanel", "Money/Label"), "140 G");
    SetGold(1000);
    // Buys armor 2501 for the 140 shown, so 1000 - 140 = 860. The old item's option and grade must
    // not pass to the new one.
    itemTab->ClickUp();
    EXPECT_EQ(hero->GetArmorID(), 2501);
    EXPECT_EQ(Gold(), 860);
    EXPECT_EQ(Prefs::GetInt(SlotKey("armor"), -1), 2501);
    EXPECT_EQ(hero->GetEquipment()[EquipKind::Armor].option[0], 0);
    EXPECT_EQ(hero->GetEquipment()[EquipKind::Armor].grade[0], 0);
    EXPECT_EQ(Prefs::GetInt(SlotKey("armorOption1"), -1), 0);
    EXPECT_EQ(Prefs::GetInt(SlotKey("gradeArmorOpt1"), -1), 0);
    // The first line is the defence and each option line starts with a line break, so no break
    // means no options.
    EXPECT_EQ(itemTab->GetDescription().find("\n"), std::string::npos); // no option lines
}

// Item, gold and message are all checked, since a refusal must leave the first two as they were.
TEST_F(ShopSceneTest, AnUpgradeTheGoldDoesNotCoverOnlySaysNoGold) {
    SetGold(50);
    itemTab->SelectWeapon();
    itemTab->ClickUp();
    EXPECT_EQ(hero->GetWeaponID(), 2000);
    EXPECT_EQ(Gold(), 50);
    EXPECT_EQ(LastMessageText(), "Not enough gold!");
}

// Counts what the item tab reports to the achievements.
class CountingAchievements : public SilentAchievements {
public:
    // Only this report is counted; the other reports keep the behaviour of SilentAchievements.
    void UnlockProgressOptionAchievements() override { ++reports; }
    int reports = 0;
};

TEST_F(ShopSceneTest, AnEnchantmentRollsStoresAndReportsAndTheGemsShortPathStillReports) {
    CountingAchievements achievements;
    // Starts from the shop's own ports and swaps one, so the item tab keeps working with the
    // others. The counter is declared before them and lives through every call in the test.
    RunPorts ports = shop->Ports();
    ports.achievements = &achievements;
    itemTab->Connect(ports);

    // With no gems nothing is rolled and the grade stays 0, yet the report is still sent, so the
    // count is already 1 here.
    SetField(*hero, "gemCount", 0);
    itemTab->SelectShield();
    itemTab->AddOption();
    EXPECT_EQ(hero->GetEquipment()[EquipKind::Shield].grade[0], 0);
    EXPECT_EQ(achievements.reports, 1);

    SetField(*hero, "gemCount", 5);
    // Four scripted draws cover two options, a grade and a value each. They must be set before
    // AddOption, which uses them up.
    cv::Random::Script({0, 0, 0, 0}); // both grades 5, each value the lowest of its band
    itemTab->AddOption();
    EXPECT_EQ(hero->GetGem(), 4);
    const EquipSlot shield = hero->GetEquipment()[EquipKind::Shield];
    EXPECT_EQ(shield.grade[0], 5);
    EXPECT_EQ(shield.grade[1], 5);
    EXPECT_EQ(Prefs::GetInt(SlotKey("gradeShieldOpt1"), -1), 5);
    EXPECT_EQ(Prefs::GetInt(SlotKey("shieldOption1"), -1), shield.option[0]);
    // The first shield option adds to the critical rate, so this checks that the hero's figures
    // were worked out again after the roll, not just that the slot was filled.
    EXPECT_EQ(hero->GetRateCritical(), 5 + hero->GetDex() + shield.option[0]);
    EXPECT_EQ(achievements.reports, 2);
    EXPECT_NE(itemTab->GetDescription().find("[ff9900] +"), std::string::npos);
}

TEST_F(ShopSceneTest, AnEnchantmentKeepsARebornHerosBonus) {
    SetField(*gm, "noRebirth", 2);
    hero->SetInt(5);
    hero->SetEnd(5);
    hero->ApplyData(0);
    // The figures are read after ApplyData has worked them out for the reborn hero, not written as
    // numbers. The test then asks that AddOptionGloves, which works them out again, gives the same
    // result.
    const int skill = hero->GetSkillAtk(), health = hero->GetHPMax();
    hero->AddOptionGloves(2591); // in story mode the gloves count for nothing
    EXPECT_EQ(hero->GetSkillAtk(), skill);
    EXPECT_EQ(hero->GetHPMax(), health);
    EXPECT_EQ(hero->GetCurHP(), health);
    // The current health is checked in the store too, so a value lowered and saved on the way
    // would be caught.
    EXPECT_EQ(Prefs::GetInt(SlotKey(SaveKeys::curHp), -1), health);
}

TEST_F(ShopSceneTest, WithAHundredGoldTheAutomaticChoiceTakesTheShieldBeforeTheHelmet) {
    SetGold(100);
    itemTab->AutoItemSelect();
    EXPECT_EQ(itemTab->GetSelectedType(), "shield");
    SetGold(10);
    // The shield is still selected from the first half. Choosing the weapon first shows that, with
    // too little gold for any upgrade, the automatic choice leaves the selection alone.
    itemTab->SelectWeapon();
    itemTab->AutoItemSelect();
    EXPECT_EQ(itemTab->GetSelectedType(), "weapon");
}

TEST_F(ShopSceneTest, ClosingReturnsToGameOverOnlyWhenOpenedThere) {
    // Opened before Go, the hero alive: the run goes on.
    gm->OpenShop();
    EXPECT_EQ(gm->GetState(), GameState::SHOP);
    gm->CloseShop();
    EXPECT_EQ(gm->GetState(), GameState::PLAY);

    // Only the state is forced and the hero is not touched, so the state found on opening is
    // enough to bring GAMEOVER back on closing.
    SetField(*gm, "gameState", GameState::GAMEOVER);
    gm->OpenShop();
    gm->CloseShop();
    EXPECT_EQ(gm->GetState(), GameState::GAMEOVER);
}

// Tabs run from 0 (hero) through 1 (items) to 2 (potions). Each direction is pressed once more
// than needed, two steps right from 1 and three left from 2, so a tab that wrapped around would
// fail.
TEST_F(ShopSceneTest, TheTabsShowOnePanelAtATimeAndStopAtTheirEnds) {
    shop->ClickItemTab();
    EXPECT_EQ(shop->GetTabType(), 1);
    EXPECT_TRUE(GetField<cv::Object*>(*shop, "objItemPanel")->activeSelf());
    EXPECT_FALSE(GetField<cv::Object*>(*shop, "objCharPanel")->activeSelf());
    shop->ChangeRightTab();
    shop->ChangeRightTab();
    EXPECT_EQ(shop->GetTabType(), 2);
    EXPECT_TRUE(GetField<cv::Object*>(*shop, "objPotionPanel")->activeSelf());
    shop->ChangeLeftTab();
    shop->ChangeLeftTab();
    shop->ChangeLeftTab();
    EXPECT_EQ(shop->GetTabType(), 0);
    EXPECT_TRUE(GetField<cv::Object*>(*shop, "objCharPanel")->activeSelf());
}

// The dialog pauses the run by state and by a time scale of 0, and accepting must undo both. A
// potion costs 2 gems here: 3 leaves 1, and that 1 does not cover a second.
TEST_F(ShopSceneTest, ThePotionDialogPutsThePotionInTheCountAndGivesBackTheStateItFound) {
    SetField(*hero, "gemCount", 3);
    const int potions = hero->GetHPPotion();
    gm->ActiveBuyPotion();
    EXPECT_EQ(gm->GetState(), GameState::PAUSE);
    EXPECT_EQ(cv::Time::TimeScale(), 0);
    gm->AcceptBuyPotion();
    EXPECT_EQ(gm->GetState(), GameState::PLAY);
    EXPECT_EQ(cv::Time::TimeScale(), 1);
    EXPECT_EQ(hero->GetHPPotion(), potions + 1);
    EXPECT_EQ(hero->GetGem(), 1);
    EXPECT_EQ(Prefs::GetInt(SlotKey(SaveKeys::hpPotion), -1), potions + 1);

    gm->ActiveBuyPotion(); // one gem left: nothing bought
    gm->AcceptBuyPotion();
    EXPECT_EQ(hero->GetHPPotion(), potions + 1);
    EXPECT_EQ(hero->GetGem(), 1);

    // Opened from CLEAR, the dialog must go back to CLEAR and not to PLAY, so the state is
    // remembered and not assumed.
    SetField(*gm, "gameState", GameState::CLEAR);
    gm->ActiveBuyPotion();
    gm->CancelBuyPotion();
    EXPECT_EQ(gm->GetState(), GameState::CLEAR);
    EXPECT_FALSE(GetField<cv::Object*>(*gm, "objBuyPotion")->activeSelf());
}

// 2023 is the last weapon of its line. The gold is far more than enough, so the refusal comes from
// the missing next item and not from the price.
TEST_F(ShopSceneTest, TheLastItemOfALineShowsNoUpgradeAndSaysNoMoreItem) {
    hero->SetWeaponID(2023);
    // Selecting the kind redraws the panel from the weapon id just set, so it has to come after
    // SetWeaponID.
    itemTab->SelectWeapon();
    EXPECT_EQ(PanelText("objItemPanel", "Money/Label"), "0 G");
    cv::Object* preview = GetField<cv::Object*>(*shop, "objItemPanel")->FindChild("UpgradeItem/Texture");
    EXPECT_EQ(preview->GetComponent<cv::UITexture>()->texturePath(), "");
    SetGold(100000000);
    itemTab->ClickUp();
    EXPECT_EQ(hero->GetWeaponID(), 2023);
    EXPECT_EQ(Gold(), 100000000);
    EXPECT_EQ(LastMessageText(), "No better item to buy.");
}

TEST_F(ShopSceneTest, ResettingTheCardsLeavesTheFirstOwnedAndTheSecondOpen) {
    SetField(*gm, "MonsterLevel", 5);
    shop->InitMonster();
    // InitMonster draws the cards for the current level, while MonsterInit puts them back to the
    // look of level 1. Starting from 5 makes the difference visible: 1003 was owned and must now
    // be locked.
    shop->MonsterInit();
    EXPECT_FALSE(Shown(Card(1000), "Button"));
    EXPECT_TRUE(Shown(Card(1000), "MonsterTexture"));
    EXPECT_TRUE(Shown(Card(1001), "Button/Label"));
    EXPECT_FALSE(Shown(Card(1001), "MonsterTexture"));
    EXPECT_TRUE(Shown(Card(1003), "Button/Texture"));
    EXPECT_TRUE(Shown(Card(1003), "Undefined"));
}

// A device in German: the shop starts with the item text in the notice font.
class ShopGermanTest : public ShopTest {
protected:
    // The language is set before Load because the shop chooses the font for the item text when it
    // starts.
    void SetUp() override {
        ShopTest::SetUp();
        cv::Localization::SetLanguage("German");
        Load();
    }
};

TEST_F(ShopGermanTest, AwayFromEnglishTheItemTextTakesTheNoticeFont) {
    cv::Object* info = GetField<cv::Object*>(*shop, "objItemPanel")->FindChild("ItemInfo/Label");
    // Stops the test here if the label is missing, since the next line goes through the pointer.
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetComponent<cv::UILabel>()->font, gm->GetFonts().pickupFont);
}

TEST_F(ShopSceneTest, InEnglishTheItemTextKeepsItsFont) {
    cv::Object* info = GetField<cv::Object*>(*shop, "objItemPanel")->FindChild("ItemInfo/Label");
    ASSERT_NE(info, nullptr);
    // In English the notice font is the English one too, so the item text is checked by name.
    EXPECT_EQ(info->GetComponent<cv::UILabel>()->font, gm->GetFonts().enFont);
}

} // namespace
} // namespace corvane::test
