#pragma once
// Arithmetic that stops at the ends of its type instead of overflowing: counters, money and times that came
// from outside (a saved value, a metadata file) may sit at the edge of their range, and one more must not
// wrap them to the other end.
#include <cmath>
#include <concepts>
#include <limits>

namespace cv {

template <std::integral T> constexpr T SaturatingAdd(T a, T b) {
    T sum{};
    if (!__builtin_add_overflow(a, b, &sum))
        return sum;
    if constexpr (std::is_signed_v<T>)
        return b < 0 ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
    return std::numeric_limits<T>::max();
}

template <std::integral T> constexpr T SaturatingSub(T a, T b) {
    T difference{};
    if (!__builtin_sub_overflow(a, b, &difference))
        return difference;
    if constexpr (std::is_signed_v<T>)
        return b > 0 ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
    return std::numeric_limits<T>::min();
}

template <std::integral T> constexpr T SaturatingMul(T a, T b) {
    T product{};
    if (!__builtin_mul_overflow(a, b, &product))
        return product;
    if constexpr (std::is_signed_v<T>)
        return (a < 0) != (b < 0) ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
    return std::numeric_limits<T>::max();
}

// A float as a whole number of T, truncated toward zero like a cast: beyond T's range it gives T's end, and
// NaN gives 0 (a cast of either is undefined).
template <std::integral T, std::floating_point F> T SaturatingCast(F value) {
    if (std::isnan(value))
        return 0;
    // Both ends as F: the largest T may round up to a power of two that T cannot hold, hence >=.
    constexpr F low = static_cast<F>(std::numeric_limits<T>::min());
    constexpr F high = static_cast<F>(std::numeric_limits<T>::max());
    if (value <= low)
        return std::numeric_limits<T>::min();
    if (value >= high)
        return std::numeric_limits<T>::max();
    return static_cast<T>(value);
}

} // namespace cv
