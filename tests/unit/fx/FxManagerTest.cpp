// The run scene's effects pool: pool sizes after loading, returns on game time, hand-out numbers on every
// return, trails that leave no streak, frames that fill the life, the attack effects as colliders.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "combat/FxManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Pool.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Backend.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/res/Texture.h"
#include "tests/support/FieldByName.h"
#include "tests/support/RunSceneFixture.h"

namespace {

using corvane::FxManager;

// With this step a life of 1.1 s lasts 22 frames, which leaves room to look at an effect just
// before and just after its return.
constexpr double kDt = 0.05;

// Rounds the frame count, because a quotient that lands a hair below a whole number would lose a
// frame in a plain cast. For example, 1.05 s at 0.05 s gives 21 frames.
void RunSeconds(double seconds, double dt = kDt) {
    cv::Engine::RunFrames(static_cast<int>(std::lround(seconds / dt)), dt);
}

// The run scene's own effects manager, its effects pooled by the run's start.
class FxTest : public corvane::test::RunSceneTest {
protected:
    // The base fixture must be set up before Start can run the scene that fills the pools. The log
    // is cleared last, so a search for a message finds only what the test itself caused.
    void SetUp() override {
        RunSceneTest::SetUp();
        corvane::GameManager& gm = Start();
        fx = FxManager::Instance();
        objectPool = corvane::test::GetField<cv::Object*>(gm, "objectPool");
        ASSERT_NE(objectPool, nullptr);
        cv::Log::Clear();
    }
    // The effect copies under the holder of pooled objects, which holds the run's other pools too.
    int EffectCopies() const {
        // Copies are told from the run's other pooled objects by name alone: a catalogue name
        // followed by "(Clone)".
        int copies = 0;
        for (cv::Object* child : objectPool->children())
            for (const corvane::FxEntry& e : FxManager::Catalogue())
                if (child->name == std::string(e.name) + "(Clone)")
                    ++copies;
        return copies;
    }
    int Idle(const std::string& name) const { return fx->GetPool(name)->IdleCount(); }
    // Both halves are needed: an effect is on show only if it is active and its pool does not also
    // count it as idle.
    bool Shown(const std::string& name, cv::Object* obj) const {
        return obj->activeSelf() && !fx->GetPool(name)->IsIdle(obj);
    }

