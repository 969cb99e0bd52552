#include "app/ScenarioRunner.h"

#include <cmath>
#include <ostream>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/ParseNumber.h"
#include "platform/core/Pool.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/TypeInfo.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefStore.h"

namespace corvane {
namespace {

using cv::Value;

std::string Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return std::string(s);
}

std::vector<std::string> SplitWords(std::string_view s) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
            ++i;
        std::size_t j = i;
        while (j < s.size() && s[j] != ' ' && s[j] != '\t')
            ++j;
        if (j > i)
            out.emplace_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}

// The text after the first n words of a line, trimmed.
std::string RestAfterWords(std::string_view s, int n) {
    std::size_t i = 0;
    for (int w = 0; w < n; ++w) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
            ++i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t')
            ++i;
    }
    return Trim(s.substr(i));
}

// A number in a script is a whole word in ParseExact's form; out is left alone when it is not one.
template <class T> bool ParseWord(const std::string& text, T& out) {
    const std::optional<T> parsed = cv::ParseExact<T>(text);
    if (parsed)
        out = *parsed;
    return parsed.has_value();
}

bool ParseDouble(const std::string& text, double& out) { return ParseWord(text, out); }
bool ParseInt(const std::string& text, long long& out) { return ParseWord(text, out); }

bool ParsePhase(const std::string& name, cv::TouchPhase& out) {
    static const std::pair<const char*, cv::TouchPhase> phases[] = {
        {"began", cv::TouchPhase::BEGAN},
        {"moved", cv::TouchPhase::MOVED},
        {"stationary", cv::TouchPhase::STATIONARY},
        {"ended", cv::TouchPhase::ENDED},
        {"canceled", cv::TouchPhase::CANCELED}};
    for (auto& [n, p] : phases)
        if (name == n) {
            out = p;
            return true;
        }
    return false;
}

// A pad button as the keys it stands for: A is also Return, B also the back key.
bool PadKeys(const std::string& name, std::vector<cv::Key>& keys) {
    static const std::pair<const char*, std::vector<cv::Key>> buttons[] = {
        {"A", {cv::Key::PAD_A, cv::Key::RETURN}},
        {"B", {cv::Key::PAD_B, cv::Key::ESCAPE}},
        {"X", {cv::Key::PAD_X}},
        {"Y", {cv::Key::PAD_Y}},
        {"Start", {cv::Key::PAD_START}},
        {"Back", {cv::Key::PAD_BACK}},
        {"RightTrigger", {cv::Key::PAD_RIGHT_TRIGGER}},
        {"LeftTrigger", {cv::Key::PAD_LEFT_TRIGGER}},
        {"Up", {cv::Key::UP}},
        {"Down", {cv::Key::DOWN}},
        {"Left", {cv::Key::LEFT}},
        {"Right", {cv::Key::RIGHT}}};
    for (auto& [n, k] : buttons)
        if (name == n) {
            keys = k;
            return true;
        }
    return false;
}

bool ObjectProperty(cv::Object* obj, const std::string& prop, std::string& value, std::string& error) {
    if (!obj) {
        value = "none";
        if (prop.empty())
            return true;
        error = "no object";
        return false;
    }
    if (prop.empty() || prop == "name") {
        value = obj->name;
        return true;
    }
    if (prop == "active") {
        value = obj->activeSelf() ? "true" : "false";
        return true;
    }
    if (prop == "activeInHierarchy") {
        value = obj->activeInHierarchy() ? "true" : "false";
        return true;
    }
    if (prop == "tag") {
        value = obj->tag;
        return true;
    }
    cv::Vec3 p = obj->GetPosition();
    if (prop == "x") {
        value = cv::FormatFloatShortest(p.x);
        return true;
    }
    if (prop == "y") {
        value = cv::FormatFloatShortest(p.y);
        return true;
    }
    if (prop == "z") {
        value = cv::FormatFloatShortest(p.z);
        return true;
    }
    if (prop == "scale") {
        value = cv::FormatFloatShortest(obj->localScale.x);
        return true;
    }
    if (prop == "children") {
        value = std::to_string(obj->children().size());
        return true;
    }
    for (auto& c : obj->components()) {
        Value v;
        if (c->GetProperty(prop, v)) {
            value = cv::FormatValue(v);
            return true;
        }
    }
    error = "object " + obj->name + " has no property " + prop;
    return false;
}

