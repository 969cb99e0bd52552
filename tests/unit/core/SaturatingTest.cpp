// Saturating arithmetic: the ends of the range hold, everything inside is plain arithmetic.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "platform/core/Saturating.h"

namespace cv {
namespace {

// The ends of both signed types, used as inputs and as expected results, so each case sits exactly
// on or one step past a limit where it matters.
constexpr int32_t kMax32 = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin32 = std::numeric_limits<int32_t>::min();
constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin64 = std::numeric_limits<int64_t>::min();

TEST(SaturatingTest, WholeNumbersStopAtTheEndsOfTheirType) {
    // Each result is computed in its operands' own type and only then widened to 64 bits, so a
    // wrapped 32-bit value would show up as a mismatch. Negating the lowest value also overflows:
    // 2147483648 is one above the 32-bit maximum, so it stops there.
    struct Case {
        const char* name;
        int64_t got, expected;
    } cases[] = {
        {"add inside", SaturatingAdd(40, 2), 42},
        {"add past the top", SaturatingAdd(kMax32, 1), kMax32},
        {"add past the bottom", SaturatingAdd(kMin32, -1), kMin32},
        {"add a negative to the top", SaturatingAdd(kMax32, -1), kMax32 - 1},
        {"long add past the top", SaturatingAdd(kMax64, int64_t{1}), kMax64},
        {"long add past the bottom", SaturatingAdd(kMin64, kMin64), kMin64},
        {"sub inside", SaturatingSub(5, 7), -2},
        {"sub past the bottom", SaturatingSub(kMin32, 1), kMin32},
        {"sub a negative past the top", SaturatingSub(kMax32, -1), kMax32},
        {"sub of the lowest from zero", SaturatingSub(0, kMin32), kMax32},
        {"mul inside", SaturatingMul(-6, 7), -42},
        {"mul past the top", SaturatingMul(kMax32, 2), kMax32},
        {"mul of two negatives", SaturatingMul(kMin32, -1), kMax32},
        {"mul past the bottom", SaturatingMul(kMin32 / 2, 3), kMin32},
        {"long mul past the top", SaturatingMul(kMax64 / 3, int64_t{4}), kMax64},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected) << c.name;
    // 4.5 billion is above the unsigned 32-bit maximum and stops there; 1 - 2 stops at 0 instead
    // of wrapping round.
    EXPECT_EQ(SaturatingAdd<uint32_t>(4000000000u, 500000000u), 4294967295u);
    EXPECT_EQ(SaturatingSub<uint32_t>(1u, 2u), 0u);
}

// In C++ a plain cast of NaN or of an out-of-range value to an integer is undefined. Here NaN
// becomes 0, values outside the range become the nearest end, and the rest lose their fraction
// towards zero.
TEST(SaturatingTest, FloatsBecomeWholeNumbersWithoutUndefinedCasts) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        double value;
        int32_t expected;
    } cases[] = {
        {0.0, 0},
        {2.9, 2},
        {-2.9, -2},
        {std::nan(""), 0},
        {inf, kMax32},
        {-inf, kMin32},
        {1e30, kMax32},
        {-1e30, kMin32},
        {2147483647.0, kMax32},
        {2147483648.0, kMax32},
        {-2147483648.0, kMin32},
        {-2147483649.5, kMin32},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SaturatingCast<int32_t>(c.value), c.expected) << c.value;
        // Narrowing can itself cross the limit: 2147483647.0 has no exact float and rounds up to
        // 2147483648, which must still give the maximum.
        if (std::isnan(c.value) || std::fabs(c.value) > 1e9) {
            EXPECT_EQ(SaturatingCast<int32_t>(static_cast<float>(c.value)), c.expected)
                << c.value << " as float";
        }
    }
    // The largest float below 2^31 still fits.
    EXPECT_EQ(SaturatingCast<int32_t>(2147483520.0f), 2147483520);
    // 2^63 is about 9.22e18, so both values lie just outside the 64-bit range.
    EXPECT_EQ(SaturatingCast<int64_t>(9.3e18), kMax64);
    EXPECT_EQ(SaturatingCast<int64_t>(-9.3e18f), kMin64);
}

} // namespace
} // namespace cv
