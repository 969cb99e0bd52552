// Thrown collectibles: the fall, the glide to their counters, the credit and the return to the pool.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/res/Texture.h"
#include "run/CoinManager.h"
#include "run/GemManager.h"
#include "run/KeyManager.h"
#include "run/ManaPotionManager.h"
#include "run/PotionManager.h"
#include "run/SpecialItemManager.h"
#include "tests/unit/collectibles/CollectibleTest.h"

namespace corvane::test {
namespace {

// The name must belong to an object in the scene, as the result of the search is used unchecked.
// It gives the world position, while the fixture sets local ones.
cv::Vec3 WorldOf(const char* name) { return cv::Object::Find(name)->GetPosition(); }

// Depth is left out because thrown objects sit at z = -3 and the counters are placed at z = 0;
// that gap would otherwise count as distance.
float Distance2D(cv::Vec3 a, cv::Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Takes each kind through one whole flight and checks the rules between the stages: gravity is off
// while gliding, the target is the counter's world position, and the credit and the return to the
// pool happen once.
TEST_F(CollectibleTest, EachKindFallsGlidesToItsCounterAndIsCreditedOnce) {
    struct Case {
        const char* name;
        std::function<Collectible*(CollectibleTest&)> thrown;
        std::function<int(CharacterManager&)> counter; // null: the wallet is credited elsewhere
        const char* target;
        // Added to the target's x. The coin's -30 makes it aim beside the gold label rather than
        // at its centre.
        float offsetX;
    };
    const Case cases[] = {
        {"coin",
         [](CollectibleTest& t) {
             return t.Throw<CoinManager>({0, -155, 0});
         },
         nullptr, "GoldLabel", -30},
        {"gem",
         [](CollectibleTest& t) {
             return t.Throw<GemManager>({0, -155, 0});
         },
         [](CharacterManager& h) { return h.GetGem(); }, "Gem", 0},
        {"key",
         [](CollectibleTest& t) {
             return t.Throw<KeyManager>({0, -155, 0});
         },
         [](CharacterManager& h) { return h.GetKey(); }, "Key", 0},
        {"potion",
         [](CollectibleTest& t) {
             return t.Throw<PotionManager>({0, -155, 0});
         },
         [](CharacterManager& h) { return h.GetHPPotion(); }, "HPPotionButton", 0},
        {"mana potion",
         [](CollectibleTest& t) {
             return t.Throw<ManaPotionManager>({0, -155, 0});
         },
         [](CharacterManager& h) { return h.GetManaPotion(); }, "ManaPotionButton", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int before = c.counter ? c.counter(*hero) : 0;
        Collectible* item = c.thrown(*this);
        cv::Object* obj = item->gameObject;
        ObjectPool& pool = gm->GetPool(item->Kind().pool);
        // Counted while the object is out, so its return must make the number exactly one higher.
        const int idle = pool.IdleCount();
        EXPECT_FLOAT_EQ(obj->localPosition.z, -3);

        // Up first, then down to the glide line, where it stops and leaves gravity.
        Frames(5);
        EXPECT_GT(obj->localPosition.y, -155);
        EXPECT_FALSE(item->IsGliding());
        // Gives the fall at most 300 frames, five seconds, so that an item that does not reach the
        // line fails the test instead of hanging it.
        for (int i = 0; i < 300 && !item->IsGliding(); ++i)
            Frame();
        ASSERT_TRUE(item->IsGliding());
        EXPECT_LE(obj->localPosition.y, Collectible::kGlideLine);
        auto* body = obj->GetComponent<cv::Rigidbody>();
        EXPECT_FALSE(body->useGravity);
        EXPECT_FLOAT_EQ(body->velocity.y, 0);
        cv::Vec3 target = WorldOf(c.target) + cv::Vec3{c.offsetX, 0, 0};
        EXPECT_FLOAT_EQ(item->targetPos.x, target.x);
        EXPECT_FLOAT_EQ(item->targetPos.y, target.y);

        ASSERT_TRUE(RunUntilReturned(pool, obj));
        // The object keeps its last position after going back to the pool, which is why the
        // arrival can still be measured here.
        EXPECT_LT(Distance2D(obj->GetPosition(), target), item->Kind().arrivalDistance);
        EXPECT_FALSE(obj->activeSelf());
        EXPECT_FALSE(item->IsGliding());
        EXPECT_EQ(pool.IdleCount(), idle + 1);
        if (c.counter) {
            EXPECT_EQ(c.counter(*hero), before + 1);
        }
        // Another half second, in which a second return or a second credit would show.
        Frames(30);
        EXPECT_EQ(pool.IdleCount(), idle + 1);
        if (c.counter) {
            EXPECT_EQ(c.counter(*hero), before + 1);
        }
    }
}

// Stops the clock once in the fall and once in the glide. The positions are compared exactly, so
// even a tiny drift over 240 frames would fail.
TEST_F(CollectibleTest, ACoinHangsInTheAirWhileTheTimeScaleIsZero) {
    auto* coin = Throw<CoinManager>({100, -155, 0});
    cv::Object* obj = coin->gameObject;
    Frames(3);
    cv::Time::SetTimeScale(0);
    const cv::Vec3 held = obj->localPosition;
    const cv::Vec3 velocity = obj->GetComponent<cv::Rigidbody>()->velocity;
    Frames(240);
    EXPECT_EQ(obj->localPosition, held);
    EXPECT_EQ(obj->GetComponent<cv::Rigidbody>()->velocity, velocity);
    EXPECT_FALSE(gm->GetPool(PoolKind::Coin).IsIdle(obj));

    // Gliding, too, stands still.
    for (int i = 0; i < 600 && !coin->IsGliding(); ++i) {
        // The first turn lets the clock run again after the stop above; on later turns this
        // changes nothing.
        cv::Time::SetTimeScale(1);
        Frame();
    }
    ASSERT_TRUE(coin->IsGliding());
    cv::Time::SetTimeScale(0);
    const cv::Vec3 gliding = obj->localPosition;
    Frames(240);
    EXPECT_EQ(obj->localPosition, gliding);
    EXPECT_FALSE(gm->GetPool(PoolKind::Coin).IsIdle(obj));

    // Without this the coin would stay where it is and the wait would run into its limit.
    cv::Time::SetTimeScale(1);
    EXPECT_TRUE(RunUntilReturned(gm->GetPool(PoolKind::Coin), obj));
}

TEST_F(CollectibleTest, ALongFrameLandsTheGlideOnItsTargetInsteadOfThrowingItPast) {
    struct Case {
        double dt;
        bool arrives;
    };
    // 8 × dt: 0.05 s closes 40 % of the way; 0.125 s and more would be 100 % and beyond.
    const Case cases[] = {{0.05, false}, {0.125, true}, {0.2, true}, {1.0 / 3.0, true}};
    // The gem starts about 826 from its counter, 590 across and 578 up. A 0.05 s frame leaves 60 %
    // of that, about 496, so it is still out. At 1/3 s the step would be 267 %, and the gem must
    // land exactly on the target.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dt);
        auto* gem = Throw<GemManager>({400, -250, 0}, {});
        Frame(); // below the line at once: it starts gliding
        ASSERT_TRUE(gem->IsGliding());
        const float before = Distance2D(gem->gameObject->localPosition, gem->targetPos);
        Frame(c.dt);
        EXPECT_EQ(gm->GetPool(PoolKind::Gem).IsIdle(gem->gameObject), c.arrives);
        if (c.arrives) {
            EXPECT_FLOAT_EQ(gem->gameObject->localPosition.x, gem->targetPos.x);
            EXPECT_FLOAT_EQ(gem->gameObject->localPosition.y, gem->targetPos.y);
        } else {
            EXPECT_LT(Distance2D(gem->gameObject->localPosition, gem->targetPos), before);
            // Brings the gem home before the next case takes one from the same pool.
            ASSERT_TRUE(RunUntilReturned(gm->GetPool(PoolKind::Gem), gem->gameObject));
        }
    }
}

TEST_F(CollectibleTest, TheTargetIsReadWhenTheGlideStartsSoAMovedCounterIsHonoured) {
    auto* coin = Throw<CoinManager>({0, -155, 0});
    Frames(2);
    goldLabel->localPosition = {500, 300, 0}; // the layout changed while the coin was in the air
    for (int i = 0; i < 300 && !coin->IsGliding(); ++i)
        Frame();
    ASSERT_TRUE(coin->IsGliding());
    // The moved label's 500 less the coin's offset of 30. The old place would have given -618.
    EXPECT_FLOAT_EQ(coin->targetPos.x, 470);
    EXPECT_FLOAT_EQ(coin->targetPos.y, 300);
    ASSERT_TRUE(RunUntilReturned(gm->GetPool(PoolKind::Coin), coin->gameObject));
    // The coin counts as arrived a little before the exact spot, hence the tolerance.
    EXPECT_NEAR(coin->gameObject->localPosition.x, 470, 5);
}

TEST_F(CollectibleTest, EveryHandOutGoesBackExactlyOnceAndTheNextHandOutIsUntouched) {
    const int idle = gm->GetPool(PoolKind::Coin).IdleCount();
    // Many coins at once, several arriving in the same frame.
    std::vector<CoinManager*> coins;
    for (int i = 0; i < 20; ++i)
        coins.push_back(Throw<CoinManager>({static_cast<float>(i * 10), -250, 0}, {}));
    // Holds as long as the pool has at least 20 idle coins to begin with.
    EXPECT_EQ(gm->GetPool(PoolKind::Coin).IdleCount(), idle - 20);
    Frames(240);
    EXPECT_EQ(gm->GetPool(PoolKind::Coin).IdleCount(), idle);

    // The pool is last in first out: an object that has just come home goes out again under a new
    // hand-out, and the end of its earlier one cannot return it.
    cv::Object* last = gm->GetPool(PoolKind::Coin).pop();
    auto* again = last->GetComponent<CoinManager>();
    // Read between the pop and the throw, when the coin still carries the number of its former
    // flight. Throw() takes over the pool's new number, and from then on the old one is refused by
    // push().
    const uint64_t earlier = again->HandOut();
    again->Throw({0, 0, 0}, {});
    EXPECT_NE(again->HandOut(), earlier);
    EXPECT_EQ(again->HandOut(), gm->GetPool(PoolKind::Coin).NumberOf(last));
    EXPECT_FALSE(gm->GetPool(PoolKind::Coin).push(last, earlier));
    // Dropped from y = 0 without a push, the coin is still falling after five frames, so it must
    // be active and not yet gliding.
    Frames(5);
    EXPECT_TRUE(last->activeSelf());
    EXPECT_FALSE(again->IsGliding());
    EXPECT_TRUE(RunUntilReturned(gm->GetPool(PoolKind::Coin), last));
    EXPECT_EQ(gm->GetPool(PoolKind::Coin).IdleCount(), idle);
}

TEST_F(CollectibleTest, ACoinIsWorthItsDenominationAndShowsItsPicture) {
    auto* coin = gm->GetPool(PoolKind::Coin).pop()->GetComponent<CoinManager>();
    const int worth[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
    // The amount is ten to the power of the type, while the pictures count from one: type 0 is
    // worth 1 and shows "coin_1", type 8 is worth 100,000,000 and shows "coin_9".
    for (int type = 0; type < 9; ++type) {
        coin->SetCoinType(type);
        EXPECT_EQ(coin->coinAmount, worth[type]);
        EXPECT_EQ(coin->gameObject->GetComponent<cv::UITexture>()->textureName(),
                  "coin_" + std::to_string(type + 1));
    }
}

TEST_F(CollectibleTest, ASpecialItemGlidesToTheHeroAndAPushUpMakesItGlideFromHigh) {
    auto* item = Throw<SpecialItemManager>({0, -155, 0}, {60, 220, 0});
    // A kind of 0 means the name has no valid digit, so the texture drawn for the item must have
    // one.
    EXPECT_EQ(SpecialItemManager::KindOf(item->TextureName()) != 0, true) << item->TextureName();
    for (int i = 0; i < 300 && !item->IsGliding(); ++i)
        Frame();
    ASSERT_TRUE(item->IsGliding());
    EXPECT_LE(item->gameObject->localPosition.y, Collectible::kGlideLine);
    // This local position hides the fixture's hero for the rest of the test.
    cv::Vec3 hero = WorldOf("Character");
    EXPECT_FLOAT_EQ(item->targetPos.x, hero.x);
    ASSERT_TRUE(RunUntilReturned(gm->GetPool(PoolKind::Special), item->gameObject));
    EXPECT_LT(Distance2D(item->gameObject->GetPosition(), hero), 15);

    // Pushed up: it glides once it has risen to 100, long before it would fall to the line.
    auto* pushed = Throw<SpecialItemManager>({0, 0, 0}, {});
    // With gravity off and an empty throw force, whatever lifts the item comes from AddForce()
    // alone.
    pushed->gameObject->GetComponent<cv::Rigidbody>()->useGravity = false;
    pushed->AddForce();
    EXPECT_TRUE(pushed->bForce);
    for (int i = 0; i < 120 && !pushed->IsGliding(); ++i)
        Frame();
    ASSERT_TRUE(pushed->IsGliding());
    EXPECT_GE(pushed->gameObject->localPosition.y, SpecialItemManager::kRiseLine);
    ASSERT_TRUE(RunUntilReturned(gm->GetPool(PoolKind::Special), pushed->gameObject));
    // The push must not stay on the pooled object, or its next flight would begin with it.
    EXPECT_FALSE(pushed->bForce);
}

TEST_F(CollectibleTest, TheSpecialItemTexturesAreCheckedByTheirKindDigit) {
    EXPECT_EQ(SpecialItemManager::CheckTextures(gm->GetPools().SpecialTextures()), "");
    struct Case {
        const char* name;
        int kind;
    };
    // The digit after "item" counts from 1 to 6. Other digits, a letter, or a name that ends too
    // soon give 0.
    const Case kinds[] = {{"item1_mushroom", 1}, {"item6_bomb", 6}, {"item0_x", 0}, {"item7_x", 0},
                          {"itemA_x", 0},        {"item", 0},       {"", 0}};
    for (const Case& c : kinds)
        EXPECT_EQ(SpecialItemManager::KindOf(c.name), c.kind) << c.name;

    auto texture = [](const std::string& name) {
        cv::Texture t;
        t.path = "texture/special/" + name;
        return t;
    };
    cv::Texture good[6] = {texture("item1_a"), texture("item2_b"), texture("item3_c"),
                           texture("item4_d"), texture("item5_e"), texture("item6_f")};
    // Holds pointers into the array above. The copies made below share those textures, so changing
    // a copy leaves this set in order.
    std::vector<const cv::Texture*> set;
    for (auto& t : good)
        set.push_back(&t);
    EXPECT_EQ(SpecialItemManager::CheckTextures(set), "");

    cv::Texture bad = texture("itemX_shoes");
    auto wrong = set;
    // The third place gets a name without a digit. The message must give both the folder and the
    // name, so that the wrong picture can be found.
    wrong[2] = &bad;
    std::string message = SpecialItemManager::CheckTextures(wrong);
    EXPECT_NE(message.find("texture/special"), std::string::npos) << message;
    EXPECT_NE(message.find("itemX_shoes"), std::string::npos) << message;

    auto swapped = set;
    // The six kinds are still present, but the second now stands first: the order counts too, with
    // kind n in place n - 1.
    std::swap(swapped[0], swapped[1]);
    EXPECT_NE(SpecialItemManager::CheckTextures(swapped), "");
    auto missing = set;
    missing.pop_back();
    EXPECT_NE(SpecialItemManager::CheckTextures(missing).find("5 found"), std::string::npos);
}

} // namespace
} // namespace corvane::test
