#pragma once
// The program as a headless run of the tests starts it: the built assets, the development settings and a
// data folder of the test's own.
#include <string>

#include "app/GameHost.h"

namespace corvane::test {

inline HostConfig HeadlessHostConfig(const std::string& dataDir) {
    HostConfig config;
    config.headless = true;
    config.dataDir = dataDir;
    config.assetsDir = CORVANE_ASSET_DIR;
    config.settingsFile = std::string(CORVANE_SOURCE_DIR) + "/settings/development.ini";
    return config;
}

} // namespace corvane::test
