/*
 * Plays the share sheet and screen recorder on the desktop. Each request is entered through Begin,
 * which gives the outcome, and its answer runs later through Deliver, where state changes and the
 * callback follow. A recording goes from starting to recording to hasRecording, and ShareRecording
 * needs the last of these.
 */
#include "platform/services/ShareSheet.h"

#include "platform/services/ShareClipboard.h"

namespace cv {
namespace {

void Call(const StatusCallback& callback, ServiceStatus status) {
    if (callback)
        callback(status);
}

} // namespace

LocalShareSheet::LocalShareSheet() : LocalService("share", "ShareSheet") {}

void LocalShareSheet::Share(const ShareRequest& request, StatusCallback done) {
    const ServiceOutcome outcome = Begin("Share", PrintableText(request.SharedText()));
    lastRequest = request;
    // The closure owns copies of the text and the callback, since the request is only a reference
    // and may be gone when the answer runs.
    Deliver(outcome, [this, outcome, done, text = request.SharedText()] {
        // On the desktop the shared text lands on the clipboard; the picture is already a file.
        if (outcome.kind == ServiceOutcome::SUCCESS) {
            ++shared;
            ShareClipboard::Copy(text);
        }
        Call(done, outcome.Status());
    });
}

void LocalShareSheet::StartRecording(StatusCallback started) {
    const ServiceOutcome outcome = Begin("StartRecording");
    // A start that is still waiting for its answer blocks a second one just as a running recording
    // does.
    if (recording || starting) {
        DeliverNextFrame([started] { Call(started, ServiceStatus::BAD_INPUT); });
        return;
    }
    starting = true;
    Deliver(outcome, [this, outcome, started] {
        if (!starting)
            return; // stopped before it began
        starting = false;
        recording = outcome.kind == ServiceOutcome::SUCCESS;
        Call(started, outcome.Status());
    });
}

void LocalShareSheet::StopRecording() {
    Record("StopRecording");
    // Stopping while the start is still pending yields no recording, but an earlier one stays
    // shareable.
    if (recording)
        hasRecording = true;
    recording = false;
    starting = false;
}

void LocalShareSheet::ShareRecording(const std::string& title, StatusCallback done) {
    const ServiceOutcome outcome = Begin("ShareRecording", PrintableText(title));
    if (!hasRecording) {
        DeliverNextFrame([done] { Call(done, ServiceStatus::FAILURE); });
        return;
    }
    Deliver(outcome, [this, outcome, done] {
        if (outcome.kind == ServiceOutcome::SUCCESS)
            ++shared;
        Call(done, outcome.Status());
    });
}

} // namespace cv
