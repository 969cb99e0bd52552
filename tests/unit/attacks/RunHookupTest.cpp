// The run controller's controls reach the hero: the Auto toggle, the charge bar and key V.
#include "AttackFixture.h"
#include "platform/input/Input.h"
#include "platform/ui/UISprite.h"

namespace corvane::attacks {
namespace {

// One call to AutoCheck has to change the controller's switch, the hero and the saved setting
// together. The swing at the scenery shows that nothing else is needed to start attacking.
TEST_F(AttackTest, TheAutoToggleSwitchesTheHerosAutomaticAttack) {
    LoadWalking();
    ASSERT_FALSE(gm->IsAutoAttack());
    gm->AutoCheck();
    EXPECT_TRUE(hero->isAutoAttack);
    Seconds(1); // past the automatic spacing from the run's start
    Deco(-20);
    Frames(1);
    EXPECT_GT(hero->swordTime, 0.0f) << "the toggle alone makes the knight swing";
    gm->AutoCheck();
    EXPECT_FALSE(hero->isAutoAttack);
    // The default of -1 tells a stored 0 from a setting that was never saved.
    EXPECT_EQ(Prefs::GetInt(SaveKeys::AutoAttack, -1), 0);
}

TEST_F(AttackTest, TheChargeBarFillsAtTheHerosChargeTime) {
    LoadWalking();
    auto* bar = gm->GetRefs().objChargeBar->AddComponent<cv::UISprite>();
    SetRef(*gm, &RunRefs::sprChargeBar, bar);
    struct Case {
        bool speed;
        double seconds; // the hero's charge time
    };
    // The slow case comes first because the speed effect lasts five seconds and would otherwise
    // still shorten the charge.
    for (const Case c : {Case{false, 1.5}, Case{true, 0.2}}) {
        SCOPED_TRACE(c.speed);
        if (c.speed)
            hero->OnSpeedEffect();
        hero->LeftSkillButtonDown();
        Seconds(c.seconds / 2);
        // Half of the charge time must give half a bar. The tolerance is a share of the bar, so it
        // allows 0.075 s at the slow speed but only 0.01 s at the fast one.
        EXPECT_NEAR(bar->fillAmount(), 0.5f, 0.05f);
        // The hold ends 0.05 s after the charge is full, so the exact 1 also shows that the fill
        // stops there.
        Seconds(c.seconds / 2 + 0.05);
        EXPECT_EQ(bar->fillAmount(), 1.0f);
        EXPECT_TRUE(hero->objChargeEffect->activeSelf());
        hero->LeftSkillButtonUp();
        EXPECT_FALSE(hero->objChargeEffect->activeSelf());
        Seconds(1);
    }
}

TEST_F(AttackTest, TheFullBarStartsTheHerosChargeEffect) {
    LoadWalking();
    auto* bar = gm->GetRefs().objChargeBar->AddComponent<cv::UISprite>();
    SetRef(*gm, &RunRefs::sprChargeBar, bar);
    // The bar shown and full without a held button: only the run controller can start the effect.
    gm->GetRefs().objChargeBar->SetActive(true);
    // A press time two seconds back is older than the 1.5 s charge, so one call to UpdateChargeBar
    // finds the bar full. Clearing bCharge first makes this the moment at which the charge becomes
    // full.
    SetFieldOf(*gm, "timeButtonA", static_cast<float>(cv::Time::GameTime()) - 2);
    SetFieldOf(*gm, "bCharge", false);
    gm->UpdateChargeBar();
    EXPECT_TRUE(FieldOf<bool>(*gm, "bCharge"));
    EXPECT_TRUE(hero->objChargeEffect->activeSelf());
}

// The sword's reach ends just before x 0 and the fireball's just before 560, so -1 and 559 are in
// while 0 and 560 are out. Dead and inactive monsters count for neither.
TEST_F(AttackTest, TheReachOfTheAutomaticAttackIsTheRunControllersCheck) {
    Load();
    struct Case {
        const char* what;
        float x;
        bool deco, dead, idle;
        bool sword, fireball;
    };
    const Case cases[] = {
        {"monster at the hero", -1, false, false, false, true, true},
        {"monster on the edge", 0, false, false, false, false, true},
        {"monster ahead", 559, false, false, false, false, true},
        {"monster far", 560, false, false, false, false, false},
        {"scenery at the hero", -1, true, false, false, true, true},
        {"dead monster", -1, false, true, false, false, false},
        {"idle copy", -1, false, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cv::Object* obj =
            c.deco ? Deco(c.x) : Monster(c.x, -155, c.dead, c.dead ? MonState::DEAD : MonState::READY);
        if (c.idle)
            obj->SetActive(false);
        EXPECT_EQ(gm->IsSwordDistance(), c.sword);
        EXPECT_EQ(gm->IsFireballDistance(), c.fireball);
        // The object goes and a frame passes before the next case, so that one case's target
        // cannot answer for another's.
        cv::Object::Destroy(obj);
        Frames(1);
    }
}

TEST_F(AttackTest, KeyVCastsTheSkillOnlyInPlay) {
    LoadWalking();
    cv::Object* m = Monster(100);
    hero->curMp = 100;
    // Key down and key up each get a frame of their own, so the second call is a new press and not
    // a key still held.
    auto press = [this] {
        cv::Input::BeginFrame();
        cv::Input::FeedKey(cv::Key::V, true);
        cv::Engine::Frame(1.0 / 60.0);
        cv::Input::BeginFrame();
        cv::Input::FeedKey(cv::Key::V, false);
        cv::Engine::Frame(1.0 / 60.0);
    };
    gm->SetState(GameState::SHOP);
    press();
    EXPECT_TRUE(Rec(m)->hits.empty());
    EXPECT_EQ(hero->curMp, 100);
    gm->SetState(GameState::PLAY);
    press();
    EXPECT_EQ(Rec(m)->hits, std::vector<int>{1});
    // The skill costs 30 mana. Mana returns at about one point in 0.1 s, so the two short frames
    // of a press give none back.
    EXPECT_EQ(hero->curMp, 70);
}

} // namespace
} // namespace corvane::attacks
