/*
 * Switches the recording panel's child objects between two states, recording and stopped, and
 * keeps isReplay in step, true once a recording has been stopped.
 */
#include "services/ShareRecordPanel.h"

#include "platform/core/Object.h"
#include "platform/core/Reflection.h"

namespace corvane {

CV_DESCRIBE(ShareRecordPanel) {
    using R = ShareRecordPanel;
    t.Field("isReplay", &R::isReplay);
    t.Method("StartRecord", &R::StartRecord);
    t.Method("StopRecord", &R::StopRecord);
    t.Method("ReplayRecord", &R::ReplayRecord);
}

void ShareRecordPanel::StartRecord() {
    ShowChild("Recording", true);
    ShowChild("RecordStart", false);
    ShowChild("RecordReplay", false);
    isReplay = false;
}

void ShareRecordPanel::StopRecord() {
    ShowChild("RecordReplay", true);
    ShowChild("RecordStart", true);
    ShowChild("Recording", false);
    isReplay = true;
}

// A child missing from the panel is skipped, so a layout without one of the signs still works.
void ShareRecordPanel::ShowChild(const char* name, bool on) {
    if (cv::Object* child = gameObject->FindChild(name))
        child->SetActive(on);
}

} // namespace corvane
