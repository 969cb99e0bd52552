#pragma once
// A component's fields by the names it publishes them under, read and written the way a scenario does:
// tests reach a controller's design fields without touching its members.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace corvane::test {

template <class T> T GetField(cv::Component& c, std::string_view name) {
    T out{};
    const cv::FieldInfo* field = c.GetType().FindField(name);
    if (!field) {
        ADD_FAILURE() << c.GetType().name << " publishes no field " << name;
        return out;
    }
    if (!cv::FromValue(field->get(c), out))
        ADD_FAILURE() << c.GetType().name << "." << name << " does not read as the asked type";
    return out;
}

template <class T> void SetField(cv::Component& c, std::string_view name, const T& value) {
    static_assert(!std::is_same_v<T, std::nullptr_t>,
                  "an empty reference needs its type: (cv::Object*)nullptr");
    const cv::FieldInfo* field = c.GetType().FindField(name);
    if (!field || !field->set) {
        ADD_FAILURE() << c.GetType().name << " publishes no writable field " << name;
        return;
    }
    if (!field->set(c, cv::ToValue(value)))
        ADD_FAILURE() << c.GetType().name << "." << name << " refused the value";
}

} // namespace corvane::test
