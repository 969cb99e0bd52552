// The components that pay into the wallet and the score: broken scenery, an opened chest, a killed monster.
#include <gtest/gtest.h>

#include "combat/CharacterManager.h"
#include "combat/MonsterManager.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/UILabel.h"
#include "run/CoinManager.h"
#include "run/DecoManager.h"
#include "run/TreasureManager.h"
#include "tests/unit/world/WorldTest.h"

namespace corvane::test {
namespace {

// Each test follows the same path: empty the wallet, take an object from its pool, set it off, and
// compare the worth of the thrown coins with the object's own figure. The gold is checked again
// once the coins have landed, because only a landed coin pays.
class WalletConnectionsTest : public WorldTest {
protected:
    // Sums worth rather than counting coins, so the result can be compared directly with a gold
    // amount. Coins that the pool calls idle are skipped even if they are still active.
    int64_t CoinsInTheAir(GameManager& gm) {
        int64_t worth = 0;
        for (cv::Object* obj : cv::Object::FindAllActive("Coin(Clone)"))
            if (!gm.GetPool(PoolKind::Coin).IsIdle(obj))
                worth += obj->GetComponent<CoinManager>()->coinAmount;
        return worth;
    }
    // Runs frames until no coin is out. The bound of 900 frames turns a coin that never lands into
    // a failed check in the test instead of an endless loop.
    void LandCoins(GameManager& gm) {
        for (int i = 0; i < 900 && CoinsInTheAir(gm) > 0; ++i)
            Frame();
    }
};

TEST_F(WalletConnectionsTest, BrokenSceneryThrowsItsGoldAsCoinsAndScoresItsPoints) {
    GameManager& gm = StartRun(0);
    Seconds(1);
    // Gold and score start from 0, so the final values are the drop's own and nothing earned
    // during the first second mixes in.
    gm.SetHaveGold(0);
    gm.SetCurScore(0);
    cv::Object* obj = gm.GetPool(PoolKind::Deco).pop();
    obj->localPosition = {300, -155, 0};
    auto* deco = obj->GetComponent<DecoManager>();
    deco->Place(0);
    obj->SetActive(true);
    deco->DropCoin(0);
    ASSERT_GT(deco->lastGold, 0);
    // No frame has run since the drop, so all the gold is still in coins. The score needs no
    // landing and is already there, on the label too.
    EXPECT_EQ(CoinsInTheAir(gm), deco->lastGold);
    EXPECT_EQ(gm.GetCurScore(), deco->lastScore);
    EXPECT_EQ(gm.GetRefs().labelScore->text, std::to_string(deco->lastScore));
    LandCoins(gm);
    EXPECT_EQ(CoinsInTheAir(gm), 0);
    EXPECT_EQ(gm.GetHaveGold(), deco->lastGold);
}

TEST_F(WalletConnectionsTest, AnOpenedChestThrowsItsGoldAsCoins) {
    GameManager& gm = StartRun(0);
    Seconds(1);
    gm.SetHaveGold(0);
    CharacterManager::Instance()->SetKey(1);
    cv::Object* obj = gm.GetPool(PoolKind::Treasure).pop();
    obj->localPosition = {300, -155, 0};
    auto* chest = obj->GetComponent<TreasureManager>();
    chest->UpdateSpeed();
    // The chest comes from a pool, so its open flag is set explicitly before it is shown.
    chest->SetIsOpend(false);
    obj->SetActive(true);
    chest->OpenChest();
    ASSERT_TRUE(chest->IsOpend());
    ASSERT_GT(chest->lastDrop.gold, 0);
    EXPECT_EQ(CoinsInTheAir(gm), chest->lastDrop.gold);
    LandCoins(gm);
    EXPECT_EQ(gm.GetHaveGold(), chest->lastDrop.gold);
}

TEST_F(WalletConnectionsTest, AKilledMonsterThrowsItsGoldAndScoresItsKill) {
    GameManager& gm = StartRun(0);
    Seconds(1);
    gm.SetHaveGold(0);
    gm.SetCurScore(0);
    cv::Object* obj = gm.GetPool(PoolKind::Monster).pop();
    obj->localPosition = {300, -155, -3};
    obj->localEulerAngles.z = -180;
    auto* m = obj->GetComponent<MonsterManager>();
    m->SetData(gm.GetTables().Monsters()[0], 0);
    m->UpdateSpeed();
    obj->localScale = RunLook::ObjectSize;
    obj->SetActive(true);
    // Without defence and with 10 hp in all three fields, the kill does not depend on what the
    // table gives the first monster.
    SetField(*m, "p_def", 0);
    SetField(*m, "m_def", 0);
    SetField(*m, "hp", 10);
    SetField(*m, "hpMax", 10);
    SetField(*m, "tempHpMax", 10);
    // The expected gold is worked out before the blow, from the living monster's own fields.
    const int gold = KillGold(GetField<int>(*m, "drop_money"), GetField<int>(*m, "lv"));
    ASSERT_GT(gold, 0);
    m->Hitted(8, false, 0); // the blow the monster tests kill with
    ASSERT_EQ(m->GetState(), MonState::DEAD);
    EXPECT_EQ(gm.GetCurScore(), KillComboScore(1, 0, false, GetField<int>(*m, "lv")));
    EXPECT_EQ(CoinsInTheAir(gm), gold);
    LandCoins(gm);
    EXPECT_EQ(gm.GetHaveGold(), gold);
}

} // namespace
} // namespace corvane::test
