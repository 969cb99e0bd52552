// Draw order by panel, depth and z; buttons that call handlers by name from touches; hidden objects that
// neither draw nor react; the shared tooltip.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/backend/null/NullBackends.h"
#include "platform/backend/null/NullRenderBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Reflection.h"
#include "platform/input/Input.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITooltip.h"

namespace {

using namespace cv;

// Counts the calls of its handlers by name.
class Handlers : public Component {
    CV_TYPE(Handlers)
public:
    // Keyed by method name. ClickCallBoss adds its argument to the key, so a call with 2 is
    // counted under "ClickCallBoss2" and a wrong argument shows up as a missing count.
    std::map<std::string, int> calls;
    // Keeps the arguments in the order the calls came, so a test can check the order of press and
    // release as well as their number.
    std::vector<bool> presses;
    void OnPressGo() { ++calls["OnPressGo"]; }
    void OnReleaseGo() { ++calls["OnReleaseGo"]; }
    void ClickGoStop() { ++calls["ClickGoStop"]; }
    // Serves two kinds of caller: a button that binds it with a bool argument, and the press
    // messages sent to an object found by the world picker.
    void OnPress(bool isDown) { presses.push_back(isDown); }
    void ClickCallBoss(int num) { ++calls["ClickCallBoss" + std::to_string(num)]; }
    // Hides the object this component sits on, so a test that wants a panel to vanish must add a
    // Handlers to that panel and not use the controller's.
    void HidePanel() { gameObject->SetActive(false); }
};
// Buttons name their handlers by string, so a new handler has to be registered here under the same
// name that tests bind and count.
CV_DESCRIBE(Handlers) {
    t.Method("OnPressGo", &Handlers::OnPressGo);
    t.Method("OnReleaseGo", &Handlers::OnReleaseGo);
    t.Method("ClickGoStop", &Handlers::ClickGoStop);
    t.Method("OnPress", &Handlers::OnPress);
    t.Method("ClickCallBoss", &Handlers::ClickCallBoss);
    t.Method("HidePanel", &Handlers::HidePanel);
}

class UiTest : public ::testing::Test {
protected:
    // Engine, Input, UIInput and Log are used through static calls, so what one test leaves in
    // them would reach the next. The resets come first, and the controller is created only when
    // the rest is in place.
    void SetUp() override {
        Engine::Reset();
        Input::Reset();
        UIInput::Reset();
        Log::SetEcho(false);
        Log::Clear();
        backends = NullBackends::Install();
        // Makes Engine::Frame draw into the null backend, which is where the tests read the drawn
        // texts and items from.
        Engine::SetRenderer(&Display::RenderFrame);
        UIInput::Install();
        controller = Object::Create("GameManager");
        handlers = controller->AddComponent<Handlers>();
    }

    // A 100 x 60 button centred at a stage point, its handlers on the controller.
    UIButton* MakeButton(const std::string& name, Vec2 at, Object* parent = nullptr) {
        Object* obj = Object::Create(name, parent);
        obj->localPosition = {at.x, at.y, 0};
        auto* sprite = obj->AddComponent<UISprite>();
        // The touchable area follows from this size: a button at (0, -200) spans x from -50 to 50
        // and y from -230 to -170.
        sprite->size = {100, 60};
        auto* b = obj->AddComponent<UIButton>();
        // A binding is a target object, a method name and the arguments. All buttons share the
        // controller by default, so a count tells how many calls were made but not by which
        // button; tests that care rebind onClick.
        b->onPress = {controller, "OnPressGo", {}};
        b->onRelease = {controller, "OnReleaseGo", {}};
        b->onClick = {controller, "ClickGoStop", {}};
        return b;
    }

