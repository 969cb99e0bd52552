#pragma once
// The Lunar New Year of 2015: the hero's festive look and the gift are offered from 16 February 2015, 15:00,
// to the end of 23 February 2015, on the device's local clock.
#include <cstdint>
#include <ctime>

namespace corvane {

// Compared field by field, so no time zone or daylight saving enters.
inline bool InLunarNewYear(const std::tm& local) {
    auto stamp = [](int y, int mo, int d, int h, int mi, int s) {
        return ((((static_cast<int64_t>(y) * 100 + mo) * 100 + d) * 100 + h) * 100 + mi) * 100 + s;
    };
    const int64_t t = stamp(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                            local.tm_min, local.tm_sec);
    return t >= stamp(2015, 2, 16, 15, 0, 0) && t <= stamp(2015, 2, 23, 23, 59, 59);
}

} // namespace corvane
