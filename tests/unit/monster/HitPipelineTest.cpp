// The hit pipeline: the ten blow kinds with defence, criticals, knockback and launches, the outcome table.
#include <algorithm>
#include <limits>

#include "MonsterScene.h"

namespace corvane::testing {
namespace {

class HitPipelineTest : public MonsterSceneTest {};

// With every draw at 99: chance tests fail, the random part is 5 and, at 0 % critical chance, nothing crits.
struct BlowCase {
    const char* what;
    int type;
    bool air;
    int pDef, mDef;
    int expectedBase;
    MonState after;
    int expectedKillKind; // seen through the kill's score: 1 skill, 4 skill in the air, …
};

TEST_F(HitPipelineTest, EveryBlowKindTakesItsBaseAfterDefenceAndFiveFromTheRandomPart) {
    // Hero: melee 100..100, skill 200, bomb 600. Monster health 100000: nothing dies.
    const BlowCase cases[] = {
        {"melee", 0, false, 30, 0, 70, MonState::READY, 0},
        {"melee below defence", 0, false, 150, 0, 0, MonState::READY, 0},
        {"skill", 1, false, 0, 50, 150, MonState::READY, 1},
        {"skill in the air", 1, true, 0, 50, 225, MonState::AIR, 4},
        {"tap in the air", 2, true, 10, 0, 30, MonState::AIR, 2},
        {"lamp explosion", 3, false, 999, 999, 33333, MonState::READY, 3},
        {"free skill", 4, false, 0, 40, 160, MonState::READY, 1},
        {"free skill in the air", 4, true, 0, 40, 320, MonState::AIR, 4},
        {"fireball", 5, false, 20, 0, 20, MonState::READY, 5},
        {"power sword", 6, false, 20, 0, 100, MonState::READY, 6},
        {"laser", 7, false, 0, 100, 300, MonState::READY, 7},
        {"meteor", 8, false, 100, 0, 500, MonState::READY, 8},
        {"bomb", 9, false, 120, 0, 600, MonState::AIR, 9},
    };
    for (const BlowCase& c : cases) {
        SCOPED_TRACE(c.what);
        MonsterManager* m = SpawnWith(c.pDef, c.mDef, 100000);
        if (c.air)
            m->Knockback(2);
        ScriptAll(99);
        m->Hitted(c.type, false, 0);
        EXPECT_EQ(m->GetHitDamage(), c.expectedBase + 5);
        EXPECT_EQ(m->GetStats().Hp(), 100000 - m->GetHitDamage());
        EXPECT_EQ(LastDamageText(), std::to_string(m->GetHitDamage()));
        EXPECT_EQ(m->GetState(), c.after);
        m->DeactiveMonster();
        cv::Engine::Frame(kStep);
    }
}

TEST_F(HitPipelineTest, AMeleeHitThatDoesNotPassTheDefenceStillDealsOneToFive) {
    for (int part : {1, 3, 5}) {
        MonsterManager* m = SpawnWith(1000, 0, 500);
        // W, knockback chance (fails), push, necklace chance, the random part, the critical draw.
        cv::Random::Script({100, 99, 7, 99, static_cast<double>(part), 1});
        m->Hitted(0, false, 0);
        EXPECT_EQ(m->GetHitDamage(), part);
        EXPECT_EQ(m->GetStats().Hp(), 500 - part);
    }
}

TEST_F(HitPipelineTest, ASkillOnTheHornedDemonAddsAThousandAndNeverLessThanAThousand) {
    // Row 79 is the Horned Demon, the boss of stage 8.
    ASSERT_EQ(monsterRows[79].name, "Horned Demon");
    MonsterManager* boss = Spawn(79, 2);
    SetField(*boss, "m_def", 100000); // a skill far below its magic defence
    SetField(*boss, "hp", 1000000);
    SetField(*boss, "hpMax", 1000000);
    // The blows as the boss's rules hand them on to the hit routine (isBoss).
    ScriptAll(99);
    boss->Hitted(1, true, 0);
    EXPECT_EQ(boss->GetHitDamage(), 1000 + 5);

    SetField(*boss, "m_def", 150);
    ScriptAll(99);
    boss->Hitted(1, true, 0);
    EXPECT_EQ(boss->GetHitDamage(), 200 - 150 + 1000 + 5);
}

struct CritCase {
    const char* what;
    int type;
    bool air;
    int iOption;
    int critDraw; // the 1..100 draw; at 5 % critical chance only 96..100 crit
    bool critical;
};

TEST_F(HitPipelineTest, CriticalsAreForcedByTheBossRulesAndRefusedForTheHeavyBlows) {
    const CritCase cases[] = {
        {"melee, draw 96 of 100", 0, false, 0, 96, true},
        {"melee, draw 95", 0, false, 0, 95, false},
        {"melee forced", 0, false, 2, 1, true},
        {"reflected and forced", 0, false, 3, 1, true},
        {"fireball forced", 5, false, 2, 1, true},
        {"tap in the air forced", 2, true, 2, 1, true},
        {"lamp explosion refused", 3, false, 2, 100, false},
        {"power sword refused", 6, false, 2, 100, false},
        {"laser refused", 7, false, 2, 100, false},
        {"meteor refused", 8, false, 2, 100, false},
        {"skill in the air refused", 1, true, 2, 100, false},
        {"free skill in the air refused", 4, true, 2, 100, false},
        {"skill on the ground forced", 1, false, 2, 1, true},
    };
    hero->SetRateCritical(5);
    for (const CritCase& c : cases) {
        SCOPED_TRACE(c.what);
        MonsterManager* m = SpawnWith(0, 0, 100000);
        if (c.air)
            m->Knockback(2);
        // The critical draw is the only 1..100 draw of a hit; the other draws take the same value.
        ScriptAll(c.critDraw);
        m->Hitted(c.type, false, c.iOption);
        EXPECT_EQ(m->IsLastCritical(), c.critical);
        if (c.iOption != 3) {
            const std::string shown = LastDamageText();
            EXPECT_EQ(shown.rfind("CRITICAL\n", 0) == 0, c.critical) << shown;
        }
        m->DeactiveMonster();
        cv::Engine::Frame(kStep);
    }
}

TEST_F(HitPipelineTest, ACriticalHitIsHalfAgainTruncated) {
    MonsterManager* m = SpawnWith(0, 0, 100000);
    SetField(*hero, "normalAtk", 10); // base 10, random part 5: 15 × 1.5 = 22.5 → 22
    ScriptAll(99);
    m->Hitted(0, false, 2);
    EXPECT_TRUE(m->IsLastCritical());
    EXPECT_EQ(m->GetHitDamage(), 22);
    EXPECT_EQ(LastDamageText(), "CRITICAL\n22");
}

// The hero's figures at the top of the int range against defences at the bottom: every sum and product
// of a blow stops at the largest int, and a critical of the largest blow is still the largest blow. The
// blows divided in floating point may land a float step (64 at this size) from the exact quotient.
TEST_F(HitPipelineTest, EveryBlowStopsAtTheLargestIntAgainstTheLowestDefence) {
    constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
    struct Case {
        int type;
        bool air;
        double damage;
        bool canCrit;
    };
    const Case cases[] = {
        {0, false, kMax, true},          {1, false, kMax, true},          {1, true, kMax, false},
        {2, true, kMax / 3.0 + 5, true}, {3, false, kMax / 3 + 5, false}, {4, false, kMax, true},
        {4, true, kMax, false},          {5, false, kMax / 4 + 5, true},  {6, false, kMax, false},
        {7, false, kMax, false},         {8, false, kMax, false},         {9, false, kMax, true}};
    SetField(*hero, "normalAtk", kMax);
    SetField(*hero, "skillAtk", kMax);
    for (int critical : {kMin, kMax}) {
        hero->SetRateCritical(critical);
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message()
                         << "type " << c.type << (c.air ? " in the air" : "") << ", critical " << critical);
            MonsterManager* m = SpawnWith(kMin, kMin, kMax);
            if (c.air)
                m->Knockback(2);
            ScriptAll(99);
            m->Hitted(c.type, false, 0);
            const bool crit = critical == kMax && c.canCrit;
            EXPECT_EQ(m->IsLastCritical(), crit);
            EXPECT_NEAR(m->GetHitDamage(), std::min<double>(crit ? c.damage * 1.5 : c.damage, kMax), 128);
            EXPECT_GE(m->GetStats().Hp(), 0);
            m->DeactiveMonster();
            cv::Engine::Frame(kStep);
        }
    }
}

