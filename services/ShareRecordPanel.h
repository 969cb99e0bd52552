#pragma once
// The recording panel of the run: its start button shows the "recording" sign, its stop button offers the
// replay and a new start. The screen recorder itself is not asked: the panel keeps only its own signs.
#include "platform/core/Component.h"
#include "platform/core/SceneSingleton.h"

namespace corvane {

class ShareRecordPanel : public cv::Component, public cv::SceneSingleton<ShareRecordPanel> {
    CV_TYPE(ShareRecordPanel)
public:
    bool isReplay = false;

    void StartRecord();
    void StopRecord();
    void ReplayRecord() {}

private:
    // "Recording", "RecordStart", "RecordReplay": children of the panel's object.
    void ShowChild(const char* name, bool on);
};

} // namespace corvane
