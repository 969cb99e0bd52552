// Floating messages and damage numbers, the air-hit combo, the projectiles and the blink.
#include <functional>

#include "platform/physics/Rigidbody.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UITexture.h"
#include "tests/support/RunSceneFixture.h"

namespace corvane::test {
namespace {

// Runs the game's pooled texts and projectiles through a playing GameManager. A test calls one of
// its Pickup or Display methods, fetches the object with GetLastHandOut, and checks its look,
// place and launch velocity before any time passes. It may then run Seconds or Frames to see the
// object fly, hide and return to its pool. Where a push is random, Random::Script sets the draws
// and has to come before the call that uses them.
class FloatingTextTest : public RunSceneTest {
protected:
    // A message keeps its label on a child, while a damage number carries the UILabel on the
    // object itself, so this helper does not fit damage numbers.
    static cv::UILabel* MessageLabel(cv::Object* message) {
        return message->FindChild("Label")->GetComponent<cv::UILabel>();
    }
    static cv::Vec3 Velocity(cv::Object* obj) { return obj->GetComponent<cv::Rigidbody>()->velocity; }
};

TEST_F(FloatingTextTest, MessagesTakeTheLookOfTheirType) {
    GameManager& gm = StartPlaying();
    struct Case {
        int type;
        const char* text;
        cv::Color color;
        int fontSize;
        bool background;
        float lift; // world units a second, from the upward push
    };
    // A push acts for one physics step, so the launch velocity is the push times the fixed step,
    // for example 10 * step.
    const float step = cv::Time::FixedDeltaTime();
    // Type 3 grows with its number: "999" gets size 30 and a push of 10, "1000" gets 40 and 20,
    // "10000" gets 50 and 30. The two types with a plate, 0 and 4, do not move.
    const Case cases[] = {
        {0, "NoGold", RunLook::whiteColor, 30, true, 0},
        {4, "Thanks", RunLook::greenColor, 30, true, 0},
        {1, "3X", RunLook::orangeColor, 30, false, 0},
        {2, "Warning", RunLook::redColor, 40, false, 0},
        {3, "999", RunLook::greenColor, 30, false, 10 * step},
        {3, "1000", RunLook::greenColor, 40, false, 20 * step},
        {3, "10000", RunLook::greenColor, 50, false, 30 * step},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        gm.PickupMessage({120, -40, 0}, c.text, c.type, 1);
        // Fetched straight after the call, because the next message handed out takes its place as
        // the last one.
        cv::Object* msg = gm.GetLastHandOut(PoolKind::Message);
        ASSERT_NE(msg, nullptr);
        EXPECT_TRUE(msg->activeSelf());
        cv::UILabel* label = MessageLabel(msg);
        EXPECT_EQ(label->text, c.text);
        EXPECT_EQ(label->color, c.color);
        EXPECT_EQ(label->fontSize, c.fontSize);
        EXPECT_EQ(msg->FindChild("background")->activeSelf(), c.background);
        EXPECT_EQ(msg->GetComponent<cv::UIPanel>()->depth, 7);
        // Type 4 goes to y = 75 whatever height was asked for; the others keep the given -40. The
        // given z of 0 becomes -3.
        EXPECT_EQ(msg->localPosition, (cv::Vec3{120, c.type == 4 ? 75.0f : -40.0f, -3}));
        EXPECT_FLOAT_EQ(Velocity(msg).y, c.lift);
        EXPECT_EQ(label->font, c.type == 0 || c.type == 4 ? gm.GetFonts().pickupFont : gm.GetFonts().enFont);
    }
    cv::Localization::SetLanguage("Korean");
    // The same type 0 now uses the Korean font, so the font depends on the language as well as the
    // type. No position is passed, and the message lands in the middle.
    gm.DisplayError("NoGem", 1, 0);
    EXPECT_EQ(MessageLabel(gm.GetLastHandOut(PoolKind::Message))->font, gm.GetFonts().krFont);
    EXPECT_EQ(gm.GetLastHandOut(PoolKind::Message)->localPosition, (cv::Vec3{0, 0, -3}));
}

TEST_F(FloatingTextTest, MessagesAndDamageNumbersGoAfterTheirRealTimeAlsoWhilePaused) {
    GameManager& gm = StartPlaying();
    cv::Object* monster = gm.GetPool(PoolKind::Monster).pop();
    gm.DisplayError("NoKey", 1, 0);
    cv::Object* msg = gm.GetLastHandOut(PoolKind::Message);
    gm.PickupDamage(10, monster, false, false);
    cv::Object* dmg = gm.GetLastHandOut(PoolKind::Damage);
    gm.ActivePause();
    // Game time must really stand still here, or the checks below would not show that the timers
    // run on real time.
    ASSERT_EQ(cv::Time::TimeScale(), 0.0f);
    // The damage number is still shown at 0.55 s and gone at 0.65 s. The message, asked for 1 s,
    // outlives it and is gone by 1.05 s.
    Seconds(0.55);
    EXPECT_TRUE(dmg->activeSelf());
    Seconds(0.1);
    EXPECT_FALSE(dmg->activeSelf());
    // Being hidden is not enough: the object must also be back on its pool's stack to be handed
    // out again.
    EXPECT_TRUE(gm.GetPool(PoolKind::Damage).IsIdle(dmg));
    EXPECT_TRUE(msg->activeSelf());
    Seconds(0.4);
    EXPECT_FALSE(msg->activeSelf());
    EXPECT_TRUE(gm.GetPool(PoolKind::Message).IsIdle(msg));
    // Both pools are back at their full counts, so nothing was lost or returned twice.
    EXPECT_EQ(gm.GetPool(PoolKind::Message).IdleCount(), 20);
    EXPECT_EQ(gm.GetPool(PoolKind::Damage).IdleCount(), 50);
}

TEST_F(FloatingTextTest, AReturnTimerOutlivedByItsObjectLeavesTheNextHandOutAlone) {
    GameManager& gm = StartPlaying();
    gm.DisplayError("first", 1, 0);
    cv::Object* msg = gm.GetLastHandOut(PoolKind::Message);
    // Given back early by someone else, then handed out again (last in first out) for a longer message.
    ASSERT_TRUE(gm.GetPool(PoolKind::Message).push(msg));
    gm.DisplayError("second", 3, 0);
    // The rest of the test needs the same object, since only then does the first message's timer
    // point at the second message.
    ASSERT_EQ(gm.GetLastHandOut(PoolKind::Message), msg);
    Seconds(1.2); // the first message's timer is due
    // A timer that looked only at its object would hide "second" after 1 s. It has to notice that
    // the object has been handed out anew since it started.
    EXPECT_TRUE(msg->activeSelf());
    EXPECT_EQ(MessageLabel(msg)->text, "second");
    // 3.2 s have now passed, beyond the second message's own 3 s.
    Seconds(2);
    EXPECT_FALSE(msg->activeSelf());
    EXPECT_EQ(gm.GetPool(PoolKind::Message).IdleCount(), 20); // on the stack once
    // A wait of 0 gives it back at once.
    gm.DisplayError("now", 0, 0);
    EXPECT_FALSE(gm.GetLastHandOut(PoolKind::Message)->activeSelf());
}

TEST_F(FloatingTextTest, DamageNumbersStartAtTheirTargetAndFlyAwayFromTheHero) {
    GameManager& gm = StartPlaying();
    cv::Object* monster = gm.GetPool(PoolKind::Monster).pop();
    monster->localPosition = {300, -155, -3};
    cv::Object* hero = cv::Object::Create("Character", gm.GetRefs().stagePool);
    hero->localPosition = {-420, -150, 0};
    const float step = cv::Time::FixedDeltaTime();

    // Whole numbers from -30 up to but not including -10: a draw at the top gives -11.
    cv::Random::Script({-10, 149});
    // The first scripted draw becomes the sideways push and the second the upward one. The last
    // argument selects returnColor.
    gm.PickupDamage(55, hero, false, true);
    cv::Object* d = gm.GetLastHandOut(PoolKind::Damage);
    auto* label = d->GetComponent<cv::UILabel>();
    EXPECT_EQ(label->text, "55");
    EXPECT_EQ(label->color, RunLook::returnColor);
    // The number starts at its target's x and y, with z set to -10.
    EXPECT_EQ(d->localPosition, (cv::Vec3{-420, -150, -10}));
    EXPECT_FLOAT_EQ(Velocity(d).x, -11 * step);
    EXPECT_FLOAT_EQ(Velocity(d).y, 149 * step);
    // The low end of the range is included, so -30 stays -30, while the -10 above became -11.
    cv::Random::Script({-30, 80});
    gm.PickupDamage(1, hero, false, false);
    EXPECT_FLOAT_EQ(Velocity(gm.GetLastHandOut(PoolKind::Damage)).x, -30 * step);

    // A monster's number is pushed to the right and the hero's to the left, so the two fly apart.
    cv::Random::Script({39, 80});
    gm.PickupDamage(1234, monster, true, false);
    d = gm.GetLastHandOut(PoolKind::Damage);
    label = d->GetComponent<cv::UILabel>();
    // A critical hit puts the word on a line of its own above the number and takes its own colour.
    EXPECT_EQ(label->text, "CRITICAL\n1234");
    EXPECT_EQ(label->color, RunLook::cirticalColor);
    EXPECT_EQ(d->localPosition, (cv::Vec3{300, -155, -10}));
    EXPECT_EQ(d->localScale, RunLook::Size1);
    EXPECT_FLOAT_EQ(Velocity(d).x, 39 * step);
    EXPECT_FLOAT_EQ(Velocity(d).y, 80 * step);

    // No draws are scripted because only the colour is checked.
    gm.PickupDamage(7, monster, false, false);
    EXPECT_EQ(gm.GetLastHandOut(PoolKind::Damage)->GetComponent<cv::UILabel>()->color, RunLook::whiteColor);
}

TEST_F(FloatingTextTest, AirHitsWithinASecondRaiseTheComboAndItsLabelGoesASecondAfterTheLast) {
    GameManager& gm = StartPlaying();
    cv::Object* monster = gm.GetPool(PoolKind::Monster).pop();
    monster->localPosition = {200, -50, -3};
    // An eighth of a second has an exact binary form, so eight steps add up to exactly 1 and the
    // limit itself can be tested.
    const double dt = 0.125; // exact steps of game time
    gm.DisplayHitCombo(monster);
    EXPECT_EQ(GetField<int>(gm, "tempHitCount"), 1);
    EXPECT_EQ(gm.GetRefs().hitLabel->text, "1HIT");
    EXPECT_TRUE(gm.GetRefs().hitLabel->gameObject->activeSelf());
    // The label stands 300 to the right of the monster, 200 + 300 = 500, at the same height and
    // depth.
    EXPECT_EQ(gm.GetRefs().hitLabel->gameObject->localPosition, (cv::Vec3{500, -50, -3}));
    Frames(7, dt); // 0.875 s later
    gm.DisplayHitCombo(monster);
    EXPECT_EQ(gm.GetRefs().hitLabel->text, "2HIT");
    // This is 1.75 s after the first hit but only 0.875 s after the second.
    Frames(7, dt);
    EXPECT_TRUE(gm.GetRefs().hitLabel->gameObject->activeSelf()); // the last hit moved its end
    // The eighth step completes the second since the last hit. The label hides, and the count and
    // the stored position are cleared with it.
    Frames(1, dt);
    EXPECT_FALSE(gm.GetRefs().hitLabel->gameObject->activeSelf());
    EXPECT_EQ(GetField<int>(gm, "hitCount"), 0);
    EXPECT_FLOAT_EQ(GetField<float>(gm, "tempPos.x"), 0);

    // Exactly a second after the previous hit the count starts again.
    EXPECT_EQ(gm.GetMonsterHitCount(), 1);
    Frames(8, dt);
    EXPECT_EQ(gm.GetMonsterHitCount(), 1);
    // 0.875 s is still under a second, so the combo goes on to 2.
    Frames(7, dt);
    EXPECT_EQ(gm.GetMonsterHitCount(), 2);
}

// Where floating texts can be read: above the ground strip, under the top bar, inside the screen.
TEST_F(FloatingTextTest, FloatingTextsStayBetweenTheGroundAndTheTopBarInsideTheScreen) {
    constexpr float kGroundTop = -215, kTopBarBottom = 268, kEdge = 640;
    // show creates one text and returns the object to measure; seconds is how long it moves before
    // it is measured.
    struct Case {
        const char* name;
        std::function<cv::Object*(GameManager&, cv::Object* monster)> show;
        double seconds;
    };
    const Case cases[] = {
        {"a critical number falls back onto the ground line",
         [](GameManager& gm, cv::Object* m) {
             cv::Random::Script({20, 80}); // the weakest throw up: it is back down within the half second
             gm.PickupDamage(1234, m, true, false);
             return gm.GetLastHandOut(PoolKind::Damage);
         },
         0.55},
        {"a number at the right edge",
         [](GameManager& gm, cv::Object* m) {
             // Only 10 short of the edge at 640, so half of a five-digit number would stick out if
             // it were centred here.
             m->localPosition.x = 630;
             gm.PickupDamage(99999, m, false, false);
             return gm.GetLastHandOut(PoolKind::Damage);
         },
         0.1},
        {"a score floating up from high in the air",
         [](GameManager& gm, cv::Object* m) {
             // Starts 18 below the top bar and is pushed upwards. Its 2 s of life keep it visible
             // when it is measured at 1.5 s.
             gm.PickupMessage({m->localPosition.x, 250, 0}, "50000", 3, 2);
             return gm.GetLastHandOut(PoolKind::Message);
         },
         1.5},
        {"a notice with its plate at the bottom",
         [](GameManager& gm, cv::Object*) {
             // The given height is below the ground line at -215, so the message and its plate
             // have to be raised.
             gm.PickupMessage({0, -300, 0}, "NoKey", 0, 1);
             return gm.GetLastHandOut(PoolKind::Message);
         },
         0.1},
        {"the air-hit count beside a monster near the right edge",
         [](GameManager& gm, cv::Object* m) {
             // The usual offset of 300 would put the label at 860, far beyond the edge at 640.
             m->localPosition.x = 560;
             gm.DisplayHitCombo(m);
             return gm.GetRefs().hitLabel->gameObject;
         },
         0.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework calls SetUp once per test, so it is called again here to give each case a
        // new game without the last one's texts.
        SetUp();
        GameManager& gm = StartPlaying();
        cv::Object* monster = gm.GetPool(PoolKind::Monster).pop();
        monster->localPosition = {300, -155, -3};
        cv::Object* text = c.show(gm, monster);
        Seconds(c.seconds);
        // A text that has already gone back would have no active widgets, and its bounds could not
        // be judged.
        ASSERT_TRUE(text->activeSelf());
        int drawn = 0;
        // A std::function, because the lambda calls itself by name to walk down through the
        // children.
        std::function<void(cv::Object*)> check = [&](cv::Object* obj) {
            for (const auto& component : obj->components())
                if (auto* w = dynamic_cast<cv::UIWidget*>(component.get()); w && w->IsActiveAndEnabled()) {
                    ++drawn;
                    const cv::Vec2 center = w->DrawnCenter(), size = w->DrawnSize();
                    // An edge is the centre plus or minus half the size; 0.01 allows for float
                    // rounding.
                    EXPECT_GE(center.y - size.y / 2, kGroundTop - 0.01f) << obj->name;
                    EXPECT_LE(center.y + size.y / 2, kTopBarBottom + 0.01f) << obj->name;
                    EXPECT_GE(center.x - size.x / 2, -kEdge - 0.01f) << obj->name;
                    EXPECT_LE(center.x + size.x / 2, kEdge + 0.01f) << obj->name;
                }
            for (cv::Object* child : obj->children())
                check(child);
        };
        check(text);
        // Makes sure that something was measured, as the walk would also pass on an object without
        // widgets.
        EXPECT_GT(drawn, 0);
    }
}

TEST(HitComboScoreTest, TensOfHitsMultiplyTheScore) {
    // The score is hits * 100, times the hits rounded down to tens once there are ten: 9 gives
    // 900, 12 gives 1200 * 10 = 12000, and 25 gives 2500 * 20 = 50000.
    const std::pair<int, int> cases[] = {{1, 100},    {9, 900},    {10, 10000},
                                         {12, 12000}, {25, 50000}, {30, 90000}};
    for (auto [hits, score] : cases)
        EXPECT_EQ(HitComboScore(hits), score) << hits;
}

TEST_F(FloatingTextTest, ProjectilesArePlacedAndLaunched) {
    GameManager& gm = StartPlaying();
    const float step = cv::Time::FixedDeltaTime();
    gm.PickupFireball();
    EXPECT_TRUE(gm.GetLastHandOut(PoolKind::Fireball)->activeSelf());
    EXPECT_EQ(gm.GetLastHandOut(PoolKind::Fireball)->localPosition, (cv::Vec3{-130, -150, -2}));

    cv::Random::Script({60, 149});
    gm.PickupBomb();
    // The bomb starts at the fireball's x and y and differs in depth, -5 instead of -2.
    EXPECT_EQ(gm.GetLastHandOut(PoolKind::Bomb)->localPosition, (cv::Vec3{-130, -150, -5}));
    EXPECT_FLOAT_EQ(Velocity(gm.GetLastHandOut(PoolKind::Bomb)).x, 60 * step);
    EXPECT_FLOAT_EQ(Velocity(gm.GetLastHandOut(PoolKind::Bomb)).y, 149 * step);

    // From -200 up to but not including -160, placed a tenth of a world unit below the given point.
    cv::Random::Script({-160});
    gm.PickupHornshot({400, 0, -4});
    // A world unit is 360 of these units, so a tenth is 36 and y goes from 0 to -36. The place is
    // compared in world space through GetPosition, as the given point is.
    EXPECT_EQ(gm.GetLastHandOut(PoolKind::Hornshot)->GetPosition(), (cv::Vec3{400, -36, -4}));
    // The top of the range is left out, so a draw of -160 gives -161.
    EXPECT_FLOAT_EQ(Velocity(gm.GetLastHandOut(PoolKind::Hornshot)).x, -161 * step);
    cv::Random::Script({-200});
    gm.PickupBossFire({300, 100, -4});
    // The same drop of 36 applies: 100 - 36 = 64.
    EXPECT_EQ(gm.GetLastHandOut(PoolKind::BossFire)->GetPosition(), (cv::Vec3{300, 64, -4}));
    EXPECT_FLOAT_EQ(Velocity(gm.GetLastHandOut(PoolKind::BossFire)).x, -200 * step);
}

TEST_F(FloatingTextTest, AMeteorShowerLaunchesFiveWithinHalfASecondOfPlayAndEachGoesAfterItsTime) {
    GameManager& gm = StartPlaying();
    const int idle = gm.GetPool(PoolKind::Meteo).IdleCount();
    // The pause comes before the shower starts, so a launch during the next second could only come
    // from a timer on real time.
    gm.ActivePause();
    gm.PickupMeteo();
    Seconds(1);
    EXPECT_EQ(gm.GetPool(PoolKind::Meteo).IdleCount(), idle); // game time stands still
    gm.DisablePause();
    Seconds(0.45);
    // All five are out, and the first has not yet come back.
    EXPECT_EQ(gm.GetPool(PoolKind::Meteo).IdleCount(), idle - 5);
    const cv::Vec3 at = gm.GetLastHandOut(PoolKind::Meteo)->localPosition;
    // The start is drawn at random and no draw is scripted, so only its range can be checked.
    EXPECT_GE(at.x, -620);
    EXPECT_LE(at.x, -231);
    // 2.65 s after play resumed, even the last meteor launched has used up its time and the pool
    // is full again.
    Seconds(2.2);
    EXPECT_EQ(gm.GetPool(PoolKind::Meteo).IdleCount(), idle);
}

TEST_F(FloatingTextTest, BlinkingHidesAndShowsTheRendererAndEndsVisible) {
    GameManager& gm = StartPlaying();
    cv::Object* coin = gm.GetPool(PoolKind::Coin).pop();
    coin->SetActive(true);
    auto* picture = coin->GetComponent<cv::UITexture>();
    gm.StartCoroutine(gm.BlinkEffect(coin, 1, 0.1f));
    // Already hidden before a frame runs: the coroutine works up to its first wait as soon as it
    // is started.
    EXPECT_FALSE(picture->enabled());
    // The picture switches every 0.1 s, and the checks at 0.15 s and 0.25 s fall between switches,
    // so frame length does not decide them.
    Seconds(0.15);
    EXPECT_TRUE(picture->enabled());
    Seconds(0.1);
    EXPECT_FALSE(picture->enabled());
    // The blink's 1 s is over by now, and it must leave the picture shown whichever state the last
    // switch reached.
    Seconds(1.2);
    EXPECT_TRUE(picture->enabled());
}

TEST_F(FloatingTextTest, TheHeroSpeaksALineOfTheDictionary) {
    GameManager& gm = StartPlaying();
    cv::Random::Script({114});
    // The drawn number is the end of the dictionary key, so 114 gives Dialogue114.
    EXPECT_EQ(gm.PickupDialogue(), cv::Localization::Get("Dialogue114"));
    cv::Random::Script({1});
    EXPECT_EQ(gm.PickupDialogue(), cv::Localization::Get("Dialogue1"));
    // This draw is not scripted, so whichever line comes up must have text.
    EXPECT_NE(gm.PickupDialogue(), "");
}

} // namespace
} // namespace corvane::test
