#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Pool.h"
#include "platform/core/Time.h"

namespace {

using namespace cv;

std::vector<std::string> journal;

class Recorder : public Component {
public:
    explicit Recorder(std::string id_) : id(std::move(id_)) {}
    std::string id;
    void Start() override { journal.push_back(id + ".Start"); }
    void FixedUpdate() override { journal.push_back(id + ".Fixed"); }
    void Update() override { journal.push_back(id + ".Update"); }
};

// Starts, but has no per-frame hook.
class StartOnly : public Component {
public:
    explicit StartOnly(std::string id_) : id(std::move(id_)) {}
    std::string id;
    void Start() override { journal.push_back(id + ".Start"); }
};

// Runs the frame's script from inside the update pass.
class Driver : public Component {
public:
    std::function<void(uint64_t frame)> act;
    void Update() override {
        if (act)
            act(Time::FrameCount());
    }
};

class FramePassTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Log::SetEcho(false);
        journal.clear();
    }
    void TearDown() override { Engine::Reset(); }

    static Object* Make(const std::string& id, bool active = true) {
        Object* o = Object::Create(id);
        o->SetActive(active);
        o->AddComponent<Recorder>(id);
        return o;
    }
    static std::vector<std::string> Frame() {
        journal.clear();
        Engine::Frame(Time::kFixedStep); // exactly one fixed step
        return journal;
    }
};

using Journal = std::vector<std::string>;

TEST_F(FramePassTest, ChangesInsideAnUpdatePassKeepCreationOrderAndOneHookPerFrame) {
    Driver* first = Object::Create("First")->AddComponent<Driver>();
    Make("A");
    Object* b = Make("B");
    Recorder* f = Make("F")->GetComponent<Recorder>();
    f->SetEnabled(false); // never started
    Object* c = Make("C");
    Object* e = Make("E", false);
    Pool<Object*> pool(4, [] { return Make("P", false); });
    Object* n = Object::Create("N");
    n->SetActive(false);
    n->AddComponent<StartOnly>("N");
    Driver* last = Object::Create("Last")->AddComponent<Driver>();
    Object* p = nullptr;

    EXPECT_EQ(Frame(), (Journal{"A.Start", "B.Start", "C.Start", "A.Fixed", "B.Fixed", "C.Fixed", "A.Update",
                                "B.Update", "C.Update"}));

    // Later in the order: a deactivated one is skipped, activated ones start and run in this pass, one
    // created now waits for the next frame.
    first->act = [&](uint64_t) {
        c->SetActive(false);
        e->SetActive(true);
        p = pool.Pop().object;
        p->SetActive(true);
        n->SetActive(true);
        Make("Q");
    };
    EXPECT_EQ(Frame(), (Journal{"A.Fixed", "B.Fixed", "C.Fixed", "A.Update", "B.Update", "E.Start",
                                "E.Update", "P.Start", "P.Update", "N.Start"}));

    // A pooled object returned and handed out again, later in the order (runs once) and earlier (has run
    // already); a component switched off and on again after its update; earlier ones brought back wait
    // for the next frame, and one never started starts then.
    first->act = [&](uint64_t) {
        p->SetActive(false);
        ASSERT_TRUE(pool.Push(p));
        ASSERT_EQ(pool.Pop().object, p);
        p->SetActive(true);
    };
    last->act = [&](uint64_t) {
        b->GetComponent<Recorder>()->SetEnabled(false);
        b->GetComponent<Recorder>()->SetEnabled(true);
        c->SetActive(true);
        f->SetEnabled(true);
        p->SetActive(false);
        ASSERT_TRUE(pool.Push(p));
        ASSERT_EQ(pool.Pop().object, p);
        p->SetActive(true);
    };
    EXPECT_EQ(Frame(), (Journal{"Q.Start", "A.Fixed", "B.Fixed", "E.Fixed", "P.Fixed", "Q.Fixed", "A.Update",
                                "B.Update", "E.Update", "P.Update", "Q.Update"}));

    first->act = nullptr;
    last->act = nullptr;
    EXPECT_EQ(Frame(),
              (Journal{"F.Start", "A.Fixed", "B.Fixed", "F.Fixed", "C.Fixed", "E.Fixed", "P.Fixed", "Q.Fixed",
                       "A.Update", "B.Update", "F.Update", "C.Update", "E.Update", "P.Update", "Q.Update"}));
    // The one without hooks has left both passes; the two drivers have no fixed step.
    EXPECT_EQ(Engine::RunningCount(Engine::FIXED_UPDATE), 7u);
    EXPECT_EQ(Engine::RunningCount(Engine::UPDATE), 9u);
}

TEST_F(FramePassTest, ADestroyedOrDisabledComponentLeavesThePassAtOnce) {
    Driver* first = Object::Create("First")->AddComponent<Driver>();
    Object* a = Make("A");
    Object* b = Make("B");
    Make("C");
    Frame();
    first->act = [&](uint64_t) {
        Object::Destroy(a);
        b->GetComponent<Recorder>()->SetEnabled(false);
    };
    EXPECT_EQ(Frame(), (Journal{"A.Fixed", "B.Fixed", "C.Fixed", "C.Update"}));
    first->act = nullptr;
    EXPECT_EQ(Frame(), (Journal{"C.Fixed", "C.Update"}));
}

TEST_F(FramePassTest, IdleObjectsAreOnNoPass) {
    Make("A");
    Pool<Object*> pool(50, [] { return Make("P", false); });
    Frame();
    const std::size_t updates = Engine::RunningCount(Engine::UPDATE);
    for (int i = 0; i < 500; ++i)
        Make("Idle", false);
    EXPECT_EQ(Frame(), (Journal{"A.Fixed", "A.Update"}));
    EXPECT_EQ(Engine::RunningCount(Engine::UPDATE), updates);
    pool.Pop().object->SetActive(true);
    EXPECT_EQ(Engine::RunningCount(Engine::UPDATE), updates + 1);
}

} // namespace

namespace {

class Base : public cv::Component {};
class Derived final : public Base {};

// GetComponent keeps its answer per type: a miss is answered again once the component is added, and a
// base type finds the first component derived from it.
TEST(KeptComponentLookUp, AMissIsAskedAgainAfterAComponentIsAdded) {
    cv::Engine::Reset();
    cv::Object* o = cv::Object::Create("Thing");
    EXPECT_EQ(o->GetComponent<Base>(), nullptr);
    EXPECT_EQ(o->GetComponent<Derived>(), nullptr);
    Derived* d = o->AddComponent<Derived>();
    Base* b = o->AddComponent<Base>();
    EXPECT_EQ(o->GetComponent<Base>(), d);
    EXPECT_EQ(o->GetComponent<Derived>(), d);
    EXPECT_EQ(o->GetComponent<Base>(), d);
    EXPECT_NE(b, nullptr);
    cv::Engine::Reset();
}

} // namespace
