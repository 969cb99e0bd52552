/*
 * Lets code read, write and call members of a component by name, using Value as the common
 * currency. CV_DESCRIBE defines StaticType, which on its first call has BuildType run the class's
 * DescribeType with a TypeBuilder. The builder wraps each member pointer or accessor in a lambda
 * that takes a plain Component&, and stores it in the TypeInfo. Those lambdas convert through
 * ToValue and FromValue: a field setter reports a failed conversion by returning false, a method
 * call by throwing BadCall.
 */
#pragma once
// Registration helpers: inside a component class write CV_TYPE(Class); in its .cpp write
//   CV_DESCRIBE(Class) { t.Field("gameState", &Class::gameState); t.Method("SpendMoney", &Class::SpendMoney);
//   }
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"

namespace cv {

// Enumerations print by their value names: declare `std::span<const char* const> EnumValueNames(MyEnum)`
// next to the enum (found by argument-dependent lookup). Without it, the number is printed.
template <class E>
concept HasEnumNames = requires(E e) {
    { EnumValueNames(e) } -> std::convertible_to<std::span<const char* const>>;
};

// The branch is chosen at compile time, and a type that fits none of them stops the build. A
// component pointer is shown as the object it sits on, or as a null Object* when the pointer is
// null.
template <class T> Value ToValue(const T& v) {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, bool>)
        return v;
    else if constexpr (std::is_enum_v<U>) {
        if constexpr (HasEnumNames<U>) {
            auto names = EnumValueNames(v);
            // A negative enum value becomes a huge index here, fails the bounds check and is
            // printed as a number, as is a value past the last name.
            auto i = static_cast<std::size_t>(v);
            if (i < names.size())
                return std::string(names[i]);
        }
        return static_cast<int64_t>(v);
    } else if constexpr (std::is_integral_v<U>)
        return static_cast<int64_t>(v);
    else if constexpr (std::is_same_v<U, float>)
        return v;
    else if constexpr (std::is_same_v<U, double>)
        return v;
    else if constexpr (std::is_convertible_v<U, std::string>)
        return std::string(v);
    else if constexpr (std::is_same_v<U, Object*>)
        return v;
    else if constexpr (std::is_pointer_v<U> && std::is_base_of_v<Component, std::remove_pointer_t<U>>)
        return v ? v->gameObject : static_cast<Object*>(nullptr);
    else
        static_assert(sizeof(U) == 0, "type cannot be shown as a value");
}

// Returns false when v has no fitting value of U, and out is then left as it was. Component
// pointers are always refused, although ToValue can show them.
template <class T> bool FromValue(const Value& v, T& out) {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, bool>) {
        out = ValueAsBool(v);
        return true;
    } else if constexpr (std::is_enum_v<U>) {
        if constexpr (HasEnumNames<U>) {
            if (auto* s = std::get_if<std::string>(&v)) {
                // The argument only selects the overload. The position of a name becomes the enum
                // value, so the names must be listed in value order from 0 without gaps. Text that
                // matches no name goes on to the numeric reading below.
                auto names = EnumValueNames(U{});
                for (std::size_t i = 0; i < names.size(); ++i)
                    if (*s == names[i]) {
                        out = static_cast<U>(i);
                        return true;
                    }
            }
        }
        auto n = ValueAsNumber(v);
        // NaN and numbers beyond 64 bits have no whole value (the cast would be undefined).
        if (!n || !(std::fabs(*n) < 0x1p63))
            return false;
        // A fraction is dropped, so 2.7 gives 2, and the number is not checked against the named
        // values. The integer branch, by contrast, refuses 2.7.
        out = static_cast<U>(static_cast<int64_t>(*n));
        return true;
    } else if constexpr (std::is_integral_v<U>) {
        // Handled apart from the double path because a double cannot hold every whole number above
        // 2^53 exactly.
        if (auto* i = std::get_if<int64_t>(&v)) {
            if (!std::in_range<U>(*i))
                return false;
            out = static_cast<U>(*i);
            return true;
        }
        // NaN is refused here, since it never equals itself. Infinity passes this test but fails
        // the range check: for uint8_t, digits is 8, so 255 is accepted while 256 and infinity are
        // refused.
        auto n = ValueAsNumber(v);
        if (!n || std::trunc(*n) != *n)
            return false;
        // 2^digits is the first whole number above U's range, and exact as a double (the largest U is not).
        if (*n < static_cast<double>(std::numeric_limits<U>::min()) ||
            *n >= std::ldexp(1.0, std::numeric_limits<U>::digits))
            return false;
        out = static_cast<U>(*n);
        return true;
    } else if constexpr (std::is_floating_point_v<U>) {
        // NaN and the infinities pass through to the target type; a finite 1e39 for a float is
        // refused.
        auto n = ValueAsNumber(v);
        if (!n)
            return false;
        // A finite number beyond U's range has no value of U (the cast is undefined).
        if (std::isfinite(*n) && std::fabs(*n) > static_cast<double>(std::numeric_limits<U>::max()))
            return false;
        out = static_cast<U>(*n);
        return true;
    } else if constexpr (std::is_same_v<U, std::string>) {
        out = ValueAsString(v);
        return true;
    } else if constexpr (std::is_same_v<U, Object*>) {
        if (auto* o = std::get_if<Object*>(&v)) {
            out = *o;
            return true;
        }
        return false;
    } else {
        return false;
    }
}

