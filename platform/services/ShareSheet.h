#pragma once
// The platform's share sheet and the screen recorder whose recordings it can share.
#include <string>

#include "platform/services/LocalService.h"
#include "platform/services/ServiceTypes.h"

namespace cv {

struct ShareRequest {
    std::string title;
    std::string chooserTitle;
    std::string text;
    std::string link;    // appended to the text after a space when not empty
    std::string picture; // a PNG file shared with the text, when not empty

    std::string SharedText() const { return link.empty() ? text : text + " " + link; }
};

class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    virtual void Share(const ShareRequest& request, StatusCallback done = {}) = 0;
    virtual void StartRecording(StatusCallback started = {}) = 0;
    virtual void StopRecording() = 0;
    virtual bool IsRecording() const = 0;
    virtual bool HasRecording() const = 0;
    virtual void ShareRecording(const std::string& title, StatusCallback done = {}) = 0;
};

class LocalShareSheet : public ShareSheet, public LocalService {
public:
    LocalShareSheet();

    void Share(const ShareRequest& request, StatusCallback done = {}) override;
    void StartRecording(StatusCallback started = {}) override;
    void StopRecording() override;
    bool IsRecording() const override { return recording; }
    bool HasRecording() const override { return hasRecording; }
    void ShareRecording(const std::string& title, StatusCallback done = {}) override;

    const ShareRequest& LastRequest() const { return lastRequest; }
    int SharedCount() const { return shared; }

private:
    bool recording = false;
    bool starting = false;
    bool hasRecording = false;
    ShareRequest lastRequest;
    int shared = 0;
};

} // namespace cv
