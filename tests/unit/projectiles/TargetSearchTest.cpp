// The attacks' target searches: who is in reach of the lightning, the lamp's blast and the air strike, and
// lists that belong to their caller.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/MonsterManager.h"
#include "combat/TargetSearch.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/physics/Physics.h"
#include "tests/support/FieldByName.h"

namespace corvane {
namespace {

using test::SetField;

// Each search is handed the stage holder and looks through its children, so a test sets the scene
// by adding objects under a fresh stage.
class TargetSearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        cv::Engine::Reset();
        cv::Physics::Install();
        cv::Log::SetEcho(false);
        stage = cv::Object::Create("StagePool");
    }
    // The state is set after the component is added. BossType is written by its published field
    // name, so the name here must match the one MonsterManager publishes.
    cv::Object* Monster(float x, float y = -155, MonState state = MonState::READY, bool boss = false) {
        cv::Object* obj = cv::Object::Create("Monster(Clone)", stage);
        obj->localPosition = {x, y, -3};
        auto* m = obj->AddComponent<MonsterManager>();
        m->SetState(state);
        if (boss)
            SetField(*m, "BossType", BossList::Troll);
        return obj;
    }
    cv::Object* Deco(float x, float y = -155) {
        cv::Object* obj = cv::Object::Create("Deco(Clone)", stage);
        obj->localPosition = {x, y, -2};
        return obj;
    }
    using List = std::vector<cv::Object*>;
    cv::Object* stage = nullptr;
};

// The anchor stands at 100: the scenery at 150 and the monster at 180 are within reach, the
// monster at 260 is not. The scenery leads the expected list because it was created first; the
// list isn't sorted by x.
TEST_F(TargetSearchTest, LightningTakesTheLivingAndTheSceneryAroundTheLeftmostMonsterInScanOrder) {
    cv::Object* deco = Deco(150);
    cv::Object* anchor = Monster(100);
    cv::Object* near = Monster(180);
    Monster(140, -155, MonState::DEAD);
    Monster(260); // out of reach of the anchor
    // At 120 it would be well within reach, so only its being inactive keeps it off the list.
    cv::Object* hidden = Monster(120);
    hidden->SetActive(false); // idle in its pool
    Deco(300);
    EXPECT_EQ(TargetSearch::GetSkillTargetMonster(stage), (List{deco, anchor, near}));
}

// Reach is measured from the dead monster at 100, which isn't listed itself. The one at 230 is 80
// from the live monster but 130 from the anchor, so it stays out.
TEST_F(TargetSearchTest, ADeadLeftmostMonsterStillAnchorsTheLightning) {
    Monster(100, -155, MonState::DEAD);
    cv::Object* near = Monster(150);
    Monster(230); // in reach of the live one, not of the anchor
    EXPECT_EQ(TargetSearch::GetSkillTargetMonster(stage), List{near});
}

// A plain monster is still found at 620 but not at 640; a boss is found at 640 but not at 710.
TEST_F(TargetSearchTest, LightningReachesBossesFurtherRightThanMonsters) {
    struct Case {
        float x;
        bool boss;
        bool found;
    };
    const Case cases[] = {{620, false, true}, {640, false, false}, {640, true, true}, {710, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        cv::Object* m = Monster(c.x, -155, MonState::READY, c.boss);
        EXPECT_EQ(TargetSearch::GetSkillTargetMonster(stage).size(), c.found ? 1u : 0u);
        // One monster stands at a time: a leftover at 620 would be found again in the next case,
        // which expects nobody.
        cv::Object::Destroy(m);
        cv::Engine::Frame(0.02);
    }
}

// Scenery can't anchor the search, so without a monster the list is empty.
TEST_F(TargetSearchTest, NoMonsterMeansNoLightningTargetEvenBesideScenery) {
    Deco(0);
    EXPECT_TRUE(TargetSearch::GetSkillTargetMonster(stage).empty());
}

// The exploding monster is READY here, so only being passed as the second argument keeps it off
// the list. Reach is measured from its 200: 130 and 260 are in, 320 is out.
TEST_F(TargetSearchTest, TheLampsBlastLeavesTheExplodingMonsterOut) {
    cv::Object* dying = Monster(200, -155, MonState::READY); // the blast never asks its own state
    cv::Object* left = Monster(130);
    cv::Object* deco = Deco(260);
    Monster(250, -155, MonState::DEAD);
    Monster(320); // out of reach
    const List list = TargetSearch::GetExplosionTargetMonster(stage, dying);
    EXPECT_EQ(list, (List{left, deco}));
}

// Two others stand left of the expected one at 200 but are on foot or dead, and the airborne one
// at 100 is inactive.
TEST_F(TargetSearchTest, TheAirStrikeTakesTheLeftmostAirborneMonsterOnly) {
    Monster(50);
    Monster(300, 0, MonState::AIR);
    cv::Object* first = Monster(200, 0, MonState::AIR);
    Monster(-50, 0, MonState::DEAD);
    Monster(100, 0, MonState::AIR)->SetActive(false);
    EXPECT_EQ(TargetSearch::GetAirTargetMonster(stage), List{first});

    // With the first one landed, the airborne monster at 300 from the start is the target; the new
    // one beside it is inactive.
    first->GetComponent<MonsterManager>()->SetState(MonState::READY);
    Monster(300, 0, MonState::AIR)->SetActive(false);
    EXPECT_EQ(TargetSearch::GetAirTargetMonster(stage).size(), 1u);
}

TEST_F(TargetSearchTest, ASearchStartedWhileAnotherListIsWalkedLeavesThatListAlone) {
    cv::Object* a = Monster(100);
    cv::Object* b = Monster(150);
    cv::Object* c = Monster(190);
    const List outer = TargetSearch::GetSkillTargetMonster(stage);
    ASSERT_EQ(outer, (List{a, b, c}));

    // The first blow kills a; its artifact hook fires a free skill, which searches again.
    List walked;
    for (cv::Object* target : outer) {
        walked.push_back(target);
        if (target == a) {
            a->GetComponent<MonsterManager>()->SetState(MonState::DEAD);
            c->SetActive(false);
            const List inner = TargetSearch::GetSkillTargetMonster(stage);
            EXPECT_EQ(inner, List{b});
        }
    }
    // The outer list is a snapshot: c is still walked after it went inactive, and a stays listed
    // after its death.
    EXPECT_EQ(walked, (List{a, b, c}));
    EXPECT_EQ(outer, (List{a, b, c}));
}

} // namespace
} // namespace corvane
