// The timed power-ups: five seconds each from the last activation, the warning four seconds in, a
// re-activation that cancels the pending warnings but no other effect's end, and the run effect restarting.
#include "AttackScene.h"

namespace corvane::attacks {
namespace {

int Warnings(const AttackTest& t) { return t.Sounds("sfx_se_offprotect_01"); }

TEST_F(AttackTest, ReactivatingOneEffectCancelsTheWarningsButNoOtherEffectsEnd) {
    LoadWalking();
    hero->OnSpeedEffect(); // t 0: ends at 5, warning at 4
    Seconds(1);
    hero->OnPowerEffect(); // t 1: ends at 6, warning at 5
    Seconds(1);
    hero->OnSpeedEffect(); // t 2: active, so every pending warning goes; ends at 7, warning at 6
    EXPECT_EQ(Sounds("sfx_se_speedup"), 1) << "an active effect plays no start sound again";
    EXPECT_EQ(Sounds("sfx_se_powerup"), 1);
    Seconds(3.9); // t 5.9
    EXPECT_EQ(Warnings(*this), 0);
    EXPECT_TRUE(hero->GetRefs().objPowerEffect->activeSelf());
    EXPECT_TRUE(hero->GetRefs().objSpeedEffect->activeSelf());
    Seconds(0.2); // t 6.1
    EXPECT_FALSE(hero->GetRefs().objPowerEffect->activeSelf()) << "the power effect keeps its own end";
    EXPECT_TRUE(hero->GetRefs().objSpeedEffect->activeSelf());
    EXPECT_EQ(Warnings(*this), 1);
    Seconds(1); // t 7.1
    EXPECT_FALSE(hero->GetRefs().objSpeedEffect->activeSelf());
    EXPECT_EQ(Warnings(*this), 1);
}

TEST_F(AttackTest, TheShieldAndThePowerEffectDoWhatTheyStandFor) {
    LoadWalking();
    const int def = hero->GetDef();
    const int atk = hero->GetMaxNormalAtk();
    hero->OnPowerEffect();
    EXPECT_EQ(hero->GetDef(), def * 2);
    EXPECT_EQ(hero->GetMaxNormalAtk(), atk * 2);
    hero->ActiveProtect();
    EXPECT_EQ(Sounds("sfx_se_protect_01"), 1);
    const int hp = hero->GetCurHP();
    hero->Hitted(5000, false, 0);
    EXPECT_EQ(hero->GetCurHP(), hp);
    Seconds(5.1);
    EXPECT_FALSE(hero->GetRefs().objShieldEffect->activeSelf());
    EXPECT_FALSE(hero->GetRefs().objPowerEffect->activeSelf());
    EXPECT_EQ(hero->GetDef(), def);
    EXPECT_EQ(Warnings(*this), 2);

    hero->SetState(CharState::DEAD);
    hero->OnPowerEffect();
    EXPECT_FALSE(hero->GetRefs().objPowerEffect->activeSelf());
}

TEST_F(AttackTest, ASecondRunRestartsAndTheFirstRunsEndDoesNotCutItShort) {
    LoadWalking();
    hero->OnRunEffect(); // t 0: warning at 4
    Seconds(3);
    hero->OnRunEffect(); // t 3: ends the first, starts afresh; ends at 8, warning at 7
    EXPECT_EQ(Sounds("sfx_se_run"), 2);
    Seconds(2.5); // t 5.5: the first run's end would have come
    EXPECT_TRUE(hero->GetRefs().objRunEffect->activeSelf());
    EXPECT_EQ(Warnings(*this), 1) << "a restart cancels no warning";
    Seconds(2.6); // t 8.1
    EXPECT_FALSE(hero->GetRefs().objRunEffect->activeSelf());
    EXPECT_EQ(Warnings(*this), 2);
}

TEST_F(AttackTest, FullRecoveryFillsHealthAndMana) {
    LoadWalking();
    hero->SetCurHP(1);
    hero->SetCurMP(0);
    hero->UseSpecialItem5();
    EXPECT_EQ(hero->GetCurHP(), hero->GetHPMax());
    EXPECT_EQ(hero->GetCurMP(), hero->GetMPMax());
    EXPECT_EQ(Sounds("sfx_se_recover_all"), 1);
    EXPECT_EQ(Sounds("sfx_se_use_potion_01"), 0);
    EXPECT_EQ(Shown("effect02"), 1);
    Seconds(2.2);
    EXPECT_EQ(Shown("effect02"), 0);
}

} // namespace
} // namespace corvane::attacks
