// Scenery: placement, riding the ground, breaking for gold once, the combo and the return to the pool.
#include <gtest/gtest.h>

#include "platform/physics/Collider.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITexture.h"
#include "run/DecoManager.h"
#include "tests/unit/world/WorldTest.h"

namespace corvane::test {
namespace {

// Drives breakable scenery through a started run: props come from the Deco pool of the
// GameManager, either through the helper or through its own spawning step, and are then tapped,
// hit by tagged colliders or scrolled away. A break pays gold and score and raises a combo count
// held in the GameManager, so successive pieces affect each other. The piece goes back to its pool
// a frame after the break, which is why the tests step frames before they compare idle counts.
// Random draws are scripted just before the call that uses them and cleared afterwards. The last
// test follows a chest through the same spawning slot and off the left edge.
class DecoTest : public WorldTest {
protected:
    // Position and kind are set while the piece is still inactive, and only then is it shown. The
    // default x of 300 is well inside the left edge, and y is the height at which the spawner
    // places scenery.
    DecoManager* Place(GameManager& gm, int type = 0, float x = 300) {
        cv::Object* obj = gm.GetPool(PoolKind::Deco).pop();
        obj->localPosition = {x, -155, 0};
        auto* deco = obj->GetComponent<DecoManager>();
        deco->Place(type);
        obj->SetActive(true);
        return deco;
    }
    // A contact with an object of this tag, as the physics step delivers it.
    static void Contact(DecoManager* deco, const std::string& tag) {
        // The tag has to be set before the call, because the handler decides by the other object's
        // tag whether the piece breaks.
        cv::Object* other = cv::Object::Create("Blow");
        other->tag = tag;
        auto* box = other->AddComponent<cv::BoxCollider>();
        deco->OnTriggerEnter(*box);
        cv::Object::Destroy(other);
    }
    static std::vector<std::string> ShownMessages(GameManager& gm) {
        std::vector<std::string> texts;
        for (cv::Object* o : gm.GetRefs().objectPool->children())
            if (o->name == "Message(Clone)" && o->activeSelf())
                texts.push_back(o->FindChild("Label")->GetComponent<cv::UILabel>()->text);
        return texts;
    }
};

TEST_F(DecoTest, ThePickedKindShowsItsPictureAndTheSpawnerPlacesItAtTheRightEdge) {
    GameManager& gm = StartRun(0);
    // A bonfire clock below zero lies outside the quiet windows, during which the schedule holds
    // all placing.
    SetField(gm, "bonfireUpdateCount", -1);
    // The scenery clock must pass 20, so 19.5 makes the slot due within a single step.
    SetField(gm, "decoUpdateCount", 19.5f);
    // A monster clock this far from running out leaves the scripted draws to the scenery slot.
    SetField(gm, "monsterUpdateCount", 1000);
    cv::Random::Script({81, 90, 3}); // something, not a chest, the crate
    Step(gm);
    cv::Random::ClearScript();
    ASSERT_NE(gm.GetLastHandOut(PoolKind::Deco), nullptr);
    auto* deco = gm.GetLastHandOut(PoolKind::Deco)->GetComponent<DecoManager>();
    EXPECT_EQ(deco->decoType, 3);
    // Kinds count from 0 and the picture's number is one higher: kind 3 shows picture 4.
    EXPECT_EQ(gm.GetLastHandOut(PoolKind::Deco)->GetComponentInChildren<cv::UITexture>()->textureName(),
              "deco4_vase");
    EXPECT_FLOAT_EQ(gm.GetLastHandOut(PoolKind::Deco)->localPosition.x, 800);
    EXPECT_FLOAT_EQ(gm.GetLastHandOut(PoolKind::Deco)->localPosition.y, -155);
    EXPECT_FLOAT_EQ(deco->speed, gm.GetSchedule().Unit());
    EXPECT_FALSE(deco->bEnter);
    EXPECT_FLOAT_EQ(GetField<float>(gm, "decoUpdateCount"), 0);
}

TEST_F(DecoTest, TheScenerySlotDrawsPlacesAChestOrNothing) {
    GameManager& gm = StartRun(0);
    SetField(gm, "bonfireUpdateCount", -1);
    SetField(gm, "monsterUpdateCount", 1000);
    struct Case {
        double r1, r2;
        int decos, chests;
    };
    // The cases stand on both sides of each limit. A first draw of 80 places nothing and 81 places
    // something; a second draw of 90 gives scenery and 91 a chest. The second draw of 99 in the
    // first row has no effect, since the first already refused.
    const Case cases[] = {{80, 99, 0, 0}, {81, 90, 1, 0}, {81, 91, 0, 1}, {99, 99, 0, 1}};
    for (const Case& c : cases) {
        // The run carries over from case to case and earlier placements may still be out, so each
        // case compares differences. Total minus idle is the number of chests in use.
        int decos = DecosOut(gm),
            chests = gm.GetPool(PoolKind::Treasure).TotalCount() - gm.GetPool(PoolKind::Treasure).IdleCount();
        int counted = GetField<int>(gm, "countAppearChest");
        SetField(gm, "decoUpdateCount", 19.5f);
        cv::Random::Script({c.r1, c.r2, 0});
        Step(gm);
        cv::Random::ClearScript();
        EXPECT_EQ(DecosOut(gm) - decos, c.decos) << c.r1 << " " << c.r2;
        EXPECT_EQ(gm.GetPool(PoolKind::Treasure).TotalCount() - gm.GetPool(PoolKind::Treasure).IdleCount() -
                      chests,
                  c.chests)
            << c.r1;
        EXPECT_EQ(GetField<int>(gm, "countAppearChest") - counted, c.chests);
        EXPECT_FLOAT_EQ(GetField<float>(gm, "decoUpdateCount"), 0);
    }
}

TEST_F(DecoTest, ThreeBreaksWithinHalfASecondPayOneTwoAndThreeTimesWithComboMessages) {
    GameManager& gm = StartRun(0);
    Seconds(1);
    const int dropMoney = gm.GetTables().Monsters()[0].drop_money;
    // This is the lowest gold a piece can draw. With a drop money of 40 it is 5, and the three
    // breaks would pay 5, 10 and 15.
    const int m = static_cast<int>(dropMoney * 0.1) + 1;
    DecoManager* pieces[] = {Place(gm, 0, 100), Place(gm, 1, 200), Place(gm, 2, 300)};
    // Counted once all three pieces are out, so their return adds exactly three.
    const int idle = gm.GetPool(PoolKind::Deco).IdleCount();
    for (int i = 0; i < 3; ++i) {
        cv::Random::Script({static_cast<double>(m)});
        pieces[i]->DropCoin(0);
        cv::Random::ClearScript();
        EXPECT_EQ(pieces[i]->lastGold, (i + 1) * m) << i;
        EXPECT_EQ(pieces[i]->lastScore, (i + 1) * 100) << i;
        // The pause keeps the next break inside the half second and also lets the broken piece's
        // return routine run.
        Frames(3); // 0.05 s apart
    }
    EXPECT_EQ(gm.GetPool(PoolKind::Deco).IdleCount(), idle + 3); // each returned once
    auto texts = ShownMessages(gm);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "2X"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "3X"), texts.end());
    Seconds(0.6);
    DecoManager* later = Place(gm, 4);
    later->DropCoin(1);
    EXPECT_EQ(GetField<int>(gm, "decoDropCount"), 1); // more than half a second later: the combo starts again
}

