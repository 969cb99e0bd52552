/*
 * Checks the point, area and ray queries against boxes and circles placed by hand. No test runs a
 * physics step, so the queries must work from where the objects are at the moment of the call.
 * Point and area queries list their hits from the top down: a smaller z lies in front, and at
 * equal depth the collider created later comes first. A ray instead returns the nearest hit, and
 * depth decides only between colliders it starts in.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace {

using namespace cv;

class QueryTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Physics::Install();
        Log::SetEcho(false);
    }
    static Object* Box(const std::string& name, Vec3 at, Vec2 size) {
        Object* o = Object::Create(name);
        o->localPosition = at;
        o->AddComponent<BoxCollider>()->size = size;
        return o;
    }
    static Object* Circle(const std::string& name, Vec3 at, float radius) {
        Object* o = Object::Create(name);
        o->localPosition = at;
        o->AddComponent<CircleCollider>()->radius = radius;
        return o;
    }
    // The order of the hits is kept, so comparing the names also checks the sorting.
    static std::vector<std::string> Names(const std::vector<Collider*>& hits) {
        std::vector<std::string> out;
        for (Collider* c : hits)
            out.push_back(c->gameObject->name);
        return out;
    }
};

TEST_F(QueryTest, PointTestListsEveryColliderUnderThePointTopMostFirst) {
    Box("Ground", {0, -155, 0}, {2000, 400});
    Box("Chest", {100, -100, -3}, {80, 80});
    Circle("Damage", {110, -100, -10}, 30);
    Box("Deco", {100, -100, -3}, {60, 60}); // same depth as the chest, created later: drawn over it
    Box("Elsewhere", {-400, 0, -20}, {50, 50});
    Object* hidden = Box("Hidden", {100, -100, -30}, {50, 50});
    // At z -30 this box would head the list if it were active.
    hidden->SetActive(false);

    EXPECT_EQ(Names(Physics::OverlapPoint({100, -100})),
              (std::vector<std::string>{"Damage", "Deco", "Chest", "Ground"}));
    // The depth range leaves out Damage at -10 but keeps Ground at exactly 0, so its upper limit
    // is included.
    EXPECT_EQ(Names(Physics::OverlapPoint({100, -100}, -5, 0)),
              (std::vector<std::string>{"Deco", "Chest", "Ground"}));
    EXPECT_EQ(Physics::TopmostAt({100, -100})->gameObject->name, "Damage");
    EXPECT_EQ(Physics::TopmostAt({139, -139})->gameObject->name, "Chest"); // outside the circle and the deco
    EXPECT_EQ(Physics::TopmostAt({600, 300}), nullptr);
    EXPECT_TRUE(Physics::OverlapPoint({600, 300}).empty());
}

TEST_F(QueryTest, PointTestFollowsTheObjectBetweenSteps) {
    Object* chest = Box("Chest", {0, 0, 0}, {50, 50});
    EXPECT_EQ(Physics::TopmostAt({200, 0}), nullptr);
    // Moved to 200, the box spans 175 to 225 and covers the tested point.
    chest->localPosition.x = 200; // scrolled this frame; no step yet
    EXPECT_EQ(Physics::TopmostAt({200, 0}), chest->GetComponent<Collider>());
}

TEST_F(QueryTest, RayHitsTheFirstColliderAlongItsPath) {
    Box("Near", {100, 0, 0}, {20, 200});
    Circle("Far", {300, 0, 0}, 50);
    Box("Behind", {-100, 0, 0}, {20, 20});

    auto hit = Physics::Raycast({0, 0}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject->name, "Near");
    // The near face of the box lies at 100 - 10 = 90.
    EXPECT_NEAR(hit->distance, 90, 1e-3f);
    EXPECT_NEAR(hit->point.x, 90, 1e-3f);

    hit = Physics::Raycast({200, 0}, {5, 0}); // length of the direction does not matter
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject->name, "Far");
    EXPECT_NEAR(hit->distance, 50, 1e-3f);

    // From x = 200 the circle begins 50 away, just beyond the limit of 49.
    EXPECT_FALSE(Physics::Raycast({200, 0}, {1, 0}, 49));
    // At y = 150 the ray passes above the box, which ends at 100, and above the circle, which ends
    // at 50.
    EXPECT_FALSE(Physics::Raycast({0, 150}, {1, 0}));
    // A direction of length zero gives no hit.
    EXPECT_FALSE(Physics::Raycast({0, 0}, {0, 0}));

    // Diagonal onto the circle: from (300 - 100, 100) towards its centre.
    hit = Physics::Raycast({200, 100}, {1, -1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject->name, "Far");
    EXPECT_NEAR(hit->distance, 141.4214f - 50, 1e-2f);
}

TEST_F(QueryTest, RayStartingInsideOverlappingCollidersHitsTheTopMostAtDistanceZero) {
    Box("Back", {0, 0, 5}, {100, 100});
    Box("Front", {0, 0, -5}, {100, 100});
    Circle("Middle", {0, 0, 0}, 40);
    // The start lies inside all three: it is about 14.1 from the circle's centre, whose radius is
    // 40.
    auto hit = Physics::Raycast({10, 10}, {0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject->name, "Front");
    EXPECT_EQ(hit->distance, 0);
}

// Turned by 45 degrees, a box of side 100 reaches 70.7 from its centre along the axes. The ray at
// height 60 hits only because of the turn, since the upright box ends at 50.
TEST_F(QueryTest, RayMeetsATurnedBoxOnItsTurnedFace) {
    Object* diamond = Box("Diamond", {200, 0, 0}, {100, 100});
    diamond->localEulerAngles.z = 45;
    auto hit = Physics::Raycast({0, 0}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 200 - 70.7107f, 1e-2f);
    // Its corners reach 70.7 from its centre.
    EXPECT_TRUE(Physics::Raycast({0, 60}, {1, 0}));
    EXPECT_FALSE(Physics::Raycast({0, 75}, {1, 0}));
}

TEST_F(QueryTest, AreaQueriesFindWhatTheyTouch) {
    Box("A", {0, 0, -1}, {20, 20});
    Circle("B", {60, 0, -2}, 10);
    Box("C", {200, 0, 0}, {20, 20});
    EXPECT_EQ(Names(Physics::OverlapBox({30, 0}, {60, 10})), (std::vector<std::string>{"B", "A"}));
    // A radius of 26 around x = 35 spans 9 to 61, which just reaches A's edge at 10 and B's at 50;
    // a radius of 10 reaches neither.
    EXPECT_EQ(Names(Physics::OverlapCircle({35, 0}, 26)), (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(Names(Physics::OverlapCircle({35, 0}, 10)), (std::vector<std::string>{}));
    // Turned by 90 degrees, the tall box becomes 80 wide and 10 high, spans y 25 to 35 and misses
    // C, which ends at 10. The flat box below becomes tall and reaches down to -10.
    EXPECT_EQ(Names(Physics::OverlapBox({200, 30}, {10, 80}, 90)), (std::vector<std::string>{}));
    EXPECT_EQ(Names(Physics::OverlapBox({200, 30}, {80, 10}, 90)), (std::vector<std::string>{"C"}));
}

} // namespace
