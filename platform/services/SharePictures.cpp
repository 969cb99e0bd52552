#include "platform/services/SharePictures.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace cv {
namespace {

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

// The file's own format: lines of NAME="value", where value may begin with $HOME/; comments start with #.
std::string SharePictures::ReadUserDirs(const std::string& text, const std::string& home) {
    std::istringstream lines(text);
    std::string line;
    const std::string key = "XDG_PICTURES_DIR=\"";
    while (std::getline(lines, line)) {
        const std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, key.size(), key) != 0)
            continue;
        const std::size_t open = start + key.size();
        const std::size_t close = line.find('"', open);
        if (close == std::string::npos)
            return {};
        std::string value = line.substr(open, close - open);
        if (value.rfind("$HOME", 0) == 0)
            value = home + value.substr(5);
        // Only an absolute folder: the file is outside input, and a relative one would land anywhere.
        return !value.empty() && value[0] == '/' ? value : std::string();
    }
    return {};
}

std::string SharePictures::PicturesFolder() {
    if (std::string dir = Env("XDG_PICTURES_DIR"); !dir.empty() && dir[0] == '/')
        return dir;
    const std::string home = Env("HOME");
    std::string config = Env("XDG_CONFIG_HOME");
    if (config.empty() && !home.empty())
        config = home + "/.config";
    if (!config.empty()) {
        std::ifstream in(config + "/user-dirs.dirs");
        std::stringstream text;
        text << in.rdbuf();
        if (std::string dir = ReadUserDirs(text.str(), home); !dir.empty())
            return dir;
    }
    return home.empty() ? std::string() : home + "/Pictures";
}

} // namespace cv