// The scripted draws sit at the ends of the range: 45660 gives m = 4567, so 4567 is the lowest
// draw and 9134 the highest. From 1000 on, the digits after the first two become zeros, so 4567
// pays 4500, while 999 is paid in full.
TEST_F(DecoTest, GoldOfAThousandAndMoreKeepsItsTwoLeadingDigits) {
    struct Case {
        int dropMoney;
        double draw;
        int gold;
    };
    // m = dropMoney / 10 + 1, a is drawn from m..2m.
    const Case cases[] = {
        {40, 10, 10}, {9980, 999, 999}, {45660, 4567, 4500}, {45660, 9134, 9100}, {200000, 40002, 40000}};
    for (const Case& c : cases) {
        cv::Random::Script({c.draw});
        EXPECT_EQ(DecoManager::DrawGold(c.dropMoney), c.gold) << c.dropMoney << " " << c.draw;
        cv::Random::ClearScript();
    }
}

TEST_F(DecoTest, ABrokenPieceIgnoresFurtherTapsAndBlowsAndIsReturnedOnce) {
    GameManager& gm = StartRun(0);
    Seconds(1);
    DecoManager* deco = Place(gm);
    const int idle = gm.GetPool(PoolKind::Deco).IdleCount();
    deco->OnPress(true);
    EXPECT_TRUE(deco->bEnter);
    EXPECT_TRUE(deco->IsBroken());
    // Gold and combo are noted after the first break; a second break would pay at a higher combo
    // and change both.
    const int64_t gold = deco->lastGold;
    const int combo = GetField<int>(gm, "decoDropCount");
    // In the frame before its return routine runs, more contacts and taps arrive.
    Contact(deco, "sword");
    Contact(deco, "bomb");
    deco->OnPress(true);
    deco->DeactiveDeco();
    EXPECT_EQ(GetField<int>(gm, "decoDropCount"), combo);
    EXPECT_EQ(deco->lastGold, gold);
    EXPECT_EQ(gm.GetPool(PoolKind::Deco).IdleCount(), idle); // not before the next frame
    Frame();
    EXPECT_EQ(gm.GetPool(PoolKind::Deco).IdleCount(), idle + 1);
    EXPECT_FALSE(deco->gameObject->activeSelf());
    EXPECT_EQ(deco->decoState, DecoState::READY);
    // A second return could come late, so more frames pass before the count is read again; the
    // same piece put back twice would make it idle + 2.
    Frames(5);
    EXPECT_EQ(gm.GetPool(PoolKind::Deco).IdleCount(), idle + 1);
}

