// Blows on the hero: defence, the guard's halving, absorption, the power effect, the shield and run effects
// that take every blow, the dead hero and the end of the stage that take none, and the boss breath.
#include <functional>
#include <vector>

#include "HeroFixture.h"
#include "combat/FxManager.h"
#include "platform/physics/Collider.h"

namespace corvane::test {
namespace {

// Sends blows at a loaded hero and reads the outcome from the damage number, the health left and
// the stored health. SetUp puts a known defence on the armour and gives 100000 health, so the loss
// from one blow is 100000 minus what is left. A test that expects an exact number scripts the
// random draw just before the blow; the others check bounds or states. Blows come through direct
// calls to Hitted, while the last two tests lay a tagged collider over the hero and let frames
// run.
ITEM Armour(int id, int type, int def) {
    ITEM item;
    item.id = id;
    item.type = type;
    item.data1 = def;
    return item;
}

class HeroHitTest : public HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        Load();
        SetDefence(900);
        // Raised after Load, which fills health to the hero's own maximum. 100000 is far above any
        // blow here, so the hero dies only where a test lowers his health first.
        hero->hpMax = hero->curHp = 100000;
    }

    // The whole defence on the armour; the other pieces add nothing.
    void SetDefence(int def) {
        // This replaces the whole item table, so only these five pieces exist afterwards. The new
        // defence counts from the next blow on, without a recompute.
        gm->GetTables().SetItems({Armour(2500, 2, def), Armour(2520, 3, 0), Armour(2538, 4, 0),
                                  Armour(2558, 5, 0), Armour(2580, 6, 0)});
    }

    // Copies of the effect in use now, which is the pool's total less its idle ones. A missing
    // pool gives -1, so that it cannot pass for an effect that has ended.
    int Shown(const char* fx) const {
        const auto* pool = FxManager::Instance()->GetPool(fx);
        return pool ? pool->TotalCount() - pool->IdleCount() : -1;
    }
};

