// The hero's basic attacks: the swing and cast spacing, automatic attack and what it swings at, the
// attack button's charge and charged attack, automatic attack coming back after a release, and which
// attack button casts on a click.
#include "AttackFixture.h"

namespace corvane::attacks {
namespace {

// A swing counts when swordTime changes, so the test compares that published time before and after
// asking. It checks the 0.3 s limit twice, once in steps of a sixtieth and once with a single long
// frame.
TEST_F(AttackTest, SwingsNeedMoreThanAThirdOfASecondBetweenThem) {
    LoadWalking();
    Seconds(1);
    hero->SkillAttack3();
    // One swing plays one of three sounds, so the test adds their counts instead of expecting a
    // certain one.
    ASSERT_EQ(Sounds("sfx_se_sword_01") + Sounds("sfx_se_sword_02") + Sounds("sfx_se_sword_03"), 1);
    // Asked every frame at 60 frames a second: exactly 0.3 s is not more than 0.3 s.
    std::vector<int> swingFrames;
    float last = hero->swordTime;
    for (int frame = 1; frame <= 40; ++frame) {
        Frames(1);
        hero->SkillAttack3();
        if (hero->swordTime != last) {
            swingFrames.push_back(frame);
            last = hero->swordTime;
        }
    }
    // Eighteen frames make exactly 0.3 s and are refused, so the first swing comes on frame 19.
    // The spacing then counts from that swing, which puts the next on frame 38.
    EXPECT_EQ(swingFrames, (std::vector<int>{19, 38}));

    // One long frame of exactly the spacing is still not more than it; a millisecond more is.
    Seconds(1);
    hero->SkillAttack3();
    last = hero->swordTime;
    // As a double, 0.3f is slightly more than 0.3, so a plain comparison of doubles could let this
    // swing through. Only the extra millisecond takes it past the rounding allowance.
    cv::Engine::Frame(static_cast<double>(0.3f));
    hero->SkillAttack3();
    EXPECT_EQ(hero->swordTime, last);
    cv::Engine::Frame(0.001);
    hero->SkillAttack3();
    EXPECT_NE(hero->swordTime, last);
}

// The swing and the cast share their refusals: both need a walking hero, and the shop, the pause
// and the break refuse them. A finished run does not, so MOVE with GAMEOVER still attacks.
TEST_F(AttackTest, BasicAttacksAreRefusedOutsideWalkingAndInTheRefusingStates) {
    struct Case {
        CharState state;
        GameState run;
        bool swings;
    };
    const Case cases[] = {
        {CharState::MOVE, GameState::PLAY, true},    {CharState::READY, GameState::PLAY, false},
        {CharState::DEAD, GameState::PLAY, false},   {CharState::MOVE, GameState::SHOP, false},
        {CharState::MOVE, GameState::PAUSE, false},  {CharState::MOVE, GameState::BREAKTIME, false},
        {CharState::MOVE, GameState::GAMEOVER, true}};
    Load();
    for (const Case& c : cases) {
        // Half a second is more than the 0.3 s spacing, so a refusal below comes from the state
        // and not from the last attack.
        Seconds(0.5);
        hero->charState = c.state;
        gm->SetState(c.run);
        const float before = hero->swordTime;
        hero->SkillAttack3();
        EXPECT_EQ(hero->swordTime != before, c.swings)
            << static_cast<int>(c.state) << " " << static_cast<int>(c.run);
        // The cast keeps its own time, so the swing just made does not hold it back, and the
        // knight loaded here can cast too when asked directly.
        const float castBefore = hero->fireballTime;
        hero->SkillAttack2();
        EXPECT_EQ(hero->fireballTime != castBefore, c.swings);
    }
}

// The scene offers one target at a time: scenery too far right, an inactive monster within reach,
// then the same scenery moved within reach. Since swordTime is still zero up to that point, any
// swing made too early would show.
TEST_F(AttackTest, AutomaticAttackSwingsAtSceneryAloneAndOnlyWithinReach) {
    LoadWalking();
    hero->OnAutoAttack();
    cv::Object* deco = Deco(120); // right of the sword's reach
    Seconds(1);
    EXPECT_EQ(hero->swordTime, 0.0f) << "nothing in reach";
    Monster(-40)->SetActive(false); // an idle pooled copy is not in reach
    Seconds(1);
    EXPECT_EQ(hero->swordTime, 0.0f);
    deco->localPosition.x = -20;
    Frames(1);
    const float first = hero->swordTime;
    EXPECT_GT(first, 0.0f) << "scenery alone is worth a swing";
    Seconds(0.5); // the automatic spacing is more than half a second
    EXPECT_EQ(hero->swordTime, first);
    // The wait so far is exactly half a second, which is not yet more than the spacing. Two more
    // frames take it past the limit.
    Frames(2);
    EXPECT_GT(hero->swordTime, first);
    hero->OffAutoAttack();
    const float off = hero->swordTime;
    Seconds(1);
    EXPECT_EQ(hero->swordTime, off);
}

// The dead monster at 300 is well inside the cast's reach, so only its state rules it out. Scenery
// at 540 then starts the cast, although the sword would not reach it.
TEST_F(AttackTest, TheAutomaticCastReachesFartherAndSkipsTheDead) {
    LoadWalking(true);
    hero->OnAutoAttack();
    const float start = hero->fireballTime;
    Monster(300, -155, true, MonState::DEAD);
    Seconds(1);
    EXPECT_EQ(hero->fireballTime, start) << "a dead monster is not a target";
    Deco(540);
    Seconds(1);
    EXPECT_GT(hero->fireballTime, start);
    // A full second may hold more than one automatic cast, so the count has a lower limit only.
    EXPECT_GE(Sounds("sfx_se_fireball_01") + Sounds("sfx_se_fireball_02") + Sounds("sfx_se_fireball_03"), 1);
}

// Holds the attack button for `seconds`, then releases it; true when a charged slash flew.
bool HoldAndRelease(AttackTest& t, double seconds) {
    // Sounds add up over the whole test, so only a rise since this point means a slash. The
    // sorcerer's beam plays another sound and would return false here.
    const int before = t.Sounds("sfx_se_charge_sword");
    t.hero->LeftSkillButtonDown();
    t.Seconds(seconds);
    t.hero->LeftSkillButtonUp();
    return t.Sounds("sfx_se_charge_sword") > before;
}

TEST_F(AttackTest, AFullChargeTakesOneAndAHalfSecondsAndFiresOnceOnRelease) {
    LoadWalking();
    // 1.49 s is just short of the 1.5 s charge, so the release must fire nothing and leave both
    // the effect and the bar hidden.
    EXPECT_FALSE(HoldAndRelease(*this, 1.49));
    EXPECT_FALSE(hero->objChargeEffect->activeSelf());
    EXPECT_FALSE(gm->GetRefs().objChargeBar->activeSelf());
    Seconds(1);

    hero->LeftSkillButtonDown();
    EXPECT_TRUE(gm->GetRefs().objChargeBar->activeSelf());
    EXPECT_FALSE(hero->isAutoAttack);
    Seconds(1.5);
    EXPECT_TRUE(hero->objChargeEffect->activeSelf());
    EXPECT_TRUE(FieldOf<bool>(*gm, "bCharge"));
    EXPECT_TRUE(audio->JournalContains("sfx_se_charge_ready"));
    // The release uses up the charge: it fires the slash, hides the effect and clears bCharge.
    // That is why the second release below finds nothing to fire.
    hero->LeftSkillButtonUp();
    EXPECT_EQ(Sounds("sfx_se_charge_sword"), 1);
    EXPECT_EQ(Shown("effect07"), 1);
    EXPECT_FALSE(hero->objChargeEffect->activeSelf());
    EXPECT_FALSE(FieldOf<bool>(*gm, "bCharge"));
    hero->LeftSkillButtonUp(); // a second release fires nothing
    EXPECT_EQ(Sounds("sfx_se_charge_sword"), 1);
    Seconds(0.7);
    EXPECT_EQ(Shown("effect07"), 0);
}

// Without the effect 0.2 s would be far too short for the 1.5 s charge. The missing sword sound
// shows that the sorcerer's beam replaces the slash and is not added to it.
TEST_F(AttackTest, TheSpeedEffectChargesInAFifthOfASecondAndTheSorcererFiresTheBeam) {
    LoadWalking(true);
    hero->OnSpeedEffect();
    EXPECT_FLOAT_EQ(hero->GetChargeAttackSpeed(), 0.2f);
    hero->LeftSkillButtonDown();
    Seconds(0.2);
    hero->LeftSkillButtonUp();
    EXPECT_EQ(Sounds("sfx_se_laser"), 1);
    EXPECT_EQ(Shown("effect08"), 1);
    EXPECT_EQ(Sounds("sfx_se_charge_sword"), 0);
}

TEST_F(AttackTest, ADeadHeroStartsNoCharge) {
    LoadWalking();
    hero->LeftSkillButtonDown();
    hero->DeathProcess();
    // Two seconds would fill the 1.5 s charge if death did not stop it, and the release afterwards
    // must not fire either.
    Seconds(2);
    EXPECT_FALSE(hero->objChargeEffect->activeSelf());
    hero->LeftSkillButtonUp();
    EXPECT_EQ(Sounds("sfx_se_charge_sword"), 0);
}

// The release starts a wait of 0.6 s, and the conditions are looked at when it ends, so a change
// made 0.3 s in still counts. The switch is bAutoAttack on the run controller, while isAutoAttack
// on the hero says whether he attacks now.
TEST_F(AttackTest, AutomaticAttackComesBackAfterARelease_OnlyWhenStillSwitchedOnAndTheButtonIsUp) {
    struct Case {
        const char* what;
        std::function<void(AttackTest&)> during; // within the 0.6 s after the release
        bool backOn;
    };
    const Case cases[] = {
        {"untouched", [](AttackTest&) {}, true},
        {"toggle switched off", [](AttackTest& t) { SetFieldOf(*t.gm, "bAutoAttack", false); }, false},
        {"button pressed again and held", [](AttackTest& t) { t.hero->LeftSkillButtonDown(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadWalking();
        SetFieldOf(*gm, "bAutoAttack", true);
        hero->OnAutoAttack();
        hero->LeftSkillButtonDown();
        EXPECT_FALSE(hero->isAutoAttack);
        Seconds(0.1);
        hero->LeftSkillButtonUp();
        Seconds(0.3);
        c.during(*this);
        // This makes 0.55 s since the release, just before the limit. The next 0.1 s makes 0.65 s,
        // just after it.
        Seconds(0.25);
        EXPECT_FALSE(hero->isAutoAttack) << "not before 0.6 s";
        Seconds(0.1);
        EXPECT_EQ(hero->isAutoAttack, c.backOn);
        Seconds(1);
        EXPECT_EQ(hero->isAutoAttack, c.backOn);
        // Each case needs a new scene, or a held button or a changed switch would carry over. The
        // closing SetUp leaves a scene for the framework's own TearDown.
        TearDown();
        SetUp();
    }
}

TEST_F(AttackTest, TheButtonIsRefusedOutsidePlay) {
    LoadWalking();
    gm->SetState(GameState::SHOP);
    hero->LeftSkillButtonDown();
    EXPECT_FALSE(gm->GetRefs().objChargeBar->activeSelf());
    EXPECT_EQ(hero->swordTime, 0.0f);
}

// Both heroes bind press and release alike, which is what charging needs. Only the sorcerer's
// button also has ClickWSkill on a click, while the separate skill button has ClickSkill for both.
TEST_F(AttackTest, OnlyTheSorcerersAttackButtonCastsOnAClick) {
    for (bool sorcerer : {false, true}) {
        SCOPED_TRACE(sorcerer ? "sorcerer" : "knight");
        Load(sorcerer);
        auto* button = attackButton->GetComponent<cv::UIButton>();
        EXPECT_EQ(button->onPress.method, "LeftSkillButtonDown");
        EXPECT_EQ(button->onRelease.method, "LeftSkillButtonUp");
        EXPECT_EQ(button->onClick.method, sorcerer ? "ClickWSkill" : "");
        EXPECT_EQ(skillButton->GetComponent<cv::UIButton>()->onClick.method, "ClickSkill");
        EXPECT_EQ(hero->objCoolTime, skillButton);
        TearDown();
        SetUp();
    }
}

} // namespace
} // namespace corvane::attacks
