// The touch listener against a small stage of boxes: which object hears which message, in which order,
// as fingers go down, slide, rest and lift.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/TouchListener.h"
#include "platform/backend/null/NullBackends.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Reflection.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/LayerGroup.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UISprite.h"

namespace {

using corvane::ColliderMode;
using corvane::TouchListener;
using cv::TouchPhase;
using cv::Vec2;
using Events = std::vector<std::string>;

// The receivers append here and the tests compare the whole list, so the order of messages across
// objects and fingers is checked too. SetUp empties it.
Events gEvents;

// Hears every message and notes it as "Message Object finger".
class TouchReceiver : public cv::Component {
    CV_TYPE(TouchReceiver)
public:
    // These handlers take only the finger, the first value of the touch record. A receiver may
    // take fewer values than the record holds, down to none, as BreakOnEnter does.
    void OnTouchDown(int finger) { Note("Down", finger); }
    void OnTouchDrag(int finger) { Note("Drag", finger); }
    void OnTouchOver(int finger) { Note("Over", finger); }
    void OnTouchEnter(int finger) { Note("Enter", finger); }
    void OnTouchExit(int finger) { Note("Exit", finger); }
    void OnTouchUpAsButton(int finger) { Note("UpAsButton", finger); }
    void OnTouchUp(int finger) { Note("Up", finger); }

private:
    // The object's name is part of the text, for example "Enter A 0", so boxes in one test need
    // different names to be told apart.
    void Note(const char* what, int finger) {
        gEvents.push_back(std::string(what) + " " + gameObject->name + " " + std::to_string(finger));
    }
};
CV_DESCRIBE(TouchReceiver) {
    // The listener's messages arrive under these published names, so the strings must match the
    // message names exactly.
    t.Method("OnTouchDown", &TouchReceiver::OnTouchDown);
    t.Method("OnTouchDrag", &TouchReceiver::OnTouchDrag);
    t.Method("OnTouchOver", &TouchReceiver::OnTouchOver);
    t.Method("OnTouchEnter", &TouchReceiver::OnTouchEnter);
    t.Method("OnTouchExit", &TouchReceiver::OnTouchExit);
    t.Method("OnTouchUpAsButton", &TouchReceiver::OnTouchUpAsButton);
    t.Method("OnTouchUp", &TouchReceiver::OnTouchUp);
}

// Takes the whole record, as a receiver that wants the position would.
class RecordReceiver : public cv::Component {
    CV_TYPE(RecordReceiver)
public:
    struct Record {
        int finger;
        float x, y;
        TouchPhase phase;
        float dx, dy;
    };
    std::vector<Record> records;
    // The parameters follow the order of the record: finger, position, phase, then the movement
    // since the previous position.
    void OnTouchEnter(int finger, float x, float y, TouchPhase phase, float dx, float dy) {
        records.push_back({finger, x, y, phase, dx, dy});
    }
};
CV_DESCRIBE(RecordReceiver) { t.Method("OnTouchEnter", &RecordReceiver::OnTouchEnter); }

// Publishes the message with an argument the record cannot fill.
class WrongReceiver : public cv::Component {
    CV_TYPE(WrongReceiver)
public:
    // The first value of the record is a finger number, which cannot become an object pointer, so
    // this method is not called and the mismatch goes to the log.
    void OnTouchEnter(cv::Object* other) { (void)other; }
};
CV_DESCRIBE(WrongReceiver) { t.Method("OnTouchEnter", &WrongReceiver::OnTouchEnter); }

// A scenery piece that goes back to its pool when touched, as broken scenery does.
class BreakOnEnter : public cv::Component {
    CV_TYPE(BreakOnEnter)
public:
    // The object switches itself off while its own message is being delivered, so the listener has
    // to cope with a target that goes inactive in the middle of a frame.
    void OnTouchEnter() { gameObject->SetActive(false); }
};
CV_DESCRIBE(BreakOnEnter) { t.Method("OnTouchEnter", &BreakOnEnter::OnTouchEnter); }

struct Feed {
    int finger;
    TouchPhase phase;
    Vec2 stage; // stage-local; fed in canvas units
};

// The boxes reach 50 to each side of their centre, so A covers x from -350 to -250 and this point
// lies clear of all three.
constexpr Vec2 EMPTY{-550, 0};
// The centres are 300 apart, which leaves gaps of 200 between boxes, so a slide can jump from one
// to the next without touching two at once.
constexpr Vec2 A{-300, 0}, B{0, 0}, C{300, 0};

class TouchListenerTest : public ::testing::Test {
protected:
    // Some tests call this again inside a loop to get a fresh stage. The resets come first for
    // that reason, and the listener is created anew, so settings made on the old one are gone.
    void SetUp() override {
        cv::Engine::Reset();
        cv::Input::Reset();
        cv::UIInput::Reset();
        cv::Physics::Install();
        cv::UIInput::Install();
        cv::Log::SetEcho(false);
        cv::Log::Clear();
        gEvents.clear();
        listener = cv::Object::Create("Camera")->AddComponent<TouchListener>();
        MakeBox("A", A);
        MakeBox("B", B);
        MakeBox("C", C);
        Frame({}); // the listener starts
    }