TEST_F(DecoTest, AFingerSlidingOntoAPieceBreaksItAsATapAndAPressOnItDoesToo) {
    GameManager& gm = StartRun(0);
    Frames(5);
    DecoManager* slid = Place(gm, 0, 300); // on the canvas at (940, 205), its picture a little lower
    // Stage x is measured from the canvas centre at 640, so -100 is touched at 540.
    DecoManager* pressed = Place(gm, 1, -100);
    Frame();
    cv::Input::BeginFrame();
    // The finger lands away from both pieces, so the break that follows can only come from the
    // slide.
    cv::Input::FeedTouch(0, cv::TouchPhase::BEGAN, {940, 420}); // the sky: nothing there
    cv::Engine::Frame(1.0 / 60);
    cv::Input::BeginFrame();
    cv::Input::FeedTouch(0, cv::TouchPhase::MOVED, {940, 190});
    cv::Engine::Frame(1.0 / 60);
    EXPECT_TRUE(slid->IsBroken());
    EXPECT_TRUE(slid->bEnter);
    EXPECT_FALSE(pressed->IsBroken());
    cv::Input::BeginFrame();
    cv::Input::FeedTouch(0, cv::TouchPhase::ENDED, {940, 190});
    cv::Engine::Frame(1.0 / 60);
    Touch({540, 190});
    EXPECT_TRUE(pressed->IsBroken());
    EXPECT_TRUE(pressed->bEnter);
}

TEST_F(DecoTest, TapsAreRefusedInTheShopAndThePauseAndContactsBreakByTag) {
    GameManager& gm = StartRun(0);
    for (GameState refused : {GameState::SHOP, GameState::PAUSE}) {
        gm.SetState(refused);
        DecoManager* deco = Place(gm);
        deco->OnPress(true);
        deco->OnPress(false);
        EXPECT_FALSE(deco->IsBroken());
        EXPECT_FALSE(deco->bEnter);
        // The refused piece is still whole and is handed back here, so that it does not stay on
        // the stage for the next round.
        deco->DeactiveDeco();
    }
    gm.SetState(GameState::PLAY);
    Frame();
    struct Case {
        const char* tag;
        bool breaks;
    };
    // The hero's own tag breaks nothing here because his run effect is not showing; the next test
    // shows it and gets a break.
    const Case cases[] = {{"sword", true}, {"power_sword", true}, {"laser", true},    {"explosion", true},
                          {"bomb", true},  {"Fireball", false},   {"Monster", false}, {"Character", false}};
    for (const Case& c : cases) {
        DecoManager* deco = Place(gm);
        Contact(deco, c.tag);
        EXPECT_EQ(deco->IsBroken(), c.breaks) << c.tag;
        EXPECT_FALSE(deco->bEnter) << c.tag; // contacts are not taps
        deco->DeactiveDeco();
        Frame();
    }
}

