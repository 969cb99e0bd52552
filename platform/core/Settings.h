#pragma once
// Settings read from a file: "key = value" lines, "#" or ";" comments, "[section]" headers that prefix the
// keys that follow ("[store]" then "privateKey = …" is "store.privateKey"). Identifiers and secrets live
// here, never in the source; values are never logged.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace cv {

class Settings {
public:
    // Replaces the current settings with the file's; false (and a log line naming the file) when unreadable.
    static bool Load(const std::string& path);
    static void LoadFromText(std::string_view text);
    static void Clear();

    static bool Has(std::string_view key);
    static std::optional<std::string> Find(std::string_view key);
    static std::string GetString(std::string_view key, std::string_view fallback = {});
    static int GetInt(std::string_view key, int fallback);
    static double GetDouble(std::string_view key, double fallback);
    static bool GetBool(std::string_view key, bool fallback);
    static void Set(std::string_view key, std::string_view value);
    static const std::string& LoadedPath();
};

} // namespace cv
