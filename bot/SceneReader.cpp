/*
 * Looks up scene objects by path and component fields by name, and turns the values into numbers,
 * flags or text. Field and ObjectField give an empty optional when a link of the lookup is absent,
 * and the converters accept that, so calls can be chained without checks between them. Nothing is
 * cached: each call searches afresh.
 */
#include "bot/SceneReader.h"

#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeInfo.h"

namespace corvane {

cv::Object* SceneReader::Find(const std::string& path) {
    const std::size_t slash = path.find('/');
    // Only the first part of the path names a root: "A/B/C" finds "A" and asks it for the child
    // "B/C". Without a slash, substr takes the whole path.
    cv::Object* root = cv::Object::Find(path.substr(0, slash));
    if (!root || slash == std::string::npos)
        return root;
    return root->FindChild(path.substr(slash + 1));
}

bool SceneReader::Shown(const std::string& path) {
    const cv::Object* o = Find(path);
    return o && o->activeInHierarchy();
}

std::optional<cv::Value> SceneReader::Field(const std::string& controller, const std::string& field) {
    cv::Component* c = cv::InstanceRegistry::Find(controller);
    if (!c)
        return std::nullopt;
    const cv::FieldInfo* f = c->GetType().FindField(field);
    if (!f)
        return std::nullopt;
    return f->get(*c);
}

std::optional<cv::Value> SceneReader::ObjectField(const std::string& controller,
                                                  const std::string& objectField, const std::string& field) {
    const std::optional<cv::Value> held = Field(controller, objectField);
    const auto* obj = held ? std::get_if<cv::Object*>(&*held) : nullptr;
    // Empty covers three cases: no such field, a field that holds something other than an object,
    // and an object pointer that is null.
    if (!obj || !*obj)
        return std::nullopt;
    // The first component that has a field of this name wins, so the order of the components
    // decides between two that share it.
    for (auto& c : (*obj)->components())
        if (const cv::FieldInfo* f = c->GetType().FindField(field))
            return f->get(*c);
    return std::nullopt;
}

double SceneReader::Number(const std::optional<cv::Value>& v, double fallback) {
    if (!v)
        return fallback;
    if (const auto* i = std::get_if<int64_t>(&*v))
        return static_cast<double>(*i);
    if (const auto* f = std::get_if<float>(&*v))
        return *f;
    if (const auto* d = std::get_if<double>(&*v))
        return *d;
    if (const auto* b = std::get_if<bool>(&*v))
        return *b ? 1 : 0;
    // Text and object values are not converted; they give the fallback, so Flag reads them as
    // false.
    return fallback;
}

bool SceneReader::ObjectShown(const std::optional<cv::Value>& v) {
    const auto* obj = v ? std::get_if<cv::Object*>(&*v) : nullptr;
    return obj && *obj && (*obj)->activeInHierarchy();
}

bool SceneReader::Flag(const std::optional<cv::Value>& v) { return Number(v) != 0; }

std::string SceneReader::Text(const std::optional<cv::Value>& v) { return v ? cv::FormatValue(*v) : ""; }

std::string SceneReader::Scene() { return cv::SceneManager::ActiveSceneName(); }

} // namespace corvane
