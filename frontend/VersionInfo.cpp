/*
 * Fills the menu's version label when the scene wakes; Text is static and takes all its inputs as
 * arguments, so the wording does not depend on the component.
 */
#include "frontend/VersionInfo.h"

#include "frontend/Edition.h"
#include "platform/core/Reflection.h"
#include "platform/core/Settings.h"
#include "platform/ui/UILabel.h"

namespace corvane {

CV_DESCRIBE(VersionInfo) { t.Field("androidVersionCode", &VersionInfo::androidVersionCode); }

std::string VersionInfo::Text(std::string_view version, int code, std::string_view appId) {
    return "Ver " + std::string(version) + " (" + std::to_string(code) + ")" +
           (appId == Edition::kAdFreeAppId ? "" : "!");
}

void VersionInfo::Awake() {
    // Without a label there is nothing to fill.
    if (versionLabel)
        versionLabel->text =
            Text(cv::Settings::GetString("app.version"), androidVersionCode, Edition::AppId());
}

} // namespace corvane
