// Chests: opening for a key (once, however it is touched), refusals, what an opened chest throws out,
// riding the ground and the return to the pool.
#include <gtest/gtest.h>

#include "input/TouchListener.h"
#include "platform/input/Input.h"
#include "tests/unit/collectibles/CollectibleTest.h"

namespace corvane::test {
namespace {

// Gives the name of the texture a chest shows, as a string of its own. The key tests read it
// beside IsOpend, so that the picture and the state are known to change together.
std::string Picture(TreasureManager* chest) {
    return std::string(chest->gameObject->GetComponentInChildren<cv::UITexture>(true)->textureName());
}

TEST_F(CollectibleTest, AChestWithoutAKeySaysNoKeyStaysClosedAndOpensOnceAKeyArrives) {
    hero->SetKey(0);
    TreasureManager* chest = PlaceChest();
    chest->OnPress(true);
    EXPECT_FALSE(chest->IsOpend());
    // Compared through the dictionary key, so the check does not depend on the language in use.
    EXPECT_EQ(LastMessageText(), cv::Localization::Get("NoKey"));
    EXPECT_EQ(Picture(chest), "chest_closed");
    EXPECT_EQ(hero->GetKey(), 0);

    // The same chest is pressed again without being placed anew: a refused press must leave it
    // able to open later.
    hero->AddKey(1);
    chest->OnPress(true);
    EXPECT_TRUE(chest->IsOpend());
    EXPECT_EQ(Picture(chest), "chest_open");
    EXPECT_EQ(hero->GetKey(), 0);
}

TEST_F(CollectibleTest, ATapAndASlideInOneFrameOpenTheChestOnceForOneKey) {
    // Three keys, not one: with a single key a second opening would be refused for want of a key,
    // and a double charge would go unseen.
    hero->SetKey(3);
    TreasureManager* chest = PlaceChest();
    chest->OnPress(true);
    chest->OnTouchEnter(0);
    chest->OnPress(false);
    chest->OpenChest();
    EXPECT_TRUE(chest->IsOpend());
    EXPECT_EQ(hero->GetKey(), 2);
    // Lets ten frames pass, so a second charge put off to a later frame would show as well.
    Frames(10);
    EXPECT_EQ(hero->GetKey(), 2);
}

TEST_F(CollectibleTest, AFingerSlidingOntoTheChestOpensIt) {
    hero->SetKey(1);
    TreasureManager* chest = PlaceChest({0, -155, 0});
    cv::Object* camera = cv::Object::Create("TouchCamera");
    camera->AddComponent<TouchListener>();
    Frame();
    // Canvas units, origin at the bottom left: the chest stands on the ground line in the middle of the
    // screen, below the Go button (which would cover what lies behind it).
    const cv::Vec2 from{100, 190}, onto{640, 190};
    // Each step opens an input frame, feeds one touch and then runs the engine, so the two phases
    // are seen in separate frames. Both use finger 0, which makes them one continuous touch.
    cv::Input::BeginFrame();
    cv::Input::FeedTouch(0, cv::TouchPhase::BEGAN, from);
    cv::Engine::Frame(1.0 / 60.0);
    cv::Input::BeginFrame();
    cv::Input::FeedTouch(0, cv::TouchPhase::MOVED, onto);
    cv::Engine::Frame(1.0 / 60.0);
    EXPECT_TRUE(chest->IsOpend());
    EXPECT_EQ(hero->GetKey(), 0);
}

TEST_F(CollectibleTest, TouchesAreRefusedInTheShopAndThePauseAndByADeadHero) {
    struct Case {
        GameState state;
        CharState hero;
        bool opens;
    };
    // A game that is over still lets a living hero open chests; the shop, the pause and a dead
    // hero each refuse on their own.
    const Case cases[] = {{GameState::PLAY, CharState::MOVE, true},
                          {GameState::SHOP, CharState::MOVE, false},
                          {GameState::PAUSE, CharState::MOVE, false},
                          {GameState::GAMEOVER, CharState::MOVE, true},
                          {GameState::PLAY, CharState::DEAD, false}};
    for (const Case& c : cases) {
        // The opening case spends the key, so each round starts from one key again: 0 left means
        // opened, 1 means refused.
        hero->SetKey(1);
        gm->SetState(c.state);
        hero->SetState(c.hero);
        TreasureManager* chest = PlaceChest();
        // Calls the chest directly, without a TouchListener, so the refusal checked here is the
        // chest's own.
        chest->OnTouchEnter(0);
        EXPECT_EQ(chest->IsOpend(), c.opens) << static_cast<int>(c.state) << " " << static_cast<int>(c.hero);
        EXPECT_EQ(hero->GetKey(), c.opens ? 0 : 1);
        chest->DeactiveTreasure();
        Frame();
    }
}

TEST_F(CollectibleTest, TreasureGoldIsDrawnFromOneAndAHalfToThreeTimesTheDropAndKeepsTwoLeadingDigits) {
    struct Case {
        int dropMoney;
        int rate;
        double draw;
        int64_t gold;
    };
    // a = dropMoney × 1.5 + 1, drawn from a..2a, raised by the rate, then cut.
    const Case cases[] = {{100, 0, 151, 151},    {100, 0, 302, 302},       {100, 0, 999, 302},
                          {1000, 0, 1501, 1500}, {1000, 0, 2345, 2300},    {600, 0, 999, 999},
                          {600, 20, 999, 1100},  {45000, 0, 98765, 98000}, {720000, 16, 1500000, 1700000}};
    for (const Case& c : cases) {
        // A scripted draw is the drawn amount itself, not a fraction of the range.
        cv::Random::Script({c.draw});
        EXPECT_EQ(TreasureManager::DrawTreasureGold(c.dropMoney, c.rate), c.gold)
            << c.dropMoney << " " << c.rate << " " << c.draw;
        cv::Random::ClearScript();
    }
}

TEST_F(CollectibleTest, AnOpenedChestThrowsGemsAndPotionsByItsDrawsButNoPotionsOnAClearedStage) {
    struct Case {
        double gemDraw, hpDraw, manaDraw;
        bool cleared;
        int gems;
        bool hp, mana;
    };
    // Gems need a draw below 40 and each potion a draw below 10, so 39 and 9 drop while 40 and 10
    // do not. A gem count of -1 stands for the number the monster level gives, here 3. On a
    // cleared stage the gems stay and the potions go.
    const Case cases[] = {
        {39, 9, 9, false, -1, true, true},  {40, 10, 0, false, 0, false, true},
        {0, 0, 10, false, -1, true, false}, {0, 0, 0, true, -1, false, false},
        {99, 9, 9, true, 0, false, false},
    };
    gm->SetMonsterLevel(31); // 31 ÷ 15 + 1 = 3 gems
    for (const Case& c : cases) {
        Prefs::SetString(gm->GetSlot().Prefix() + SaveKeys::StateStage,
                         c.cleared ? "110000000000" : "100000000000");
        SetField(*gm, "posStage", 0);
        ASSERT_EQ(gm->IsClearedStage(), c.cleared);
        TreasureManager* chest = PlaceChest();
        // The gold's coins draw their throws (two each) between the gold and the gem draws.
        cv::Random::Script({1});
        // Works out the gold beforehand with the same scripted draw the chest will get, because
        // the number of coins, and so the length of the script, depends on it. Row 30 belongs to
        // level 31, as rows count from 0.
        const int64_t gold = TreasureManager::DrawTreasureGold(gm->GetTables().Monsters()[30].drop_money, 0);
        cv::Random::ClearScript();
        std::size_t coins = 0;
        // One coin is thrown for each unit of each digit: 151 gold would give 1 + 5 + 1 = 7 coins.
        for (char d : std::to_string(gold))
            coins += static_cast<std::size_t>(d - '0');
        // Taken after the gold was worked out above, so that draw is not counted as one of the
        // chest's.
        const uint64_t draws = cv::Random::DrawCount();
        cv::Random::Script({1});
        for (std::size_t i = 0; i < 2 * coins; ++i)
            cv::Random::ScriptAppend(0);
        // Each thrown gem or potion draws its throw (two each) right after the draw that dropped it.
        const std::size_t gems = static_cast<std::size_t>(c.gems < 0 ? 3 : c.gems);
        const int gemsIdle = gm->GetPool(PoolKind::Gem).IdleCount();
        const int potionsIdle = gm->GetPool(PoolKind::Potion).IdleCount();
        const int manaIdle = gm->GetPool(PoolKind::ManaPotion).IdleCount();
        const std::pair<double, std::size_t> draws2[] = {
            {c.gemDraw, gems}, {c.hpDraw, c.hp ? 1u : 0u}, {c.manaDraw, c.mana ? 1u : 0u}};
        std::size_t thrown = 0;
        // The script must follow the chest's own order of draws: gems, health potion, mana potion,
        // each followed by its throws. One value too many or too few would shift all later draws,
        // and a throw's 0 read as a chance would drop something.
        for (const auto& [v, n] : draws2) {
            cv::Random::ScriptAppend(v);
            for (std::size_t i = 0; i < 2 * n; ++i)
                cv::Random::ScriptAppend(0);
            thrown += n;
        }
        chest->DropTreasure(chest->gameObject->localPosition);
        cv::Random::ClearScript();
        // The chance draws are the same whether the stage is cleared or not; only what is thrown differs.
        EXPECT_EQ(cv::Random::DrawCount() - draws, 4u + 2 * coins + 2 * thrown);
        EXPECT_EQ(gemsIdle - gm->GetPool(PoolKind::Gem).IdleCount(), static_cast<int>(gems));
        EXPECT_EQ(potionsIdle - gm->GetPool(PoolKind::Potion).IdleCount(), c.hp ? 1 : 0);
        EXPECT_EQ(manaIdle - gm->GetPool(PoolKind::ManaPotion).IdleCount(), c.mana ? 1 : 0);
        EXPECT_EQ(chest->lastDrop.gold, gold);
        EXPECT_GT(chest->lastDrop.gold, 0);
        EXPECT_EQ(chest->lastDrop.gems, c.gems < 0 ? 3 : c.gems) << c.gemDraw;
        EXPECT_EQ(chest->lastDrop.hpPotion, c.hp) << c.hpDraw << " " << c.cleared;
        EXPECT_EQ(chest->lastDrop.manaPotion, c.mana) << c.manaDraw << " " << c.cleared;
        chest->DeactiveTreasure();
        Frame();
    }
}

TEST_F(CollectibleTest, AChestRidesTheGroundAndGoesBackOnceWhenItLeavesTheScreen) {
    gm->SetScroll(true);
    // Set before the chest is placed, because PlaceChest calls UpdateSpeed and the chest is
    // expected to start with the land's speed.
    land->SetScrollSpeed(3);
    TreasureManager* chest = PlaceChest({-600, -155, 0});
    EXPECT_EQ(chest->GetState(), TreasureState::MOVE);
    EXPECT_FLOAT_EQ(chest->speed, 3);
    // Counted while the chest is out, so one return makes it idle + 1. A second return of the same
    // chest would raise it further.
    const int idle = gm->GetPool(PoolKind::Treasure).IdleCount();
    const float x = chest->gameObject->localPosition.x;
    Frame();
    EXPECT_LT(chest->gameObject->localPosition.x, x);
    for (int i = 0; i < 120 && !gm->GetPool(PoolKind::Treasure).IsIdle(chest->gameObject); ++i)
        Frame();
    ASSERT_TRUE(gm->GetPool(PoolKind::Treasure).IsIdle(chest->gameObject));
    EXPECT_EQ(chest->GetState(), TreasureState::READY);
    EXPECT_FALSE(chest->gameObject->activeSelf());
    chest->DeactiveTreasure(); // a late return of the ended hand-out does nothing
    Frames(3);
    EXPECT_EQ(gm->GetPool(PoolKind::Treasure).IdleCount(), idle + 1);

    // The next hand-out of the same chest is closed again and is not cut short.
    TreasureManager* next = PlaceChest({300, -155, 0});
    // The pool hands out the very same chest, so anything left over from its ended use would show
    // in the checks below.
    EXPECT_EQ(next, chest);
    EXPECT_FALSE(next->IsOpend());
    Frames(3);
    EXPECT_TRUE(next->gameObject->activeSelf());
}

} // namespace
} // namespace corvane::test
