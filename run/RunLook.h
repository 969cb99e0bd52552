#pragma once
// The run's look as the design names it: the scales given to pooled objects, the colours of floating
// numbers and notices, and the font fields (the settings map each name to a family).
#include <string>

#include "platform/core/Math.h"

namespace corvane::RunLook {

inline constexpr cv::Vec3 ObjectSize{128, 128, 5};
inline constexpr cv::Vec3 OneHalfSize{192, 192, 1};
inline constexpr cv::Vec3 DoubleSize{256, 256, 1};
inline constexpr cv::Vec3 Size40{40, 40, 1};
inline constexpr cv::Vec3 Size64{64, 64, 64};
inline constexpr cv::Vec3 Size1{1, 1, 1};

inline constexpr cv::Color cirticalColor = cv::Color::FromBytes(255, 174, 0, 255);
inline constexpr cv::Color returnColor = cv::Color::FromBytes(158, 73, 204, 255);
inline constexpr cv::Color whiteColor = cv::Color::FromBytes(255, 255, 255, 255);
inline constexpr cv::Color orangeColor = cv::Color::FromBytes(255, 174, 0, 255);
inline constexpr cv::Color redColor = cv::Color::FromBytes(193, 16, 27, 255);
inline constexpr cv::Color greenColor = cv::Color::FromBytes(140, 255, 9, 255);
inline constexpr cv::Color activeColor = cv::Color::FromBytes(102, 201, 253, 255);
inline constexpr cv::Color disableColor = cv::Color::FromBytes(218, 218, 218, 255);

// The font fields: each holds the name the settings map to a family.
struct Fonts {
    std::string pickupFont = "enFont"; // the language's font once it is chosen
    std::string unicodeFont = "unicodeFont";
    std::string krFont = "krFont";
    std::string enFont = "enFont";
    std::string ruFont = "ruFont";
    std::string jaFont = "jaFont";
    std::string chFont = "chFont";
    std::string commonFont = "commonFont";
};

} // namespace corvane::RunLook
