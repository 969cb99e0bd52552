/*
 * Drives an animation component through frames, single long steps and direct sampling, and checks
 * the poses and events that result. Clips animate an object called Hero or its children, while
 * events call methods of a receiver on the same object by name. These methods write to a journal
 * shared by the whole file, which the tests compare with the expected order and sometimes the
 * frame number. The clip most tests use moves x from 0 to 100 in one second, so a position can be
 * read as a time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/Animation.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"

namespace {

using namespace cv;

// Handlers only append to it, so it must be emptied before each test, and within a test before a
// second comparison.
std::vector<std::string> journal;

// Receives animation events; writes "name@frame".
class Receiver : public Component {
    CV_TYPE(Receiver)
public:
    // Must be set before a clip can reach StopHere or EndPlaying, since both use it unchecked.
    Animation* anim = nullptr;
    void Mark(std::string what) { journal.push_back(what + "@" + std::to_string(Time::FrameCount())); }
    void Begin() { Mark("begin"); }
    void Middle() { Mark("middle"); }
    void End() { Mark("end"); }
    void StopHere() {
        Mark("stop");
        anim->Stop();
    }
    // Writes no frame number, so its entries are compared whole.
    void Count(int n) { journal.push_back("count " + std::to_string(n)); }
    void Hide() {
        Mark("hide");
        gameObject->SetActive(false);
    }
    // Records whether the clip still counts as playing while its own event is being handled.
    void EndPlaying() { journal.push_back(std::string("playing ") + (anim->IsPlaying() ? "yes" : "no")); }
};
// A clip's event holds only a method name, so a handler has to be described here to be found. An
// event whose name is not described ends up in the log instead.
CV_DESCRIBE(Receiver) {
    t.Method("Mark", &Receiver::Mark);
    t.Method("Begin", &Receiver::Begin);
    t.Method("Middle", &Receiver::Middle);
    t.Method("End", &Receiver::End);
    t.Method("StopHere", &Receiver::StopHere);
    t.Method("Count", &Receiver::Count);
    t.Method("EndPlaying", &Receiver::EndPlaying);
    t.Method("Hide", &Receiver::Hide);
}

// Stands in for a visual: it takes texture and alpha values through the two target interfaces and
// keeps the last of each.
class Picture : public Component, public TextureTarget, public AlphaTarget {
public:
    std::string texture;
    float alpha = 1;
    void SetTexturePath(const std::string& path) override { texture = path; }
    void SetAlpha(float a) override { alpha = a; }
};

// One second, x from 0 to 100, events at 0, 0.5 and 1.
AnimationClip Walk(WrapMode wrap = WrapMode::ONCE) {
    AnimationClip c("walk", 1.0f, wrap);
    c.AddTrack("", AnimatedProperty::POSITION_X).Key(0, 0).Key(1, 100);
    c.AddEvent(0, "Begin").AddEvent(0.5f, "Middle").AddEvent(1.0f, "End");
    return c;
}

class AnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Physics::Install();
        Log::SetEcho(false);
        Log::Clear();
        journal.clear();
        obj = Object::Create("Hero");
        anim = obj->AddComponent<Animation>();
        receiver = obj->AddComponent<Receiver>();
        receiver->anim = anim;
    }
    // Frame numbers in the journal count from the frame after Play.
    void Frames(int n, double dt) { Engine::RunFrames(n, dt); }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const std::string& j : journal)
            out.push_back(j.substr(0, j.find('@')));
        return out;
    }
    Object* obj = nullptr;
    Animation* anim = nullptr;
    Receiver* receiver = nullptr;
};

TEST_F(AnimationTest, PlaysClipsByName) {
    anim->AddClip(Walk());
    AnimationClip idle("idle", 0.6f, WrapMode::LOOP);
    idle.AddTrack("", AnimatedProperty::POSITION_Y).Key(0, 0).Key(0.6f, 10);
    anim->AddClip(idle);
    // The first clip added becomes the default, and adding a second does not change it.
    EXPECT_EQ(anim->clip, "walk");
    EXPECT_FALSE(anim->IsPlaying());

    EXPECT_TRUE(anim->Play("idle"));
    EXPECT_TRUE(anim->IsPlaying("idle"));
    EXPECT_FALSE(anim->IsPlaying("walk"));
    EXPECT_TRUE(anim->Play("walk")); // one clip at a time
    EXPECT_FALSE(anim->IsPlaying("idle"));
    EXPECT_TRUE(anim->IsPlaying());

    // An unknown name is refused and logged, and the clip already playing is left alone.
    EXPECT_FALSE(anim->Play("fly"));
    EXPECT_TRUE(Log::Contains("fly"));
    EXPECT_TRUE(anim->IsPlaying("walk"));

    anim->Stop();
    EXPECT_FALSE(anim->IsPlaying());
    // Stop also rewinds the clip; it does not merely hold it where it was.
    EXPECT_EQ(anim->normalizedTime(), 0);
}

TEST_F(AnimationTest, PositionTrackInterpolatesOnGameTime) {
    anim->AddClip(Walk());
    anim->Play("walk");
    EXPECT_EQ(obj->localPosition.x, 0);
    // Four steps of 0.25 s reach the end, and the fifth shows that the pose stays there.
    const float expected[] = {25, 50, 75, 100, 100};
    for (float x : expected) {
        Frames(1, 0.25);
        EXPECT_NEAR(obj->localPosition.x, x, 1e-4f);
    }
    EXPECT_FALSE(anim->IsPlaying()); // a clip played once stops at its end and keeps the last pose
}

TEST_F(AnimationTest, SpeedScalesAndNegativeSpeedPlaysFromTheEnd) {
    struct Case {
        float componentSpeed, clipSpeed;
        float startX, xAfterQuarterSecond;
    };
    // The two speeds multiply. With 2 and 1, a quarter second covers half the clip, giving 50. A
    // product of -1 starts at 100 and comes back to 75, and -1 times -2 is forwards again, from 0
    // to 50.
    const Case cases[] = {
        {1, 2, 0, 50}, {2, 1, 0, 50}, {1, -1, 100, 75}, {-1, 1, 100, 75}, {-1, -2, 0, 50},
    };
    for (const Case& c : cases) {
        anim->AddClip(Walk());
        anim->speed = c.componentSpeed;
        anim->GetState("walk")->speed = c.clipSpeed;
        // Both speeds are set before Play, because their sign decides which end the clip starts
        // from.
        anim->Play("walk");
        // No frame has run yet, so Play itself must have put the object into the starting pose.
        EXPECT_NEAR(obj->localPosition.x, c.startX, 1e-4f) << c.componentSpeed << " " << c.clipSpeed;
        Frames(1, 0.25);
        EXPECT_NEAR(obj->localPosition.x, c.xAfterQuarterSecond, 1e-4f)
            << c.componentSpeed << " " << c.clipSpeed;
        EXPECT_NEAR(anim->normalizedTime(), c.xAfterQuarterSecond / 100, 1e-5f);
    }
}

TEST_F(AnimationTest, NormalizedTimeCanBeReadSetAndSampled) {
    anim->AddClip(Walk());
    anim->SetNormalizedTime(0.3f);
    EXPECT_NEAR(anim->normalizedTime(), 0.3f, 1e-6f);
    // The clip is one second long, so its time in seconds and its normalized time are the same
    // number.
    EXPECT_NEAR(anim->GetState("walk")->time(), 0.3f, 1e-6f);
    EXPECT_EQ(obj->localPosition.x, 0); // not applied until sampled
    anim->Sample();
    EXPECT_NEAR(obj->localPosition.x, 30, 1e-4f);
    EXPECT_FALSE(anim->IsPlaying());
    Frames(3, 0.1);
    EXPECT_NEAR(obj->localPosition.x, 30, 1e-4f); // sampling does not play
}

TEST_F(AnimationTest, DeathPoseRunsBackwardsFromTheEnd) {
    // The revive: end of the clip, speed -1, play.
    anim->AddClip(Walk());
    AnimationState* die = anim->GetState("walk");
    die->SetNormalizedTime(1);
    die->speed = -1;
    anim->Play("walk");
    EXPECT_NEAR(obj->localPosition.x, 100, 1e-4f);
    Frames(2, 0.25);
    EXPECT_NEAR(obj->localPosition.x, 50, 1e-4f);
    // Two of these steps go from 50 to 0; the third runs past the start, where the clip has
    // stopped.
    Frames(3, 0.25);
    EXPECT_NEAR(obj->localPosition.x, 0, 1e-4f);
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_EQ(Names(), (std::vector<std::string>{"end", "middle", "begin"}));
}

TEST_F(AnimationTest, EventsFireOnceEachAtTheirTimesWhateverTheFrameLength) {
    struct Case {
        double dt;
        int frames;
        std::vector<std::string> expected; // name@frame, frame 1 being the first after Play
    };
    // An event belongs to the frame whose step reaches its time. With steps of 0.3 s the clip
    // stands at 0.3, 0.6, 0.9 and 1.2, so middle comes in frame 2 and end in frame 4. Begin, at
    // time 0, comes with the first step.
    const Case cases[] = {
        {0.25, 6, {"begin@1", "middle@2", "end@4"}},     {0.125, 10, {"begin@1", "middle@4", "end@8"}},
        {0.0625, 20, {"begin@1", "middle@8", "end@16"}}, {1.0 / 3.0, 5, {"begin@1", "middle@2", "end@3"}},
        {0.3, 5, {"begin@1", "middle@2", "end@4"}},
    };
    for (const Case& c : cases) {
        // Resetting for each case starts the frame numbers again, and the hero and its components
        // are built anew.
        Engine::Reset();
        journal.clear();
        obj = Object::Create("Hero");
        anim = obj->AddComponent<Animation>();
        obj->AddComponent<Receiver>()->anim = anim;
        anim->AddClip(Walk());
        anim->Play("walk");
        Frames(c.frames, c.dt);
        EXPECT_EQ(journal, c.expected) << "dt " << c.dt;
    }
}

TEST_F(AnimationTest, OneLongStepFiresEveryPassedEventInOrder) {
    anim->AddClip(Walk());
    anim->Play("walk");
    // Advance moves the clip directly, without an engine frame, so one step can pass the whole
    // clip.
    anim->Advance(5.0f);
    EXPECT_EQ(Names(), (std::vector<std::string>{"begin", "middle", "end"}));
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_NEAR(obj->localPosition.x, 100, 1e-4f);
    anim->Advance(5.0f);
    // The clip has already stopped, so a further step adds no events.
    EXPECT_EQ(journal.size(), 3u);
}

TEST_F(AnimationTest, EventsFireInReverseOrderAtNegativeSpeed) {
    anim->AddClip(Walk());
    anim->GetState("walk")->speed = -1;
    anim->Play("walk");
    Frames(6, 0.25);
    // The first step runs from 1.0 to 0.75 and includes the event at its starting edge. Middle at
    // 0.5 comes with the second step and begin at 0 with the fourth.
    EXPECT_EQ(journal, (std::vector<std::string>{"end@1", "middle@2", "begin@4"}));
}

TEST_F(AnimationTest, LoopingClipFiresItsEventsOnEveryLoop) {
    AnimationClip c("fly", 0.5f, WrapMode::LOOP);
    c.AddTrack("", AnimatedProperty::POSITION_X).Key(0, 0).Key(0.5f, 50);
    c.AddEvent(0, "Begin").AddEvent(0.25f, "Middle").AddEvent(0.5f, "End");
    anim->AddClip(c);
    anim->Play("fly");
    Frames(16, 0.125); // two seconds: four loops
    std::vector<std::string> expected;
    for (int loop = 0; loop < 4; ++loop)
        for (const char* e : {"begin", "middle", "end"})
            expected.push_back(e);
    // At exactly two seconds the fourth end has fired, but the begin of the fifth loop waits for
    // the next step.
    EXPECT_EQ(Names(), expected);
    EXPECT_TRUE(anim->IsPlaying());

    journal.clear();
    anim->Advance(1.3f); // the next 1.3 s in one go: begin at 2.0, 2.5, 3.0; middle at 2.25, 2.75, 3.25
    EXPECT_EQ(Names(), (std::vector<std::string>{"begin", "middle", "end", "begin", "middle", "end", "begin",
                                                 "middle"}));
    // The clip has run 3.3 s in all, which is 0.3 s into its seventh loop, so x is 30.
    EXPECT_NEAR(obj->localPosition.x, 30, 1e-3f);
}

TEST_F(AnimationTest, PingPongFiresTheTurningPointOncePerTurn) {
    AnimationClip c("sway", 1.0f, WrapMode::PING_PONG);
    c.AddTrack("", AnimatedProperty::POSITION_X).Key(0, 0).Key(1, 100);
    c.AddEvent(0, "Begin").AddEvent(1, "End");
    anim->AddClip(c);
    anim->Play("sway");
    // At 1.5 s the clip is halfway back from its end, so x is 50 and end has fired once at the
    // turn.
    anim->Advance(1.5f);
    EXPECT_NEAR(obj->localPosition.x, 50, 1e-3f);
    anim->Advance(1.0f);
    EXPECT_NEAR(obj->localPosition.x, 50, 1e-3f);
    // At 2.5 s it moves forwards again, after one more begin at the turn at 2.0 s.
    EXPECT_EQ(Names(), (std::vector<std::string>{"begin", "end", "begin"}));
}

TEST_F(AnimationTest, ClampForeverHoldsTheEndAndKeepsPlaying) {
    AnimationClip c = Walk(WrapMode::CLAMP_FOREVER);
    anim->AddClip(c);
    anim->Play("walk");
    Frames(10, 0.25);
    EXPECT_TRUE(anim->IsPlaying());
    EXPECT_NEAR(obj->localPosition.x, 100, 1e-4f);
    // The clip runs for 2.5 s and holds its end from 1 s on without repeating the end event.
    EXPECT_EQ(Names(), (std::vector<std::string>{"begin", "middle", "end"}));
}

TEST_F(AnimationTest, FrozenAtTimeScaleZeroUnlessOnRealTime) {
    anim->AddClip(Walk());
    Object* panel = Object::Create("Panel");
    auto* ui = panel->AddComponent<Animation>();
    ui->useRealTime = true;
    // The panel has no receiver, so its events cannot add to the journal and only the hero's would
    // show.
    ui->AddClip(Walk());
    Time::SetTimeScale(0);
    anim->Play("walk");
    ui->Play("walk");
    Frames(3, 0.25);
    EXPECT_EQ(obj->localPosition.x, 0);
    // Play poses the object but fires nothing; even the event at time 0 waits until game time
    // moves.
    EXPECT_TRUE(journal.empty());
    EXPECT_NEAR(panel->localPosition.x, 75, 1e-4f);
    Time::SetTimeScale(0.5f);
    Frames(2, 0.25);
    // Two frames of 0.25 s at half speed are 0.25 s of game time. The panel ignores the scale,
    // reaches 1.25 s and stops at its end.
    EXPECT_NEAR(obj->localPosition.x, 25, 1e-4f);
    EXPECT_NEAR(panel->localPosition.x, 100, 1e-4f);
}

TEST_F(AnimationTest, TextureAndVisibilityStepWhileAlphaBlends) {
    Object* child = Object::Create("Body", obj);
    auto* pic = child->AddComponent<Picture>();
    Object* star = Object::Create("Star", child);
    // The star starts inactive, so the track must find it by path while it is hidden.
    star->SetActive(false);
    AnimationClip c("blink", 1.0f);
    c.AddTrack("Body", AnimatedProperty::TEXTURE).Key(0, "texture/a").Key(0.5f, "texture/b");
    c.AddTrack("Body", AnimatedProperty::ALPHA).Key(0, 0).Key(1, 1);
    c.AddTrack("Body/Star", AnimatedProperty::VISIBLE).Key(0, 0).Key(0.75f, 1).Key(0.9f, 0);
    // A path that leads to no object must not keep the other tracks from being applied.
    c.AddTrack("Missing/Path", AnimatedProperty::POSITION_X).Key(0, 5);
    anim->AddClip(c);
    anim->Play("blink");
    struct Expect {
        float time;
        const char* texture;
        float alpha;
        bool starShown;
    };
    // The pair at 0.4999 and 0.5 shows that the texture changes exactly at its key, while alpha
    // moves on evenly.
    const Expect expected[] = {
        {0.25f, "texture/a", 0.25f, false}, {0.4999f, "texture/a", 0.4999f, false},
        {0.5f, "texture/b", 0.5f, false},   {0.8f, "texture/b", 0.8f, true},
        {0.95f, "texture/b", 0.95f, false},
    };
    for (const Expect& e : expected) {
        anim->GetState("blink")->SetTime(e.time);
        anim->Sample();
        EXPECT_EQ(pic->texture, e.texture) << e.time;
        EXPECT_NEAR(pic->alpha, e.alpha, 1e-5f) << e.time;
        EXPECT_EQ(star->activeSelf(), e.starShown) << e.time;
    }
}

TEST_F(AnimationTest, ScaleAndRotationTracksOnAChild) {
    Object* wing = Object::Create("Wing", obj);
    AnimationClip c("flap", 2.0f);
    c.AddTrack("Wing", AnimatedProperty::SCALE_X).Key(0, 1).Key(2, 3);
    // A single key holds its value for the whole clip.
    c.AddTrack("Wing", AnimatedProperty::SCALE_Y).Key(0, 2);
    c.AddTrack("Wing", AnimatedProperty::ROTATION_Z).Key(0, 0).Key(1, 90).Key(2, 0);
    c.AddTrack("Wing", AnimatedProperty::POSITION_Y).interpolation = Interpolation::STEP;
    // The track just added is the last in the list, so its keys go in here after its interpolation
    // has been set.
    c.tracks.back().Key(0, 10).Key(1, 20);
    anim->AddClip(c);
    anim->Play("flap");
    Frames(3, 0.25);
    // At 0.75 s of 2, the scale is 1 + 2 * 0.375 = 1.75 and the rotation 90 * 0.75 = 67.5. The
    // stepped position keeps 10 until the key at 1 s.
    EXPECT_NEAR(wing->localScale.x, 1.75f, 1e-5f);
    EXPECT_NEAR(wing->localScale.y, 2, 1e-5f);
    EXPECT_NEAR(wing->localEulerAngles.z, 67.5f, 1e-4f);
    EXPECT_NEAR(wing->localPosition.y, 10, 1e-5f);
    Frames(2, 0.25);
    // At 1.25 s the rotation is a quarter of the way back from 90, which is 67.5 again.
    EXPECT_NEAR(wing->localEulerAngles.z, 67.5f, 1e-4f);
    EXPECT_NEAR(wing->localPosition.y, 20, 1e-5f);
}

TEST_F(AnimationTest, EventArgumentsReachTheHandler) {
    AnimationClip c("count", 0.5f);
    c.AddEvent(0.1f, "Count", int64_t{3}).AddEvent(0.2f, "Mark", std::string("hit")).AddEvent(0.3f, "Nobody");
    c.AddEvent(0.4f, "Count"); // needs an argument: reported, not thrown
    anim->AddClip(c);
    anim->Play("count");
    Frames(2, 0.25);
    // The two failed events write nothing, and the one at 0.3 s does not keep the one at 0.4 s
    // from being tried.
    ASSERT_EQ(journal.size(), 2u);
    EXPECT_EQ(journal[0], "count 3");
    EXPECT_EQ(journal[1].substr(0, 4), "hit@");
    EXPECT_TRUE(Log::Contains("Nobody"));
    EXPECT_TRUE(Log::Contains("Count"));
}

TEST_F(AnimationTest, HandlerThatStopsTheClipDropsTheRestOfTheFrame) {
    AnimationClip c = Walk();
    // Shares its time with Middle and was added later, so it fires second; events at the same time
    // keep the order in which they were added.
    c.AddEvent(0.5f, "StopHere");
    anim->AddClip(c);
    anim->Play("walk");
    anim->Advance(2.0f);
    EXPECT_EQ(Names(), (std::vector<std::string>{"begin", "middle", "stop"}));
    EXPECT_FALSE(anim->IsPlaying());
}

TEST_F(AnimationTest, EndEventSeesTheClipStopped) {
    AnimationClip c = Walk();
    // Added after End at the same time, so it runs last. The clip counts as stopped before its
    // closing events are sent.
    c.AddEvent(1.0f, "EndPlaying");
    anim->AddClip(c);
    anim->Play("walk");
    Frames(4, 0.25);
    EXPECT_EQ(Names(), (std::vector<std::string>{"begin", "middle", "end", "playing no"}));
    EXPECT_NEAR(obj->localPosition.x, 100, 1e-4f);
}

TEST_F(AnimationTest, PlayAutomaticallyRestartsOnEveryActivation) {
    anim->AddClip(Walk());
    anim->playAutomatically = true;
    // The object is already active when the flag is set, so it is switched off and on to cause an
    // activation.
    obj->SetActive(false);
    obj->SetActive(true);
    EXPECT_TRUE(anim->IsPlaying("walk"));
    Frames(2, 0.25);
    EXPECT_NEAR(obj->localPosition.x, 50, 1e-4f);
    obj->SetActive(false);
    Frames(2, 0.25); // an inactive object's clip stands still
    obj->SetActive(true);
    EXPECT_NEAR(obj->localPosition.x, 0, 1e-4f);
    // The second start has posed the object at 0 but has not advanced, so there is no second begin
    // yet.
    EXPECT_EQ(Names(), (std::vector<std::string>{"begin", "middle"}));
}

TEST_F(AnimationTest, EndPoseThatHidesTheObjectStillFiresItsEvents) {
    AnimationClip c("vanish", 1.0f);
    c.AddTrack("", AnimatedProperty::VISIBLE).Key(0, 1).Key(1, 0);
    c.AddEvent(0.5f, "Middle").AddEvent(1.0f, "End");
    anim->AddClip(c);
    anim->Play("vanish");
    // One step passes both events and the pose that hides the object. Hiding by the clip's own
    // pose does not cancel the events, unlike hiding by a handler.
    anim->Advance(2.0f);
    EXPECT_FALSE(obj->activeSelf());
    EXPECT_EQ(Names(), (std::vector<std::string>{"middle", "end"}));
}

TEST_F(AnimationTest, HandlerThatHidesTheObjectDropsTheRestOfTheFrame) {
    AnimationClip c = Walk(WrapMode::LOOP);
    c.AddEvent(0.5f, "Hide");
    anim->AddClip(c);
    anim->Play("walk");
    // The clock moves the full 1.2 s, but the hide at 0.5 s drops the later end and the next
    // loop's begin.
    anim->Advance(1.2f);
    EXPECT_EQ(Names(), (std::vector<std::string>{"begin", "middle", "hide"}));
    obj->SetActive(true);
    Frames(2, 0.25); // picks up where it stood, at 0.2 s of its second loop
    // From 0.2 s two steps lead to 0.7 s and pass 0.5 s once more. The dropped events are not made
    // up for.
    EXPECT_EQ(Names(), (std::vector<std::string>{"begin", "middle", "hide", "middle", "hide"}));
}

} // namespace

namespace {

// A track's target is found once and kept: an object built, given another parent or destroyed after the
// clip started is seen at the next pose, and so is a part added to the target.
TEST_F(AnimationTest, KeptTrackTargetsFollowTheObjectsThatComeAndGo) {
    AnimationClip c("fade", 1.0f);
    c.AddTrack("Body", AnimatedProperty::ALPHA).Key(0, 0).Key(1, 1);
    anim->AddClip(c);
    anim->Play("fade");
    anim->GetState("fade")->SetTime(0.5f);
    anim->Sample(); // no Body yet
    Object* body = Object::Create("Body", obj);
    auto* first = body->AddComponent<Picture>();
    anim->Sample();
    EXPECT_FLOAT_EQ(first->alpha, 0.5f);
    // Added after the track has already found its target, so the next pose must look at the
    // object's parts again.
    auto* second = body->AddComponent<Picture>();
    anim->GetState("fade")->SetTime(0.25f);
    anim->Sample();
    EXPECT_FLOAT_EQ(first->alpha, 0.25f);
    EXPECT_FLOAT_EQ(second->alpha, 0.25f);
    // Moved away, it is no longer the track's Body; another one under the hero is.
    body->SetParent(nullptr);
    Object* other = Object::Create("Body", obj);
    auto* third = other->AddComponent<Picture>();
    anim->GetState("fade")->SetTime(0.75f);
    anim->Sample();
    // The first picture keeps the value from before its object was moved away.
    EXPECT_FLOAT_EQ(first->alpha, 0.25f);
    EXPECT_FLOAT_EQ(third->alpha, 0.75f);
    Object::Destroy(other);
    anim->GetState("fade")->SetTime(1);
    anim->Sample();
    EXPECT_FLOAT_EQ(third->alpha, 0.75f);
}

} // namespace
