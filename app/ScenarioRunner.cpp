/*
 * Runs a small line-based script language against the live engine: it loads scenes, steps frames,
 * feeds input, calls and sets published members, and compares what it reads with expected values.
 * A script takes two passes: Parse splits the text into lines and runs each command's word check,
 * and Run executes them in order only if the whole script passed. Expressions are resolved afresh
 * by the commands that use them, through the instance registry or by object path. Input from key,
 * touch and pad commands waits in queuedInput_ until RunFrame delivers it.
 */
#include "app/ScenarioRunner.h"

#include <cmath>
#include <limits>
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
#include "platform/input/Rumble.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/Backend.h"
#include "platform/render/RenderLayer.h"
#include "platform/services/PageOpener.h"
#include "platform/services/Services.h"

namespace corvane {
namespace {

using cv::Value;

// Carriage returns count as blanks, so a script saved with CRLF line ends reads like any other.
// Blank input gives an empty string, which Parse uses to skip blank lines.
std::string Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return std::string(s);
}

// Cuts at runs of spaces and tabs, so "a  b" gives two words and no word is ever empty; CallTarget
// relies on that when it looks at a word's first character. There is no quoting: a value with
// spaces has to be taken from the raw text with RestAfterWords.
std::vector<std::string> SplitWords(std::string_view s) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
            ++i;
        std::size_t j = i;
        while (j < s.size() && s[j] != ' ' && s[j] != '\t')
            ++j;
        // Trailing blanks leave i and j both at the end of the text; without this test they would
        // add an empty word.
        if (j > i)
            out.emplace_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}

// The text after the first n words of a line, trimmed.
std::string RestAfterWords(std::string_view s, int n) {
    // Words end at the same separators as in SplitWords, so the two agree on the count. With n =
    // 1, "Hud.title Hello  World" gives "Hello  World", its inner spaces kept. If there are fewer
    // than n words, i stops at the end and the result is empty.
    std::size_t i = 0;
    for (int w = 0; w < n; ++w) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
            ++i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t')
            ++i;
    }
    return Trim(s.substr(i));
}

// The name must match exactly, in lower case. out is written only on a match, so the caller's
// value survives a false return.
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