TEST_F(HitPipelineTest, TheOutcomeTableDecidesWhatIsShownAndWhoLosesHealth) {
    struct Outcome {
        int iOption;
        const char* shown; // "" when no number appears over the monster
        int monsterLoses;
        int heroBlow; // the blow the hero takes before its own defence (0: none)
    };
    // Melee 100 against defence 0, random part 5: 105; forced criticals 157.
    const Outcome table[] = {
        {0, "105", 105, 0}, {1, "", 0, 105}, {2, "CRITICAL\n157", 157, 0}, {3, "", 0, 157}, {4, "", 105, 52},
        {5, "26", 105, 0},  {6, "0", 0, 0},
    };
    for (const Outcome& o : table) {
        SCOPED_TRACE(o.iOption);
        MonsterManager* m = SpawnWith(0, 0, 10000);
        m->DisableHpBar();
        hero->SetHPMax(100000);
        hero->SetCurHP(100000);
        ScriptAll(99);
        m->Hitted(0, true, o.iOption);
        EXPECT_EQ(m->GetStats().Hp(), 10000 - o.monsterLoses);
        // The hero's own hit shows its number too: only look at the monster's.
        if (*o.shown) {
            EXPECT_EQ(LastDamageText(), o.shown);
        }
        if (o.heroBlow > 0) {
            // No armour: the hero loses the blow plus its own random part (1 .. blow / 10 - 1).
            const int lost = 100000 - hero->GetCurHP();
            EXPECT_GT(lost, o.heroBlow);
            EXPECT_LT(lost, o.heroBlow + o.heroBlow / 10);
        } else {
            EXPECT_EQ(hero->GetCurHP(), 100000);
        }
        // A reflected blow ends before the monster's bar is looked at.
        EXPECT_EQ(m->GetRefs().objMiniHpBar->activeSelf(), o.iOption != 1 && o.iOption != 3);
        m->DeactiveMonster();
        cv::Engine::Frame(kStep);
    }
}

