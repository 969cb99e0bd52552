/*
 * Pins down three ways of reading numbers that differ in how strict they are. ParseExact wants the
 * whole text to be the number, ParseLeading accepts anything after it, and ParseDecimal allows
 * surrounding space and one plus sign. In all three, a failed read or a value outside the type's
 * range gives an empty optional, never a clamped or partial number. Most tests hand a table of
 * texts and expected results to one shared helper.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/core/ParseNumber.h"

namespace {

template <class T> struct Case {
    const char* text;
    std::optional<T> value;
};

// T is deduced from both the parser and the table, so pairing a parser with a table of another
// type does not compile. The trace names the text that failed, since all rows share one check.
template <class T, std::size_t N>
void ExpectReads(std::optional<T> (*parse)(std::string_view), const Case<T> (&cases)[N]) {
    for (const Case<T>& c : cases) {
        SCOPED_TRACE(std::string("text '") + c.text + "'");
        EXPECT_EQ(parse(c.text), c.value);
    }
}

constexpr std::nullopt_t kNo = std::nullopt;

TEST(ParseNumberTest, ExactIntegersAreTheWholeTextWithoutSpaceOrPlusAndWithinRange) {
    const Case<int32_t> cases[] = {
        {"0", 0},
        {"-1", -1},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<int32_t>::min()},
        {"2147483648", kNo},
        {"-2147483649", kNo},
        {"", kNo},
        {"-", kNo},
        {"+1", kNo},
        {" 1", kNo},
        {"1 ", kNo},
        {"1x", kNo},
        {"1.0", kNo},
        {"1e3", kNo},
        {"0x10", kNo},
        {"--1", kNo},
    };
    ExpectReads(&cv::ParseExact<int32_t>, cases);
}

TEST(ParseNumberTest, ExactWideAndUnsignedIntegersKeepTheirOwnRange) {
    const Case<int64_t> wide[] = {
        {"9223372036854775807", std::numeric_limits<int64_t>::max()},
        {"-9223372036854775808", std::numeric_limits<int64_t>::min()},
        {"9223372036854775808", kNo},
        {"4294967296", int64_t{4294967296}},
    };
    ExpectReads(&cv::ParseExact<int64_t>, wide);
    // For an unsigned type the minus sign itself is refused, so even "-0" fails although its value
    // would fit.
    const Case<uint64_t> seeds[] = {
        {"18446744073709551615", std::numeric_limits<uint64_t>::max()},
        {"18446744073709551616", kNo},
        {"-1", kNo},
        {"-0", kNo},
    };
    ExpectReads(&cv::ParseExact<uint64_t>, seeds);
}

TEST(ParseNumberTest, ExactRealsTakeFractionsAndExponentsButNoSpacePlusOrTrailingText) {
    // A value too large for a double, such as 1e400, is refused instead of turning into infinity;
    // only the written-out word gives infinity.
    const Case<double> cases[] = {
        {"1.5", 1.5}, {"-0.25", -0.25}, {".5", 0.5},     {"5.", 5.0},    {"1e3", 1000.0}, {"1E-2", 0.01},
        {"7", 7.0},   {"1e400", kNo},   {"-1e400", kNo}, {"", kNo},      {"+1", kNo},     {" 1", kNo},
        {"1 ", kNo},  {"1.5s", kNo},    {"1,5", kNo},    {"0x1p3", kNo}, {".", kNo},      {"e5", kNo},
    };
    ExpectReads(&cv::ParseExact<double>, cases);
    // Infinity and NaN are numbers here; a reader that wants a finite value checks that itself.
    EXPECT_EQ(cv::ParseExact<double>("inf"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(cv::ParseExact<double>("-infinity"), -std::numeric_limits<double>::infinity());
    // NaN is not equal to itself, so it cannot be a row in the table and needs its own check.
    const std::optional<double> nan = cv::ParseExact<double>("nan");
    ASSERT_TRUE(nan.has_value());
    EXPECT_TRUE(std::isnan(*nan));
}

TEST(ParseNumberTest, ExactFloatsStopAtTheFloatRange) {
    // 1e39 would fit a double but exceeds the float maximum of about 3.4e38, so the limit is that
    // of the requested type.
    const Case<float> cases[] = {
        {"0.1", 0.1f},
        {"3.4028235e38", std::numeric_limits<float>::max()},
        {"1e39", kNo},
        {"-1e39", kNo},
    };
    ExpectReads(&cv::ParseExact<float>, cases);
}

TEST(ParseNumberTest, LeadingReadsTheNumberThatStartsTheTextAndIgnoresTheRest) {
    // Trailing text is ignored, but leading space or a plus sign is not. Digits that overflow, as
    // in the last row, fail as a whole and are not cut to a shorter number that fits.
    const Case<int64_t> cases[] = {
        {"12\nNext=3", 12}, {"-5abc", -5}, {"100000000000", int64_t{100000000000}},
        {"7", 7},           {"abc", kNo},  {"", kNo},
        {"+5", kNo},        {" 5", kNo},   {"99999999999999999999x", kNo},
    };
    ExpectReads(&cv::ParseLeading<int64_t>, cases);
}

TEST(ParseNumberTest, DecimalAllowsSurroundingSpaceAndOnePlus) {
    // The plus must stand directly before the digits and be the only sign: "+05" reads as 5, while
    // "+-3" and "+ 3" fail.
    const Case<int32_t> cases[] = {
        {"42", 42},
        {" -7 ", -7},
        {"+3", 3},
        {"\t42\r\n", 42},
        {"+05", 5},
        {"-05", -5},
        {"-2147483648", std::numeric_limits<int32_t>::min()},
        {"+-3", kNo},
        {"++3", kNo},
        {"+", kNo},
        {"", kNo},
        {"   ", kNo},
        {"4 2", kNo},
        {"2147483648", kNo},
        {"1.0", kNo},
        {"+ 3", kNo},
    };
    ExpectReads(&cv::ParseDecimal<int32_t>, cases);
}

} // namespace