// The stored lambdas cast Component& to T& without a check, so they must be given a component that
// really is a T or derives from it.
template <class T> class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // A data member: readable, and writable when it is a plain value.
    template <class M, class B>
    requires std::is_base_of_v<B, T>
    void Field(const std::string& name, M B::*member) {
        FieldInfo f;
        f.get = [member](Component& c) { return ToValue(static_cast<T&>(c).*member); };
        // Pointer members get no setter and so stay read-only.
        if constexpr (!std::is_pointer_v<M>) {
            f.set = [member](Component& c, const Value& v) {
                // Conversion goes into a temporary, so a refused value leaves the member
                // untouched. This requires M to be default-constructible and copy-assignable.
                M tmp{};
                if (!FromValue(v, tmp))
                    return false;
                static_cast<T&>(c).*member = tmp;
                return true;
            };
        }
        // Registering the same name again replaces the earlier field.
        info_.fields[name] = std::move(f);
    }

    // A field reached through a record: the accessor returns a reference (e.g. to resultData.killTotal).
    template <class F>
    requires(std::is_invocable_v<F, T&> && !std::is_member_pointer_v<F>) void Field(const std::string& name,
                                                                                    F accessor) {
        using R = std::invoke_result_t<F, T&>;
        FieldInfo f;
        f.get = [accessor](Component& c) { return ToValue(accessor(static_cast<T&>(c))); };
        // Only an accessor that returns a non-const reference gets a setter; one returning a value
        // or a const reference is read-only.
        if constexpr (std::is_lvalue_reference_v<R> && !std::is_const_v<std::remove_reference_t<R>>) {
            f.set = [accessor](Component& c, const Value& v) {
                std::remove_cvref_t<R> tmp{};
                if (!FromValue(v, tmp))
                    return false;
                accessor(static_cast<T&>(c)) = tmp;
                return true;
            };
        }
        info_.fields[name] = std::move(f);
    }

    // B is deduced apart from T because a pointer to an inherited method has the base class in its
    // type. An overloaded method needs a cast to pick one signature, and since entries are keyed
    // by name alone, two overloads under one name leave the later one.
    template <class R, class B, class... A>
    requires std::is_base_of_v<B, T>
    void Method(const std::string& name, R (B::*fn)(A...)) {
        MethodInfo m;
        m.arity = sizeof...(A);
        m.call = [fn](Component& c, std::span<const Value> args) -> Value {
            return CallWith<B>(static_cast<T&>(c), fn, args, std::index_sequence_for<A...>{});
        };
        info_.methods[name] = std::move(m);
    }

    template <class R, class B, class... A>
    requires std::is_base_of_v<B, T>
    void Method(const std::string& name, R (B::*fn)(A...) const) {
        MethodInfo m;
        m.arity = sizeof...(A);
        m.call = [fn](Component& c, std::span<const Value> args) -> Value {
            // The object is passed as const, which a const member function pointer accepts.
            return CallWith<B>(static_cast<const T&>(c), fn, args, std::index_sequence_for<A...>{});
        };
        info_.methods[name] = std::move(m);
    }

private:
    // The index sequence pairs args[I] with the I-th parameter. All arguments are converted before
    // the method runs, so a bad one throws without side effects from the method.
    template <class B, class Self, class Fn, std::size_t... I>
    static Value CallWith(Self& self, Fn fn, std::span<const Value> args, std::index_sequence<I...>) {
        using Traits = MethodTraits<B, Fn>;
        // Only too few arguments are refused; surplus ones are ignored.
        if (args.size() < sizeof...(I))
            throw BadCall("needs " + std::to_string(sizeof...(I)) + " arguments");
        // Holds the arguments by value for the length of the call. Reference parameters bind to
        // these copies, so whatever the method writes through them is not passed back to the
        // caller.
        typename Traits::ArgTuple tuple;
        (Convert<I>(args[I], std::get<I>(tuple)), ...);
        if constexpr (std::is_void_v<typename Traits::Result>) {
            (self.*fn)(std::get<I>(tuple)...);
            // A void method answers with the empty Value.
            return std::monostate{};
        } else {
            return ToValue((self.*fn)(std::get<I>(tuple)...));
        }
    }

    template <std::size_t I, class A> static void Convert(const Value& v, A& out) {
        if (!FromValue(v, out))
            throw BadCall("argument " + std::to_string(I + 1) + " has the wrong type");
    }

    template <class B, class Fn> struct MethodTraits;
    template <class B, class R, class... A> struct MethodTraits<B, R (B::*)(A...)> {
        using Result = R;
        using ArgTuple = std::tuple<std::remove_cvref_t<A>...>;
    };
    template <class B, class R, class... A> struct MethodTraits<B, R (B::*)(A...) const> {
        using Result = R;
        using ArgTuple = std::tuple<std::remove_cvref_t<A>...>;
    };

    TypeInfo& info_;
};

template <class T> TypeInfo BuildType(const char* name) {
    TypeInfo info(name);
    TypeBuilder<T> builder(info);
    T::DescribeType(builder);
    return info;
}

} // namespace cv

// The function-local static is built once, on first use, which avoids depending on the
// initialization order of other source files. The macro ends with the header of DescribeType, so
// the braces written after it become that function's body.
#define CV_DESCRIBE(T)                                                                                       \
    const ::cv::TypeInfo& T::StaticType() {                                                                  \
        static const ::cv::TypeInfo info = ::cv::BuildType<T>(#T);                                           \
        return info;                                                                                         \
    }                                                                                                        \
    void T::DescribeType([[maybe_unused]] ::cv::TypeBuilder<T>& t)