TEST_F(DecoTest, TheHerosBodyBreaksSceneryOnlyWhileItsRunEffectShowsAndNothingBreaksForADeadHero) {
    GameManager& gm = StartRun(0);
    CharacterManager* hero = CharacterManager::Instance();
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(GetField<cv::Object*>(*hero, "objRunEffect"), nullptr);
    GetField<cv::Object*>(*hero, "objRunEffect")->SetActive(true);
    DecoManager* deco = Place(gm);
    Contact(deco, "Character");
    EXPECT_TRUE(deco->IsBroken());
    GetField<cv::Object*>(*hero, "objRunEffect")->SetActive(false);
    Frame();
    // The sword breaks scenery for a living hero, so the refusal below comes from this state
    // alone.
    SetField(*hero, "charState", CharState::DEAD);
    DecoManager* other = Place(gm);
    other->OnPress(true);
    Contact(other, "sword");
    EXPECT_FALSE(other->IsBroken());
}

TEST_F(DecoTest, SceneryRidesTheGroundWhileTheWorldScrollsAndGoesBackPastTheLeftEdge) {
    GameManager& gm = StartRun(0);
    DecoManager* deco = Place(gm, 0, -600);
    const int idle = gm.GetPool(PoolKind::Deco).IdleCount();
    gm.SetScroll(false);
    Frames(30);
    EXPECT_FLOAT_EQ(deco->gameObject->localPosition.x, -600);
    gm.SetScroll(true);
    Frame(0.1); // 1.5 world units a second: 54 stage units
    EXPECT_NEAR(deco->gameObject->localPosition.x, -654, 0.01);
    // Another 54 units take the piece from -654 to -708, past the edge at -700; the short frame
    // after it lets the return run.
    Frame(0.1);
    Frame(0.02);
    EXPECT_EQ(gm.GetPool(PoolKind::Deco).IdleCount(), idle + 1);
    EXPECT_FALSE(deco->IsBroken());
}

} // namespace
} // namespace corvane::test

namespace corvane::test {
namespace {

TEST_F(WorldTest, APlacedChestIsClosedRidesTheGroundAndGoesBackOncePastTheLeftEdge) {
    GameManager& gm = StartRun(0);
    SetField(gm, "bonfireUpdateCount", -1);
    SetField(gm, "monsterUpdateCount", 1000);
    SetField(gm, "decoUpdateCount", 19.5f);
    // The first draw places something and the second, just above 90, makes it a chest.
    cv::Random::Script({81, 91});
    Step(gm);
    cv::Random::ClearScript();
    cv::Object* chest = gm.GetLastHandOut(PoolKind::Treasure);
    ASSERT_NE(chest, nullptr);
    EXPECT_TRUE(chest->activeSelf());
    EXPECT_FLOAT_EQ(chest->localPosition.x, 800);
    EXPECT_EQ(chest->GetComponentInChildren<cv::UITexture>()->textureName(), "chest_closed");
    // Counted while the chest is out, so its return adds one, and the extra frames at the end
    // would reveal a second return.
    const int idle = gm.GetPool(PoolKind::Treasure).IdleCount();
    chest->localPosition.x = -650;
    Frame(0.1); // 54 stage units: past -700
    Frame();
    EXPECT_FALSE(chest->activeSelf());
    EXPECT_EQ(gm.GetPool(PoolKind::Treasure).IdleCount(), idle + 1);
    Frames(5);
    EXPECT_EQ(gm.GetPool(PoolKind::Treasure).IdleCount(), idle + 1);
}

} // namespace
} // namespace corvane::test
