/*
 * Holds the program's settings as one process-wide map from text keys to text values, plus the
 * path they were loaded from. Load reads a whole file and hands its text to LoadFromText, which
 * empties the map and refills it line by line. The typed getters go through Find and convert the
 * stored text at the moment of asking, so a value that does not convert yields the caller's
 * fallback. Nothing here takes a lock, so calls from several threads need ordering from outside.
 */
#include "platform/core/Settings.h"

#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/ParseNumber.h"

namespace cv {
namespace {

struct SettingsState {
    // The transparent comparator lets find() take a string_view without building a std::string.
    std::map<std::string, std::string, std::less<>> values;
    std::string path;
};

SettingsState& State() {
    static SettingsState state;
    return state;
}

// Returns a view into the caller's text, so the result must not outlive that text.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

} // namespace

bool Settings::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // An unreadable file returns before anything is cleared, so the earlier settings and path stay
    // in force.
    if (!in) {
        Log::Warning("settings file not readable: " + path);
        return false;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    LoadFromText(buffer.str());
    // Must follow LoadFromText, which clears the path.
    State().path = path;
    return true;
}

void Settings::LoadFromText(std::string_view text) {
    SettingsState& s = State();
    s.values.clear();
    s.path.clear();
    std::string section;
    std::size_t pos = 0;
    // The <= lets a last line without a newline be handled; then pos becomes size + 1 and the loop
    // ends.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = Trim(text.substr(pos, end - pos));
        pos = end + 1;
        if (line.empty() || line.front() == '#' || line.front() == ';')
            continue;
        // The two brackets differ, so a match has at least two characters and size() - 2 cannot
        // wrap. An empty "[]" ends the prefixing.
        if (line.front() == '[' && line.back() == ']') {
            section = std::string(Trim(line.substr(1, line.size() - 2)));
            continue;
        }
        // Splits at the first '=', so "a = b=c" stores "b=c" under "a".
        std::size_t eq = line.find('=');
        if (eq == std::string_view::npos)
            continue;
        std::string key(Trim(line.substr(0, eq)));
        std::string_view value = Trim(line.substr(eq + 1));
        // One pair of quotes is dropped after trimming, which lets a value keep leading or
        // trailing spaces.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        if (!section.empty())
            key = section + "." + key;
        // A key that appears twice keeps its last value.
        s.values[key] = std::string(value);
    }
}

void Settings::Clear() {
    State().values.clear();
    State().path.clear();
}

bool Settings::Has(std::string_view key) { return State().values.find(key) != State().values.end(); }

std::optional<std::string> Settings::Find(std::string_view key) {
    auto it = State().values.find(key);
    if (it == State().values.end())
        return std::nullopt;
    return it->second;
}

std::string Settings::GetString(std::string_view key, std::string_view fallback) {
    auto v = Find(key);
    return v ? *v : std::string(fallback);
}

int Settings::GetInt(std::string_view key, int fallback) {
    auto v = Find(key);
    if (!v)
        return fallback;
    return ParseExact<int>(*v).value_or(fallback);
}

double Settings::GetDouble(std::string_view key, double fallback) {
    auto v = Find(key);
    if (!v)
        return fallback;
    return ParseExact<double>(*v).value_or(fallback);
}

// Matching is case-sensitive: "True" is neither list's word and gives the fallback.
bool Settings::GetBool(std::string_view key, bool fallback) {
    auto v = Find(key);
    if (!v)
        return fallback;
    if (*v == "1" || *v == "true" || *v == "yes" || *v == "on")
        return true;
    if (*v == "0" || *v == "false" || *v == "no" || *v == "off")
        return false;
    return fallback;
}

void Settings::Set(std::string_view key, std::string_view value) {
    State().values[std::string(key)] = std::string(value);
}

const std::string& Settings::LoadedPath() { return State().path; }

} // namespace cv
