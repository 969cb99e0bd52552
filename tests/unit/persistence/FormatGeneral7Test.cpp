// The float text of the integrity hash: seven significant digits, rounded half up on the exact value,
// fixed form for decimal exponents -4..6, exponent form with at least two exponent digits otherwise.
#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cstdint>
#include <limits>

#include "persistence/EncryptedPlayerPrefs.h"
#include "platform/core/Engine.h"

namespace corvane {
namespace {

struct Case {
    float value;
    const char* text;
};

const Case CASES[] = {
    {0.0f, "0"},
    {-0.0f, "-0"},
    {1.0f, "1"},
    {1500.0f, "1500"},
    {0.5f, "0.5"},
    {-2.5f, "-2.5"},
    {0.1f, "0.1"},
    {1.0f / 3.0f, "0.3333333"},
    {-1234.5678f, "-1234.568"},
    {123456.7f, "123456.7"},
    {1234567.8f, "1234568"}, // exactly 1234567.75
    {1000000.0f, "1000000"},
    {9999999.0f, "9999999"}, // the largest exponent still written in full
    {10000000.0f, "1E+07"},
    {12345678.0f, "1.234568E+07"},
    {12345675.0f, "1.234568E+07"}, // an exact half rounds up ...
    {12345665.0f, "1.234567E+07"}, // ... also when the digit before it is even
    {16777217.0f, "1.677722E+07"}, // not a float: 16777216
    {99999997952.0f, "1E+11"},     // rounding carries into a new digit
    {-5e9f, "-5E+09"},
    {0.0001f, "0.0001"}, // exponent -4 is still fixed
    {0.00012345678f, "0.0001234568"},
    {1e-5f, "1E-05"},
    {1.5e-5f, "1.5E-05"}, // 1.49999996E-05 rounds up
    {std::numeric_limits<float>::max(), "3.402823E+38"},
    {std::numeric_limits<float>::min(), "1.175494E-38"},
    {std::numeric_limits<float>::denorm_min(), "1.401298E-45"},
    {std::numeric_limits<float>::infinity(), "Infinity"},
    {-std::numeric_limits<float>::infinity(), "-Infinity"},
    {std::numeric_limits<float>::quiet_NaN(), "NaN"},
    {std::bit_cast<float>(0xffc01234u), "NaN"},
};

TEST(FormatGeneral7Test, MatchesTheGeneralFormatTable) {
    cv::Engine::Reset();
    for (const Case& c : CASES)
        EXPECT_EQ(FormatGeneral7(c.value), c.text) << c.text;
}

TEST(FormatGeneral7Test, IgnoresTheMachineLocale) {
    cv::Engine::Reset();
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = previous ? previous : "C";
    bool switched = false;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "C.UTF-8"})
        if (std::setlocale(LC_NUMERIC, name)) {
            switched = true;
            break;
        }
    for (const Case& c : CASES)
        EXPECT_EQ(FormatGeneral7(c.value), c.text) << c.text;
    std::setlocale(LC_NUMERIC, saved.c_str());
    if (!switched)
        GTEST_SKIP() << "no other locale installed";
}

} // namespace
} // namespace corvane
