#pragma once
// What a component publishes by name: fields a scenario can read (and write), and operations that buttons,
// delayed calls, animation events and scenarios call by name.
#include <functional>
#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Value.h"

namespace cv {

class Component;

// Thrown by a call by name whose arguments do not fit; the caller reports it.
struct BadCall : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct FieldInfo {
    std::function<Value(Component&)> get;
    std::function<bool(Component&, const Value&)> set; // empty when read-only
};

struct MethodInfo {
    int arity = 0;
    std::function<Value(Component&, std::span<const Value>)> call;
};

class TypeInfo {
public:
    explicit TypeInfo(std::string name_) : name(std::move(name_)) {}
    std::string name;
    std::map<std::string, FieldInfo, std::less<>> fields;
    std::map<std::string, MethodInfo, std::less<>> methods;

    const FieldInfo* FindField(std::string_view n) const {
        auto it = fields.find(n);
        return it == fields.end() ? nullptr : &it->second;
    }
    const MethodInfo* FindMethod(std::string_view n) const {
        auto it = methods.find(n);
        return it == methods.end() ? nullptr : &it->second;
    }
};

// Controllers that exist once in their scene, by class name (for scenarios and handlers by name).
class InstanceRegistry {
public:
    static void Set(std::string_view typeName, Component* instance);
    static void Clear(std::string_view typeName, Component* instance);
    static void Remove(std::string_view typeName);
    static Component* Find(std::string_view typeName);
    static std::vector<std::string> Names();
};

} // namespace cv
