/*
 * Checks which pairs of colliders get trigger events, to whom the events go, and in what order.
 * Each test builds objects that carry a collider and a Recorder, advances the engine by frames,
 * and then looks at the shared journal, where each recorder writes a line for every event it
 * receives. The journal and the engine are global state, so both are reset before each test, and
 * again before each row of the shape table. A contact is reported when it begins, so tests that
 * expect a second event must first end the contact.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace {

using namespace cv;

// The tests treat one Engine::Frame(kStep) as one physics step, so what is expected after a single
// Frame is the outcome of a single step.
constexpr double kStep = 0.02;

// Shared by all recorders, so its order is the order of delivery across objects. It is cleared for
// each test.
std::vector<std::string> journal;

// Writes "receiver<other:tag" for every contact and runs an optional reaction.
class Recorder : public Component {
public:
    // Runs after the journal line is written, so an event is on record even if the reaction
    // deactivates or moves the objects involved. An empty function is skipped.
    std::function<void(Collider&)> reaction;
    void OnTriggerEnter(Collider& other) override {
        // The receiver stands on the left: a Hero told of an object Monster with tag Monster
        // writes "Hero<Monster:Monster".
        journal.push_back(gameObject->name + "<" + other.gameObject->name + ":" + other.gameObject->tag);
        if (reaction)
            reaction(other);
    }
};

class TriggerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Physics::Install();
        Log::SetEcho(false);
        journal.clear();
    }
    // The size is the full width and height. Two default boxes therefore reach 50 each from their
    // centres and touch when these are 100 apart.
    static Object* Box(const std::string& name, const std::string& tag, Vec3 at, Vec2 size = {100, 100}) {
        Object* o = Object::Create(name);
        o->tag = tag;
        o->localPosition = at;
        o->AddComponent<BoxCollider>()->size = size;
        o->AddComponent<Recorder>();
        return o;
    }
    static Object* Circle(const std::string& name, const std::string& tag, Vec3 at, float radius) {
        Object* o = Object::Create(name);
        o->tag = tag;
        o->localPosition = at;
        o->AddComponent<CircleCollider>()->radius = radius;
        o->AddComponent<Recorder>();
        return o;
    }
    // Matches whole lines and ignores their order. Tests that care about the order compare the
    // complete journal instead.
    static int Count(const std::string& line) {
        int n = 0;
        for (const std::string& j : journal)
            n += j == line;
        return n;
    }
};

// The centres are 60 apart, less than 50 + 50, and the different z plays no part. The contact
// lasts for all 20 frames, yet each side may hear of it only once.
TEST_F(TriggerTest, OverlapNotifiesBothSidesOnceWithTheOtherTag) {
    Box("Hero", "Character", {0, 0, 0});
    Box("Monster(Clone)", "Monster", {60, 0, -3});
    Engine::RunFrames(20, kStep);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"Hero<Monster(Clone):Monster", "Monster(Clone)<Hero:Character"}));
}

TEST_F(TriggerTest, SeparatingAndOverlappingAgainGivesANewEvent) {
    Box("Hero", "Character", {0, 0, 0});
    Object* m = Box("Monster", "Monster", {50, 0, 0});
    Engine::RunFrames(3, kStep);
    m->SetPosition({500, 0, 0});
    Engine::RunFrames(3, kStep);
    // Neither the frames spent in contact nor the separation may add an enter event.
    EXPECT_EQ(Count("Hero<Monster:Monster"), 1);
    m->SetPosition({-50, 0, 0}); // moved on top from the other side
    Engine::Frame(kStep);
    EXPECT_EQ(Count("Hero<Monster:Monster"), 2);
    EXPECT_EQ(Count("Monster<Hero:Character"), 2);
}

TEST_F(TriggerTest, ObjectActivatedOnTopGetsTheEventAtTheNextStep) {
    Box("Land", "land", {0, -155, 0}, {2000, 40});
    Object* coin = Box("Coin", "Untagged", {0, -150, 0}, {20, 20});
    // Switched off before the first frame, so no step ever sees the coin active. It spans y -160
    // to -140, well inside the land's -175 to -135.
    coin->SetActive(false);
    Engine::RunFrames(3, kStep);
    EXPECT_TRUE(journal.empty());
    coin->SetActive(true);
    // Activation itself delivers nothing; the event has to wait for a step.
    EXPECT_TRUE(journal.empty());
    Engine::Frame(kStep);
    EXPECT_EQ(Count("Coin<Land:land"), 1);
    EXPECT_EQ(Count("Land<Coin:Untagged"), 1);
}

TEST_F(TriggerTest, ObjectReturnedAndHandedOutAgainBetweenStepsGetsANewEvent) {
    // A pool may give the same object back out at the same place before the next step.
    Box("Hero", "Character", {0, 0, 0});
    Object* m = Box("Monster", "Monster", {0, 0, 0});
    Engine::Frame(kStep);
    // The pair overlaps at both steps, so comparing only the overlaps of one step with those of
    // the next would show no change. Going inactive must end the contact by itself.
    m->SetActive(false);
    m->SetActive(true);
    Engine::Frame(kStep);
    EXPECT_EQ(Count("Hero<Monster:Monster"), 2);
}

TEST_F(TriggerTest, ShapesOverlapByTheirScaledRotatedFootprints) {
    enum Kind { BOX, CIRCLE };
    // One collider of a case, given in the terms of its object: the size and offset are local
    // values, before scale and rotation are applied.
    struct Side {
        Kind kind;
        Vec3 at;
        // The sign must not matter: a width of 1 at scale -128 still reaches 64. A circle takes
        // the larger axis: radius 0.5 at scale (10, 40) becomes 20, and 20 + 16 reaches a circle
        // 35 away, while the smaller axis would give only 5 + 16.
        Vec3 scale;
        Vec2 size; // box size, or radius in x
        // Scaled and turned with the object: (50, 0) at scale 2 puts the centre at (100, 0), and
        // at 90 degrees it puts it at (0, 50).
        Vec2 offset;
        // Rotation about z. A 200 by 10 box turned by 90 degrees reaches 100 in y but only 5 in x,
        // so it meets a box at y 90 and misses one at x 90.
        float degrees;
    };
    struct Case {
        const char* what;
        Side a, b;
        bool overlap;
    };
    // Several rows separate exact shapes from their bounding boxes. The circle at (70, 70) is 28.3
    // from the box corner (50, 50), more than its radius 25, although its bounding square overlaps
    // the box. The diamond's bounding square reaches 70.7 on each axis and would contain (60, 60),
    // but along the diagonal the side lies at 50 and the circle's centre at 84.9, too far for
    // radius 10. Boxes exactly 100 apart count as touching.
    const Case cases[] = {
        {"box-box apart",
         {BOX, {0, 0, 0}, {1, 1, 1}, {100, 100}, {}, 0},
         {BOX, {101, 0, 0}, {1, 1, 1}, {100, 100}, {}, 0},
         false},
        {"box-box touching",
         {BOX, {0, 0, 0}, {1, 1, 1}, {100, 100}, {}, 0},
         {BOX, {100, 0, 0}, {1, 1, 1}, {100, 100}, {}, 0},
         true},
        {"box-box overlapping in x only",
         {BOX, {0, 0, 0}, {1, 1, 1}, {100, 100}, {}, 0},
         {BOX, {50, 150, 0}, {1, 1, 1}, {100, 100}, {}, 0},
         false},
        {"circle-circle apart",
         {CIRCLE, {0, 0, 0}, {1, 1, 1}, {30, 0}, {}, 0},
         {CIRCLE, {61, 0, 0}, {1, 1, 1}, {30, 0}, {}, 0},
         false},
        {"circle-circle overlapping",
         {CIRCLE, {0, 0, 0}, {1, 1, 1}, {30, 0}, {}, 0},
         {CIRCLE, {40, 40, 0}, {1, 1, 1}, {30, 0}, {}, 0},
         true},
        {"box-circle at a corner, apart",
         {BOX, {0, 0, 0}, {1, 1, 1}, {100, 100}, {}, 0},
         {CIRCLE, {70, 70, 0}, {1, 1, 1}, {25, 0}, {}, 0},
         false},
        {"box-circle at a side",
         {BOX, {0, 0, 0}, {1, 1, 1}, {100, 100}, {}, 0},
         {CIRCLE, {70, 0, 0}, {1, 1, 1}, {25, 0}, {}, 0},
         true},
        {"unit boxes scaled like sprites",
         {BOX, {0, 0, 0}, {128, 128, 1}, {1, 1}, {}, 0},
         {BOX, {120, 0, 0}, {128, 128, 1}, {1, 1}, {}, 0},
         true},
        {"unit boxes scaled apart",
         {BOX, {0, 0, 0}, {128, 128, 1}, {1, 1}, {}, 0},
         {BOX, {130, 0, 0}, {128, 128, 1}, {1, 1}, {}, 0},
         false},
        {"mirrored scale still has a size",
         {BOX, {0, 0, 0}, {-128, 128, 1}, {1, 1}, {}, 0},
         {BOX, {120, 0, 0}, {128, 128, 1}, {1, 1}, {}, 0},
         true},
        {"circle scaled by the larger axis",
         {CIRCLE, {0, 0, 0}, {10, 40, 1}, {0.5f, 0}, {}, 0},
         {CIRCLE, {0, 35, 0}, {1, 1, 1}, {16, 0}, {}, 0},
         true},
        {"offset scales with the object",
         {BOX, {0, 0, 0}, {2, 2, 1}, {10, 10}, {50, 0}, 0},
         {BOX, {100, 0, 0}, {1, 1, 1}, {10, 10}, {}, 0},
         true},
        {"offset turns with the object",
         {BOX, {0, 0, 0}, {1, 1, 1}, {10, 10}, {50, 0}, 90},
         {BOX, {0, 50, 0}, {1, 1, 1}, {10, 10}, {}, 0},
         true},
        {"long box turned 90 degrees",
         {BOX, {0, 0, 0}, {1, 1, 1}, {200, 10}, {}, 90},
         {BOX, {0, 90, 0}, {1, 1, 1}, {10, 10}, {}, 0},
         true},
        {"long box turned 90 degrees misses along x",
         {BOX, {0, 0, 0}, {1, 1, 1}, {200, 10}, {}, 90},
         {BOX, {90, 0, 0}, {1, 1, 1}, {10, 10}, {}, 0},
         false},
        {"diamond misses the corner region",
         {BOX, {0, 0, 0}, {1, 1, 1}, {100, 100}, {}, 45},
         {CIRCLE, {60, 60, 0}, {1, 1, 1}, {10, 0}, {}, 0},
         false},
        {"depth does not separate",
         {BOX, {0, 0, -10}, {1, 1, 1}, {100, 100}, {}, 0},
         {CIRCLE, {0, 0, 5}, {1, 1, 1}, {10, 0}, {}, 0},
         true},
    };
    for (const Case& c : cases) {
        // Each row needs a world of its own; objects left from the row before would add events and
        // spoil the count.
        Engine::Reset();
        Physics::Install();
        journal.clear();
        for (const Side* side : {&c.a, &c.b}) {
            Object* o = Object::Create(side == &c.a ? "A" : "B");
            o->localPosition = side->at;
            o->localScale = side->scale;
            o->localEulerAngles.z = side->degrees;
            // Held as the base type so that the offset can be set in one place for both shapes.
            Collider* col;
            if (side->kind == BOX) {
                auto* box = o->AddComponent<BoxCollider>();
                box->size = side->size;
                col = box;
            } else {
                auto* circle = o->AddComponent<CircleCollider>();
                circle->radius = side->size.x;
                col = circle;
            }
            col->offset = side->offset;
            o->AddComponent<Recorder>();
        }
        Engine::Frame(kStep);
        // An overlap gives one line from each of the two recorders, so a single line would also be
        // a failure.
        EXPECT_EQ(journal.size(), c.overlap ? 2u : 0u) << c.what;
    }
}

// The numbers rely on a default BoxCollider of 1 by 1: under a parent scale of 100 it reaches 50,
// and 50 + 50 covers the distance of 95.
TEST_F(TriggerTest, ColliderOnAScaledParentUsesTheLossyScale) {
    Object* pool = Object::Create("StagePool");
    pool->localScale = {100, 100, 1};
    Object* a = Object::Create("A", pool);
    a->AddComponent<BoxCollider>();
    a->AddComponent<Recorder>();
    Object* b = Box("B", "Untagged", {95, 0, 0}, {100, 100});
    Engine::Frame(kStep);
    EXPECT_EQ(Count("A<B:Untagged"), 1);
    // At 101 the pair separates. Without this step the last check would prove nothing, since a
    // contact that merely goes on gives no event either.
    b->SetPosition({101, 0, 0});
    a->localPosition = {0, 0, 0};
    Engine::Frame(kStep);
    b->SetPosition({95, 0, 0});
    pool->localScale = {80, 80, 1}; // now 40 + 50 short of 95
    Engine::Frame(kStep);
    // Still one: had the old parent scale of 100 been used, the boxes would have met again at 95
    // and the count would be 2.
    EXPECT_EQ(Count("A<B:Untagged"), 1);
}

// The land's top is at -155 + 5 = -150, so the coin of radius 10 arrives once its centre is at
// -140 or lower.
TEST_F(TriggerTest, FallingBodyHitsTheGroundOnceWhenItArrives) {
    Box("Land", "land", {0, -155, 0}, {2000, 10});
    Object* coin = Circle("Coin", "Untagged", {0, 0, -3}, 10);
    coin->AddComponent<Rigidbody>();
    int frames = 0;
    // The limit of 200 frames ends the loop if no contact ever comes; the assertion below then
    // fails instead of the test hanging.
    while (journal.empty() && frames < 200) {
        Engine::Frame(kStep);
        ++frames;
    }
    ASSERT_EQ(Count("Coin<Land:land"), 1);
    // It arrived this step: its circle reaches the ground's top, which it did not one step earlier.
    EXPECT_LE(coin->localPosition.y - 10, -150);
    Engine::RunFrames(30, kStep);
    EXPECT_EQ(Count("Coin<Land:land"), 1);
}

TEST_F(TriggerTest, AtLeastOneSideMustBeATrigger) {
    Object* a = Box("A", "Untagged", {0, 0, 0});
    Object* b = Box("B", "Untagged", {10, 0, 0});
    a->GetComponent<Collider>()->isTrigger = false;
    b->GetComponent<Collider>()->isTrigger = false;
    Engine::Frame(kStep);
    EXPECT_TRUE(journal.empty());
    // The boxes already overlap, so becoming a trigger is enough to start the contact. One trigger
    // is sufficient for both sides to be told.
    b->GetComponent<Collider>()->isTrigger = true;
    Engine::Frame(kStep);
    EXPECT_EQ(journal.size(), 2u);
}

// The circle lies wholly within the box of the same object, and both are in use, so only their
// common owner keeps them from being reported.
TEST_F(TriggerTest, CollidersOfOneObjectDoNotTouchEachOther) {
    Object* a = Box("A", "Untagged", {0, 0, 0});
    a->AddComponent<CircleCollider>()->radius = 20;
    Engine::RunFrames(2, kStep);
    EXPECT_TRUE(journal.empty());
}

TEST_F(TriggerTest, DisabledColliderTakesNoPartAndDisabledComponentsHearNothing) {
    Object* a = Box("A", "Untagged", {0, 0, 0});
    Object* b = Box("B", "Untagged", {10, 0, 0});
    b->GetComponent<Collider>()->SetEnabled(false);
    Engine::Frame(kStep);
    EXPECT_TRUE(journal.empty());
    // Reaches the recorder that Box added, since the second one does not exist yet.
    a->GetComponent<Recorder>()->SetEnabled(false);
    auto* second = a->AddComponent<Recorder>();
    second->reaction = [](Collider&) { journal.push_back("second"); };
    b->GetComponent<Collider>()->SetEnabled(true);
    Engine::Frame(kStep);
    // The first two lines both come from the second recorder: its own entry, then its reaction. If
    // the disabled one had heard the event, "A<B:Untagged" would appear twice.
    EXPECT_EQ(journal, (std::vector<std::string>{"A<B:Untagged", "second", "B<A:Untagged"}));
}

TEST_F(TriggerTest, HandlerDeactivatingTheOtherObjectSilencesItForTheRestOfTheStep) {
    // Sword, monster and scenery all overlap; the sword's handler returns the monster to its pool.
    Object* sword = Box("Sword", "sword", {0, 0, 0});
    Object* monster = Box("Monster", "Monster", {20, 0, 0});
    Box("Deco", "Deco", {40, 0, 0});
    sword->GetComponent<Recorder>()->reaction = [](Collider& other) {
        if (other.gameObject->tag == "Monster")
            other.gameObject->SetActive(false);
    };
    // The boxes are 100 wide and at most 40 apart, so three pairs begin in this step and up to six
    // events are due.
    Engine::Frame(kStep);
    EXPECT_EQ(Count("Sword<Monster:Monster"), 1);
    EXPECT_EQ(Count("Sword<Deco:Deco"), 1);
    // Found before any handler ran: the scenery still hears of the monster, the monster hears nothing.
    EXPECT_EQ(Count("Deco<Monster:Monster"), 1);
    EXPECT_EQ(Count("Deco<Sword:sword"), 1);
    // The receiver is inactive by the time its turn comes, so its two events are dropped and four
    // of the six remain.
    EXPECT_EQ(Count("Monster<Sword:sword"), 0);
    EXPECT_EQ(Count("Monster<Deco:Deco"), 0);
    EXPECT_EQ(journal.size(), 4u);
    EXPECT_FALSE(monster->activeSelf());
}

// Contacts are settled before handlers run. B is still told although it has been moved away, and
// C, moved onto A, has to wait for the next step.
TEST_F(TriggerTest, HandlerMovingObjectsCannotChangeThisStepsEvents) {
    Object* a = Box("A", "Untagged", {0, 0, 0});
    Object* b = Box("B", "Untagged", {50, 0, 0});
    Object* c = Box("C", "Untagged", {1000, 0, 0});
    a->GetComponent<Recorder>()->reaction = [b, c](Collider&) {
        b->SetPosition({2000, 0, 0});
        c->SetPosition({0, 0, 0});
    };
    Engine::Frame(kStep);
    EXPECT_EQ(journal, (std::vector<std::string>{"A<B:Untagged", "B<A:Untagged"}));
    journal.clear();
    a->GetComponent<Recorder>()->reaction = nullptr;
    Engine::Frame(kStep);
    // The new positions count from this step on: C now lies on A, and B at 2000 meets nobody.
    EXPECT_EQ(journal, (std::vector<std::string>{"A<C:Untagged", "C<A:Untagged"}));
}

TEST_F(TriggerTest, DestroyedObjectLeavesTheWorldWithoutDanglingContacts) {
    Box("Hero", "Character", {0, 0, 0});
    Object* m = Box("Monster", "Monster", {0, 0, 0});
    Engine::Frame(kStep);
    Object::Destroy(m);
    Engine::RunFrames(2, kStep);
    // Only the Hero's collider remains registered after the destroy and two frames.
    EXPECT_EQ(Physics::ColliderCount(), 1u);
    // Stands exactly where the destroyed one stood, and must still count as a new contact for the
    // Hero.
    Box("Monster2", "Monster", {0, 0, 0});
    Engine::Frame(kStep);
    EXPECT_EQ(Count("Hero<Monster2:Monster"), 1);
}

TEST_F(TriggerTest, ColliderAtABadPositionTouchesNothing) {
    for (int i = 0; i < 40; ++i)
        Box("Crowd" + std::to_string(i), "Untagged", {i * 10.0f, 0, 0});
    Object* lost = Box("Lost", "Untagged", {0, 0, 0});
    // Comparisons with NaN are false, so an overlap test phrased as "not apart" would accept every
    // pair. NaN also breaks the ordering that a sort by position depends on, hence the check below
    // that the neighbours still find each other.
    lost->localPosition.x = std::nanf("");
    Engine::Frame(kStep);
    EXPECT_EQ(Count("Lost<Crowd0:Untagged"), 0);
    EXPECT_EQ(Count("Crowd0<Crowd1:Untagged"), 1);
    // The area holds the whole crowd, whose last member is centred at x 390. A result of 41 would
    // mean that the lost box was found too.
    EXPECT_EQ(Physics::OverlapBox({0, 0}, {1000, 1000}).size(), 40u);
}

} // namespace