// "#Name/Child/Path.prop" → the object and the property (which may be empty).
cv::Object* FindObjectPath(const std::string& body, std::string& prop) {
    std::size_t slash = body.rfind('/');
    std::size_t dot = body.find('.', slash == std::string::npos ? 0 : slash);
    std::string path = dot == std::string::npos ? body : body.substr(0, dot);
    prop = dot == std::string::npos ? "" : body.substr(dot + 1);
    std::size_t first = path.find('/');
    cv::Object* root = cv::Object::Find(path.substr(0, first));
    if (!root || first == std::string::npos)
        return root;
    return root->FindChild(path.substr(first + 1));
}

// "Controller.field.rest": the instance, the longest registered field name, and what is left.
bool ResolveField(const std::string& expr, cv::Component*& instance, const cv::FieldInfo*& field,
                  std::string& rest, std::string& error) {
    std::size_t dot = expr.find('.');
    if (dot == std::string::npos) {
        error = "expected Controller.field, not '" + expr + "'";
        return false;
    }
    std::string controller = expr.substr(0, dot);
    instance = cv::InstanceRegistry::Find(controller);
    if (!instance) {
        error = "no " + controller + " in this scene";
        return false;
    }
    std::string path = expr.substr(dot + 1);
    std::string candidate = path;
    for (;;) {
        field = instance->GetType().FindField(candidate);
        if (field) {
            rest = candidate.size() < path.size() ? path.substr(candidate.size() + 1) : "";
            return true;
        }
        std::size_t last = candidate.rfind('.');
        if (last == std::string::npos)
            break;
        candidate = candidate.substr(0, last);
    }
    error = controller + " has no field " + path;
    return false;
}

cv::Object* ResolveObject(const std::string& expr, std::string& error) {
    if (!expr.empty() && expr[0] == '#') {
        std::string prop;
        cv::Object* obj = FindObjectPath(expr.substr(1), prop);
        if (!obj)
            error = "no object " + expr;
        return obj;
    }
    cv::Component* instance = nullptr;
    const cv::FieldInfo* field = nullptr;
    std::string rest;
    if (!ResolveField(expr, instance, field, rest, error))
        return nullptr;
    Value v = field->get(*instance);
    auto* obj = std::get_if<cv::Object*>(&v);
    if (!obj || !*obj) {
        error = expr + " is not an object";
        return nullptr;
    }
    return *obj;
}

} // namespace

bool EvaluateExpression(const std::string& expr, std::string& value, std::string& error) {
    if (expr == "scene") {
        value = cv::SceneManager::ActiveSceneName();
        return true;
    }
    if (expr == "timescale") {
        value = cv::FormatFloatShortest(cv::Time::TimeScale());
        return true;
    }
    if (expr == "time") {
        value = cv::FormatDoubleShortest(cv::Time::GameTime());
        return true;
    }
    if (expr == "realtime") {
        value = cv::FormatDoubleShortest(cv::Time::RealTime());
        return true;
    }
    if (expr == "frame") {
        value = std::to_string(cv::Time::FrameCount());
        return true;
    }
    if (expr.rfind("Pool.", 0) == 0) {
        std::string body = expr.substr(5);
        std::size_t dot = body.rfind('.');
        if (dot == std::string::npos || body.substr(dot + 1) != "idle") {
            error = "expected Pool.NAME.idle";
            return false;
        }
        int idle = 0;
        if (!cv::PoolRegistry::IdleCount(body.substr(0, dot), idle)) {
            error = "no pool " + body.substr(0, dot);
            return false;
        }
        value = std::to_string(idle);
        return true;
    }
    if (!expr.empty() && expr[0] == '#') {
        std::string prop;
        cv::Object* obj = FindObjectPath(expr.substr(1), prop);
        if (!obj) {
            error = "no object " + expr;
            return false;
        }
        return ObjectProperty(obj, prop, value, error);
    }
    cv::Component* instance = nullptr;
    const cv::FieldInfo* field = nullptr;
    std::string rest;
    if (!ResolveField(expr, instance, field, rest, error))
        return false;
    Value v = field->get(*instance);
    if (rest.empty()) {
        value = cv::FormatValue(v);
        return true;
    }
    auto* obj = std::get_if<cv::Object*>(&v);
    if (!obj) {
        error = expr + ": the field is not an object";
        return false;
    }
    return ObjectProperty(*obj, rest, value, error);
}

