/*
 * Takes a picture of a finished frame and later hands it to the share sheet with text and a link.
 * TakeSnapshot only starts the work; Capture stores the picture at the end of the frame, and
 * ShareSnapshot does nothing until then. playScrShot_ is the shared state, and the share button is
 * switched on and off along with it.
 */
#include "services/ShareManager.h"

#include <chrono>
#include <ctime>
#include <filesystem>

#include "frontend/Edition.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Reflection.h"
#include "platform/core/Settings.h"
#include "platform/services/Services.h"
#include "platform/services/SharePictures.h"
#include "platform/ui/Localization.h"

namespace corvane {

CV_DESCRIBE(ShareManager) {
    using S = ShareManager;
    t.Field("hasSnapshot", [](S& s) { return s.HasSnapshot(); });
    t.Field("captures", [](S& s) { return s.CapturesTaken(); });
    t.Field("lastPicture", [](S& s) { return s.LastPicture(); });
    t.Method("TakeSnapshot", &S::TakeSnapshot);
    t.Method("ShareSnapshot", &S::ShareSnapshot);
}

namespace {

constexpr float kNoticeSeconds = 3.0f;

} // namespace

// The mark is switched on before the wait so that the frame about to be drawn contains it.
void ShareManager::TakeSnapshot() {
    if (refs_.watermark)
        refs_.watermark->SetActive(true);
    StartCoroutine(Capture());
}

cv::Routine ShareManager::Capture() {
    co_await cv::EndOfFrame();
    // Hidden before the read is tried, so the mark also goes away when the capture fails.
    if (refs_.watermark)
        refs_.watermark->SetActive(false);
    auto picture = std::make_unique<cv::Image>();
    cv::RenderBackend* backend = cv::Display::Backend();
    // A failed read returns before anything is replaced: an earlier picture, its button and the
    // count stay as they were.
    if (!backend || !backend->Capture(*picture)) {
        cv::Log::Write("snapshot: this display cannot be read");
        co_return;
    }
    ++captures_;
    playScrShot_ = std::move(picture);
    if (refs_.button)
        refs_.button->SetActive(true);
}

void ShareManager::ReleaseSnapshot() {
    playScrShot_.reset();
    if (refs_.button)
        refs_.button->SetActive(false);
}

// Built from local time to the second. The name is 27 characters long, well within the buffer.
std::string ShareManager::PictureName() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char name[64];
    std::strftime(name, sizeof name, "corvane-%Y%m%d-%H%M%S.png", &local);
    return name;
}

void ShareManager::ShareSnapshot() {
    if (!playScrShot_)
        return;
    namespace fs = std::filesystem;
    const std::string pictures = cv::SharePictures::PicturesFolder();
    cv::ShareRequest request;
    request.title = cv::Localization::Get("ShareTitle");
    request.chooserTitle = request.title;
    request.text = cv::Localization::Get("ShareMent");
    request.link =
        cv::Settings::GetString(Edition::AdsWanted() ? "links.storeAdSupported" : "links.storeAdFree");
    // Without a pictures folder, or when saving fails, request.picture stays empty and the text
    // and link are still shared.
    if (!pictures.empty()) {
        const fs::path folder = fs::path(pictures) / "Corvane";
        std::error_code ec;
        // The error_code form does not throw; a folder that could not be made shows up as a failed
        // write below.
        fs::create_directories(folder, ec);
        const std::string path = (folder / PictureName()).string();
        if (cv::WritePng(*playScrShot_, path)) {
            request.picture = path;
            lastPicture_ = path;
        } else {
            cv::Log::Warning("snapshot: the picture could not be saved");
        }
    }
    // The answer may come after this controller is gone. alive_ dies with it, so the lock fails
    // and the callback returns before touching any member. The path is copied into the callback
    // because request is local.
    std::weak_ptr<bool> alive = alive_;
    cv::Services::GetShareSheet().Share(
        request, [this, alive, picture = request.picture](cv::ServiceStatus status) {
            if (!alive.lock() || status != cv::ServiceStatus::SUCCESS)
                return;
            const std::string where = picture.empty() ? "" : " " + picture;
            ports_.texts->PickupMessage({0, 0, 0}, cv::Localization::Get("ShareSaved") + where, 0,
                                        kNoticeSeconds);
        });
}

} // namespace corvane