    cv::Object* objectPool = nullptr;
    FxManager* fx = nullptr;
};

TEST_F(FxTest, EveryCatalogueEffectHasAPoolOfItsSizeAfterLoadFx) {
    struct Case {
        const char* name;
        int size;
    };
    // These nineteen rows add up to 386 copies. The total of 506 checked below therefore leaves
    // 120 for the catalogue entries not listed here.
    const Case cases[] = {
        {"FX_BossDeath", 1},   {"FX_HiddenJewel", 5}, {"FX_UseArtifact", 5}, {"FX_Artifact", 5},
        {"FX_Jump", 5},        {"FX_Lightning", 5},   {"FX_Heal", 15},       {"FX_Explosion", 15},
        {"FX_Attack", 30},     {"FX_Attack_Way", 30}, {"FX_Ghost", 30},      {"FX_Destroy001", 30},
        {"FX_Destroy005", 30}, {"effect02", 30},      {"effect03", 30},      {"effect05_01", 30},
        {"effect05_03", 30},   {"effect07", 30},      {"effect08", 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FxManager::FxPool* pool = fx->GetPool(c.name);
        ASSERT_NE(pool, nullptr);
        EXPECT_EQ(pool->IdleCount(), c.size);
        EXPECT_EQ(pool->TotalCount(), c.size);
        // Starting at -1 means that a lookup which reports success without writing a count still
        // fails the comparison.
        int published = -1;
        ASSERT_TRUE(cv::PoolRegistry::IdleCount(c.name, published));
        EXPECT_EQ(published, c.size);
        for (cv::Object* copy : pool->Idle()) {
            EXPECT_FALSE(copy->activeSelf());
            // Idle copies are inactive, hang under the shared holder and keep the clone name,
            // which is what EffectCopies relies on to count them.
            EXPECT_EQ(copy->parent(), objectPool);
            EXPECT_EQ(copy->name, std::string(c.name) + "(Clone)");
        }
    }
    int total = 0;
    for (const corvane::FxEntry& e : FxManager::Catalogue())
        total += e.poolSize;
    EXPECT_EQ(total, 506);
    EXPECT_EQ(EffectCopies(), total);
    // There is one template for each kind of effect, while the copies are counted by pool size.
    EXPECT_EQ(fx->TemplateCount(), 23);
    EXPECT_EQ(fx->ShownCount(), 0);

    // The holder's whole child count is compared as well as the effect copies, so an addition
    // under another name would show too.
    const auto children = objectPool->children().size();
    fx->LoadFx(); // a second load adds nothing
    EXPECT_EQ(EffectCopies(), total);
    EXPECT_EQ(objectPool->children().size(), children);
}

TEST_F(FxTest, PlayingTheBossDeathTakesItsPoolToTheLowMarkSoItGrowsByOneAndWarns) {
    // Taking one of thirty copies stays well above the low mark, so no warning is logged. This
    // shows that the later warning comes from the boss effect.
    cv::Object* a = fx->Play_Fx("FX_Attack", {0, 0, 0});
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(cv::Log::Contains("low pool"));
    cv::Object* boss = fx->Play_Fx("FX_BossDeath", {10, 20, -5});
    ASSERT_NE(boss, nullptr);
    EXPECT_TRUE(cv::Log::Contains("low pool FX_BossDeath"));
    // The pool held one copy. Handing it out brought the pool to its low mark and one more was
    // made, so there are two in total: one shown and one idle.
    EXPECT_EQ(fx->GetPool("FX_BossDeath")->TotalCount(), 2);
    EXPECT_EQ(Idle("FX_BossDeath"), 1);
    EXPECT_TRUE(boss->activeSelf());
    EXPECT_EQ(boss->GetPosition(), (cv::Vec3{10, 20, -5}));
}

// Both forms of the call, with and without a position, return null for a name outside the
// catalogue, so a caller must be ready for null.
TEST_F(FxTest, AnUnknownNameGivesNoEffectAndAnError) {
    EXPECT_EQ(fx->Play_Fx("FX_Nothing", {0, 0, 0}), nullptr);
    EXPECT_EQ(fx->Play_Fx("FX_Nothing"), nullptr);
    EXPECT_TRUE(cv::Log::Contains("no effect FX_Nothing"));
}

TEST_F(FxTest, ADelayedReturnRunsOnGameTimeAndWaitsOutAPause) {
    // Game time runs 0.5 s, stands still, then runs 0.5 s and 0.2 s. The 1.1 s life is therefore
    // not over at 1.0 s and is over at 1.2 s.
    cv::Object* ghost = fx->Play_Fx("FX_Ghost", {100, -150, -5}, 1.1f);
    ASSERT_NE(ghost, nullptr);
    RunSeconds(0.5);
    cv::Time::SetTimeScale(0);
    // Three seconds is longer than the whole life, so a return timed on real time would already
    // have taken the ghost away.
    RunSeconds(3.0); // real time goes on, game time stands still
    EXPECT_TRUE(Shown("FX_Ghost", ghost));
    cv::Time::SetTimeScale(1);
    RunSeconds(0.5); // 1.0 s of game time
    EXPECT_TRUE(Shown("FX_Ghost", ghost));
    RunSeconds(0.2);
    EXPECT_FALSE(ghost->activeSelf());
    EXPECT_TRUE(fx->GetPool("FX_Ghost")->IsIdle(ghost));
    EXPECT_EQ(Idle("FX_Ghost"), 30);
}

// A monster that dies: plays its death effect and goes back to its own pool (inactive) at once.
class DyingMonster : public cv::Component {
public:
    // Kept so that the test can follow the effect after its monster has gone inactive.
    cv::Object* effect = nullptr;
    // Offers two owners for the timed return: the effects manager, through the life passed to
    // Play_Fx, or the hero, who runs PushGO as a coroutine. It must not run on the monster,
    // because deactivating an object stops its coroutines and the effect would never go back.
    void Die(bool returnOnManager, cv::Component* hero) {
        FxManager* fx = FxManager::Instance();
        if (returnOnManager) {
            effect = fx->Play_Fx("FX_Ghost", gameObject->GetPosition(), 1.1f);
        } else {
            effect = fx->Play_Fx("FX_Ghost", gameObject->GetPosition());
            hero->StartCoroutine(fx->PushGO("FX_Ghost", effect, 1.1f));
        }
        // Only the depth changes; the effect stays at the monster's x and y.
        effect->localPosition.z = -5;
        gameObject->SetActive(false);
    }
};

TEST_F(FxTest, AnEffectOutlivesTheMonsterItWasPlayedFor) {
    cv::Object* heroObj = cv::Object::Create("Character");
    // The hero needs some component to run a coroutine on, and this type serves for that. Die is
    // never called on it.
    cv::Component* hero = heroObj->AddComponent<DyingMonster>();
    for (bool onManager : {true, false}) {
        SCOPED_TRACE(onManager ? "return started on the effects manager" : "return started on the hero");
        cv::Object* monster = cv::Object::Create("Monster(Clone)");
        monster->localPosition = {300, -90, -2};
        auto* m = monster->AddComponent<DyingMonster>();
        cv::Engine::Frame(kDt);
        m->Die(onManager, hero);
        EXPECT_FALSE(monster->activeSelf());
        EXPECT_FLOAT_EQ(m->effect->GetPosition().x, 300);
        // The checks fall at 1.0 s and 1.2 s, either side of the 1.1 s life, while the monster
        // stays inactive throughout.
        RunSeconds(1.0);
        EXPECT_TRUE(Shown("FX_Ghost", m->effect));
        RunSeconds(0.2);
        EXPECT_TRUE(fx->GetPool("FX_Ghost")->IsIdle(m->effect));
        EXPECT_EQ(fx->ShownCount(), 0);
    }
}

TEST_F(FxTest, ALateReturnOfAnEarlierHandOutLeavesTheNextHandOutShowing) {
    cv::Object* first = fx->Play_Fx("FX_Jump", {0, 0, 0});
    // This timer belongs to the first hand-out and goes on running after the early return below.
    // When it fires, it must notice that the object has since been handed out again.
    fx->StartPushGO("FX_Jump", first, 0.61f);
    fx->PushGO("FX_Jump", first); // someone returns it early
    EXPECT_FALSE(first->activeSelf());
    cv::Object* second = fx->Play_Fx("FX_Jump", {50, 0, 0});
    // As the pointer is the same for both hand-outs, comparing objects cannot tell a stale return
    // from a valid one. Something must mark each hand-out as distinct.
    ASSERT_EQ(second, first); // last in, first out: the same object, a new hand-out
    RunSeconds(0.7);          // the first hand-out's timer is due now
    EXPECT_TRUE(Shown("FX_Jump", second));
    EXPECT_EQ(second->GetPosition().x, 50);
    // A return made for the current hand-out still works, so the stale timer did not spoil the
    // object's state.
    fx->PushGO("FX_Jump", second);
    EXPECT_TRUE(fx->GetPool("FX_Jump")->IsIdle(second));
    EXPECT_EQ(Idle("FX_Jump"), 5);
}

// The effect stays on show and the other pool keeps its thirty idle copies. Accepting it would let
// a later FX_Attack request receive a healing effect.
TEST_F(FxTest, AReturnWithTheWrongNameIsRefused) {
    cv::Object* heal = fx->Play_Fx("FX_Heal", {0, 0, 0});
    fx->PushGO("FX_Attack", heal);
    EXPECT_TRUE(Shown("FX_Heal", heal));
    EXPECT_EQ(Idle("FX_Attack"), 30);
    EXPECT_TRUE(cv::Log::Contains("is not an effect of FX_Attack"));
}

#ifdef NDEBUG
// Built with NDEBUG, the second return is ignored. Two of five copies are out and one comes back,
// so four are idle; a double push would make it five.
TEST_F(FxTest, ASecondReturnOfTheSameHandOutDoesNothing) {
    cv::Object* a = fx->Play_Fx("FX_Lightning", {0, 0, 0});
    cv::Object* b = fx->Play_Fx("FX_Lightning", {0, 0, 0});
    fx->PushGO("FX_Lightning", a);
    fx->PushGO("FX_Lightning", a);
    EXPECT_EQ(Idle("FX_Lightning"), 4);
    // Were a pushed twice, the next two hand-outs would be the same object.
    EXPECT_NE(fx->Play_Fx("FX_Lightning"), fx->Play_Fx("FX_Lightning"));
    EXPECT_TRUE(b->activeSelf());
}
#else
// Without NDEBUG the second return stops the program on an assertion. EXPECT_DEATH runs the
// statement in a child process, so the test run itself goes on.
TEST_F(FxTest, ASecondReturnOfTheSameHandOutAsserts) {
    cv::Object* a = fx->Play_Fx("FX_Lightning", {0, 0, 0});
    fx->PushGO("FX_Lightning", a);
    EXPECT_DEATH(fx->PushGO("FX_Lightning", a), "returned twice");
}
#endif

TEST_F(FxTest, AReturnedSlashShowsNoStreakFromWhereItWas) {
    cv::Engine::SetRenderer(&cv::Display::RenderFrame);
    cv::Object* slash = fx->Play_Fx("effect07", {-300, -150, -5});
    auto* trail = slash->GetComponent<cv::TrailRenderer>();
    ASSERT_NE(trail, nullptr);
    // The trail's time is noted here so that the return can be shown to leave it as it was: a
    // shortened one would spoil the next hand-out.
    const float life = trail->time();
    // Moves the slash from -300 to 300 in five steps of 120, which leaves trail points far to the
    // right of where it will next be played.
    for (int i = 1; i <= 5; ++i) {
        slash->localPosition.x = -300.0f + 120.0f * static_cast<float>(i);
        cv::Engine::Frame(0.02);
    }
    EXPECT_GT(trail->positionCount(), 1);
    fx->PushGO("effect07", slash);
    EXPECT_TRUE(slash->activeSelf()); // the trail is cleared first; the push follows at the end of frame
    cv::Engine::Frame(0.02);
    ASSERT_TRUE(fx->GetPool("effect07")->IsIdle(slash));
    EXPECT_FLOAT_EQ(trail->time(), life);

    cv::Object* again = fx->Play_Fx("effect07", {-300, -150, -5});
    ASSERT_EQ(again, slash);
    cv::Engine::Frame(0.02);
    // In its second use the slash covers only -300 to -280. Every point must then lie left of
    // -270, and a point kept from the first use, such as one at -180 or 300, would fail.
    slash->localPosition.x = -280;
    cv::Engine::Frame(0.02);
    // Without at least one point the loop below would check nothing and pass.
    ASSERT_GE(trail->positionCount(), 1);
    for (const cv::TrailRenderer::Point& p : trail->points())
        EXPECT_LT(p.position.x, -270);
}

TEST_F(FxTest, FramesFillTheLifeAndRestartOnEveryHandOut) {
    // Gives "none" for a missing texture, so that it shows up as a failed comparison instead of a
    // null access.
    auto texture = [](cv::Object* o) {
        const cv::Texture* t = o->GetComponent<cv::SpriteRenderer>()->texture;
        return t ? t->path : std::string("none");
    };
    cv::Object* ghost = fx->Play_Fx("FX_Ghost", {0, 0, 0}, 1.1f);
    cv::Engine::Frame(kDt);
    EXPECT_EQ(texture(ghost), "texture/fx/FX_Ghost_1");
    // With the frame above, this makes 22 frames or 1.1 s. The ghost still shows its eighth
    // picture, and the 0.1 s that follows takes it past its life.
    RunSeconds(1.05);
    EXPECT_EQ(texture(ghost), "texture/fx/FX_Ghost_8");
    RunSeconds(0.1);
    ASSERT_FALSE(ghost->activeSelf());
    ASSERT_EQ(fx->Play_Fx("FX_Ghost", {0, 0, 0}), ghost);
    // No frame has run since the new hand-out, so Play_Fx itself must put the first picture back;
    // otherwise the eighth would show again.
    EXPECT_EQ(texture(ghost), "texture/fx/FX_Ghost_1");

    // The laser's picture starts at the object: it hangs from a child half its length to the right.
    cv::Object* laser = fx->Play_Fx("effect08", {-130, -150, -5});
    cv::Object* beam = laser->FindChild("Sprite");
    ASSERT_NE(beam, nullptr);
    EXPECT_EQ(texture(beam), "texture/fx/effect08_1");
    // The beam is centred 320 to the right of the laser, at 190, so that its left end sits on the
    // object at -130.
    EXPECT_FLOAT_EQ(beam->GetPosition().x, -130 + 320);
}

// Records the tag of every collider that touches it.
class TagRecorder : public cv::Component {
public:
    std::vector<std::string> tags;
    // Copies the tag as it is at the moment of contact. A tag put on an effect after the touch
    // would not be recorded.
    void OnTriggerEnter(cv::Collider& other) override { tags.push_back(other.gameObject->tag); }
};

TEST_F(FxTest, TheAttackEffectsAreTheCollidersOfTheBlows) {
    cv::Object* monster = cv::Object::Create("Monster(Clone)");
    monster->tag = "Monster";
    monster->localPosition = {0, -150, -2};
    monster->AddComponent<cv::BoxCollider>()->size = {100, 120};
    auto* rec = monster->AddComponent<TagRecorder>();
    struct Case {
        const char* name;
        cv::Vec3 at;
        const char* tag;
    };
    const Case cases[] = {{"effect05_02", {-60, -150, -5}, "sword"},
                          {"effect07", {-60, -150, -5}, "power_sword"},
                          {"effect08", {-130, -150, -5}, "laser"},
                          {"effect03", {40, -150, -5}, "bomb"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so the count of one below also proves that a single effect
        // touches the monster only once.
        rec->tags.clear();
        cv::Object* e = fx->Play_Fx(c.name, c.at);
        if (std::string(c.name) == "effect03")
            e->tag = "bomb"; // the blast is tagged by who plays it
        // Contacts are found during this frame, so the effect must already be in place and tagged.
        cv::Engine::Frame(0.02);
        ASSERT_EQ(rec->tags.size(), 1u);
        EXPECT_EQ(rec->tags[0], c.tag);
        fx->PushGO(c.name, e);
        // An effect with a trail is pushed only at the end of the frame, so this frame lets the
        // return finish before the next effect is played at the same monster.
        cv::Engine::Frame(0.02);
    }
    // The charged slash flies: a force of 300 to the right, no gravity.
    cv::Object* slash = fx->Play_Fx("effect07", {-300, -150, -5});
    auto* body = slash->GetComponent<cv::Rigidbody>();
    ASSERT_NE(body, nullptr);
    // The object comes from a pool and may still carry speed from an earlier use. Zeroing it makes
    // the force the only cause of the movement.
    body->velocity = {};
    body->AddForce({300, 0, 0});
    // Ten frames of 0.02 s give 0.2 s, in which the slash must cover more than 300 units to pass x
    // = 0. The unchanged y shows that it does not fall.
    cv::Engine::RunFrames(10, 0.02);
    EXPECT_GT(slash->GetPosition().x, 0);
    EXPECT_FLOAT_EQ(slash->GetPosition().y, -150);
}

TEST_F(FxTest, ScenariosPlayEffectsByNameWithOrWithoutAPositionAndALife) {
    EXPECT_EQ(cv::InstanceRegistry::Find("FxManager"), fx);
    cv::Value result;
    // Whole numbers and fractions are mixed on purpose: the call by name must turn both into float
    // coordinates, and the fifth value into the life.
    std::vector<cv::Value> args = {std::string("FX_Heal"), int64_t{10}, 20.5, int64_t{-5}, 1.1};
    ASSERT_TRUE(fx->CallMethod("Play_Fx", args, &result));
    auto* heal = std::get<cv::Object*>(result);
    ASSERT_NE(heal, nullptr);
    EXPECT_EQ(heal->GetPosition(), (cv::Vec3{10, 20.5f, -5}));
    std::vector<cv::Value> nameOnly = {std::string("FX_Attack")};
    ASSERT_TRUE(fx->CallMethod("Play_Fx", nameOnly, &result));
    EXPECT_NE(std::get<cv::Object*>(result), nullptr);
    // A name with a single coordinate fits neither form of the call, so it throws BadCall instead
    // of filling in the rest.
    std::vector<cv::Value> partial = {std::string("FX_Attack"), int64_t{1}};
    EXPECT_THROW(fx->CallMethod("Play_Fx", partial, &result), cv::BadCall);

    cv::Value shown;
    // Asserted first because the next line uses the found field through its pointer.
    ASSERT_TRUE(fx->GetType().FindField("shownCount"));
    shown = fx->GetType().FindField("shownCount")->get(*fx);
    // Counts the heal and the attack effect; the refused call added nothing.
    EXPECT_EQ(std::get<int64_t>(shown), 2);
    // This passes the heal's 1.1 s life, so its pool is back at fifteen.
    RunSeconds(1.2);
    EXPECT_EQ(Idle("FX_Heal"), 15);
    EXPECT_EQ(Idle("FX_Attack"), 29); // played without a life: it stays until someone returns it
}

// Uses no scene fixture, so the first Instance call has to create the manager, and the second must
// return the same one instead of making another.
TEST(FxInstanceTest, AnFxManagerIsMadeWhenTheSceneHasNone) {
    cv::Engine::Reset();
    cv::Log::SetEcho(false);
    FxManager* fx = FxManager::Instance();
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(FxManager::Instance(), fx);
    cv::Object* holder = cv::Object::Find("FxManager");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->GetComponent<FxManager>(), fx);
    cv::Engine::Reset();
    // Asked through the base template, which reports null after the reset. FxManager::Instance
    // would create a new manager and hide whether the old one was forgotten.
    EXPECT_EQ(cv::SceneSingleton<FxManager>::Instance(), nullptr);
}

} // namespace