ScenarioRunner::ScenarioRunner(ScenarioHooks hooks, std::ostream& out)
    : hooks_(std::move(hooks)), out_(out) {}

bool ScenarioRunner::Check(const Line& line, std::string& error) const {
    const auto& w = line.words;
    const std::string& cmd = w[0];
    auto need = [&](std::size_t min, std::size_t max) {
        if (w.size() - 1 < min || w.size() - 1 > max) {
            error = cmd + " takes " +
                    (min == max ? std::to_string(min) : std::to_string(min) + " to " + std::to_string(max)) +
                    " arguments";
            return false;
        }
        return true;
    };
    double d = 0;
    long long n = 0;
    if (cmd == "scene")
        return need(1, 1);
    if (cmd == "frames") {
        if (!need(1, 2))
            return false;
        if (!ParseInt(w[1], n) || n < 0)
            return error = "frames needs a count", false;
        if (w.size() == 3 && (!ParseDouble(w[2], d) || d < 0))
            return error = "frames needs a frame time in seconds", false;
        return true;
    }
    if (cmd == "seconds") {
        if (!need(1, 1))
            return false;
        if (!ParseDouble(w[1], d) || d < 0)
            return error = "seconds needs a number", false;
        return true;
    }
    if (cmd == "press" || cmd == "down" || cmd == "up")
        return need(1, 1);
    if (cmd == "key" || cmd == "keydown" || cmd == "keyup") {
        if (!need(1, 1))
            return false;
        cv::Key k;
        if (!cv::ParseKeyName(w[1], k))
            return error = "unknown key " + w[1], false;
        return true;
    }
    if (cmd == "touch") {
        if (!need(4, 4))
            return false;
        cv::TouchPhase p;
        if (!ParseInt(w[1], n) || n < 0)
            return error = "touch needs a finger number", false;
        if (!ParsePhase(w[2], p))
            return error = "unknown touch phase " + w[2], false;
        if (!ParseDouble(w[3], d) || !ParseDouble(w[4], d))
            return error = "touch needs X and Y", false;
        return true;
    }
    if (cmd == "pad") {
        if (!need(1, 1))
            return false;
        std::vector<cv::Key> keys;
        if (!PadKeys(w[1], keys))
            return error = "unknown pad button " + w[1], false;
        return true;
    }
    if (cmd == "call") {
        if (w.size() < 2 || w[1].find('.') == std::string::npos)
            return error = "call needs Controller.Method", false;
        return true;
    }
    if (cmd == "pref") {
        if (w.size() < 2)
            return error = "pref needs set, get, raw, rawset, delete or clear", false;
        const std::string& sub = w[1];
        auto typeOk = [&](const std::string& t) {
            return t == "int" || t == "long" || t == "float" || t == "string";
        };
        if (sub == "set" || sub == "rawset") {
            if (w.size() < 4)
                return error = "pref " + sub + " needs TYPE KEY VALUE", false;
            if (!typeOk(w[2]))
                return error = "unknown type " + w[2], false;
            return true;
        }
        if (sub == "get") {
            if (w.size() < 4)
                return error = "pref get needs TYPE KEY DEFAULT", false;
            if (!typeOk(w[2]))
                return error = "unknown type " + w[2], false;
            return true;
        }
        if (sub == "raw" || sub == "delete") {
            if (w.size() != 3)
                return error = "pref " + sub + " needs KEY", false;
            return true;
        }
        if (sub == "clear")
            return w.size() == 2 ? true : (error = "pref clear takes no arguments", false);
        return error = "unknown pref command " + sub, false;
    }
    if (cmd == "print")
        return need(1, 1);
    if (cmd == "expect") {
        if (w.size() < 3)
            return error = "expect needs EXPR OP VALUE", false;
        static const char* ops[] = {"==", "!=", "<", "<=", ">", ">=", "contains"};
        for (const char* op : ops)
            if (w[2] == op)
                return true;
        return error = "unknown comparison " + w[2], false;
    }
    if (cmd == "log-contains")
        return w.size() >= 2 ? true : (error = "log-contains needs TEXT", false);
    if (cmd == "screenshot")
        return need(1, 1);
    if (cmd == "set")
        return w.size() >= 3 ? true : (error = "set needs EXPR VALUE", false);
    if (cmd == "random") {
        if (w.size() < 2)
            return error = "random needs the draws", false;
        for (std::size_t i = 1; i < w.size(); ++i)
            if (!ParseDouble(w[i], d))
                return error = "random draws are numbers", false;
        return true;
    }
    if (cmd == "seed") {
        if (!need(1, 1))
            return false;
        if (!ParseInt(w[1], n) || n < 0)
            return error = "seed needs a whole number", false;
        return true;
    }
    if (cmd == "timescale") {
        if (!need(1, 1))
            return false;
        if (!ParseDouble(w[1], d) || d < 0)
            return error = "timescale needs a number", false;
        return true;
    }
    error = "unknown command " + cmd;
    return false;
}

