/*
 * Compares the whole identifier, letter case included, with the two fixed ones; AppId reads the
 * setting anew at each call.
 */
#include "frontend/Edition.h"

#include "platform/core/Settings.h"

namespace corvane {

std::string Edition::AppId() { return cv::Settings::GetString("app.id"); }

bool Edition::AdsWanted(std::string_view appId) { return appId != kAdFreeAppId; }

bool Edition::AdServicesStarted(std::string_view appId) { return appId == kAdSupportedAppId; }

} // namespace corvane