    // A 100 x 100 box that hears every message.
    cv::Object* MakeBox(const std::string& name, Vec2 at, float z = 0) {
        cv::Object* o = cv::Object::Create(name);
        o->localPosition = {at.x, at.y, z};
        // The size is the full width and height, so a point up to 50 from the centre lies on the
        // box.
        o->AddComponent<cv::BoxCollider>()->size = {100, 100};
        o->AddComponent<TouchReceiver>();
        return o;
    }

    void Frame(std::initializer_list<Feed> feeds) {
        // The order matters: the input opens a new frame, then takes the touches, and only then
        // does the engine run and the listener read them.
        cv::Input::BeginFrame();
        // Stage points are measured from the middle of the canvas, so half its size is added. A at
        // (-300, 0) is fed as (340, 360).
        for (const Feed& f : feeds)
            cv::Input::FeedTouch(f.finger, f.phase, f.stage + Vec2{640, 360});
        cv::Engine::Frame(1.0 / 60);
    }
    void Touch(int finger, TouchPhase phase, Vec2 stage) { Frame({{finger, phase, stage}}); }
    // One finger down at the first point, moved through the rest, one frame each.
    void Slide(int finger, std::initializer_list<Vec2> points) {
        // Only the first point is a beginning, and the finger is left down at the last one. A test
        // that wants the lift sends it itself.
        bool first = true;
        for (Vec2 p : points) {
            Touch(finger, first ? TouchPhase::BEGAN : TouchPhase::MOVED, p);
            first = false;
        }
    }