void ScenarioRunner::Fail(const Line& line, const std::string& message) {
    failed_ = true;
    out_ << "FAIL: line " << line.number << ": " << message << "\n";
}

void ScenarioRunner::RunFrame(double dt) {
    cv::Input::BeginFrame();
    std::vector<std::function<void()>> input;
    input.swap(queuedInput_);
    for (auto& feed : input)
        feed();
    if (hooks_.beforeFrame)
        hooks_.beforeFrame(dt);
    cv::Engine::Frame(dt);
}

bool ScenarioRunner::Execute(const Line& line) {
    const auto& w = line.words;
    const std::string& cmd = w[0];
    std::string error;
    if (cmd == "scene") {
        if (!cv::SceneManager::IsRegistered(w[1])) {
            Fail(line, "no scene " + w[1]);
            return false;
        }
        cv::SceneManager::LoadSceneImmediate(w[1]);
        RunFrame(1.0 / 60);
        return true;
    }
    if (cmd == "frames") {
        long long n = 0;
        ParseInt(w[1], n);
        double dt = 1.0 / 60;
        if (w.size() == 3)
            ParseDouble(w[2], dt);
        for (long long i = 0; i < n && !cv::Engine::QuitRequested(); ++i)
            RunFrame(dt);
        return true;
    }
    if (cmd == "seconds") {
        double s = 0;
        ParseDouble(w[1], s);
        long long n = static_cast<long long>(std::ceil(s * 60.0 - 1e-9));
        for (long long i = 0; i < n && !cv::Engine::QuitRequested(); ++i)
            RunFrame(1.0 / 60);
        return true;
    }
    if (cmd == "press" || cmd == "down" || cmd == "up") {
        cv::Object* obj = ResolveObject(w[1], error);
        if (!obj) {
            Fail(line, error);
            return false;
        }
        if (!obj->activeInHierarchy()) {
            Fail(line, w[1] + " is not active: it cannot be pressed");
            return false;
        }
        std::vector<const char*> steps;
        if (cmd == "press")
            steps = {"Press", "Release", "Click"};
        else if (cmd == "down")
            steps = {"Press"};
        else
            steps = {"Release", "Click"};
        bool found = false;
        for (const char* step : steps) {
            for (std::size_t i = 0; i < obj->components().size(); ++i) {
                cv::Component* c = obj->components()[i].get();
                if (c->GetType().FindMethod(step)) {
                    found = true;
                    c->CallMethod(step);
                    break;
                }
            }
        }
        if (!found)
            Fail(line, w[1] + " is not a button");
        return found;
    }
    if (cmd == "key" || cmd == "keydown" || cmd == "keyup") {
        cv::Key k;
        cv::ParseKeyName(w[1], k);
        if (cmd == "keydown")
            queuedInput_.push_back([k] { cv::Input::FeedKey(k, true); });
        else if (cmd == "keyup")
            queuedInput_.push_back([k] { cv::Input::FeedKey(k, false); });
        else {
            queuedInput_.push_back([k] { cv::Input::FeedKey(k, true); });
            RunFrame(1.0 / 60);
            queuedInput_.push_back([k] { cv::Input::FeedKey(k, false); });
        }
        return true;
    }
    if (cmd == "pad") {
        std::vector<cv::Key> keys;
        PadKeys(w[1], keys);
        for (cv::Key k : keys)
            queuedInput_.push_back([k] { cv::Input::FeedKey(k, true); });
        RunFrame(1.0 / 60);
        for (cv::Key k : keys)
            queuedInput_.push_back([k] { cv::Input::FeedKey(k, false); });
        return true;
    }
    if (cmd == "touch") {
        long long finger = 0;
        double x = 0, y = 0;
        cv::TouchPhase phase;
        ParseInt(w[1], finger);
        ParsePhase(w[2], phase);
        ParseDouble(w[3], x);
        ParseDouble(w[4], y);
        queuedInput_.push_back([=] {
            cv::Input::FeedTouch(static_cast<int>(finger), phase,
                                 {static_cast<float>(x), static_cast<float>(y)});
        });
        return true;
    }
    if (cmd == "call") {
        std::size_t dot = w[1].find('.');
        std::string controller = w[1].substr(0, dot), method = w[1].substr(dot + 1);
        cv::Component* instance = cv::InstanceRegistry::Find(controller);
        if (!instance) {
            Fail(line, "no " + controller + " in this scene");
            return false;
        }
        const cv::MethodInfo* m = instance->GetType().FindMethod(method);
        if (!m) {
            Fail(line, controller + " has no operation " + method);
            return false;
        }
        std::vector<Value> args;
        for (std::size_t i = 2; i < w.size(); ++i)
            args.push_back(cv::ParseValueLiteral(w[i]));
        if (static_cast<int>(args.size()) != m->arity) {
            Fail(line, w[1] + " takes " + std::to_string(m->arity) + " arguments");
            return false;
        }
        try {
            Value result = m->call(*instance, args);
            if (!std::holds_alternative<std::monostate>(result))
                out_ << w[1] << " = " << cv::FormatValue(result) << "\n";
        } catch (const cv::BadCall& e) {
            Fail(line, w[1] + ": " + e.what());
            return false;
        }
        return true;
    }
    if (cmd == "pref") {
        const std::string& sub = w[1];
        cv::PrefStore& store = cv::PrefStore::Current();
        if (sub == "set") {
            std::string value = RestAfterWords(line.rest, 3);
            if (!hooks_.prefSet) {
                Fail(line, "the game's store is not available");
                return false;
            }
            if (!hooks_.prefSet(w[2], w[3], value, error)) {
                Fail(line, error);
                return false;
            }
            return true;
        }
        if (sub == "get") {
            std::string fallback = RestAfterWords(line.rest, 3), value;
            if (!hooks_.prefGet) {
                Fail(line, "the game's store is not available");
                return false;
            }
            if (!hooks_.prefGet(w[2], w[3], fallback, value, error)) {
                Fail(line, error);
                return false;
            }
            out_ << w[3] << " = " << value << "\n";
            return true;
        }
        if (sub == "raw") {
            const std::string& key = w[2];
            switch (store.TypeOf(key)) {
            case cv::PrefType::INT:
                out_ << key << " = int " << store.GetInt(key) << "\n";
                break;
            case cv::PrefType::FLOAT:
                out_ << key << " = float " << cv::FormatFloatShortest(store.GetFloat(key)) << "\n";
                break;
            case cv::PrefType::STRING:
                out_ << key << " = string " << store.GetString(key) << "\n";
                break;
            default:
                out_ << key << " = missing\n";
                break;
            }
            return true;
        }
        if (sub == "rawset") {
            const std::string& type = w[2];
            const std::string& key = w[3];
            std::string value = RestAfterWords(line.rest, 3);
            long long n = 0;
            double d = 0;
            if (type == "int") {
                if (!ParseInt(value, n) || n < INT32_MIN || n > INT32_MAX) {
                    Fail(line, "not a 32-bit integer: " + value);
                    return false;
                }
                store.SetInt(key, static_cast<int32_t>(n));
            } else if (type == "float") {
                if (!ParseDouble(value, d)) {
                    Fail(line, "not a number: " + value);
                    return false;
                }
                store.SetFloat(key, static_cast<float>(d));
            } else {
                store.SetString(key, value); // a long is kept as its decimal text
            }
            return true;
        }
        if (sub == "delete") {
            if (hooks_.prefDelete)
                hooks_.prefDelete(w[2]);
            else
                store.DeleteKey(w[2]);
            return true;
        }
        store.DeleteAll();
        return true;
    }
    if (cmd == "print") {
        std::string value;
        if (!EvaluateExpression(w[1], value, error)) {
            Fail(line, error);
            return false;
        }
        out_ << w[1] << " = " << value << "\n";
        return true;
    }
    if (cmd == "expect") {
        const std::string& expr = w[1];
        const std::string& op = w[2];
        std::string expected = RestAfterWords(line.rest, 2), actual;
        if (!EvaluateExpression(expr, actual, error)) {
            Fail(line, error);
            return false;
        }
        bool ok = false;
        double a = 0, b = 0;
        bool numeric = ParseDouble(actual, a) && ParseDouble(expected, b);
        if (op == "contains")
            ok = actual.find(expected) != std::string::npos;
        else if (numeric) {
            ok = op == "=="   ? a == b
                 : op == "!=" ? a != b
                 : op == "<"  ? a < b
                 : op == "<=" ? a <= b
                 : op == ">"  ? a > b
                              : a >= b;
        } else if (op == "==")
            ok = actual == expected;
        else if (op == "!=")
            ok = actual != expected;
        else {
            Fail(line, expr + " = " + actual + ": " + op + " needs numbers");
            return false;
        }
        if (ok)
            out_ << "ok\n";
        else
            Fail(line, expr + " = " + actual + ", expected " + op + " " + expected);
        return ok;
    }
    if (cmd == "log-contains") {
        std::string text = line.rest;
        if (cv::Log::Contains(text))
            out_ << "ok\n";
        else
            Fail(line, "the log has no line with '" + text + "'");
        return true;
    }
    if (cmd == "screenshot") {
        if (!hooks_.screenshot) {
            Fail(line, "screenshots are not available in this build");
            return false;
        }
        if (!hooks_.screenshot(w[1], error)) {
            Fail(line, "screenshot " + w[1] + ": " + error);
            return false;
        }
        out_ << "screenshot " << w[1] << "\n";
        return true;
    }
    if (cmd == "set") {
        cv::Component* instance = nullptr;
        const cv::FieldInfo* field = nullptr;
        std::string rest;
        if (!ResolveField(w[1], instance, field, rest, error)) {
            Fail(line, error);
            return false;
        }
        if (!rest.empty() || !field->set) {
            Fail(line, w[1] + " cannot be set");
            return false;
        }
        if (!field->set(*instance, cv::ParseValueLiteral(RestAfterWords(line.rest, 1)))) {
            Fail(line, w[1] + ": the value does not fit");
            return false;
        }
        return true;
    }
    if (cmd == "random") {
        for (std::size_t i = 1; i < w.size(); ++i) {
            double d = 0;
            ParseDouble(w[i], d);
            cv::Random::ScriptAppend(d);
        }
        return true;
    }
    if (cmd == "seed") {
        long long n = 0;
        ParseInt(w[1], n);
        cv::Random::Seed(static_cast<uint64_t>(n));
        return true;
    }
    if (cmd == "timescale") {
        double d = 0;
        ParseDouble(w[1], d);
        cv::Time::SetTimeScale(static_cast<float>(d));
        return true;
    }
    return false;
}

int ScenarioRunner::Run(const std::string& scriptText) {
    std::vector<Line> lines;
    std::istringstream in(scriptText);
    std::string raw;
    int number = 0;
    bool malformed = false;
    while (std::getline(in, raw)) {
        ++number;
        std::string text = raw;
        // A "#" that starts a word begins a comment; "#Name" object expressions are not comments.
        std::string trimmed = Trim(text);
        if (trimmed.empty() || trimmed[0] == '#')
            continue;
        Line line;
        line.number = number;
        line.raw = trimmed;
        line.words = SplitWords(trimmed);
        line.rest = RestAfterWords(trimmed, 1);
        std::string error;
        if (!Check(line, error)) {
            out_ << "line " << number << ": " << error << "\n";
            malformed = true;
            continue;
        }
        lines.push_back(std::move(line));
    }
    if (malformed)
        return 2;
    for (const Line& line : lines) {
        Execute(line);
        if (cv::Engine::QuitRequested())
            break;
    }
    return failed_ ? 1 : 0;
}

} // namespace corvane
