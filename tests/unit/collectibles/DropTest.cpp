// The run controller's drops besides coins: what each throws, from where, and what it refuses.
#include <gtest/gtest.h>

#include "platform/core/Random.h"
#include "platform/physics/Rigidbody.h"
#include "run/GemManager.h"
#include "run/SpecialItemManager.h"
#include "tests/unit/collectibles/CollectibleTest.h"

namespace corvane::test {
namespace {

// Counts the objects a pool has handed out and not yet got back. The tests compare this count
// before and after a drop, so a drop that is refused shows as no change.
int Out(const ObjectPool& pool) { return pool.TotalCount() - pool.IdleCount(); }

TEST_F(CollectibleTest, EachDropThrowsItsOwnPickupAndTheGemsAreCreditedOnArrival) {
    struct Case {
        const char* name;
        std::function<void(GameManager&)> drop;
        PoolKind pool;
        int thrown;
    };
    const cv::Vec3 at{100, -100, 0};
    const Case cases[] = {
        {"three gems", [&](GameManager& g) { g.DropGem(3, at); }, PoolKind::Gem, 3},
        {"no gems", [&](GameManager& g) { g.DropGem(0, at); }, PoolKind::Gem, 0},
        {"key", [&](GameManager& g) { g.PickupKey(at); }, PoolKind::Key, 1},
        {"potion", [&](GameManager& g) { g.PickupPotion(at); }, PoolKind::Potion, 1},
        {"mana potion", [&](GameManager& g) { g.PickupManaPotion(at); }, PoolKind::ManaPotion, 1},
    };
    // No frame runs between the drops, so nothing can glide home and lower a count before it is
    // read.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = Out(gm->GetPool(c.pool));
        c.drop(*gm);
        EXPECT_EQ(Out(gm->GetPool(c.pool)) - before, c.thrown);
    }
    // Thrown at the place asked, at the pickups' depth, and credited once it has glided home.
    cv::Object* gem = gm->GetLastHandOut(PoolKind::Gem);
    ASSERT_NE(gem, nullptr);
    EXPECT_FLOAT_EQ(gem->localPosition.z, Collectible::kThrowZ);
    EXPECT_NEAR(gem->localPosition.x, at.x, 1);
    // Read before the first frame, while the three gems are still in flight. The empty second gem
    // drop adds nothing, so the total must rise by exactly 3.
    const int gems = hero->GetGem();
    // Waits for the whole pool, not just the last gem, since each gem is credited on its own
    // arrival. The limit of 600 frames is ten seconds.
    for (int i = 0; i < 600 && Out(gm->GetPool(PoolKind::Gem)) > 0; ++i)
        Frame();
    EXPECT_EQ(hero->GetGem(), gems + 3);
}

TEST_F(CollectibleTest, NoPotionDropsOnAClearedStage) {
    // With posStage 0 the second character decides: the chest tests use the same string with a 0
    // there for a stage that is not cleared.
    Prefs::SetString(gm->GetSlot().Prefix() + SaveKeys::StateStage, "110000000000");
    SetField(*gm, "posStage", 0);
    ASSERT_TRUE(gm->IsClearedStage());
    const int hp = Out(gm->GetPool(PoolKind::Potion)), mana = Out(gm->GetPool(PoolKind::ManaPotion));
    gm->PickupPotion({0, 0, 0});
    gm->PickupManaPotion({0, 0, 0});
    EXPECT_EQ(Out(gm->GetPool(PoolKind::Potion)), hp);
    EXPECT_EQ(Out(gm->GetPool(PoolKind::ManaPotion)), mana);
    gm->PickupKey({0, 0, 0}); // keys still drop
    EXPECT_EQ(Out(gm->GetPool(PoolKind::Key)), 1);
}

TEST_F(CollectibleTest, TheUsedKeyPopsUpAndGoesBackAfterHalfASecond) {
    gm->PickupUsedKey({200, -120, 0});
    cv::Object* key = gm->GetLastHandOut(PoolKind::UsedKey);
    ASSERT_NE(key, nullptr);
    EXPECT_TRUE(key->activeSelf());
    EXPECT_FLOAT_EQ(key->localPosition.z, -3);
    auto* body = key->GetComponent<cv::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_GT(body->velocity.y, 0);
    Frames(24); // 0.4 s
    EXPECT_FALSE(gm->GetPool(PoolKind::UsedKey).IsIdle(key));
    // 24 + 12 = 36 frames make 0.6 s, so the two checks close in on the half second from both
    // sides.
    Frames(12);
    EXPECT_TRUE(gm->GetPool(PoolKind::UsedKey).IsIdle(key));
}

TEST_F(CollectibleTest, ASpecialItemShowsTheTextureOfItsTypeAndDropsByChance) {
    ASSERT_EQ(gm->GetPools().SpecialTextures().size(), 6u);
    for (int type = 0; type < 6; ++type) {
        gm->PickupSpecailItem(type, {0, 0, 0});
        auto* item = gm->GetLastHandOut(PoolKind::Special)->GetComponent<SpecialItemManager>();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(SpecialItemManager::KindOf(item->TextureName()), type + 1) << item->TextureName();
    }
    // Counted after the six valid throws, so only the two types just outside 0 to 5 are measured.
    const int out = Out(gm->GetPool(PoolKind::Special));
    gm->PickupSpecailItem(6, {0, 0, 0}); // no such texture
    gm->PickupSpecailItem(-1, {0, 0, 0});
    EXPECT_EQ(Out(gm->GetPool(PoolKind::Special)), out);

    struct Case {
        double draw;
        int chance;
        bool drops;
    };
    // An item drops when the draw is below the chance: 9 < 10 drops, 10 < 10 does not, and a
    // chance of 0 refuses even the lowest draw.
    for (const Case c : {Case{9, 10, true}, Case{10, 10, false}, Case{0, 0, false}}) {
        SCOPED_TRACE(c.draw);
        const int before = Out(gm->GetPool(PoolKind::Special));
        cv::Random::Script({c.draw, 3, 0, 0}); // the chance, the kind, the throw
        gm->DropSpecialItem(c.chance, {0, 0, 0});
        cv::Random::ClearScript();
        EXPECT_EQ(Out(gm->GetPool(PoolKind::Special)) - before, c.drops ? 1 : 0);
        if (c.drops) {
            // The scripted kind draw of 3 is a type counted from 0, and kinds count from 1, so the
            // item shown is kind 4.
            EXPECT_EQ(
                SpecialItemManager::KindOf(
                    gm->GetLastHandOut(PoolKind::Special)->GetComponent<SpecialItemManager>()->TextureName()),
                4);
        }
    }
}

TEST_F(CollectibleTest, AnArrivingSpecialItemBecomesTheHeldOne) {
    gm->PickupSpecailItem(2, {0, -155, 0}); // kind 3
    cv::Object* obj = gm->GetLastHandOut(PoolKind::Special);
    ASSERT_NE(obj, nullptr);
    // The item counts as held once it has arrived, so the run is asked only after the object is
    // back in its pool.
    ASSERT_TRUE(RunUntilReturned(gm->GetPool(PoolKind::Special), obj));
    EXPECT_EQ(gm->GetRun().SpecialItem(), 3);
    gm->PickupSpecailItem(5, {0, -155, 0}); // a newer one replaces it
    ASSERT_TRUE(RunUntilReturned(gm->GetPool(PoolKind::Special), gm->GetLastHandOut(PoolKind::Special)));
    EXPECT_EQ(gm->GetRun().SpecialItem(), 6);
}

} // namespace
} // namespace corvane::test