    TouchListener* listener = nullptr;
};

TEST_F(TouchListenerTest, ASlideFromEmptySpaceEntersEachObjectInTurnAndExitsEachItLeaves) {
    Slide(0, {EMPTY, A, A + Vec2{20, 0}, B, C, C + Vec2{200, 0}});
    // The new object hears its Enter before the old one hears its Exit. There is no Down or Drag,
    // because the touch began on nothing.
    EXPECT_EQ(gEvents, (Events{"Enter A 0", "Over A 0", "Enter B 0", "Exit A 0", "Enter C 0", "Exit B 0",
                               "Exit C 0"}));
    Touch(0, TouchPhase::ENDED, C + Vec2{200, 0});
    EXPECT_EQ(gEvents.size(), 7u) << "a touch that began on empty space is never tracked";
}

// The previous position goes through the same test as the current one, in either mode, so a finger that
// stays on one object meets it once and is then over it.
TEST_F(TouchListenerTest, AFingerRestingOnOneObjectGetsOneEnterThenOverInEitherMode) {
    for (ColliderMode mode : {ColliderMode::Collider2D, ColliderMode::Collider}) {
        SCOPED_TRACE(static_cast<int>(mode));
        SetUp();
        // This has to follow SetUp, which has just replaced the listener with one in its default
        // mode.
        listener->colliderMode = mode;
        Slide(0, {EMPTY, A, A + Vec2{10, 0}, A + Vec2{-10, 5}});
        // A finger that does not move still sends Over each frame, which gives the third one
        // below.
        Touch(0, TouchPhase::STATIONARY, A + Vec2{-10, 5});
        EXPECT_EQ(gEvents, (Events{"Enter A 0", "Over A 0", "Over A 0", "Over A 0"}));
    }
}

TEST_F(TouchListenerTest, AFingerFirstSeenMovingComparesWithItsOwnPosition) {
    for (ColliderMode mode : {ColliderMode::Collider2D, ColliderMode::Collider}) {
        SCOPED_TRACE(static_cast<int>(mode));
        SetUp();
        listener->colliderMode = mode;
        // The finger has no earlier position, so its current one stands in for it. Both lie on B,
        // which gives Over and no Enter, and without a beginning there is no Down or Drag.
        Touch(3, TouchPhase::MOVED, B);
        EXPECT_EQ(gEvents, (Events{"Over B 3"}));
    }
}

TEST_F(TouchListenerTest, OnlyTheFirstOfTwoFingersOnOneChestIsTracked) {
    Touch(0, TouchPhase::BEGAN, B);
    // B is already held by finger 0, so finger 1 gets no Down here and later no Drag or Up. Once
    // it moves it still sends Over, which does not depend on tracking.
    Frame({{0, TouchPhase::STATIONARY, B}, {1, TouchPhase::BEGAN, B + Vec2{30, 0}}});
    Frame({{0, TouchPhase::STATIONARY, B}, {1, TouchPhase::MOVED, B + Vec2{35, 0}}});
    // Finger 0 is not fed in this frame but is still down, so it sends Drag and Over as before.
    // The lift of finger 1 adds nothing.
    Frame({{1, TouchPhase::ENDED, B + Vec2{35, 0}}});
    Frame({{0, TouchPhase::ENDED, B}});
    EXPECT_EQ(gEvents, (Events{"Down B 0", "Drag B 0", "Over B 0", "Drag B 0", "Over B 0", "Over B 1",
                               "Drag B 0", "Over B 0", "UpAsButton B 0", "Up B 0"}));
    EXPECT_TRUE(listener->trackedObjectList.empty());
}

TEST_F(TouchListenerTest, LiftingSendsUpToTheObjectGoneDownOnAndUpAsButtonOnlyWhenStillOverIt) {
    struct Case {
        Vec2 liftAt;
        Events tail; // after the down, drag and exit of the slide
    };
    const Case cases[] = {
        {A + Vec2{20, 0}, {"UpAsButton A 0", "Up A 0"}},
        {B, {"Up A 0"}},
        {EMPTY, {"Up A 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.liftAt.x);
        SetUp();
        Touch(0, TouchPhase::BEGAN, A);
        Touch(0, TouchPhase::MOVED, c.liftAt);
        // The messages of the slide are dropped here so that the list holds just what the lift
        // sends.
        gEvents.clear();
        Touch(0, TouchPhase::ENDED, c.liftAt);
        EXPECT_EQ(gEvents, c.tail);
        EXPECT_TRUE(listener->trackedObjectList.empty());
    }
}

TEST_F(TouchListenerTest, DragGoesToTheObjectGoneDownOnBeforeTheEnterAndExit) {
    Slide(0, {A, B});
    // A still hears Drag although the finger is already on B, because Drag follows the object
    // pressed and not the one under the finger.
    EXPECT_EQ(gEvents, (Events{"Down A 0", "Drag A 0", "Enter B 0", "Exit A 0"}));
}

TEST_F(TouchListenerTest, ACanceledTouchSendsNoUpAndFreesItsObject) {
    Touch(0, TouchPhase::BEGAN, A);
    Touch(0, TouchPhase::CANCELED, A);
    // A second finger gets its Down only if the object is no longer tracked, so this shows that
    // the cancel released A.
    Touch(1, TouchPhase::BEGAN, A);
    Touch(1, TouchPhase::ENDED, A);
    EXPECT_EQ(gEvents, (Events{"Down A 0", "Down A 1", "UpAsButton A 1", "Up A 1"}));
}

// A finger that vanishes without an end, or one whose end was folded into a new beginning, must not hold
// its object for good: every later finger would then miss its down.
TEST_F(TouchListenerTest, AFingerLostWithoutAnEndLetsGoOfItsObject) {
    Touch(0, TouchPhase::BEGAN, A);
    cv::Input::Reset();
    // The input has forgotten the finger, but the listener learns of it only by running a frame in
    // which the finger is absent.
    Frame({});
    EXPECT_TRUE(listener->trackedObjectList.empty());
    Touch(1, TouchPhase::BEGAN, A);

    // The mouse clicked twice within one frame: the input keeps only the second beginning.
    cv::Input::BeginFrame();
    // Both feeds fall into one frame, so the listener sees a new beginning for a finger it still
    // tracks. It must drop the old hold first, which gives a second Down with no Up between them.
    cv::Input::FeedTouch(1, TouchPhase::ENDED, A + Vec2{640, 360});
    cv::Input::FeedTouch(1, TouchPhase::BEGAN, A + Vec2{640, 360});
    cv::Engine::Frame(1.0 / 60);
    Touch(1, TouchPhase::ENDED, A);
    EXPECT_EQ(gEvents, (Events{"Down A 0", "Down A 1", "Down A 1", "UpAsButton A 1", "Up A 1"}));
}

TEST_F(TouchListenerTest, ADestroyedObjectIsNeverFollowed) {
    Touch(0, TouchPhase::BEGAN, A);
    cv::Object::Destroy(cv::Object::Find("A"));
    Touch(0, TouchPhase::MOVED, A + Vec2{5, 0});
    Frame({{0, TouchPhase::STATIONARY, A + Vec2{5, 0}}});
    // A new box takes the place of the destroyed one, so the lift happens over a live object. It
    // hears nothing, since the press belonged to A and not to the spot.
    MakeBox("A2", A);
    Touch(0, TouchPhase::ENDED, A);
    EXPECT_EQ(gEvents, (Events{"Down A 0"}));
    EXPECT_TRUE(listener->trackedObjectList.empty());
}

TEST_F(TouchListenerTest, TheTopMostObjectIsHitAndTheDepthWindowLimitsOnlyThePointTest) {
    // The point B + (20, 0) lies on both B and Front. The smaller z is nearer, so Front at -5 wins
    // over B at 0.
    cv::Object* front = MakeBox("Front", B + Vec2{20, 0}, -5);
    MakeBox("Near", C, -50); // nearer than the window
    // With the near plane at -10, the box at z = -50 falls outside the window, and the point test
    // finds C behind it.
    listener->nearPlane = -10;
    Slide(0, {EMPTY, B + Vec2{20, 0}, C});
    listener->colliderMode = ColliderMode::Collider;
    // In the other mode the window does not apply and Near is hit. The previous position is tested
    // again in the new mode and gives Near as well, so the message is Over and not Enter.
    Touch(0, TouchPhase::MOVED, C + Vec2{5, 0});
    EXPECT_EQ(gEvents, (Events{"Enter Front 0", "Enter C 0", "Exit Front 0", "Over Near 0"}));
    // HitTest takes canvas units, so the stage offset is added by hand here.
    EXPECT_EQ(listener->HitTest(B + Vec2{20 + 640, 360}), front);
}

TEST_F(TouchListenerTest, ABrokenPieceHearsNoMoreAndTheSlideGoesOn) {
    for (const char* name : {"A", "B"})
        cv::Object::Find(name)->AddComponent<BreakOnEnter>();
    Slide(0, {EMPTY, A, B, C});
    // A and B went inactive on their Enter, so neither hears an Exit when the finger moves on, and
    // the search for the next object is not disturbed.
    EXPECT_EQ(gEvents, (Events{"Enter A 0", "Enter B 0", "Enter C 0"}));
    EXPECT_FALSE(cv::Object::Find("A")->activeSelf());
    EXPECT_FALSE(cv::Object::Find("B")->activeSelf());
}

TEST_F(TouchListenerTest, TheRecordTravelsWholeAndAnUnfitReceiverIsLoggedNotFatal) {
    cv::Object* b = cv::Object::Find("B");
    b->AddComponent<WrongReceiver>();
    auto* record = b->AddComponent<RecordReceiver>();
    Slide(2, {EMPTY, B + Vec2{10, 20}});
    ASSERT_EQ(record->records.size(), 1u);
    const RecordReceiver::Record& r = record->records[0];
    EXPECT_EQ(r.finger, 2);
    // The position is in canvas units: 10 + 640 = 650 and 20 + 360 = 380.
    EXPECT_FLOAT_EQ(r.x, 650);
    EXPECT_FLOAT_EQ(r.y, 380);
    EXPECT_EQ(r.phase, TouchPhase::MOVED);
    // The movement runs from the previous point (-550, 0) to (10, 20), which gives 560 and 20.
    EXPECT_FLOAT_EQ(r.dx, 560);
    EXPECT_FLOAT_EQ(r.dy, 20);
    // The other receivers on the same object still get the message, so one unfit method does not
    // stop the delivery.
    EXPECT_EQ(gEvents, (Events{"Enter B 2"}));
    EXPECT_TRUE(cv::Log::Contains("OnTouchEnter on B"));
}

// A slide that begins on a button of the interface (the attack button) goes on over the world; where an
// interface button lies, the finger is on it and not on the world drawn under it.
TEST_F(TouchListenerTest, ASlideBegunOnAButtonStillReachesTheWorldThatTheInterfaceDoesNotCover) {
    cv::NullBackends::Install();
    auto button = [](const char* name, Vec2 at) {
        cv::Object* o = cv::Object::Create(name);
        o->localPosition = {at.x, at.y, 0};
        o->AddComponent<cv::LayerGroup>()->layer = cv::RenderLayer::INTERFACE;
        o->AddComponent<cv::UISprite>()->size = {100, 60};
        return o->AddComponent<cv::UIButton>();
    };
    cv::UIButton* attack = button("AttackButton", EMPTY);
    // This button lies over the middle of the box C, so the last point of the slide is on the
    // interface.
    button("PauseButton", C);
    Frame({});
    Touch(0, TouchPhase::BEGAN, EMPTY);
    EXPECT_TRUE(attack->pressed());
    Slide(0, {EMPTY + Vec2{5, 0}, A, B, C});
    Touch(0, TouchPhase::ENDED, C);
    // At C the finger counts as being on no world object: C gets no Enter, but B still gets its
    // Exit. The press on the attack button does not stop the messages to A and B.
    EXPECT_EQ(gEvents, (Events{"Enter A 0", "Enter B 0", "Exit A 0", "Exit B 0"}));
    EXPECT_FALSE(attack->pressed());
}

TEST_F(TouchListenerTest, SwitchedOffItForgetsTouchesSoNoOldPositionFakesASlide) {
    Slide(0, {EMPTY, A});
    listener->SetEnabled(false);
    // The move to B happens while the listener is off and is not seen.
    Touch(0, TouchPhase::MOVED, B);
    listener->SetEnabled(true);
    // Had the position on A been kept, this frame would send Enter B and Exit A. With it
    // forgotten, the finger counts as first seen here and B gets Over.
    Touch(0, TouchPhase::MOVED, B + Vec2{5, 0});
    EXPECT_EQ(gEvents, (Events{"Enter A 0", "Over B 0"}));
}

TEST_F(TouchListenerTest, ItIsTheScenesOneListenerAndPublishesItsFields) {
    EXPECT_EQ(TouchListener::Instance(), listener);
    EXPECT_EQ(cv::InstanceRegistry::Find("TouchListener"), listener);
    EXPECT_EQ(listener->parentCamera, listener->gameObject);
    const cv::TypeInfo& type = listener->GetType();
    EXPECT_EQ(cv::FormatValue(type.FindField("colliderMode")->get(*listener)), "Collider2D");
    // The field can be set from the name of the mode as text, and the change reaches the member
    // itself, as the next line checks.
    EXPECT_TRUE(type.FindField("colliderMode")->set(*listener, std::string("Collider")));
    EXPECT_EQ(listener->colliderMode, ColliderMode::Collider);
    Touch(0, TouchPhase::BEGAN, A);
    // The counts are read through the published fields and not the members, while one finger holds
    // A.
    EXPECT_EQ(cv::FormatValue(type.FindField("trackedObjectCount")->get(*listener)), "1");
    EXPECT_EQ(cv::FormatValue(type.FindField("trackedTouchCount")->get(*listener)), "1");
    cv::Object::Destroy(listener->gameObject);
    Frame({});
    // Once its object is destroyed the listener no longer registers as the instance, so callers
    // must be ready for null.
    EXPECT_EQ(TouchListener::Instance(), nullptr);
}

} // namespace