TEST_F(HitPipelineTest, HitsOnADeadMonsterOrWhileTheHeroIsDeadAreIgnored) {
    MonsterManager* m = SpawnWith(0, 0, 10000);
    hero->SetState(CharState::DEAD);
    m->Hitted(0, false, 0);
    EXPECT_EQ(m->GetStats().Hp(), 10000);

    hero->SetState(CharState::MOVE);
    m->SetState(MonState::DEAD);
    m->Hitted(9, false, 0);
    EXPECT_EQ(m->GetStats().Hp(), 10000);
}

TEST_F(HitPipelineTest, AMonsterWhoseBlowKillsTheHeroKeepsZeroHealthAndIsNotProcessedAsDead) {
    MonsterManager* m = SpawnWith(0, 0, 50);
    hero->SetCurHP(1);
    ScriptAll(99);
    m->Hitted(0, true, 4); // half comes back to the hero, the monster loses all of it
    EXPECT_EQ(hero->GetState(), CharState::DEAD);
    EXPECT_EQ(m->GetStats().Hp(), 0);
    EXPECT_NE(m->GetState(), MonState::DEAD);
}

// ---------------------------------------------------------------------------------------------------------
// Launches.

TEST_F(HitPipelineTest, AKnockbackLiftsTheMonsterOffTheGroundAndItLandsBackOnIt) {
    struct Launch {
        int type;
        float scale;
        float ground;
        cv::Vec3 velocity; // world units a second after the force: F × 0.02 / mass
        float drag;
    };
    const Launch launches[] = {{0, 128, -155, {0.6f, 6, 0}, 3},
                               {1, 128, -155, {0.2f, 2, 0}, 3},
                               {2, 128, -155, {0.1f, 1, 0}, 1},
                               {0, 192, -125, {0.6f, 6, 0}, 3}};
    for (const Launch& l : launches) {
        SCOPED_TRACE(l.type);
        MonsterManager* m = Spawn(5, l.scale == 192 ? 1 : 0);
        cv::Engine::Frame(kStep); // settles on the ground
        ASSERT_EQ(m->gameObject->localPosition.y, l.ground);
        m->Knockback(l.type);
        cv::Rigidbody* body = BodyOf(m);
        EXPECT_EQ(m->gameObject->localPosition.y, l.ground + 1);
        EXPECT_EQ(m->GetState(), MonState::AIR);
        EXPECT_TRUE(body->useGravity);
        EXPECT_FLOAT_EQ(body->velocity.x, l.velocity.x);
        EXPECT_FLOAT_EQ(body->velocity.y, l.velocity.y);
        EXPECT_EQ(body->drag, l.drag);
        body->mass = 2;
        cv::Engine::RunFrames(200, kStep);
        EXPECT_EQ(m->GetState(), MonState::READY);
        EXPECT_EQ(m->gameObject->localPosition.y, l.ground);
        EXPECT_FALSE(body->useGravity);
        EXPECT_EQ(body->velocity, cv::Vec3{});
        EXPECT_EQ(body->mass, 1);
        m->DeactiveMonster();
        cv::Engine::Frame(kStep);
    }
}