TEST_F(HeroHitTest, DamageIsAttackOverDefencePlusTheRandomPart) {
    struct Case {
        const char* name;
        int monAtk, def, type, absorption;
        double scriptedR;
        // The number shown is the blow before absorption and the loss is what remains after it, so
        // the two differ only in the cases with absorption: 1000 - 950 + 50 shows 100 and costs
        // 70.
        int shown, lost;
    };
    // The guard halves only what passes the defence: (1000 - 900) / 2 + 50 is 100. The random part
    // ends before a tenth of the attack, so a scripted 9 becomes 1 at attack 20, and the blow is
    // 20 + 1 = 21.
    const Case cases[] = {
        {"attack above defence", 1000, 900, 0, 0, 50, 150, 150},
        {"defence above attack leaves the random part", 1000, 1200, 0, 0, 7, 7, 7},
        {"the guard halves what gets through", 1000, 900, 1, 0, 50, 100, 100},
        {"the guard halves nothing below zero", 1000, 1200, 1, 0, 3, 3, 3},
        {"absorption 30 % of a 100 blow", 1000, 950, 0, 30, 50, 100, 70},
        {"attack below 20: the random part is 1", 19, 900, 0, 0, 9, 1, 1},
        {"no attack at all still grazes", 0, 900, 0, 0, 9, 1, 1},
        {"attack 20 draws from 1 up to but not including 2", 20, 0, 0, 0, 9, 21, 21},
        {"absorption above 100 % takes nothing and gives nothing", 1000, 900, 0, 120, 50, 150, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetDefence(c.def);
        // Absorption is the sum of these two options, so each case is split over both: 30 as 15
        // and 15, 120 as 60 and 60.
        hero->helmetOption2 = c.absorption / 2;
        hero->shoesOption2 = c.absorption - c.absorption / 2;
        hero->curHp = 100000;
        cv::Random::Script({c.scriptedR});
        hero->Hitted(c.monAtk, false, c.type);
        EXPECT_EQ(LastDamageText(), std::to_string(c.shown));
        EXPECT_EQ(hero->curHp, 100000 - c.lost);
        EXPECT_EQ(Prefs::GetInt(SlotKey(SaveKeys::curHp), -1), hero->curHp);
    }
}

TEST_F(HeroHitTest, PowerEffectDoublesTheDefence) {
    hero->objPowerEffect->SetActive(true);
    cv::Random::Script({10});
    hero->Hitted(2000, false, 0);
    // This gives 210; with the defence left at 900 the number would be 1110.
    EXPECT_EQ(LastDamageText(), std::to_string(2000 - 1800 + 10));
}

TEST_F(HeroHitTest, ShieldRunDeathAndTheStageEndTakeTheBlowWhole) {
    struct Case {
        const char* name;
        // The fixture is passed in because every turn builds a new scene, and hero and gm must be
        // read after that.
        std::function<void(HeroHitTest&)> arrange;
    };
    const Case cases[] = {
        {"protect shield", [](HeroHitTest& t) { t.hero->objShieldEffect->SetActive(true); }},
        {"run effect", [](HeroHitTest& t) { t.hero->objRunEffect->SetActive(true); }},
        {"dead", [](HeroHitTest& t) { t.hero->charState = CharState::DEAD; }},
        {"stage boss killed", [](HeroHitTest& t) { SetFieldOf(*t.gm, "isBossStage", true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh scene for each case, as an active shield or a dead hero would carry over and
        // hide whether the next condition works alone. It also clears the last damage number,
        // which has to be null below.
        TearDown();
        SetUp();
        c.arrange(*this);
        const uint64_t draws = cv::Random::DrawCount();
        hero->Hitted(5000, false, 0);
        EXPECT_EQ(hero->curHp, 100000);
        EXPECT_EQ(gm->GetLastHandOut(PoolKind::Damage), nullptr); // not even the number shows
        // The blow is turned away before its random part is drawn, so the sequence of draws does
        // not move.
        EXPECT_EQ(cv::Random::DrawCount(), draws);
        EXPECT_FALSE(hero->objMiniHpBar->activeSelf());
    }
}

TEST_F(HeroHitTest, BossStillAliveStillHits) {
    SetFieldOf(*gm, "isBossStage", true);
    // With both fields set the boss is still alive. The boss stage without boss mode is the "stage
    // boss killed" case above.
    SetFieldOf(*gm, "isBossMode", true);
    hero->Hitted(5000, false, 0);
    EXPECT_LT(hero->curHp, 100000);
}

TEST_F(HeroHitTest, BlowShowsTheSmallBarForThreeSecondsAndASpark) {
    hero->Hitted(1000, true, 0);
    EXPECT_TRUE(hero->objMiniHpBar->activeSelf());
    EXPECT_EQ(Shown("FX_Attack"), 1);
    cv::Object* spark = nullptr;
    // The pool's parent also holds idle copies under the same name, so only an active one counts.
    for (cv::Object* o : gm->GetRefs().objectPool->children())
        if (o->name == "FX_Attack(Clone)" && o->activeSelf())
            spark = o;
    ASSERT_NE(spark, nullptr);
    EXPECT_FLOAT_EQ(spark->localPosition.z, -5);
    EXPECT_FLOAT_EQ(spark->GetPosition().x, hero->gameObject->GetPosition().x);
    Seconds(0.7);
    EXPECT_EQ(Shown("FX_Attack"), 0);
    EXPECT_TRUE(hero->objMiniHpBar->activeSelf());
    // Together with the 0.7 s above this makes 3.2 s, just past the bar's three seconds.
    Seconds(2.5);
    EXPECT_FALSE(hero->objMiniHpBar->activeSelf());
}

TEST_F(HeroHitTest, LethalBlowKillsAndLeavesHealthAtZero) {
    hero->curHp = 50;
    // At least 4100 gets through against 50 health, and health stops at 0 instead of going
    // negative. No frame runs before the checks, so the death reaches the run controller within
    // the call.
    hero->Hitted(5000, false, 0);
    EXPECT_EQ(hero->curHp, 0);
    EXPECT_EQ(hero->GetState(), CharState::DEAD);
    EXPECT_TRUE(gm->IsPlayerDeath());
}

TEST_F(HeroHitTest, BreathOfTheRedDragonHitsHarder) {
    // Without defence the loss is the attack plus its random part. The bounds below fit 2000 plus
    // 1 to 199, and 3500 plus 1 to 349.
    SetDefence(0);
    for (int boss : {0, 12}) {
        SCOPED_TRACE(boss);
        SetFieldOf(*gm, "iBossType", boss);
        hero->curHp = 100000;
        cv::Object* breath = cv::Object::Create("Breath", stage);
        breath->tag = "breath";
        breath->localPosition = hero->gameObject->localPosition;
        breath->AddComponent<cv::BoxCollider>()->size = {50, 50};
        // The contact lasts several frames but may cost one blow only, as a second would break the
        // upper bound.
        Frames(3);
        const int taken = 100000 - hero->curHp;
        if (boss == 12) {
            EXPECT_GT(taken, 3500);
            EXPECT_LT(taken, 3850);
        } else {
            EXPECT_GT(taken, 2000);
            EXPECT_LT(taken, 2200);
        }
        cv::Object::Destroy(breath);
        // One more frame lets the destroyed breath go before the next turn, so that it cannot add
        // to that turn's loss.
        Frames(1);
    }
}

TEST_F(HeroHitTest, OtherContactsLeaveTheHeroToThemselves) {
    cv::Object* fire = cv::Object::Create("BossFire", stage);
    // Apart from the tag the contact is set up like the breath above, so the tag alone decides
    // that no blow lands.
    fire->tag = "bossfire";
    fire->localPosition = hero->gameObject->localPosition;
    fire->AddComponent<cv::BoxCollider>()->size = {50, 50};
    Frames(3);
    EXPECT_EQ(hero->curHp, 100000);
}

} // namespace
} // namespace corvane::test
