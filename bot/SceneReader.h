#pragma once
// What the bot sees of the active scene: objects by their names and whether they show, the values the
// screen's labels and bars stand for, read through the name registry. It only reads.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Value.h"

namespace cv {
class Object;
}

namespace corvane {

class SceneReader {
public:
    // "Name" or "Name/Child/Path", found also while hidden.
    static cv::Object* Find(const std::string& path);
    static bool Shown(const std::string& path);
    static std::optional<cv::Value> Field(const std::string& controller, const std::string& field);
    // The field of the object another field holds ("GameManager", "objTempMonster", "hp").
    static std::optional<cv::Value> ObjectField(const std::string& controller, const std::string& objectField,
                                                const std::string& field);
    // Whether the object a field holds shows.
    static bool ObjectShown(const std::optional<cv::Value>& v);
    static double Number(const std::optional<cv::Value>& v, double fallback = 0);
    static bool Flag(const std::optional<cv::Value>& v);
    static std::string Text(const std::optional<cv::Value>& v);
    static std::string Scene();
};

} // namespace corvane
