#pragma once
// The boss-kill snapshot and its sharing. When the stage's top monster falls, the frame is read after it
// has been drawn, with the game's mark in its corner, into one picture this controller owns: a new
// snapshot replaces (and frees) the last, and the picture goes with the scene. Shared, it is written as a
// PNG among the player's pictures (XDG) and handed to the share sheet with the game's text and link; a
// notice says where it went.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneSingleton.h"
#include "platform/render/Backend.h"
#include "ports/RunPorts.h"
#include "ports/SharePort.h"

namespace corvane {

class ShareManager : public cv::Component, public cv::SceneSingleton<ShareManager>, public SharePort {
    CV_TYPE(ShareManager)
public:
    struct Refs {
        cv::Object* watermark = nullptr; // shown for the snapshot's frame only
        cv::Object* button = nullptr;    // the way to the share panel, shown while there is a picture
    };

    void SetRefs(const Refs& refs) { refs_ = refs; }
    void Connect(const RunPorts& ports) { ports_ = ports; }

    void TakeSnapshot() override;
    bool HasSnapshot() const override { return playScrShot_ != nullptr; }
    void ReleaseSnapshot() override;
    void ShareSnapshot() override;

    const cv::Image* Snapshot() const { return playScrShot_.get(); }
    int CapturesTaken() const { return captures_; }
    const std::string& LastPicture() const { return lastPicture_; }

    void OnDestroy() override { ReleaseSnapshot(); }

private:
    cv::Routine Capture();
    static std::string PictureName();

    Refs refs_;
    RunPorts ports_;
    std::unique_ptr<cv::Image> playScrShot_;
    int captures_ = 0;
    std::string lastPicture_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true); // a late share answer finds it gone
};

} // namespace corvane
