// A small scene of the scenario runner's own tests: a controller with fields of each kind, operations with
// arguments and results, a button, input counters and timed behaviour.
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Reflection.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneSingleton.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "ports/InputAction.h"

namespace {

enum class ProbeState { IDLE, BUSY };
// The names stand in the order of the enumerators, so IDLE, value 0, finds names[0]; a new state
// needs its name at the same position. The array is static because the returned span only points
// into it and is used after the call ends.
std::span<const char* const> EnumValueNames(ProbeState) {
    static const char* const names[] = {"IDLE", "BUSY"};
    return names;
}

// Has no description of its own: RunnerProbe publishes its members one by one under dotted names.
struct ProbeRecord {
    int hits = 0;
    double seconds = 0;
};

// Keeps a separate counter for each call, so a test can tell a press that was released from one
// that also became a click.
class ProbeButton : public cv::Component {
    CV_TYPE(ProbeButton)
public:
    int presses = 0, releases = 0, clicks = 0;
    void Press() { ++presses; }
    void Release() { ++releases; }
    void Click() { ++clicks; }
};
CV_DESCRIBE(ProbeButton) {
    t.Field("releases", &ProbeButton::releases);
    // Yields the object the component sits on, as a pointer by value and not as a reference to a
    // member.
    t.Field("myTransform", [](ProbeButton& b) { return b.gameObject; });
    t.Method("Press", &ProbeButton::Press);
    t.Method("Release", &ProbeButton::Release);
    t.Method("Click", &ProbeButton::Click);
}

class RunnerProbe : public cv::Component, public cv::SceneSingleton<RunnerProbe> {
    CV_TYPE(RunnerProbe)
public:
    int count = 0;
    // 1.5 has an exact binary form, so it can be compared as text or number without rounding.
    float speed = 1.5f;
    bool bFlag = false;
    std::string title = "STAGE 4";
    ProbeState state = ProbeState::IDLE;
    ProbeRecord record;
    // Larger than a 32-bit integer can hold (2147483647), so a reader or writer that narrows the
    // value shows up at once.
    int64_t gold = 5000000000LL;
    int updates = 0, backCount = 0, returnCount = 0, touchesBegan = 0, touchesEnded = 0;
    float lastTouchX = 0, lastTouchY = 0;
    bool waitedGame = false, waitedReal = false;
    cv::Object* objButton = nullptr;
    ProbeButton* button = nullptr;

    // Both waits start together and have the same length, so a difference between the two flags
    // comes from the clock each one waits on.
    void Start() override {
        StartCoroutine(WaitBoth());
        StartCoroutine(WaitReal());
    }
    void Update() override {
        ++updates;
        // The back and confirm actions, from the keyboard or a pad.
        if (corvane::ActionDown(corvane::InputAction::Back))
            ++backCount;
        if (corvane::ActionDown(corvane::InputAction::Confirm))
            ++returnCount;
        // The counters grow only in the frame a touch begins or ends, but the position is taken in
        // every phase. With several touches in a frame the last in the list wins, and the position
        // stays after the touch is gone.
        for (const cv::Touch& t : cv::Input::Touches()) {
            if (t.phase == cv::TouchPhase::BEGAN)
                ++touchesBegan;
            if (t.phase == cv::TouchPhase::ENDED)
                ++touchesEnded;
            lastTouchX = t.position.x;
            lastTouchY = t.position.y;
        }
    }
    // Returns the new total, not the amount added: from 0, Add(3) gives 3 and a following Add(4)
    // gives 7.
    int Add(int n) { return count += n; }
    std::string Echo(std::string text) { return text; }
    void SetFlag(bool on) { bFlag = on; }
    void Busy() { state = ProbeState::BUSY; }
    void Quit() { cv::Engine::RequestQuit(); }

private:
    cv::Routine WaitBoth() {
        co_await cv::WaitSeconds(1.0);
        waitedGame = true;
    }
    cv::Routine WaitReal() {
        co_await cv::WaitRealSeconds(1.0);
        waitedReal = true;
    }
};
CV_DESCRIBE(RunnerProbe) {
    t.Field("count", &RunnerProbe::count);
    t.Field("speed", &RunnerProbe::speed);
    t.Field("bFlag", &RunnerProbe::bFlag);
    t.Field("title", &RunnerProbe::title);
    t.Field("state", &RunnerProbe::state);
    t.Field("gold", &RunnerProbe::gold);
    t.Field("updates", &RunnerProbe::updates);
    t.Field("backCount", &RunnerProbe::backCount);
    t.Field("returnCount", &RunnerProbe::returnCount);
    t.Field("touchesBegan", &RunnerProbe::touchesBegan);
    t.Field("touchesEnded", &RunnerProbe::touchesEnded);
    t.Field("lastTouchX", &RunnerProbe::lastTouchX);
    t.Field("lastTouchY", &RunnerProbe::lastTouchY);
    t.Field("waitedGame", &RunnerProbe::waitedGame);
    t.Field("waitedReal", &RunnerProbe::waitedReal);
    t.Field("objButton", &RunnerProbe::objButton);
    // The explicit reference return types matter: without them the lambdas would return copies,
    // and a write could not reach the record inside the component.
    t.Field("record.hits", [](RunnerProbe& p) -> int& { return p.record.hits; });
    t.Field("record.seconds", [](RunnerProbe& p) -> double& { return p.record.seconds; });
    // The button's counters are returned as copies, read through the probe. The button pointer
    // must be set before any of the three is read; the scene does this while it is being built.
    t.Field("presses", [](RunnerProbe& p) { return p.button->presses; });
    t.Field("clicks", [](RunnerProbe& p) { return p.button->clicks; });
    t.Field("releases", [](RunnerProbe& p) { return p.button->releases; });
    t.Method("Add", &RunnerProbe::Add);
    t.Method("Echo", &RunnerProbe::Echo);
    t.Method("SetFlag", &RunnerProbe::SetFlag);
    t.Method("Busy", &RunnerProbe::Busy);
    t.Method("Quit", &RunnerProbe::Quit);
}

// The initialiser runs as the program loads its static objects, so linking this code in is enough
// to make the scene loadable by name. The objects themselves are created only when the registered
// function is called.
const bool registered = [] {
    cv::SceneManager::Register("RunnerTest", [](cv::Scene&) {
        cv::Object* root = cv::Object::Create("Root");
        cv::Object* info = cv::Object::Create("Info", root);
        cv::Object* gold = cv::Object::Create("Gold", info);
        cv::Object* data = cv::Object::Create("Data", gold);
        // Relative to Gold, the parent. The axes differ in size and sign, so swapped axes or a
        // lost minus are noticed.
        data->localPosition = {12, -7, 0};
        cv::Object* hidden = cv::Object::Create("Hidden", root);
        hidden->SetActive(false);
        cv::Object* buttonObj = cv::Object::Create("GoButton", root);
        auto* button = buttonObj->AddComponent<ProbeButton>();
        cv::Object* ctrl = cv::Object::Create("RunnerProbe");
        auto* probe = ctrl->AddComponent<RunnerProbe>();
        // Two ways to the same button: the object for the published reference, the component for
        // the counters read through the probe.
        probe->objButton = buttonObj;
        probe->button = button;
    });
    return true;
}();

} // namespace