    // One frame with touch events fed before it, in canvas units (stage + (640, 360)).
    void Touch(int finger, TouchPhase phase, Vec2 stage) {
        // BeginFrame has to come before the feed, so that the event belongs to the frame run
        // below. Stage (0, 0) becomes canvas (640, 360).
        Input::BeginFrame();
        Input::FeedTouch(finger, phase, stage + Vec2{640, 360});
        Engine::Frame(1.0 / 60);
    }
    // Runs three frames: one with the press, one with the release and one without touches, so the
    // last frame drawn shows the state after the tap has ended.
    void Tap(Vec2 downAt, Vec2 upAt) {
        Touch(0, TouchPhase::BEGAN, downAt);
        Touch(0, TouchPhase::ENDED, upAt);
        Input::BeginFrame();
        Engine::Frame(1.0 / 60);
    }
    // The map's operator[] adds a zero for a name not seen yet, so a handler that was not called
    // reads as 0. A misspelt name reads as 0 too, so check the spelling when expecting 0.
    int Calls(const std::string& name) { return handlers->calls[name]; }

    NullBackends backends;
    Object* controller = nullptr;
    Handlers* handlers = nullptr;
};

TEST_F(UiTest, DrawOrderIsPanelDepthThenWidgetDepthThenZThenCreation) {
    struct Entry {
        const char* text;
        int panel;
        int depth;
        float z;
    };
    // Created out of order on purpose; expected order is by the keys.
    const Entry entries[] = {{"E", 5, 0, 0}, {"B", 0, 2, 0}, {"D", 0, 9, -5},  {"A", 0, 1, 0},
                             {"C", 0, 9, 3}, {"F", 5, 0, 0}, {"G", 7, -100, 0}};
    // One panel for each distinct depth, made when an entry first asks for it, so E and F end up
    // under the same panel.
    std::map<int, Object*> panels;
    for (const Entry& s : entries) {
        // A reference into the map: a new key starts as null, and the assignment below fills the
        // slot itself.
        Object*& panel = panels[s.panel];
        if (!panel) {
            panel = Object::Create("Panel" + std::to_string(s.panel));
            panel->AddComponent<UIPanel>()->depth = s.panel;
        }
        Object* obj = Object::Create(s.text, panel);
        obj->localPosition.z = s.z;
        auto* l = obj->AddComponent<UILabel>();
        l->text = s.text;
        l->depth = s.depth;
    }
    Engine::Frame(1.0 / 60);
    // First drawn lies undermost. A and B go by widget depth 1 and 2; C and D tie at 9, so z 3 is
    // drawn before z -5; E and F tie on every key and keep creation order; G comes last because
    // panel 7 outranks its widget depth of -100.
    EXPECT_EQ(backends.render->DrawnTexts(), (std::vector<std::string>{"A", "B", "C", "D", "E", "F", "G"}));
    EXPECT_EQ(backends.render->FrameCount(), 1u);
}

TEST_F(UiTest, ATapCallsPressReleaseAndClickOnceEach) {
    MakeButton("GoButton", {0, -200});
    // The finger drifts a little between down and up. Both points are inside the button, so the
    // tap still counts as a click.
    Tap({10, -190}, {12, -195});
    EXPECT_EQ(Calls("OnPressGo"), 1);
    EXPECT_EQ(Calls("OnReleaseGo"), 1);
    EXPECT_EQ(Calls("ClickGoStop"), 1);
}

TEST_F(UiTest, APressedButtonShowsItsPressedLookUntilReleased) {
    UIButton* b = MakeButton("GoButton", {0, 0});
    b->normalSprite = "btn_go";
    b->pressedSprite = "btn_go_down";
    auto* sprite = b->gameObject->GetComponent<UISprite>();
    // The look is checked after the whole frame in which the press arrived, with the finger still
    // down.
    Touch(0, TouchPhase::BEGAN, {0, 0});
    EXPECT_TRUE(b->pressed());
    EXPECT_EQ(sprite->spriteName, "btn_go_down");
    EXPECT_FLOAT_EQ(sprite->stateTint.r, 0.72f);
    Touch(0, TouchPhase::ENDED, {0, 0});
    EXPECT_FALSE(b->pressed());
    // Release puts back normalSprite and a full tint, so both the picture and the colour have to
    // be restored.
    EXPECT_EQ(sprite->spriteName, "btn_go");
    EXPECT_FLOAT_EQ(sprite->stateTint.r, 1);
}

TEST_F(UiTest, AClickNeedsPressAndReleaseOnTheSameButton) {
    UIButton* a = MakeButton("A", {-300, 0});
    MakeButton("B", {300, 0});
    // The argument is given as int64_t and arrives as the handler's int, counted under
    // "ClickCallBoss1". This sets A's click apart from B's, which stays ClickGoStop.
    a->onClick = {controller, "ClickCallBoss", {int64_t(1)}};
    Tap({-300, 0}, {300, 0}); // down on A, up on B
    EXPECT_EQ(Calls("OnPressGo"), 1);
    // A gets its release although the finger lifts over B, so a pressed button is not left stuck.
    // Both buttons share this handler, so a count of 1 also shows that B got no release of its
    // own.
    EXPECT_EQ(Calls("OnReleaseGo"), 1);
    EXPECT_EQ(Calls("ClickCallBoss1"), 0);
    EXPECT_EQ(Calls("ClickGoStop"), 0);
    // The buttons reach up only to y = 30, so a press at y = 300 hits neither, and the counts from
    // the first tap must not move.
    Tap({0, 300}, {300, 0}); // down on nothing, up on B
    EXPECT_EQ(Calls("OnPressGo"), 1);
    EXPECT_EQ(Calls("OnReleaseGo"), 1);
    EXPECT_EQ(Calls("ClickGoStop"), 0);
    // Both points lie inside A, which spans x from -350 to -250 and y from -30 to 30.
    Tap({-310, 5}, {-290, -5});
    EXPECT_EQ(Calls("ClickCallBoss1"), 1);
    EXPECT_FALSE(a->pressed());
}

TEST_F(UiTest, ATapWithinOneFrameStillPressesReleasesAndClicks) {
    MakeButton("GoButton", {0, 0});
    // Feeds both phases before a single frame, so Touch cannot be used here. Keeping only the
    // finger's latest state would lose the press. The points are already in canvas units, and
    // finger 3 shows that the id need not be 0.
    Input::BeginFrame();
    Input::FeedTouch(3, TouchPhase::BEGAN, {640, 360});
    Input::FeedTouch(3, TouchPhase::ENDED, {640, 360});
    Engine::Frame(1.0 / 60);
    EXPECT_EQ(Calls("OnPressGo"), 1);
    EXPECT_EQ(Calls("OnReleaseGo"), 1);
    EXPECT_EQ(Calls("ClickGoStop"), 1);
}

TEST_F(UiTest, TheTopMostButtonTakesTheTouch) {
    Object* popup = Object::Create("Popup");
    popup->AddComponent<UIPanel>()->depth = 10;
    UIButton* below = MakeButton("Below", {0, 0});
    UIButton* above = MakeButton("Above", {20, 0}, popup);
    above->onClick = {controller, "ClickCallBoss", {int64_t(2)}};
    // Canvas x 650 is stage 10, where Below (-50 to 50) and Above (-30 to 70) overlap, and the
    // popup's panel depth decides. Canvas x 600 is stage -40, which only Below covers.
    EXPECT_EQ(UIInput::ButtonAt({650, 360}), above);
    EXPECT_EQ(UIInput::ButtonAt({600, 360}), below);
    Tap({10, 0}, {10, 0});
    EXPECT_EQ(Calls("ClickCallBoss2"), 1);
    EXPECT_EQ(Calls("ClickGoStop"), 0);
    // Within one panel the higher widget depth wins.
    UIButton* deeper = MakeButton("Deeper", {-20, 0});
    deeper->gameObject->GetComponent<UISprite>()->depth = 4;
    deeper->onClick = {controller, "ClickCallBoss", {int64_t(3)}};
    // Stage x -40 is left of Above, so only Below and Deeper (-70 to 30) compete. ClickGoStop must
    // still be 0 afterwards, since it is Below's click.
    Tap({-40, 0}, {-40, 0});
    EXPECT_EQ(Calls("ClickCallBoss3"), 1);
    EXPECT_EQ(Calls("ClickGoStop"), 0);
}

TEST_F(UiTest, PressAndReleaseHandlersGetTheirArguments) {
    UIButton* spot = MakeButton("TooltipSpot", {0, 0});
    // One method is bound twice with different arguments, so the recorded values show which
    // binding made the call.
    spot->onPress = {controller, "OnPress", {true}};
    spot->onRelease = {controller, "OnPress", {false}};
    // With no click bound, the tap must still deliver press and release.
    spot->onClick = {};
    Tap({0, 0}, {0, 0});
    EXPECT_EQ(handlers->presses, (std::vector<bool>{true, false}));
}

TEST_F(UiTest, HiddenObjectsDrawNothingAndTheirButtonsDoNotReact) {
    Object* shop = Object::Create("Shop");
    UIButton* b = MakeButton("BuyButton", {0, 0}, shop);
    auto* l = Object::Create("Label", shop)->AddComponent<UILabel>();
    l->text = "Buy";
    Engine::Frame(1.0 / 60);
    // One item for the sprite and one for the label: the button component draws nothing itself.
    EXPECT_EQ(backends.render->LastFrame().Items().size(), 2u);

    // Only the parent is switched off. The button's own object is left alone, so this checks that
    // hiding carries down to children.
    shop->SetActive(false);
    Tap({0, 0}, {0, 0});
    EXPECT_TRUE(backends.render->LastFrame().Items().empty());
    EXPECT_EQ(Calls("OnPressGo"), 0);
    // Direct calls bypass the touch path, so the button itself has to refuse them while it is
    // hidden.
    b->Press();
    b->Click();
    EXPECT_EQ(Calls("OnPressGo"), 0);
    EXPECT_EQ(Calls("ClickGoStop"), 0);

    shop->SetActive(true);
    // The object is visible again here, so only the disabled flag keeps the tap from calling the
    // handlers.
    b->isEnabled = false;
    Tap({0, 0}, {0, 0});
    EXPECT_EQ(Calls("OnPressGo"), 0);
    EXPECT_EQ(Calls("ClickGoStop"), 0);
    // The disabled look: a grey tint on the button's sprite.
    EXPECT_FLOAT_EQ(b->gameObject->GetComponent<UISprite>()->stateTint.r, 0.5f);

    b->isEnabled = true;
    Tap({0, 0}, {0, 0});
    // Counts run through the whole test, so 1 means that this last tap is the only one that
    // clicked.
    EXPECT_EQ(Calls("ClickGoStop"), 1);
}

TEST_F(UiTest, AButtonHiddenByItsOwnPressGetsNoClick) {
    Object* panel = Object::Create("Dialog");
    UIButton* b = MakeButton("Yes", {0, 0}, panel);
    // Bound before the panel has its Handlers component, so the name has to be looked up when the
    // press happens and not when the binding is made.
    b->onPress = {panel, "HidePanel", {}};
    panel->AddComponent<Handlers>();
    Tap({0, 0}, {0, 0});
    EXPECT_FALSE(panel->activeSelf());
    // The press hides the dialog in the first frame of the tap, so by the frame with the release
    // the button is hidden and neither of its remaining handlers may run.
    EXPECT_EQ(Calls("OnReleaseGo"), 0);
    EXPECT_EQ(Calls("ClickGoStop"), 0);
}

TEST_F(UiTest, AMissingHandlerOrAGoneTargetLogsAndGoesOn) {
    UIButton* b = MakeButton("Odd", {0, 0});
    b->onClick = {controller, "NoSuchOperation", {}};
    // Press and Release still have working handlers; only the click names a method that does not
    // exist, and it must log that name instead of stopping the test.
    b->Press();
    b->Release();
    b->Click();
    EXPECT_TRUE(Log::Contains("NoSuchOperation"));
    // The frame after Destroy lets the removal take effect before the button is pressed again.
    // From here on the fixture's handlers pointer must not be used, so this test ends without
    // Calls.
    Object::Destroy(controller);
    Engine::Frame(1.0 / 60);
    b->Press();
    EXPECT_TRUE(Log::Contains("is gone"));
}

TEST_F(UiTest, TheWorldPickerGetsPressMessagesWhenNoButtonIsHit) {
    Object* monster = Object::Create("Monster(Clone)");
    auto* m = monster->AddComponent<Handlers>();
    // The picker answers for the whole area right of 200, which includes the Attack button, so the
    // second tap has both the monster and a button under it.
    UIInput::SetWorldPicker([monster](Vec2 p) { return p.x > 200 ? monster : nullptr; });
    MakeButton("Attack", {300, 0});
    Tap({400, 0}, {400, 0});
    // These are the monster's own records, separate from the controller's: the picked object gets
    // OnPress(true) and then OnPress(false).
    EXPECT_EQ(m->presses, (std::vector<bool>{true, false}));
    Tap({300, 0}, {300, 0}); // the button covers the monster there
    EXPECT_EQ(m->presses.size(), 2u);
    EXPECT_EQ(Calls("ClickGoStop"), 1);
    // The picker holds a raw pointer to this test's monster, so it is removed before the test
    // ends.
    UIInput::SetWorldPicker({});
}

TEST_F(UiTest, SubmitActsOnTheSelectedButton) {
    UIButton* b = MakeButton("Play", {0, 0});
    // Nothing is selected yet, and Submit reports that by returning false.
    EXPECT_FALSE(UIInput::Submit());
    UIInput::SetSelected(b);
    EXPECT_TRUE(UIInput::Submit());
    EXPECT_EQ(Calls("OnPressGo"), 1);
    EXPECT_EQ(Calls("ClickGoStop"), 1);
    b->gameObject->SetActive(false);
    // Hiding the button is enough to lose the selection; no frame runs in between.
    EXPECT_EQ(UIInput::Selected(), nullptr);
}

TEST_F(UiTest, TheSharedTooltipShowsOnTheCanvasAndHides) {
    EXPECT_FALSE(UITooltip::IsShown());
    // The point is 10 units from the canvas's right and top edges, so text centred there and wider
    // than 20 units would run past x = 640 unless it is moved.
    UITooltip::Show("[FFFF00]Bat\n[-]Atk : 5", {630, 350});
    EXPECT_TRUE(UITooltip::IsShown());
    EXPECT_EQ(UITooltip::Text(), "[FFFF00]Bat\n[-]Atk : 5");
    UITooltip* first = UITooltip::Instance();
    Engine::Frame(1.0 / 60);
    auto texts = backends.render->DrawnTexts();
    // Has to stop the test on failure, because the lines below take the last item of the frame.
    ASSERT_EQ(texts.size(), 1u);
    // Drawn above everything and kept inside the canvas.
    const DrawItem& last = backends.render->LastFrame().Items().back();
    EXPECT_EQ(last.kind, DrawItem::Kind::TEXT);
    Vec3 at = first->gameObject->GetPosition();
    // The label is centred on x, so its right edge is the position plus half the printed width.
    EXPECT_LE(at.x + first->label->PrintedSize().width / 2, 640);
    EXPECT_LE(at.y, 360);
    UITooltip::Show("other", {0, 0});
    // The same pointer as before: a second Show changes the existing tooltip instead of making
    // another.
    EXPECT_EQ(UITooltip::Instance(), first);
    UITooltip::Hide();
    EXPECT_FALSE(UITooltip::IsShown());
    UITooltip::Show("x", {0, 0});
    // Showing an empty text counts as hiding, even while another text is on show.
    UITooltip::Show("", {0, 0});
    EXPECT_FALSE(UITooltip::IsShown());
}

} // namespace
