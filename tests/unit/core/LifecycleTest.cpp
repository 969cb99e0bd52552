/*
 * Exercises the engine's life cycle from outside: small scenes are built, frames are run by hand,
 * and hook order, clocks and object state are checked. Probes append their hooks to a shared
 * journal that the fixture empties before each test. Adding a component to an active object, or
 * activating its object, wakes it at once, while Start, updates, switches asked for with LoadScene
 * and the removal of destroyed objects wait for Engine::Frame. A test therefore has to run a frame
 * before it can see those effects.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Reflection.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneSingleton.h"
#include "platform/core/Time.h"

namespace {

using namespace cv;

std::vector<std::string> journal;

class Probe : public Component {
public:
    explicit Probe(std::string id_) : id(std::move(id_)) {}
    std::string id;
    int updates = 0, fixedSteps = 0;
    void Awake() override { journal.push_back(id + ".Awake"); }
    void OnEnable() override { journal.push_back(id + ".OnEnable"); }
    void Start() override { journal.push_back(id + ".Start"); }
    void Update() override {
        // Only the first update is logged, so a journal stays short however many frames run; the
        // counter still goes on.
        if (updates++ == 0)
            journal.push_back(id + ".Update");
    }
    void FixedUpdate() override { ++fixedSteps; }
    void OnDisable() override { journal.push_back(id + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(id + ".OnDestroy"); }
};

class Boss : public Component, public SceneSingleton<Boss> {
    CV_TYPE(Boss)
public:
    int level = 7;
};
// The name given here is the one FindField looks up, so renaming it breaks access by name even
// though the member still compiles.
CV_DESCRIBE(Boss) { t.Field("level", &Boss::level); }

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Log::SetEcho(false);
        // Comes after the reset, so that nothing the reset may make an earlier test's probes log
        // is left in the journal.
        journal.clear();
        // Each probe is added before the next object is created, which is why a.OnEnable comes
        // ahead of b.Awake in the expected order.
        SceneManager::Register("Two", [](Scene&) {
            Object* a = Object::Create("A");
            a->AddComponent<Probe>("a");
            Object* b = Object::Create("B");
            b->AddComponent<Probe>("b");
            Object::Create("Single")->AddComponent<Boss>();
        });
        SceneManager::Register("Empty", [](Scene&) {});
    }
};

TEST_F(LifecycleTest, EveryCreationRunsBeforeAnyStartAcrossAScene) {
    SceneManager::LoadSceneImmediate("Two");
    Engine::Frame(1.0 / 60);
    // Awake and OnEnable run in pairs while the scene is being built; Start is held back until the
    // frame, so by then every object of the scene exists and has woken.
    std::vector<std::string> expected = {"a.Awake", "a.OnEnable", "b.Awake",  "b.OnEnable",
                                         "a.Start", "b.Start",    "a.Update", "b.Update"};
    EXPECT_EQ(journal, expected);
}

TEST_F(LifecycleTest, SceneSingletonIsClearedOnSceneChange) {
    SceneManager::LoadSceneImmediate("Two");
    ASSERT_NE(Boss::Instance(), nullptr);
    EXPECT_EQ(InstanceRegistry::Find("Boss"), Boss::Instance());
    SceneManager::LoadScene("Empty");
    EXPECT_NE(Boss::Instance(), nullptr); // the change happens at the end of the frame
    Engine::Frame(1.0 / 60);
    EXPECT_EQ(Boss::Instance(), nullptr);
    EXPECT_EQ(InstanceRegistry::Find("Boss"), nullptr);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Empty");
}

TEST_F(LifecycleTest, SceneChangeDestroysSceneObjectsButNotPersistentOnes) {
    SceneManager::LoadSceneImmediate("Two");
    // Must be marked before the switch: the scene change removes B, which is not marked, and keeps
    // A.
    Object::DontDestroyOnLoad(Object::Find("A"));
    SceneManager::LoadScene("Empty");
    Engine::Frame(1.0 / 60);
    EXPECT_NE(Object::Find("A"), nullptr);
    EXPECT_EQ(Object::Find("B"), nullptr);
    EXPECT_TRUE(Object::Find("A")->IsPersistent());
}

TEST_F(LifecycleTest, AsyncLoadReportsProgressAndSwitchesAtTheEndOfAFrame) {
    SceneManager::LoadSceneImmediate("Empty");
    auto op = SceneManager::LoadSceneAsync("Two", 3);
    // Holds the load just short of the switch: progress climbs to 0.9 and stays there, isDone
    // remains false and the old scene stays active until this is set again and one more frame
    // ends.
    op->allowSceneActivation = false;
    // Below any progress value, so the first comparison passes even if progress is still 0.
    float last = -1;
    for (int i = 0; i < 5; ++i) {
        Engine::Frame(1.0 / 60);
        EXPECT_GE(op->progress, last);
        last = op->progress;
    }
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Empty");
    op->allowSceneActivation = true;
    Engine::Frame(1.0 / 60);
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Two");
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivation) {
    Object* o = Object::Create("Late");
    o->SetActive(false);
    o->AddComponent<Probe>("late");
    EXPECT_TRUE(journal.empty());
    o->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    // Waking happens once in a component's life. The second activation adds another OnEnable but
    // no second Awake, as the count below confirms.
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_EQ(journal.back(), "late.OnEnable");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "late.Awake"), 1);
}

TEST_F(LifecycleTest, ChildFollowsParentActivation) {
    Object* p = Object::Create("P");
    Object* c = Object::Create("C", p);
    c->AddComponent<Probe>("c");
    p->SetActive(false);
    // The child's own flag is untouched by its parent; only the combined state changes, and that
    // is what triggers OnDisable. Bringing the parent back therefore restores the child without
    // setting anything on it.
    EXPECT_TRUE(c->activeSelf());
    EXPECT_FALSE(c->activeInHierarchy());
    EXPECT_EQ(journal.back(), "c.OnDisable");
    p->SetActive(true);
    EXPECT_TRUE(c->activeInHierarchy());
}

TEST_F(LifecycleTest, FixedStepsFollowGameTime) {
    Object* o = Object::Create("F");
    auto* p = o->AddComponent<Probe>("f");
    Engine::RunFrames(60); // one second at 1/60
    // One second of game time in steps of 0.02 s gives 50. At scale 0.2 the same 60 frames are 0.2
    // s of game time, hence 10 steps, and at scale 0 there are none.
    EXPECT_EQ(p->fixedSteps, 50);
    Time::SetTimeScale(0.2f);
    p->fixedSteps = 0;
    Engine::RunFrames(60);
    EXPECT_EQ(p->fixedSteps, 10);
    Time::SetTimeScale(0);
    p->fixedSteps = 0;
    Engine::RunFrames(60);
    EXPECT_EQ(p->fixedSteps, 0);
}

// A huge time scale or a long frame cannot stall the loop: the steps stop at the cap, the game time beyond
// them is dropped and the clock still moves by the whole frame.
TEST_F(LifecycleTest, FixedStepsPerFrameStopAtTheCapAndTheRestIsDropped) {
    Object* o = Object::Create("F");
    auto* p = o->AddComponent<Probe>("f");
    // One frame becomes about 16,667 s of game time, which would be some 833,000 steps of 0.02 s
    // without the cap.
    Time::SetTimeScale(1e6f);
    const double before = Time::GameTime();
    Engine::Frame(1.0 / 60);
    EXPECT_EQ(p->fixedSteps, Engine::kMaxFixedStepsPerFrame);
    EXPECT_NEAR(Time::GameTime() - before, 1e6 / 60, 1e-3);
    Time::SetTimeScale(1);
    p->fixedSteps = 0;
    Engine::Frame(0.015); // nothing carried over: 0.015 s is less than a step
    EXPECT_EQ(p->fixedSteps, 0);
    // Together with the 0.015 s kept from the frame before this makes 0.03 s: one step, with 0.01
    // s left over.
    Engine::Frame(0.015);
    EXPECT_EQ(p->fixedSteps, 1);
    // The longest frame at time scale 1 is well under the cap and keeps its remainder, as before.
    p->fixedSteps = 0;
    // A frame of one second counts as only 1/3 s. The first gives 0.01 + 0.333 = 0.343 s, or 17
    // steps with 0.003 s left; the second gives 0.337 s, or 16 steps.
    Engine::Frame(1.0);
    Engine::Frame(1.0);
    EXPECT_EQ(p->fixedSteps, 33); // 2 × 1/3 s, with the 0.01 s left before
}

TEST_F(LifecycleTest, ATimeScaleOrFrameTimeThatIsNoNumberStopsNoClock) {
    Object* o = Object::Create("F");
    auto* p = o->AddComponent<Probe>("f");
    // NaN becomes scale 0 and infinity the largest float, so the stored scale is always finite in
    // these cases. Were infinity kept, multiplying it by a frame of zero length would give NaN.
    Time::SetTimeScale(std::nanf(""));
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    Time::SetTimeScale(std::numeric_limits<float>::infinity());
    EXPECT_EQ(Time::TimeScale(), std::numeric_limits<float>::max());
    Engine::Frame(0); // a frame of no time at the largest scale is no game time, not NaN
    EXPECT_EQ(Time::GameTime(), 0.0);
    Time::SetTimeScale(1);
    // A NaN frame time counts as zero. Added to the clock it would stay there for good, since NaN
    // plus anything is NaN; the 60 normal frames afterwards show that the clock still runs.
    Engine::Frame(std::nan(""));
    EXPECT_EQ(Time::RealDelta(), 0.0f);
    EXPECT_EQ(Time::GameTime(), 0.0);
    Engine::RunFrames(60);
    EXPECT_EQ(p->fixedSteps, 50);
    EXPECT_NEAR(Time::GameTime(), 1.0, 1e-9);
}

TEST_F(LifecycleTest, FindByNameAndChildPath) {
    Object* info = Object::Create("Info");
    Object* gold = Object::Create("Gold", info);
    Object* data = Object::Create("Data", gold);
    EXPECT_EQ(info->FindChild("Gold/Data"), data);
    EXPECT_EQ(info->FindChild("Gold/Nope"), nullptr);
    EXPECT_EQ(info->FindChild(""), info);
    gold->SetActive(false);
    // Find also returns objects that are not active. Data's own flag is still set, but its parent
    // Gold is off, and that is enough for FindActive to pass it over.
    EXPECT_EQ(Object::Find("Data"), data);
    EXPECT_EQ(Object::FindActive("Data"), nullptr);
}

TEST_F(LifecycleTest, TemplateCopiesAreNamedCloneAndBuilt) {
    // The copy is built inactive, so the probe added by the build function stays asleep and the
    // journal stays empty until the copy is activated.
    ObjectTemplate tmpl{"Monster", false, [](Object& o) {
                            o.tag = "Monster";
                            Object::Create("Shadow", &o);
                            o.AddComponent<Probe>("m");
                        }};
    Object* copy = Object::Instantiate(tmpl);
    EXPECT_EQ(copy->name, "Monster(Clone)");
    EXPECT_EQ(copy->tag, "Monster");
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_NE(copy->FindChild("Shadow"), nullptr);
    EXPECT_TRUE(journal.empty());
    copy->SetActive(true);
    EXPECT_EQ(journal.front(), "m.Awake");
}

TEST_F(LifecycleTest, WorldPositionFollowsParentTransform) {
    Object* p = Object::Create("P");
    p->localPosition = {100, 50, 0};
    p->localScale = {2, 2, 1};
    Object* c = Object::Create("C", p);
    c->localPosition = {10, 5, 0};
    // The parent's scale applies to the local offset before its position is added: 100 + 2 × 10 =
    // 120 and 50 + 2 × 5 = 60. Setting a world position runs this backwards: (0 - 100) / 2 = -50
    // and (0 - 50) / 2 = -25.
    EXPECT_EQ(c->GetPosition(), Vec3(120, 60, 0));
    c->SetPosition({0, 0, 0});
    EXPECT_EQ(c->localPosition, Vec3(-50, -25, 0));
    p->localEulerAngles.z = 90;
    c->localPosition = {10, 0, 0};
    // Scale comes first, then rotation, then position: (10, 0) becomes (20, 0), a quarter turn
    // makes it (0, 20), and adding (100, 50) gives (100, 70). The tolerance absorbs rounding in
    // the rotation.
    Vec3 w = c->GetPosition();
    EXPECT_NEAR(w.x, 100, 1e-4);
    EXPECT_NEAR(w.y, 70, 1e-4);
}

TEST_F(LifecycleTest, DestroyedObjectGoesAtTheEndOfTheFrameWithItsChildren) {
    Object* p = Object::Create("P");
    p->AddComponent<Probe>("p");
    Object* c = Object::Create("C", p);
    c->AddComponent<Probe>("c");
    // The object goes inactive at once but is still there to be read on the next line; it and its
    // child are removed only when the frame ends, so p and c must not be used after that.
    Object::Destroy(p);
    EXPECT_FALSE(p->activeInHierarchy());
    Engine::Frame(1.0 / 60);
    EXPECT_EQ(Object::Find("P"), nullptr);
    EXPECT_EQ(Object::Find("C"), nullptr);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "c.OnDestroy"), journal.end());
}

TEST_F(LifecycleTest, FieldsAndOperationsByName) {
    SceneManager::LoadSceneImmediate("Two");
    Component* boss = InstanceRegistry::Find("Boss");
    ASSERT_NE(boss, nullptr);
    const FieldInfo* f = boss->GetType().FindField("level");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(FormatValue(f->get(*boss)), "7");
    // A 64-bit whole number is accepted for an int field, while text is refused with false.
    EXPECT_TRUE(f->set(*boss, Value(int64_t{9})));
    EXPECT_EQ(Boss::Instance()->level, 9);
    EXPECT_FALSE(f->set(*boss, Value(std::string("nine"))));
}

} // namespace
