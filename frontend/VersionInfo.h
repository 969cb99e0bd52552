#pragma once
// The version label of the menu: "Ver 1.4.2 (37)", with "!" after it in every edition but the ad-free one.
// The version is the setting "app.version"; the build number is set by the scene.
#include <string>
#include <string_view>

#include "platform/core/Component.h"

namespace cv {
class UILabel;
}

namespace corvane {

class VersionInfo : public cv::Component {
    CV_TYPE(VersionInfo)
public:
    cv::UILabel* versionLabel = nullptr;
    int androidVersionCode = 0;

    void Awake() override;

    // "Ver {version} ({code}){suffix}".
    static std::string Text(std::string_view version, int code, std::string_view appId);
};

} // namespace corvane