// A pad button as the backend presses it: its own pad key, the d-pad the arrows.
bool PadKeys(const std::string& name, std::vector<cv::Key>& keys) {
    // Names match with their case: "LB" is known, "lb" is not. The caller feeds every key in the
    // list it gets, so a button may stand for several keys without a change there.
    static const std::pair<const char*, std::vector<cv::Key>> buttons[] = {
        {"A", {cv::Key::PAD_A}},
        {"B", {cv::Key::PAD_B}},
        {"X", {cv::Key::PAD_X}},
        {"Y", {cv::Key::PAD_Y}},
        {"Start", {cv::Key::PAD_START}},
        {"Back", {cv::Key::PAD_BACK}},
        {"RightTrigger", {cv::Key::PAD_RIGHT_TRIGGER}},
        {"LeftTrigger", {cv::Key::PAD_LEFT_TRIGGER}},
        {"LB", {cv::Key::PAD_LEFT_SHOULDER}},
        {"RB", {cv::Key::PAD_RIGHT_SHOULDER}},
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

// Looks in a fixed order: the built-in names, then each component's GetProperty, then a registered
// field with the whole name, then a field named before the first dot. The first hit wins, so a
// component field called "tag" or "x" is hidden by the built-in one.
bool ObjectProperty(cv::Object* obj, const std::string& prop, std::string& value, std::string& error) {
    // An object field may be null. Asking for the object itself then reads "none", which a script
    // can expect; asking for one of its properties fails.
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
    // x, y and z come from GetPosition, while scale below reads localScale and reports its x
    // alone.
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
    // All components are asked through GetProperty before registered fields are tried, so a
    // property answered by a later component beats a field of an earlier one.
    for (auto& c : obj->components()) {
        Value v;
        if (c->GetProperty(prop, v)) {
            value = cv::FormatValue(v);
            return true;
        }
    }
    // A field one of its components publishes: a pooled monster's design fields (.hp, .bossState), and
    // through a field that holds an object, that object's properties (.objBossStun.active).
    for (auto& c : obj->components())
        if (const cv::FieldInfo* field = c->GetType().FindField(prop)) {
            value = cv::FormatValue(field->get(*c));
            return true;
        }
    // For "objBossStun.active" the field looked up is "objBossStun"; if it holds an object, the
    // remaining "active" is answered by a new call on that object, so longer chains are followed
    // link by link. A field that holds something else is passed over and the next component is
    // tried.
    if (const std::size_t dot = prop.find('.'); dot != std::string::npos)
        for (auto& c : obj->components())
            if (const cv::FieldInfo* field = c->GetType().FindField(prop.substr(0, dot))) {
                const Value held = field->get(*c);
                if (const auto* inner = std::get_if<cv::Object*>(&held))
                    return ObjectProperty(*inner, prop.substr(dot + 1), value, error);
            }
    error = "object " + obj->name + " has no property " + prop;
    return false;
}

// The first component of obj that publishes the field (with a setter when writable) or the operation.
cv::Component* ComponentWithField(cv::Object* obj, const std::string& name, bool writable) {
    // With writable set, a field without a setter is skipped and the search goes on, so a
    // read-only field does not hide a writable one of the same name on a later component.
    for (auto& c : obj->components())
        if (const cv::FieldInfo* field = c->GetType().FindField(name); field && (!writable || field->set))
            return c.get();
    return nullptr;
}
cv::Component* ComponentWithMethod(cv::Object* obj, const std::string& name) {
    for (auto& c : obj->components())
        if (c->GetType().FindMethod(name))
            return c.get();
    return nullptr;
}

// "#Name/Child/Path.prop" → the object and the property (which may be empty).
cv::Object* FindObjectPath(const std::string& body, std::string& prop) {
    // The dot is searched for from the last slash on, so dots in parent names stay part of the
    // path. "Canvas/Panel/Ok.objIcon.active" gives the path "Canvas/Panel/Ok" and the property
    // "objIcon.active".
    std::size_t slash = body.rfind('/');
    std::size_t dot = body.find('.', slash == std::string::npos ? 0 : slash);
    std::string path = dot == std::string::npos ? body : body.substr(0, dot);
    prop = dot == std::string::npos ? "" : body.substr(dot + 1);
    // Only the first part is looked up by Object::Find; the remainder goes to FindChild in one
    // piece, slashes included. Without a slash, first is npos and substr(0, npos) is the whole
    // name.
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
    // The registry is asked on every call and the pointer is not kept between script lines, so a
    // line after a scene change does not reuse an instance from before it.
    instance = cv::InstanceRegistry::Find(controller);
    if (!instance) {
        error = "no " + controller + " in this scene";
        return false;
    }
    std::string path = expr.substr(dot + 1);
    // A registered field name may itself contain dots, so the whole path is tried first and then
    // shortened from the end. For "panel.title.active" the tries are that, then "panel.title",
    // then "panel"; if "panel.title" is registered, rest becomes "active". Starting with the short
    // name would hide the longer one.
    std::string candidate = path;
    for (;;) {
        field = instance->GetType().FindField(candidate);
        if (field) {
            // The extra 1 skips the dot between the field name and the rest. A match of the full
            // path has no such dot, so rest is emptied instead.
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

// Accepts both "#Name/Path" and a controller field. A null result always comes with error set, so
// callers can return at once without a message of their own.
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
    // One message covers two cases: a field of another type, where get_if gives null, and an
    // object field that is empty at the moment.
    if (!obj || !*obj) {
        error = expr + " is not an object";
        return nullptr;
    }
    return *obj;
}

using Words = std::vector<std::string>;

// A number in a script is a whole word in ParseExact's form. The check reads it first; the action reads the
// same word again, so it never sees a word that fails.
std::optional<double> Real(const std::string& word) { return cv::ParseExact<double>(word); }
std::optional<long long> Whole(const std::string& word) { return cv::ParseExact<long long>(word); }

bool IsCount(const std::string& word) {
    // A word that Whole cannot read gives an empty optional, so it is tested before *n is read.
    // Zero passes as a count.
    const std::optional<long long> n = Whole(word);
    return n && *n >= 0;
}

// A finite number from min to max: "nan" and "inf" would reach casts and clocks that cannot take them.
bool IsRealIn(const std::string& word, double min, double max) {
    const std::optional<double> d = Real(word);
    // Both bounds are included: a time scale of exactly 100 passes.
    return d && std::isfinite(*d) && *d >= min && *d <= max;
}

// The upper bound is the largest finite double, so this asks for a finite number from zero up.
// Commands with a tighter limit test it separately and so can give a different message for it.
bool IsNotNegative(const std::string& word) { return IsRealIn(word, 0, std::numeric_limits<double>::max()); }

// A word that reads as a number but is NaN or infinite; other words are text and pass.
bool IsNonFiniteNumber(const std::string& word) {
    const std::optional<double> d = Real(word);
    return d && !std::isfinite(*d);
}

// Beyond these a script would run for days or push more fixed steps into a frame than the engine runs.
constexpr double kMaxScriptSeconds = 1e9;
constexpr double kMaxTimeScale = 100;

// Always returns false, so a check can be written as a test followed by || Refuse(...): the reason
// is stored only when the test fails.
bool Refuse(std::string& error, std::string reason) {
    error = std::move(reason);
    return false;
}

// The number of words after the command, from min to max.
bool TakesArguments(const Words& w, std::size_t min, std::size_t max, std::string& error) {
    // w[0] is the command itself, so "service A B success" counts as three. The list must hold at
    // least that word or the subtraction would wrap around; Parse passes on only lines that have
    // one.
    const std::size_t n = w.size() - 1;
    if (n >= min && n <= max)
        return true;
    return Refuse(
        error, w[0] + " takes " +
                   (min == max ? std::to_string(min) : std::to_string(min) + " to " + std::to_string(max)) +
                   " arguments");
}

bool TakesOne(const Words& w, std::string& error) { return TakesArguments(w, 1, 1, error); }

// The parsed key is thrown away: the check only establishes that the name is known, and KeyOf
// reads the same word again when the line runs.
bool CheckKey(const Words& w, std::string& error) {
    cv::Key k;
    if (!TakesOne(w, error))
        return false;
    return cv::ParseKeyName(w[1], k) || Refuse(error, "unknown key " + w[1]);
}

// Expects a name that CheckKey has accepted, since the result of ParseKeyName is not looked at. k
// is value-initialised, so it has a defined value in either case.
cv::Key KeyOf(const std::string& name) {
    cv::Key k{};
    cv::ParseKeyName(name, k);
    return k;
}

bool IsPrefType(const std::string& t) { return t == "int" || t == "long" || t == "float" || t == "string"; }

// Compare treats its last numeric case as >=, so an operator added to this list needs a branch of
// its own there as well.
bool IsComparison(const std::string& op) {
    static const char* ops[] = {"==", "!=", "<", "<=", ">", ">=", "contains"};
    for (const char* o : ops)
        if (op == o)
            return true;
    return false;
}

// pref set|get|rawset TYPE KEY LAST...
bool CheckPrefTyped(const Words& w, const char* last, std::string& error) {
    // Four words are enough: pref, the sub-command, TYPE and KEY. The last part may be left out
    // and then reaches the action as empty text from RestAfterWords; the parameter last only names
    // it in the message.
    if (w.size() < 4)
        return Refuse(error, "pref " + w[1] + " needs TYPE KEY " + last);
    return IsPrefType(w[2]) || Refuse(error, "unknown type " + w[2]);
}

bool CheckPrefKey(const Words& w, std::string& error) {
    // Exactly three words, so a key with a space in it is refused instead of being cut at the
    // space.
    return w.size() == 3 || Refuse(error, "pref " + w[1] + " needs KEY");
}

// Each step goes to the first component of the object that answers it, as a finger on a button would.
bool PressSteps(const std::string& expr, std::initializer_list<const char*> steps, std::string& error) {
    // The object is resolved and its active state tested once, before the first step; a step that
    // hides the object does not stop the steps after it.
    cv::Object* obj = ResolveObject(expr, error);
    if (!obj)
        return false;
    if (!obj->activeInHierarchy())
        return Refuse(error, expr + " is not active: it cannot be pressed");
    bool found = false;
    // The search starts again at the first component for each step, so Press and Click may land on
    // different components, and the break keeps a second component from getting the same step. One
    // answered step is enough for success: an object that knows only Click can be pressed.
    for (const char* step : steps) {
        // The list is indexed afresh instead of walked by iterator, and the loop is left right
        // after the call, so a step that changes the list of components does not disturb the
        // search.
        for (std::size_t i = 0; i < obj->components().size(); ++i) {
            cv::Component* c = obj->components()[i].get();
            if (c->GetType().FindMethod(step)) {
                found = true;
                c->CallMethod(step);
                break;
            }
        }
    }
    return found || Refuse(error, expr + " is not a button");
}

// "OBJ.name" where OBJ is "#Name/Path" or a controller field holding an object: the object and the name
// after its last dot. Null (error set) when the part before the dot is no object.
cv::Object* SplitObjectMember(const std::string& expr, std::string& member, std::string& error) {
    // Dividing at the last dot turns "Hud.panel.title" into "Hud.panel" and "title". A trailing
    // dot would leave an empty name and is refused.
    const std::size_t dot = expr.rfind('.');
    if (dot == std::string::npos || dot + 1 == expr.size()) {
        error = "expected OBJECT.name, not '" + expr + "'";
        return nullptr;
    }
    member = expr.substr(dot + 1);
    return ResolveObject(expr.substr(0, dot), error);
}

// The component a call goes to: the controller named first, or, for "#Name.Method" and
// "Controller.objField.Method", the first component of that object that publishes the operation.
cv::Component* CallTarget(const std::string& expr, std::string& method, std::string& error) {
    // Reading expr[0] needs a non-empty word, which SplitWords guarantees. The check of call has
    // also made sure that there is a dot, so the cut below leaves a method name to look at.
    if (expr[0] != '#') {
        const std::size_t dot = expr.find('.');
        const std::string controller = expr.substr(0, dot);
        cv::Component* instance = cv::InstanceRegistry::Find(controller);
        if (!instance) {
            error = "no " + controller + " in this scene";
            return nullptr;
        }
        method = expr.substr(dot + 1);
        // A name without a further dot belongs to the controller itself. "Hud.panel.Show" leaves
        // "panel.Show" here and falls through to the object lookup below, which sets method again,
        // to "Show".
        if (method.find('.') == std::string::npos) {
            if (instance->GetType().FindMethod(method))
                return instance;
            error = controller + " has no operation " + method;
            return nullptr;
        }
    }
    cv::Object* obj = SplitObjectMember(expr, method, error);
    if (!obj)
        return nullptr;
    cv::Component* c = ComponentWithMethod(obj, method);
    if (!c)
        error = obj->name + " has no operation " + method;
    return c;
}

// call Controller.Method ARG... (or OBJ.Method): an operation's result is printed; one without prints
// nothing.
bool CallOperation(const Words& w, std::ostream& out, std::string& error) {
    std::string method;
    cv::Component* instance = CallTarget(w[1], method, error);
    if (!instance)
        return false;
    // CallTarget returns a component only after FindMethod found the name on it, so m is not null
    // here.
    const cv::MethodInfo* m = instance->GetType().FindMethod(method);
    std::vector<Value> args;
    // Each word from the third on becomes one argument, so a single argument cannot contain a
    // space.
    for (std::size_t i = 2; i < w.size(); ++i)
        args.push_back(cv::ParseValueLiteral(w[i]));
    // The count is compared before the call, so a mismatch is reported without the operation
    // having run.
    if (static_cast<int>(args.size()) != m->arity)
        return Refuse(error, w[1] + " takes " + std::to_string(m->arity) + " arguments");
    // BadCall becomes an ordinary failure of this script line; other exception types pass through
    // to the caller of Run.
    try {
        Value result = m->call(*instance, args);
        if (!std::holds_alternative<std::monostate>(result))
            out << w[1] << " = " << cv::FormatValue(result) << "\n";
    } catch (const cv::BadCall& e) {
        return Refuse(error, w[1] + ": " + e.what());
    }
    return true;
}

// set OBJ.field VALUE: a field one of the object's components publishes.
bool SetObjectField(const std::string& expr, const std::string& valueText, std::string& error) {
    std::string name;
    cv::Object* obj = SplitObjectMember(expr, name, error);
    if (!obj)
        return false;
    // Asking for a writable field means that the component found has a setter, so the chained call
    // below needs no further test.
    cv::Component* c = ComponentWithField(obj, name, true);
    if (!c)
        return Refuse(error, expr + " cannot be set");
    if (!c->GetType().FindField(name)->set(*c, cv::ParseValueLiteral(valueText)))
        return Refuse(error, expr + ": the value does not fit");
    return true;
}

// An object path goes straight to SetObjectField. Otherwise the longest registered field decides:
// matched in full, it is set here; with something left over and an object in the field, the whole
// expression is split again at its last dot; anything else left over is refused.
bool SetField(const std::string& expr, const std::string& valueText, std::string& error) {
    if (!expr.empty() && expr[0] == '#')
        return SetObjectField(expr, valueText, error);
    cv::Component* instance = nullptr;
    const cv::FieldInfo* field = nullptr;
    std::string rest;
    if (!ResolveField(expr, instance, field, rest, error))
        return false;
    if (!rest.empty() && std::holds_alternative<cv::Object*>(field->get(*instance)))
        return SetObjectField(expr, valueText, error);
    if (!rest.empty() || !field->set)
        return Refuse(error, expr + " cannot be set");
    if (!field->set(*instance, cv::ParseValueLiteral(valueText)))
        return Refuse(error, expr + ": the value does not fit");
    return true;
}

// expect's comparison: as numbers when both sides are numbers, otherwise as text, where only == and != (and
// contains, always) apply; false when the operator needs numbers.
bool Compare(const std::string& actual, const std::string& op, const std::string& expected, bool& holds) {
    // "contains" is tested before the numbers count, so it searches the text even when both sides
    // are numeric: 120 contains 2. With numbers on both sides 9 < 10 holds by value, although as
    // text "9" sorts after "10". Equality of numbers is exact, without a tolerance.
    const std::optional<double> a = Real(actual), b = Real(expected);
    if (op == "contains")
        holds = actual.find(expected) != std::string::npos;
    else if (a && b)
        holds = op == "=="   ? *a == *b
                : op == "!=" ? *a != *b
                : op == "<"  ? *a < *b
                : op == "<=" ? *a <= *b
                : op == ">"  ? *a > *b
                             : *a >= *b;
    else if (op == "==")
        holds = actual == expected;
    else if (op == "!=")
        holds = actual != expected;
    else
        return false;
    return true;
}

// pref raw KEY: the platform entry's type and value, as a hand edit would see them.
void PrintRawEntry(std::ostream& out, const std::string& key) {
    cv::PrefStore& store = cv::PrefStore::Current();
    // The stored type picks the getter, so an entry is read as the type it was saved with. A
    // missing key prints a line of its own and does not fail the script.
    switch (store.TypeOf(key)) {
    case cv::PrefType::INT:
        out << key << " = int " << store.GetInt(key) << "\n";
        break;
    case cv::PrefType::FLOAT:
        out << key << " = float " << cv::FormatFloatShortest(store.GetFloat(key)) << "\n";
        break;
    case cv::PrefType::STRING:
        out << key << " = string " << store.GetString(key) << "\n";
        break;
    default:
        out << key << " = missing\n";
        break;
    }
}

// pref rawset TYPE KEY VALUE: the platform entry alone, as a hand edit would write it.
bool SetRawEntry(const std::string& type, const std::string& key, const std::string& value,
                 std::string& error) {
    // The check of rawset has limited type to the four known names, so the last branch sees only
    // long and string. Numbers are parsed before the store is touched: a refused value leaves the
    // old entry in place.
    cv::PrefStore& store = cv::PrefStore::Current();
    if (type == "int") {
        const std::optional<int32_t> n = cv::ParseExact<int32_t>(value);
        if (!n)
            return Refuse(error, "not a 32-bit integer: " + value);
        store.SetInt(key, *n);
    } else if (type == "float") {
        // NaN and infinities are welcome here (hand edits may hold them); a number beyond a float is not.
        const std::optional<float> f = cv::ParseExact<float>(value);
        if (!f)
            return Refuse(error, "not a number: " + value);
        store.SetFloat(key, *f);
    } else {
        store.SetString(key, value); // a long is kept as its decimal text
    }
    return true;
}

} // namespace

// Backs both print and expect. Fixed words and prefixes are tested first, then object paths, then
// controllers, so a controller registered as "Pool" or "journal" cannot be read through here. On
// false, error holds the reason and value may already have been written to.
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
    // layer.NAME.x, layer.NAME.y: how far a render layer is drawn from where its objects stand.
    if (expr.rfind("layer.", 0) == 0) {
        // 6 is the length of "layer."; the branches below cut their own prefixes the same way, so
        // number and word have to change together. "WORLD.x" splits into "WORLD" and "x". Without
        // a dot the axis is empty, no layer matches, and the error below is the answer.
        const std::string body = expr.substr(6);
        const std::size_t dot = body.rfind('.');
        const std::string name = body.substr(0, dot),
                          axis = dot == std::string::npos ? "" : body.substr(dot + 1);
        for (const cv::RenderLayerInfo& info : cv::kRenderLayers)
            if (name == info.name && (axis == "x" || axis == "y")) {
                const cv::Vec2 offset = cv::Display::LayerOffset(info.layer);
                value = cv::FormatFloatShortest(axis == "x" ? offset.x : offset.y);
                return true;
            }
        error = "expected layer.NAME.x or layer.NAME.y, NAME one of BACKDROP, WORLD, WEATHER, INTERFACE";
        return false;
    }
    // journal.PREFIX: how many calls the outside services' stand-ins journaled that begin with PREFIX.
    if (expr.rfind("journal.", 0) == 0) {
        const std::string prefix = expr.substr(8);
        // rfind from position 0 can match only at the start of a line, which makes it a
        // starts-with test. The count covers the journal as it stands now; no match gives 0 and is
        // not an error, and an empty prefix counts every line.
        std::size_t n = 0;
        for (const std::string& line : cv::Services::Journal())
            n += line.rfind(prefix, 0) == 0 ? 1 : 0;
        value = std::to_string(n);
        return true;
    }
    // rumble.PREFIX: how many of the pad rumble's requests begin with PREFIX ("rumble", "stop").
    if (expr.rfind("rumble.", 0) == 0) {
        const std::string prefix = expr.substr(7);
        std::size_t n = 0;
        for (const std::string& line : cv::Rumble::Journal())
            n += line.rfind(prefix, 0) == 0 ? 1 : 0;
        value = std::to_string(n);
        return true;
    }
    // pages.PREFIX: how many of the web pages asked for begin with PREFIX ("open https://", "refused").
    if (expr.rfind("pages.", 0) == 0) {
        const std::string prefix = expr.substr(6);
        std::size_t n = 0;
        for (const std::string& line : cv::PageOpener::Journal())
            n += line.rfind(prefix, 0) == 0 ? 1 : 0;
        value = std::to_string(n);
        return true;
    }
    if (expr.rfind("Pool.", 0) == 0) {
        std::string body = expr.substr(5);
        // The last dot divides, so a pool's own name may contain dots: "Pool.fx.spark.idle" asks
        // for the pool "fx.spark".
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
    // Something left over after a field that is no object is an error. An object field that is
    // null passes this test, since obj points at the held pointer, and ObjectProperty then answers
    // for the null.
    auto* obj = std::get_if<cv::Object*>(&v);
    if (!obj) {
        error = expr + ": the field is not an object";
        return false;
    }
    return ObjectProperty(*obj, rest, value, error);
}

// The runner refers to out and does not own it, so the stream has to outlive the runner. Hooks may
// be left empty: the commands and RunFrame test each one before using it.
ScenarioRunner::ScenarioRunner(ScenarioHooks hooks, std::ostream& out)
    : hooks_(std::move(hooks)), out_(out) {}

// One command of the script language: its name, the check of its words before anything runs, and what it
// does when its line runs. A command that cannot be carried out says why through Fail.
struct ScenarioRunner::Command {
    const char* name;
    bool (*check)(const std::vector<std::string>& words, std::string& error);
    // May assume that check accepted the same words, which is why actions index words and read
    // numbers without testing them again. Both members are plain function pointers, so the lambdas
    // in the tables cannot capture; state reaches them through runner.
    void (*run)(ScenarioRunner& runner, const Line& line);
};

const ScenarioRunner::Command* ScenarioRunner::FindCommand(std::span<const Command> table,
                                                           const std::string& name) {
    // Returns a pointer into the table, and Parse keeps it in the line, so the table behind the
    // span has to outlive the script, as the static ones below do.
    for (const Command& command : table)
        if (name == command.name)
            return &command;
    return nullptr;
}

std::span<const ScenarioRunner::Command> ScenarioRunner::Commands() {
    using R = ScenarioRunner;
    // Static, so the table is built once and the command pointers that Parse stores stay valid
    // until their lines run.
    static const Command commands[] = {
        // Frames and time
        {"scene", TakesOne,
         [](R& r, const Line& l) {
             // Registration is tested when the line runs, not in the check. An unknown scene fails
             // this line only, and the script goes on in the scene it had.
             if (!cv::SceneManager::IsRegistered(l.words[1]))
                 return r.Fail(l, "no scene " + l.words[1]);
             cv::SceneManager::LoadSceneImmediate(l.words[1]);
             // One frame follows the load, so the next script line finds a scene that has been
             // stepped once. Input still queued from earlier lines is delivered in this frame.
             r.RunFrame(1.0 / 60);
         }},
        {"frames",
         [](const Words& w, std::string& e) {
             if (!TakesArguments(w, 1, 2, e))
                 return false;
             if (!IsCount(w[1]))
                 return Refuse(e, "frames needs a count");
             return w.size() < 3 || IsNotNegative(w[2]) || Refuse(e, "frames needs a frame time in seconds");
         },
         [](R& r, const Line& l) {
             // The check has already established that both words are numbers; value_or only
             // unwraps them. "frames 3 0.5" runs three frames of half a second, "frames 3" three
             // of 1/60 second, "frames 0" none.
             const long long n = Whole(l.words[1]).value_or(0);
             const double dt = l.words.size() == 3 ? Real(l.words[2]).value_or(1.0 / 60) : 1.0 / 60;
             // Quit is tested before each frame, so a game that asks to quit during the second of
             // 100 frames gets no third one.
             for (long long i = 0; i < n && !cv::Engine::QuitRequested(); ++i)
                 r.RunFrame(dt);
         }},
        {"seconds",
         [](const Words& w, std::string& e) {
             if (!TakesOne(w, e))
                 return false;
             // Two tests for two messages: this one catches a word that is no number or is
             // negative, the next a number that is too large.
             if (!IsNotNegative(w[1]))
                 return Refuse(e, "seconds needs a number");
             return IsRealIn(w[1], 0, kMaxScriptSeconds) || Refuse(e, "seconds is out of range: at most 1e9");
         },
         [](R& r, const Line& l) {
             const double s = Real(l.words[1]).value_or(0);
             // Rounds up to whole frames of 1/60 second: 0.51 s is 30.6 and runs 31. The small
             // subtraction keeps a product that rounding puts a hair above a whole number from
             // costing an extra frame. The limit in the check means at most 6e10 frames, which
             // fits the cast.
             const long long n = static_cast<long long>(std::ceil(s * 60.0 - 1e-9));
             for (long long i = 0; i < n && !cv::Engine::QuitRequested(); ++i)
                 r.RunFrame(1.0 / 60);
         }},
        {"timescale",
         [](const Words& w, std::string& e) {
             if (!TakesOne(w, e))
                 return false;
             if (!IsNotNegative(w[1]))
                 return Refuse(e, "timescale needs a number");
             return IsRealIn(w[1], 0, kMaxTimeScale) || Refuse(e, "timescale is out of range: at most 100");
         },
         [](R&, const Line& l) { cv::Time::SetTimeScale(static_cast<float>(Real(l.words[1]).value_or(0))); }},
        {"seed",
         [](const Words& w, std::string& e) {
             // A count is never negative, so the later cast to an unsigned type keeps its value.
             return TakesOne(w, e) && (IsCount(w[1]) || Refuse(e, "seed needs a whole number"));
         },
         [](R&, const Line& l) { cv::Random::Seed(static_cast<uint64_t>(Whole(l.words[1]).value_or(0))); }},
        {"random",
         [](const Words& w, std::string& e) {
             if (w.size() < 2)
                 return Refuse(e, "random needs the draws");
             for (std::size_t i = 1; i < w.size(); ++i)
                 if (!IsRealIn(w[i], -std::numeric_limits<double>::max(), std::numeric_limits<double>::max()))
                     return Refuse(e, "random draws are numbers");
             return true;
         },
         [](R&, const Line& l) {
             // Hands over the draws one at a time in the order written. One bad draw has already
             // made the check refuse the line, so no partial list gets this far.
             for (std::size_t i = 1; i < l.words.size(); ++i)
                 cv::Random::ScriptAppend(Real(l.words[i]).value_or(0));
         }},

        // Input
        {"press", TakesOne,
         [](R& r, const Line& l) {
             // Sends all three steps at once, with no frame between them. A script that wants
             // frames to pass while the button is held uses down, then frames, then up, which
             // sends the same steps in the same order.
             r.Press(l, {"Press", "Release", "Click"});
         }},
        {"down", TakesOne, [](R& r, const Line& l) { r.Press(l, {"Press"}); }},
        {"up", TakesOne,
         [](R& r, const Line& l) {
             r.Press(l, {"Release", "Click"});
         }},
        {"key", CheckKey,
         [](R& r, const Line& l) {
             const cv::Key k = KeyOf(l.words[1]);
             // Tap runs one frame itself with the key held, so a script needs no frames line for
             // the press to be seen.
             r.Tap([k](bool down) { cv::Input::FeedKey(k, down); });
         }},
        {"keydown", CheckKey,
         [](R& r, const Line& l) {
             const cv::Key k = KeyOf(l.words[1]);
             // Queues the press and runs nothing: it takes effect with the next command that runs
             // a frame. k is captured by value because the stored function outlives this call.
             r.queuedInput_.push_back([k] { cv::Input::FeedKey(k, true); });
         }},
        {"keyup", CheckKey,
         [](R& r, const Line& l) {
             const cv::Key k = KeyOf(l.words[1]);
             r.queuedInput_.push_back([k] { cv::Input::FeedKey(k, false); });
         }},
        {"touch",
         [](const Words& w, std::string& e) {
             cv::TouchPhase p;
             if (!TakesArguments(w, 4, 4, e))
                 return false;
             // IsCount comes first, so the optional is known to be filled when it is read. The
             // upper limit lets the action cast to int without changing the number.
             if (!IsCount(w[1]) || *Whole(w[1]) > std::numeric_limits<int>::max())
                 return Refuse(e, "touch needs a finger number");
             if (!ParsePhase(w[2], p))
                 return Refuse(e, "unknown touch phase " + w[2]);
             // Converting a double beyond the float range is undefined, so such a position is
             // refused here, before the action casts it.
             const double m = std::numeric_limits<float>::max(); // positions are floats
             return (IsRealIn(w[3], -m, m) && IsRealIn(w[4], -m, m)) || Refuse(e, "touch needs X and Y");
         },
         [](R& r, const Line& l) {
             const int finger = static_cast<int>(Whole(l.words[1]).value_or(0));
             cv::TouchPhase phase{};
             ParsePhase(l.words[2], phase);
             const cv::Vec2 at{static_cast<float>(Real(l.words[3]).value_or(0)),
                               static_cast<float>(Real(l.words[4]).value_or(0))};
             // Runs no frame: touches from several lines are delivered together, in script order,
             // at the start of the next one.
             r.queuedInput_.push_back([=] { cv::Input::FeedTouch(finger, phase, at); });
         }},
        {"pad",
         [](const Words& w, std::string& e) {
             std::vector<cv::Key> keys;
             return TakesOne(w, e) && (PadKeys(w[1], keys) || w[1] == "connect" || w[1] == "disconnect" ||
                                       Refuse(e, "unknown pad button " + w[1]));
         },
         [](R& r, const Line& l) {
             // A pad plugged in or pulled out, as the backend reports it at the start of the next frame.
             if (l.words[1] == "connect" || l.words[1] == "disconnect") {
                 const int step = l.words[1] == "connect" ? 1 : -1;
                 // The headless rumble stand-in counts the same pads, so vibration asks it for a rumble.
                 r.queuedInput_.push_back([step] {
                     // The count is read when the frame starts, not when the script line runs, so
                     // two connects queued before the same frame add up to two pads.
                     cv::Input::SetPadCount(cv::Input::PadCount() + step);
                     if (auto* rumble = dynamic_cast<cv::NullRumbleDevice*>(cv::Rumble::Device()))
                         rumble->pads = cv::Input::PadCount();
                 });
                 return;
             }
             std::vector<cv::Key> keys;
             PadKeys(l.words[1], keys);
             // The list is copied into the function because the release is fed in a later frame,
             // after this action has returned.
             r.Tap([keys](bool down) {
                 for (cv::Key k : keys)
                     cv::Input::FeedKey(k, down);
             });
         }},

        // Operations and the store
        {"call",
         [](const Words& w, std::string& e) {
             // Only the dot is required here. Whether the controller and the operation exist and
             // the number of arguments fits is found out when the line runs.
             if (w.size() < 2 || w[1].find('.') == std::string::npos)
                 return Refuse(e, "call needs Controller.Method");
             for (std::size_t i = 2; i < w.size(); ++i)
                 if (IsNonFiniteNumber(w[i]))
                     return Refuse(e, "call arguments are finite numbers or text");
             return true;
         },
         [](R& r, const Line& l) {
             std::string error;
             if (!CallOperation(l.words, r.out_, error))
                 r.Fail(l, error);
         }},
        {"set",
         [](const Words& w, std::string& e) {
             if (w.size() < 3)
                 return Refuse(e, "set needs EXPR VALUE");
             // A value of several words is text.
             return w.size() > 3 || !IsNonFiniteNumber(w[2]) || Refuse(e, "set needs a finite number");
         },
         [](R& r, const Line& l) {
             std::string error;
             // The value comes from the raw text, so "set Hud.title Hello  World" passes on both
             // words with their spacing. l.rest already lacks the command, so only EXPR has to be
             // skipped.
             if (!SetField(l.words[1], RestAfterWords(l.rest, 1), error))
                 r.Fail(l, error);
         }},
        {"pref",
         [](const Words& w, std::string& e) {
             if (w.size() < 2)
                 return Refuse(e, "pref needs set, get, raw, rawset, delete or clear");
             // The sub-command's check runs as part of this one, so a malformed pref line is
             // reported before the script starts, and the action can use the result of the same
             // lookup without a null test.
             const Command* sub = FindCommand(PrefCommands(), w[1]);
             return sub ? sub->check(w, e) : Refuse(e, "unknown pref command " + w[1]);
         },
         [](R& r, const Line& l) { FindCommand(PrefCommands(), l.words[1])->run(r, l); }},

        // Reading and checking
        {"print", TakesOne,
         [](R& r, const Line& l) {
             std::string value, error;
             if (!EvaluateExpression(l.words[1], value, error))
                 return r.Fail(l, error);
             r.out_ << l.words[1] << " = " << value << "\n";
         }},
        {"expect",
         [](const Words& w, std::string& e) {
             // expect pref TYPE KEY OP VALUE checks a stored value; the operator comes two words later.
             const bool pref = w.size() > 1 && w[1] == "pref";
             // Five words guarantee that w[4] exists before it is read as the operator below. The
             // value may be missing in both forms and is then compared as empty text.
             if (pref && (w.size() < 5 || !IsPrefType(w[2])))
                 return Refuse(e, "expect pref needs TYPE KEY OP VALUE");
             if (w.size() < 3)
                 return Refuse(e, "expect needs EXPR OP VALUE");
             const std::string& op = w[pref ? 4 : 2];
             return IsComparison(op) || Refuse(e, "unknown comparison " + op);
         },
         [](R& r, const Line& l) {
             const bool pref = l.words[1] == "pref";
             const std::string expr = pref ? "pref " + l.words[3] : l.words[1];
             const std::string& op = l.words[pref ? 4 : 2];
             // In "expect pref int gold >= 100" the operator is words[4] and four words of rest
             // come before the value; in "expect scene == Menu" it is words[2] and two come before
             // it. Cutting the value from rest keeps the spaces inside a text.
             std::string expected = RestAfterWords(l.rest, pref ? 4 : 2), actual, error;
             if (pref) {
                 if (!r.hooks_.prefGet)
                     return r.Fail(l, "the game's store is not available");
                 // Read as the game reads it with the type's zero for a default.
                 const std::string zero = l.words[2] == "string" ? "" : "0";
                 if (!r.hooks_.prefGet(l.words[2], l.words[3], zero, actual, error))
                     return r.Fail(l, error);
             } else if (!EvaluateExpression(expr, actual, error)) {
                 return r.Fail(l, error);
             }
             bool holds = false;
             // False means that an ordering operator met a side that is not a number. It is
             // reported differently from a comparison that simply does not hold.
             if (!Compare(actual, op, expected, holds))
                 return r.Fail(l, expr + " = " + actual + ": " + op + " needs numbers");
             if (holds)
                 r.out_ << "ok\n";
             else
                 r.Fail(l, expr + " = " + actual + ", expected " + op + " " + expected);
         }},
        // The outside services' stand-ins and the app's place on the screen
        {"service",
         [](const Words& w, std::string& e) {
             if (!TakesArguments(w, 3, 4, e))
                 return false;
             // Parsed here for its form only; the action hands the service the word itself.
             if (!cv::ServiceOutcome::Parse(w[3]))
                 return Refuse(e,
                               "service needs an outcome: success, failure, cancel, never or delay:S[:KIND]");
             return w.size() < 5 || w[4] == "once" || Refuse(e, "service ends with once or nothing");
         },
         [](R& r, const Line& l) {
             cv::LocalService* service = cv::Services::FindLocal(l.words[1]);
             if (!service)
                 return r.Fail(l, "no stand-in " + l.words[1]);
             const std::string call = l.words[2] == "*" ? "" : l.words[2];
             // The check lets a fifth word through only if it is "once", so the count alone tells
             // the two forms apart.
             if (l.words.size() == 5)
                 service->QueueOutcome(call, l.words[3]);
             else
                 service->SetOutcome(call, l.words[3]);
         }},
        {"app",
         [](const Words& w, std::string& e) {
             return TakesOne(w, e) && (w[1] == "background" || w[1] == "foreground" ||
                                       Refuse(e, "app background or app foreground"));
         },
         [](R&, const Line& l) { cv::Engine::SetApplicationPaused(l.words[1] == "background"); }},
        {"log-contains",
         [](const Words& w, std::string& e) { return w.size() >= 2 || Refuse(e, "log-contains needs TEXT"); },
         [](R& r, const Line& l) {
             // Uses rest, so a phrase of several words is searched for as one piece, inner spacing
             // included.
             if (cv::Log::Contains(l.rest))
                 r.out_ << "ok\n";
             else
                 r.Fail(l, "the log has no line with '" + l.rest + "'");
         }},
        {"screenshot", TakesOne,
         [](R& r, const Line& l) {
             std::string error;
             // Without the hook the line fails with a reason of its own and the script goes on;
             // error is filled only by a hook that was called.
             if (!r.hooks_.screenshot)
                 return r.Fail(l, "screenshots are not available in this build");
             if (!r.hooks_.screenshot(l.words[1], error))
                 return r.Fail(l, "screenshot " + l.words[1] + ": " + error);
             r.out_ << "screenshot " << l.words[1] << "\n";
         }},
    };
    return commands;
}

// The words of "pref SUB ...": the command is words[0], the sub-command words[1].
std::span<const ScenarioRunner::Command> ScenarioRunner::PrefCommands() {
    using R = ScenarioRunner;
    // set and get go through the game's hooks, raw and rawset straight to the platform's
    // PrefStore, so a script can compare what the game reads with what is stored.
    static const Command commands[] = {
        {"set", [](const Words& w, std::string& e) { return CheckPrefTyped(w, "VALUE", e); },
         [](R& r, const Line& l) {
             std::string error;
             if (!r.hooks_.prefSet)
                 return r.Fail(l, "the game's store is not available");
             // For "pref set int gold 5" rest is "set int gold 5"; skipping the sub-command, TYPE
             // and KEY leaves "5". A text with spaces stays whole.
             if (!r.hooks_.prefSet(l.words[2], l.words[3], RestAfterWords(l.rest, 3), error))
                 r.Fail(l, error);
         }},
        {"get", [](const Words& w, std::string& e) { return CheckPrefTyped(w, "DEFAULT", e); },
         [](R& r, const Line& l) {
             std::string value, error;
             if (!r.hooks_.prefGet)
                 return r.Fail(l, "the game's store is not available");
             // The text after KEY is the default handed to the hook, not an expected value;
             // checking a stored value is the job of expect pref.
             if (!r.hooks_.prefGet(l.words[2], l.words[3], RestAfterWords(l.rest, 3), value, error))
                 return r.Fail(l, error);
             r.out_ << l.words[3] << " = " << value << "\n";
         }},
        {"raw", CheckPrefKey, [](R& r, const Line& l) { PrintRawEntry(r.out_, l.words[2]); }},
        {"rawset", [](const Words& w, std::string& e) { return CheckPrefTyped(w, "VALUE", e); },
         [](R& r, const Line& l) {
             std::string error;
             if (!SetRawEntry(l.words[2], l.words[3], RestAfterWords(l.rest, 3), error))
                 r.Fail(l, error);
         }},
        {"delete", CheckPrefKey,
         [](R& r, const Line& l) {
             // Unlike set and get, this works without the game's hook: the platform entry is then
             // deleted directly.
             if (r.hooks_.prefDelete)
                 r.hooks_.prefDelete(l.words[2]);
             else
                 cv::PrefStore::Current().DeleteKey(l.words[2]);
         }},
        {"clear",
         [](const Words& w, std::string& e) {
             return w.size() == 2 || Refuse(e, "pref clear takes no arguments");
         },
         [](R&, const Line&) { cv::PrefStore::Current().DeleteAll(); }},
    };
    return commands;
}

// Records the failure and returns. Nothing is thrown, so the script goes on with its next line and
// one run can report several failures. Run does not clear failed_, so the mark carries over to a
// later run of the same runner.
void ScenarioRunner::Fail(const Line& line, const std::string& message) {
    failed_ = true;
    out_ << "FAIL: line " << line.number << ": " << message << "\n";
}

// Script commands that advance time all come through here. The order matters: the input frame is
// opened, queued input is delivered, the hook is called, and only then does the engine step, so
// that step can react to input from the script lines before it.
void ScenarioRunner::RunFrame(double dt) {
    cv::Input::BeginFrame();
    std::vector<std::function<void()>> input;
    // Swapping empties the queue before the feeds run, so each is delivered once, and anything
    // queued while they run waits for the next frame instead of changing the list being walked.
    input.swap(queuedInput_);
    for (auto& feed : input)
        feed();
    if (hooks_.beforeFrame)
        hooks_.beforeFrame(dt);
    cv::Engine::Frame(dt);
}

// Delivers the press in a frame of its own and leaves the release queued. Two taps in a row run
// two frames: the first gets key 1 down; the second gets key 1 up, then key 2 down. After the last
// tap, one more frame is needed before its release arrives.
void ScenarioRunner::Tap(std::function<void(bool down)> feed) {
    queuedInput_.push_back([feed] { feed(true); });
    RunFrame(1.0 / 60);
    queuedInput_.push_back([feed] { feed(false); });
}

// Calls the object's operations at once, past queuedInput_ and without running a frame, so their
// direct effects can be read on the next script line.
void ScenarioRunner::Press(const Line& line, std::initializer_list<const char*> steps) {
    std::string error;
    if (!PressSteps(line.words[1], steps, error))
        Fail(line, error);
}

// Goes on after a bad line, so one pass reports every malformed line. No command's action runs
// here. lines receives only the lines that passed, so it is complete only when the result is true.
bool ScenarioRunner::Parse(const std::string& scriptText, std::vector<Line>& lines) {
    std::string_view text = scriptText;
    // An editor's byte-order mark is not part of the first command.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    std::istringstream in{std::string(text)};
    std::string raw;
    int number = 0;
    bool malformed = false;
    while (std::getline(in, raw)) {
        // Counted before blank and comment lines are skipped, so the number in a message matches
        // the one an editor shows.
        ++number;
        // A "#" that starts a word begins a comment; "#Name" object expressions are not comments.
        std::string trimmed = Trim(raw);
        if (trimmed.empty() || trimmed[0] == '#')
            continue;
        Line line;
        line.number = number;
        line.raw = trimmed;
        // trimmed is not empty and begins with a non-blank, so there is at least one word and
        // words[0] below is valid.
        line.words = SplitWords(trimmed);
        // Keeps the spacing after the command, which words has lost; actions that take free text
        // cut their value from it.
        line.rest = RestAfterWords(trimmed, 1);
        line.command = FindCommand(Commands(), line.words[0]);
        std::string error;
        const bool ok = line.command ? line.command->check(line.words, error)
                                     : Refuse(error, "unknown command " + line.words[0]);
        if (!ok) {
            // Written directly and not through Fail: failed_ is for lines that ran, while a
            // malformed script shows in the result 2.
            out_ << "line " << number << ": " << error << "\n";
            malformed = true;
            continue;
        }
        lines.push_back(std::move(line));
    }
    return !malformed;
}

// Validates a script without running a line of it. 0 and 2 mean the same as in Run, except that 0
// says nothing about how the lines would fare.
int ScenarioRunner::Check(const std::string& scriptText) {
    std::vector<Line> lines;
    return Parse(scriptText, lines) ? 0 : 2;
}

// Returns 2 if a line is malformed, before anything has run; 1 if a line failed; otherwise 0.
// Input queued after the last frame is not delivered, because the end of the script runs no frame
// of its own.
int ScenarioRunner::Run(const std::string& scriptText) {
    std::vector<Line> lines;
    if (!Parse(scriptText, lines))
        return 2;
    for (const Line& line : lines) {
        line.command->run(*this, line);
        // A quit ends the script early: the remaining lines are neither run nor counted as
        // failures, so the result is still 0 if nothing had failed by then.
        if (cv::Engine::QuitRequested())
            break;
    }
    return failed_ ? 1 : 0;
}

} // namespace corvane
