/*
 * Checks that reading a hex digit and writing one agree with each other, and that the characters
 * just outside the digit ranges read as -1.
 */
#include <gtest/gtest.h>

#include "platform/core/Hex.h"

namespace {

TEST(HexTest, DigitsOfEitherCaseReadAndTheirNeighboursDoNot) {
    struct Case {
        char c;
        int value;
    } cases[] = {{'0', 0},  {'9', 9},  {'a', 10}, {'f', 15}, {'A', 10}, {'F', 15},  {'/', -1}, {':', -1},
                 {'@', -1}, {'G', -1}, {'`', -1}, {'g', -1}, {' ', -1}, {'\0', -1}, {'x', -1}, {'\xff', -1}};
    for (const Case& c : cases)
        EXPECT_EQ(cv::HexDigitValue(c.c), c.value) << "character " << static_cast<int>(c.c);
}

TEST(HexTest, EveryDigitWritesBackAsItself) {
    for (int v = 0; v < 16; ++v) {
        EXPECT_EQ(cv::HexDigitValue(cv::LowercaseHexDigit(v)), v);
        EXPECT_EQ(cv::HexDigitValue(cv::UppercaseHexDigit(v)), v);
    }
    // Only the low four bits pick the digit: 0xab leaves 0xb, so the upper half is ignored.
    EXPECT_EQ(cv::LowercaseHexDigit(0xab), 'b');
    EXPECT_EQ(cv::UppercaseHexDigit(0xab), 'B');
}

} // namespace