TEST_F(HitPipelineTest, ASkillRelaunchesAnAirborneMonsterButNotAnAirborneElite) {
    MonsterManager* small = Spawn(5, 0);
    SetField(*small, "hp", 100000);
    SetField(*small, "hpMax", 100000);
    small->Knockback(2);
    BodyOf(small)->velocity = {0, -3, 0};
    ScriptAll(99);
    small->Hitted(1, false, 0);
    EXPECT_FLOAT_EQ(BodyOf(small)->velocity.y, 2); // Knockback(1) zeroed the fall and pushed it up

    MonsterManager* elite = Spawn(5, 1);
    SetField(*elite, "hp", 100000);
    SetField(*elite, "hpMax", 100000);
    SetField(*elite, "m_def", 0);
    elite->Knockback(2);
    BodyOf(elite)->velocity = {0, -3, 0};
    ScriptAll(99);
    elite->Hitted(1, false, 0);
    EXPECT_EQ(elite->GetHitDamage(), 300 + 5); // 200 × 1.5
    EXPECT_FLOAT_EQ(BodyOf(elite)->velocity.y, -3);
    EXPECT_EQ(elite->GetState(), MonState::AIR);
}

TEST_F(HitPipelineTest, ATapInTheAirRelaunchesLightlyAndDoublesTheMass) {
    MonsterManager* m = SpawnWith(0, 0, 100000);
    m->Knockback(0);
    ScriptAll(99);
    m->OnPress(true);
    EXPECT_EQ(m->GetHitDamage(), 100 / 3 + 5);
    EXPECT_EQ(BodyOf(m)->mass, 2);
    EXPECT_EQ(BodyOf(m)->drag, 1);
    EXPECT_EQ(GetField<int>(*gm, "hitCount"), 1); // the air-hit counter
}

TEST_F(HitPipelineTest, TheKnockbackChanceThrowsOrdinaryMonstersAndElitesButNeverABoss) {
    SetField(*hero, "weaponOption1", 5);
    SetField(*hero, "pantsOption1", 7);
    SetField(*hero, "glovesOption1", 30);
    EXPECT_EQ(Spawn(3)->GetKnockbackChance(), 10 + 5 + 7);
    SetField(*gm, "isEndlessMode", true);
    EXPECT_EQ(Spawn(3)->GetKnockbackChance(), 10 + 5 + 30);
    SetField(*gm, "isEndlessMode", false);

    struct Throw {
        const char* what;
        int row, type;
        int chanceDraw;
        bool thrown;
    };
    const Throw throws[] = {{"ordinary, draw 21 < 22", 3, 0, 21, true},
                            {"ordinary, draw 22", 3, 0, 22, false},
                            {"elite", 3, 1, 0, true},
                            {"boss", 9, 2, 0, false}};
    for (const Throw& t : throws) {
        SCOPED_TRACE(t.what);
        MonsterManager* m = Spawn(t.row, t.type);
        SetField(*m, "hp", 1000000);
        SetField(*m, "hpMax", 1000000);
        const float x = m->gameObject->localPosition.x;
        cv::Random::Script({100, static_cast<double>(t.chanceDraw), 9, 99, 3, 1, 50, 50, 50, 50});
        // A boss's blow as its rules hand it on to the hit routine.
        m->Hitted(0, t.type == 2, 0);
        EXPECT_EQ(m->GetState() == MonState::AIR, t.thrown);
        // Not thrown: pushed to the right instead (a boss too).
        if (!t.thrown) {
            EXPECT_GT(BodyOf(m)->velocity.x, 0);
        }
        EXPECT_EQ(m->gameObject->localPosition.x, x);
        m->DeactiveMonster();
        cv::Engine::Frame(kStep);
    }
}

TEST_F(HitPipelineTest, TheBombAlwaysThrowsAnOrdinaryMonsterAndTheMeteorNever) {
    MonsterManager* bombed = SpawnWith(0, 0, 100000);
    ScriptAll(0); // every chance would succeed
    bombed->Hitted(9, false, 0);
    EXPECT_EQ(bombed->GetState(), MonState::AIR);

    MonsterManager* burnt = SpawnWith(0, 0, 100000);
    ScriptAll(0);
    burnt->Hitted(8, false, 0);
    EXPECT_EQ(burnt->GetState(), MonState::READY);
    EXPECT_EQ(BodyOf(burnt)->velocity, cv::Vec3{});
}

TEST_F(HitPipelineTest, AHaltingHitStopsTheWalkForFourTenthsOfASecond) {
    gm->SetScroll(true);
    MonsterManager* m = SpawnWith(0, 0, 100000, 0, 400);
    cv::Engine::Frame(kStep);
    ScriptAll(99);
    m->Hitted(8, false, 0); // the meteor halts and throws nothing
    BodyOf(m)->velocity = {};
    const float x = m->gameObject->localPosition.x;
    cv::Engine::RunFrames(19, kStep); // 0.38 s
    EXPECT_FLOAT_EQ(m->gameObject->localPosition.x, x);
    cv::Engine::RunFrames(3, kStep);
    EXPECT_LT(m->gameObject->localPosition.x, x);
}

} // namespace
} // namespace corvane::testing
