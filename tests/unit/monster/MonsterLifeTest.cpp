// A monster's life: walking with the ground, the push-back from the hero, contact, the health bar, death
// with its rewards, the boss set-up, and the one return to the pool per hand-out.
#include <algorithm>

#include "MonsterScene.h"

namespace corvane::testing {
namespace {

class MonsterLifeTest : public MonsterSceneTest {};

TEST_F(MonsterLifeTest, AMonsterWalksTowardTheHeroAtTheLandSpeedOnlyWhileTheWorldScrolls) {
    MonsterManager* m = Spawn(2, 0, 500);
    // One frame lets the new monster settle before its starting place is read.
    cv::Engine::Frame(kStep);
    const float x0 = m->gameObject->localPosition.x;
    cv::Engine::RunFrames(10, kStep);
    EXPECT_EQ(m->gameObject->localPosition.x, x0) << "the hero stands: so does every monster";

    gm->SetScroll(true);
    cv::Engine::RunFrames(10, kStep); // 0.2 s at 1.5 world units a second
    // 360 local units make one world unit, so 0.2 s at 1.5 is a walk of 108 to the left.
    EXPECT_NEAR(m->gameObject->localPosition.x, x0 - 0.2f * 1.5f * 360, 0.01f);
    EXPECT_EQ(m->gameObject->localPosition.y, -155);
    EXPECT_EQ(m->GetState(), MonState::READY);
}

// Ten seconds of free play are watched frame by frame and judged by bounds, because the exact
// moments of contact and push-back are not fixed here.
TEST_F(MonsterLifeTest, WalkingIntoTheHeroAMonsterStrikesItIsPushedBackAndComesAgain) {
    gm->SetScroll(true);
    MonsterManager* m = Spawn(2, 0, 200);
    const int hp = hero->GetCurHP();
    // Starts to the right of the spawn place, so the first frame's position replaces it.
    float lowest = 1000;
    int strikes = 0, lastHp = hp;
    bool wentBack = false;
    for (int i = 0; i < 500; ++i) { // 10 s
        cv::Engine::Frame(kStep);
        lowest = std::min(lowest, m->gameObject->localPosition.x);
        // The lowest place is kept over the whole run, so this holds only once the monster has
        // been near the hero and is later found at least 70 units further right.
        if (lowest < -130 && m->gameObject->localPosition.x > -60)
            wentBack = true;
        // Counts frames in which health fell; two blows within one frame would count as one.
        if (hero->GetCurHP() < lastHp)
            ++strikes;
        lastHp = hero->GetCurHP();
    }
    EXPECT_LT(lowest, -135);
    EXPECT_GT(lowest, -230) << "it never walks through the hero";
    EXPECT_TRUE(wentBack);
    EXPECT_GE(strikes, 3);
    EXPECT_LT(hero->GetCurHP(), hp);
}

// One step at speed 3 covers 3 * 0.02 * 360 = 21.6 units, from 660 to about 681.6. The speed is
// then cleared, but the monster is not set back to the edge.
TEST_F(MonsterLifeTest, AGlidingMonsterStopsAtTheRightEdge) {
    MonsterManager* m = Spawn(2, 0, 660);
    BodyOf(m)->velocity = {3, 0, 0};
    cv::Engine::RunFrames(5, kStep);
    EXPECT_EQ(BodyOf(m)->velocity, cv::Vec3{});
    EXPECT_GT(m->gameObject->localPosition.x, 670);
}

TEST_F(MonsterLifeTest, TouchingTheHeroStrikesItWithAboutTheMonstersAttack) {
    MonsterManager* m = SpawnWith(0, 0, 1000, 0, 300);
    SetField(*m, "atk", 100);
    const int hp = hero->GetCurHP();
    // Moved by hand after the set-up at 300, so the contact is found in the next frame and not
    // during the spawn.
    m->gameObject->localPosition = {-230, -155, -3}; // on top of the hero
    cv::Engine::Frame(kStep);
    const int lost = hp - hero->GetCurHP();
    // 90..110 from the monster, no defence, then the hero's own 1 .. blow / 10 - 1.
    EXPECT_GE(lost, 91);
    // The strongest blow of 110 adds at most 110 / 10 - 1 = 10, which gives 120; the weakest, 90 +
    // 1, gives the 91 above.
    EXPECT_LE(lost, 120);
    EXPECT_EQ(m->GetStats().Hp(), 1000) << "only the run effect strikes back";
}

// The same contact as in the test before, with the run effect switched on first: now the damage
// goes the other way. The draws are not scripted, so only a loss of health is asked for, not its
// size.
TEST_F(MonsterLifeTest, UnderTheRunEffectTheHeroTakesNothingAndTheMonsterTakesAMeleeBlow) {
    hero->GetRefs().objRunEffect->SetActive(true);
    MonsterManager* m = SpawnWith(0, 0, 1000, 0, 300);
    const int hp = hero->GetCurHP();
    m->gameObject->localPosition = {-230, -155, -3};
    cv::Engine::Frame(kStep);
    EXPECT_EQ(hero->GetCurHP(), hp);
    EXPECT_LT(m->GetStats().Hp(), 1000);
}

TEST_F(MonsterLifeTest, BlowsArriveByTheTagOfWhatTouchesTheMonster) {
    struct Touch {
        const char* tag;
        float x;
        bool hurts;
        MonState after;
    };
    // The rows at 720 lie beyond the right edge, where power_sword and laser do nothing. A bomb
    // also throws the monster into the air, and a tag that is no weapon, such as Deco, leaves it
    // alone.
    const Touch touches[] = {
        {"sword", 300, true, MonState::READY},        {"power_sword", 300, true, MonState::READY},
        {"power_sword", 720, false, MonState::READY}, {"laser", 300, true, MonState::READY},
        {"laser", 720, false, MonState::READY},       {"explosion", 300, true, MonState::READY},
        {"bomb", 300, true, MonState::AIR},           {"Deco", 300, false, MonState::READY}};
    for (const Touch& t : touches) {
        SCOPED_TRACE(std::string(t.tag) + " at " + std::to_string(t.x));
        // Health of 100000 outlasts any of these blows, so the state checked below comes from the
        // tag and not from a death.
        MonsterManager* m = SpawnWith(0, 0, 100000, 0, t.x);
        cv::Engine::Frame(kStep);
        cv::Object* blow = cv::Object::Create("Blow", ObjectPoolHolder());
        blow->tag = t.tag;
        blow->localPosition = {t.x, -155, -5};
        blow->AddComponent<cv::BoxCollider>()->size = {40, 40};
        ScriptAll(99); // no chance succeeds
        cv::Engine::Frame(kStep);
        EXPECT_EQ(m->GetStats().Hp() < 100000, t.hurts);
        EXPECT_EQ(m->GetState(), t.after);
        cv::Object::Destroy(blow);
        m->DeactiveMonster();
        // The return to the pool waits for a frame; without it this monster would still be on the
        // stage when the next touch is set up.
        cv::Engine::Frame(kStep);
    }
}

// Hero, monster and sword share one spot, so both directions are tried in a single frame: the
// monster's contact with the hero and the sword's contact with the monster.
TEST_F(MonsterLifeTest, ADeadHeroIsNotStruckAndStrikesNothing) {
    MonsterManager* m = SpawnWith(0, 0, 1000, 0, 300);
    hero->SetState(CharState::DEAD);
    const int hp = hero->GetCurHP();
    m->gameObject->localPosition = {-230, -155, -3};
    cv::Object* sword = cv::Object::Create("Sword", ObjectPoolHolder());
    sword->tag = "sword";
    sword->localPosition = {-230, -155, -5};
    sword->AddComponent<cv::BoxCollider>()->size = {40, 40};
    cv::Engine::Frame(kStep);
    EXPECT_EQ(hero->GetCurHP(), hp);
    EXPECT_EQ(m->GetStats().Hp(), 1000);
}

// ---------------------------------------------------------------------------------------------------------
// The health bar.

TEST_F(MonsterLifeTest, TheHealthBarGrowsWithStrengthAndHidesThreeSecondsAfterItWasShown) {
    MonsterManager* weak = Spawn(0);
    EXPECT_FLOAT_EQ(weak->GetRefs().objMiniHpBar->localScale.x, (41.0f / 10000 + 1) * -0.007813125f * 0.6f);
    // Must be set before the spawn, since the bar's size is worked out while the monster is set
    // up.
    SetField(*gm, "isEndlessMode", true);
    MonsterManager* endless = Spawn(40);
    // An endless run divides the same 41 by 10 instead of 10000, so the factor grows from 1.0041
    // to 5.1, while the closing factor halves from 0.6 to 0.3.
    EXPECT_FLOAT_EQ(endless->GetRefs().objMiniHpBar->localScale.x, (41.0f / 10 + 1) * -0.007813125f * 0.3f);
    SetField(*gm, "isEndlessMode", false);

    ScriptAll(99);
    SetField(*weak, "hp", 10000);
    // The fill is health over maximum, so both are set: a blow of 605 leaves 9395 / 10000 =
    // 0.9395.
    SetField(*weak, "hpMax", 10000);
    weak->Hitted(8, false, 0);
    EXPECT_TRUE(weak->GetRefs().objMiniHpBar->activeSelf());
    EXPECT_FLOAT_EQ(weak->GetRefs().miniHpBar->fillAmount(), (10000.0f - 605) / 10000);
    // 148 frames are 2.96 s, just inside the three seconds; the four more below make 3.04 s.
    cv::Engine::RunFrames(148, kStep);
    EXPECT_TRUE(weak->GetRefs().objMiniHpBar->activeSelf());
    cv::Engine::RunFrames(4, kStep);
    EXPECT_FALSE(weak->GetRefs().objMiniHpBar->activeSelf());
}

TEST_F(MonsterLifeTest, APressShowsTheBarOnTheGroundHitsInTheAirAndIsIgnoredWhilePaused) {
    MonsterManager* m = SpawnWith(0, 0, 1000);
    // Hidden first, so that a bar seen later can only come from the press. The release, passed as
    // false, must not show it.
    m->DisableHpBar();
    m->OnPress(false);
    EXPECT_FALSE(m->GetRefs().objMiniHpBar->activeSelf());
    m->OnPress(true);
    EXPECT_TRUE(m->GetRefs().objMiniHpBar->activeSelf());
    EXPECT_EQ(m->GetStats().Hp(), 1000);

    // Puts the monster in the air, where a press is a hit. With the time scale at 0, neither the
    // press nor the direct air attack may cost health.
    m->Knockback(0);
    cv::Time::SetTimeScale(0);
    m->OnPress(true);
    m->AirAttack();
    EXPECT_EQ(m->GetStats().Hp(), 1000);
    cv::Time::SetTimeScale(1);
    m->AirAttack();
    EXPECT_LT(m->GetStats().Hp(), 1000);
}

// ---------------------------------------------------------------------------------------------------------
// Death and the pool.

TEST_F(MonsterLifeTest, AKilledMonsterIsDeadAndBackInThePoolTheNextFrame) {
    // Counted before the monster is taken, so ending on the same number proves exactly one return;
    // a second would give one more.
    const int idle = MonsterPool().IdleCount();
    MonsterManager* m = SpawnWith(0, 0, 10);
    EXPECT_EQ(MonsterPool().IdleCount(), idle - 1);
    m->Hitted(8, false, 0);
    EXPECT_EQ(m->GetStats().Hp(), 0);
    EXPECT_EQ(m->GetState(), MonState::DEAD);
    EXPECT_TRUE(m->gameObject->activeSelf()) << "the return waits for the next frame";
    m->Hitted(8, false, 0); // ignored: it is dead
    cv::Engine::Frame(kStep);
    EXPECT_FALSE(m->gameObject->activeSelf());
    EXPECT_EQ(m->GetState(), MonState::READY);
    EXPECT_EQ(MonsterPool().IdleCount(), idle);
}

// The return is asked for three times: by walking off, by dying and by the direct call. One step
// of 1.5 * 360 * 0.02 = 10.8 units takes the monster from -699 to about -709.8, past the edge.
TEST_F(MonsterLifeTest, AMonsterWalkingOffAndDyingInOneFrameIsReturnedOnce) {
    gm->SetScroll(true);
    const int idle = MonsterPool().IdleCount();
    MonsterManager* m = SpawnWith(0, 0, 10, 0, -699);
    cv::Engine::Frame(kStep); // walks past -700: its return is asked for
    ASSERT_LT(m->gameObject->localPosition.x, -700);
    m->Hitted(8, false, 0); // and it dies in the same frame
    m->DeactiveMonster();
    cv::Engine::RunFrames(3, kStep);
    EXPECT_EQ(MonsterPool().IdleCount(), idle);
    // Taken again, it is one object out, not two hand-outs of the same one.
    std::vector<cv::Object*> taken;
    for (int i = 0; i < idle - 1; ++i)
        taken.push_back(MonsterPool().pop());
    // Sorting puts equal pointers side by side, so the neighbour search finds an object handed out
    // twice wherever it turned up.
    std::sort(taken.begin(), taken.end());
    EXPECT_EQ(std::adjacent_find(taken.begin(), taken.end()), taken.end());
}

TEST_F(MonsterLifeTest, AMonsterKilledInTheAirStaysDeadWhenItLands) {
    MonsterManager* m = SpawnWith(0, 0, 10);
    m->Knockback(0);
    m->gameObject->localPosition.y = -150;
    // The step covers 5 * 0.02 * 360 = 36 units, from -150 to about -186, well under the ground at
    // -155.
    BodyOf(m)->velocity = {0, -5, 0}; // below the ground after one step
    cv::Object* blast = cv::Object::Create("Blast", ObjectPoolHolder());
    blast->tag = "explosion";
    // The box reaches from -200 to -140, so it meets the monster both before and after its fall.
    blast->localPosition = {300, -170, -5};
    blast->AddComponent<cv::BoxCollider>()->size = {60, 60};
    // The blast kills it in the fixed step; it lands in the same frame's update, before its return.
    cv::Engine::Frame(kStep);
    ASSERT_EQ(m->GetStats().Hp(), 0);
    // Landing sets the monster back on the ground line, but must not turn its state to READY as it
    // would for a living one.
    EXPECT_EQ(m->gameObject->localPosition.y, -155);
    EXPECT_EQ(m->GetState(), MonState::DEAD) << "a landed corpse could die a second time";
    cv::Engine::Frame(kStep);
    EXPECT_FALSE(m->gameObject->activeSelf());
}

TEST_F(MonsterLifeTest, AMonsterSweptOffTheStageWhileDyingComesBackAliveOnItsNextHandOut) {
    MonsterManager* m = SpawnWith(0, 0, 10);
    m->Hitted(8, false, 0);
    ASSERT_EQ(m->GetState(), MonState::DEAD);
    // Puts the monster away while the return asked for by its death is still pending; the frame
    // below gives that return its chance to run.
    gm->DeactiveAll(); // before its own return ran
    ASSERT_FALSE(m->gameObject->activeSelf());
    cv::Engine::Frame(kStep);

    MonsterManager* again = Spawn(0);
    ASSERT_EQ(again, m) << "the pool is last in, first out";
    EXPECT_EQ(again->GetState(), MonState::READY);
    // Enough health to outlive the blow, so that a disappearance in the following frames could
    // only come from the old return.
    SetField(*again, "hp", 10000);
    again->Hitted(8, false, 0);
    EXPECT_LT(again->GetStats().Hp(), 10000);
    cv::Engine::RunFrames(3, kStep);
    EXPECT_TRUE(again->gameObject->activeSelf()) << "no stale return takes the new hand-out back";
}

// About 10.8 units a frame take the monster from -690 past -700, and the rest of the three frames
// let its return run. The untouched 500 health shows that it left without dying.
TEST_F(MonsterLifeTest, AMonsterPastTheLeftEdgeGoesBackAlive) {
    gm->SetScroll(true);
    const int idle = MonsterPool().IdleCount();
    MonsterManager* m = SpawnWith(0, 0, 500, 0, -690);
    cv::Engine::RunFrames(3, kStep);
    EXPECT_FALSE(m->gameObject->activeSelf());
    EXPECT_EQ(m->GetStats().Hp(), 500);
    EXPECT_EQ(MonsterPool().IdleCount(), idle);
}

// ---------------------------------------------------------------------------------------------------------
// Bosses and the end of the stage.

TEST_F(MonsterLifeTest, ABossIsSetUpFromItsNameAndCanBeHitAndKilled) {
    // Set to the boss's own level before the spawn, so that its death counts as the top level's
    // and ends the stage.
    SetField(*gm, "MonsterMaxLevel", 10);
    MonsterManager* boss = Spawn(9, 2, 400);
    EXPECT_EQ(boss->GetStats().Name(), "Skeleton Warrior");
    EXPECT_EQ(boss->GetBossType(), BossList::Skeleton_Warrior);
    // The run keeps the boss kind as a number: 1 for this one, and 0 again once it is dead.
    EXPECT_EQ(GetField<int>(*gm, "iBossType"), 1);
    EXPECT_TRUE(GetField<bool>(*gm, "isBossMode"));
    cv::Engine::Frame(kStep);
    EXPECT_EQ(boss->gameObject->localPosition.y, -90);

    // Little enough for one blow to kill.
    SetField(*boss, "hp", 30);
    SetField(*gm, "isBossStage", true);
    ScriptAll(99);
    // The blow as the boss's rules hand it on to the hit routine.
    boss->Hitted(8, true, 0);
    EXPECT_EQ(boss->GetState(), MonState::DEAD);
    EXPECT_TRUE(boss->IsBossDeath());
    EXPECT_EQ(boss->GetPatternCounter(), 99);
    EXPECT_FALSE(GetField<bool>(*gm, "isBossMode"));
    EXPECT_EQ(GetField<int>(*gm, "iBossType"), 0);
    // The top level's death ends the stage: the hero stops, and takes no more blows.
    EXPECT_EQ(hero->GetState(), CharState::READY);
    EXPECT_TRUE(cv::Log::Contains("Stage cleared"));
    const int hp = hero->GetCurHP();
    // The cleared stage left the hero in READY, and in that state even a blow of 5000 costs
    // nothing.
    hero->Hitted(5000, false, 0);
    EXPECT_EQ(hero->GetCurHP(), hp);
}

// The monster stands exactly at the highest level, yet the endless flag keeps it from counting as
// the top one, so its death leaves the hero moving.
TEST_F(MonsterLifeTest, AnEndlessRunHasNoStageEndAtItsTopLevel) {
    SetField(*gm, "isEndlessMode", true);
    SetField(*gm, "MonsterMaxLevel", 63);
    MonsterManager* m = Spawn(62, 0);
    ASSERT_EQ(m->GetStats().Level(), 63);
    EXPECT_FALSE(m->IsTopLevel());
    SetField(*m, "hp", 1);
    ScriptAll(99);
    m->Hitted(8, false, 0);
    EXPECT_EQ(m->GetState(), MonState::DEAD);
    EXPECT_EQ(hero->GetState(), CharState::MOVE);
    EXPECT_FALSE(cv::Log::Contains("Stage cleared"));
}

TEST_F(MonsterLifeTest, AnEliteHasThriceTheHealthAndTwiceTheGold) {
    const MonsterProperty& row = monsterRows[30];
    MonsterManager* elite = Spawn(30, 1);
    EXPECT_TRUE(elite->GetStats().IsElite());
    EXPECT_EQ(elite->GetStats().Hp(), 3 * row.hp);
    EXPECT_EQ(elite->GetStats().HpMax(), 3 * row.hp);
    EXPECT_EQ(elite->GetStats().DropMoney(), 2 * row.drop_money);
    EXPECT_EQ(elite->GetBossType(), BossList::Monster);
    // The same row as a plain monster takes the table's figures unchanged, which shows that the
    // tripled health and doubled gold come from the kind and not from the row.
    MonsterManager* plain = Spawn(30, 0);
    EXPECT_EQ(plain->GetStats().Hp(), row.hp);
    EXPECT_EQ(plain->GetStats().DropMoney(), row.drop_money);
    EXPECT_EQ(plain->GetStats().Atk(), row.atk);
    EXPECT_EQ(plain->GetStats().PDef(), row.p_def);
    EXPECT_EQ(plain->GetStats().MDef(), row.m_def);
    EXPECT_EQ(plain->GetRefs().sprMonster->texture, row.texture1);
}

TEST_F(MonsterLifeTest, TheTwoPicturesTakeTurnsEveryThreeTenthsOfASecond) {
    MonsterManager* m = Spawn(4);
    const MonsterProperty& row = monsterRows[4];
    // With equal pictures no change would be seen and the alternation could not be checked.
    ASSERT_NE(row.texture1, row.texture2);
    std::vector<const cv::Texture*> seen;
    for (int i = 0; i < 60; ++i) {
        cv::Engine::Frame(kStep);
        // Stores a picture only when it differs from the last one, so the list holds the changes
        // and not the 60 frames.
        if (seen.empty() || seen.back() != m->GetRefs().sprMonster->texture)
            seen.push_back(m->GetRefs().sprMonster->texture);
    }
    // 1.2 s: about four changes, alternating.
    ASSERT_GE(seen.size(), 4u);
    // Even places hold the first picture, so the monster must also begin with it.
    for (std::size_t i = 0; i < seen.size(); ++i)
        EXPECT_EQ(seen[i], i % 2 == 0 ? row.texture1 : row.texture2);
}

} // namespace
} // namespace corvane::testing
