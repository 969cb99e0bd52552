#pragma once
// On an artifact's picture in the artifact screen: pressing it shows what the artifact does at its level in
// the shared tooltip, releasing hides it (not while the shop is open). With keys, Z shows it while the
// screen's cursor is on this entry.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"

namespace corvane {

class ArtifactTooltip : public cv::Component {
    CV_TYPE(ArtifactTooltip)
public:
    void SetSlotPrefix(const std::string& prefix) { saveTempString_ = prefix; }
    void Update() override;
    void OnPress(bool isDown);
    void SetDescription();
    // The figures of artifact number's level in place of the description's placeholders.
    void AddDescription(int number);
    const std::string& Description() const { return description_; }

private:
    bool IsPictureShown() const;
    void ShowAtPicture() const;
    std::string description_;
    std::string saveTempString_;
};

} // namespace corvane
