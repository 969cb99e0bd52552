/*
 * Copies the save slots to and from the games service as a chain of callbacks. Both directions
 * pick a game, then open it; SavedGameOpened branches on bLoadForSave, either committing the
 * record from ToBytes with a screenshot and play time, or reading the stored bytes and passing
 * them through ProcessCloudData to LoadFromBytes, which writes the parsed values into the store.
 * bLoadForSave is the only memory of the direction, and mScreenImage carries the cover picture to
 * the commit. Report passes the outcome to the menu if there is one.
 */
#include "services/CloudManager.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "frontend/MainMenuManager.h"
#include "persistence/EncryptedPlayerPrefs.h"
#include "persistence/SaveDomains.h"
#include "persistence/SaveKeys.h"
#include "platform/core/Log.h"
#include "platform/core/Saturating.h"
#include "platform/render/Backend.h"
#include "platform/services/Services.h"
#include "services/CloudRecord.h"
#include "services/SocialManager.h"

namespace corvane {
namespace {

using Prefs = EncryptedPlayerPrefs;
using Kind = CloudField::Kind;

// The store through its domains: a value outside its key's domain reads as the record's default.
class StoreReader : public CloudRecord::Reader {
public:
    int32_t Int(const std::string& key, int32_t byDefault) override {
        return SaveDomains::GetInt(key, byDefault);
    }
    int64_t Long(const std::string& key, int64_t byDefault) override {
        return SaveDomains::GetLong(key, byDefault);
    }
    float Float(const std::string& key, float byDefault) override {
        return SaveDomains::GetFloat(key, byDefault);
    }
    std::string Text(const std::string& key, const std::string& byDefault) override {
        return SaveDomains::GetString(key, byDefault);
    }
};

cv::SavedGames& Games() { return cv::Services::GetSavedGames(); }

// A missing social manager counts as signed out, so the pointer is tested before use.
bool SignedIn() {
    SocialManager* social = SocialManager::Existing();
    return social && social->Authenticated();
}

std::string StatusText(cv::ServiceStatus status) { return cv::ServiceStatusName(status); }

std::string Now() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[64];
    std::strftime(text, sizeof text, "%c", &local);
    return text;
}

// The field pointer leads into CloudRecord's static table, whose keys already include any slot
// prefix. The narrowing to int32_t loses nothing, since Parse read INT fields as 32-bit numbers.
// Reserved fields have no key; Parse leaves them out of its result.
void Write(const CloudValue& v) {
    switch (v.field->kind) {
    case Kind::INT:
        Prefs::SetInt(v.field->key, static_cast<int32_t>(v.number));
        break;
    case Kind::LONG:
        Prefs::SetLong(v.field->key, v.number);
        break;
    case Kind::FLOAT:
        Prefs::SetFloat(v.field->key, v.real);
        break;
    case Kind::TEXT:
    case Kind::FLAGS:
        Prefs::SetString(v.field->key, v.text);
        break;
    case Kind::RESERVED:
        break;
    }
}

} // namespace

// The callbacks below capture this; a static object keeps that pointer valid while scenes come and
// go during a request.
CloudManager& CloudManager::Instance() {
    static CloudManager sInstance;
    return sInstance;
}

// The menu is looked up when the answer arrives, because it may be gone by then; in that case the
// outcome is dropped.
void CloudManager::Report(bool save, bool success) {
    MainMenuManager* menu = MainMenuManager::Instance();
    if (!menu)
        return;
    if (save)
        menu->OnCloudSaveState(success);
    else
        menu->OnCloudLoadState(success);
}

void CloudManager::SaveToCloud() {
    if (!SignedIn())
        return Report(true, false);
    // Set before the picker opens, as the service's answers do not say whether a save or a load
    // began the chain.
    bLoadForSave = true;
    Games().ShowSelectUI(
        "Save game progress", 1, true, true,
        [this](cv::ServiceStatus s, const cv::SavedGameMetadata& g) { SavedGameSelected(s, g); });
}

void CloudManager::LoadFromCloud(bool forSave) {
    if (!SignedIn())
        return Report(forSave, false);
    bLoadForSave = forSave;
    Games().ShowSelectUI(
        "Select saved game to load", 1, false, true,
        [this](cv::ServiceStatus s, const cv::SavedGameMetadata& g) { SavedGameSelected(s, g); });
}

// Any status but SUCCESS ends the chain with a log line alone; OnLoadingProgress has not been
// called yet at that point.
void CloudManager::SavedGameSelected(cv::ServiceStatus status, const cv::SavedGameMetadata&) {
    if (status != cv::ServiceStatus::SUCCESS) {
        cv::Log::Warning("Error selecting save game: " + StatusText(status));
        return;
    }
    if (MainMenuManager* menu = MainMenuManager::Instance())
        menu->OnLoadingProgress();
    // The picked game only confirms the choice: the name is the game's own.
    Games().Open(kSavedGameName, cv::SavedGameDataSource::READ_CACHE_OR_NETWORK,
                 cv::SavedGameConflict::LONGEST_PLAYTIME,
                 [this](cv::ServiceStatus s, const cv::SavedGameMetadata& g) { SavedGameOpened(s, g); });
}

void CloudManager::SavedGameOpened(cv::ServiceStatus status, const cv::SavedGameMetadata& game) {
    if (status != cv::ServiceStatus::SUCCESS) {
        cv::Log::Warning("Error opening game: " + StatusText(status));
        return Report(bLoadForSave, false);
    }
    if (!bLoadForSave) {
        Games().Read(game, [this](cv::ServiceStatus s, const cv::Bytes& data) { SavedGameLoaded(s, data); });
        return;
    }
    // Refreshes mScreenImage for this commit and so must run before coverPng is filled. A failed
    // capture leaves it empty, and the save still goes ahead.
    CaptureScreenshot();
    cv::SavedGameUpdate update;
    update.description = "Saved Game at " + Now();
    update.playedTimeMs = PlayedTimeMs();
    update.coverPng = mScreenImage;
    Games().Commit(game, update, ToBytes(),
                   [this](cv::ServiceStatus s, const cv::SavedGameMetadata& g) { SavedGameWritten(s, g); });
}

void CloudManager::SavedGameWritten(cv::ServiceStatus status, const cv::SavedGameMetadata& game) {
    if (status != cv::ServiceStatus::SUCCESS) {
        cv::Log::Warning("Error saving game: " + StatusText(status));
        return Report(true, false);
    }
    cv::Log::Write("Game " + cv::PrintableText(game.description) + " written");
    Report(true, true);
}

// Started by the load branch of SavedGameOpened, so its reports name a load without consulting
// bLoadForSave.
void CloudManager::SavedGameLoaded(cv::ServiceStatus status, const cv::Bytes& data) {
    if (status != cv::ServiceStatus::SUCCESS) {
        cv::Log::Warning("Error reading game: " + StatusText(status));
        return Report(false, false);
    }
    if (MainMenuManager* menu = MainMenuManager::Instance())
        menu->OnLoadingProgress();
    ProcessCloudData(data);
}

void CloudManager::ProcessCloudData(const cv::Bytes& data) {
    if (data.empty()) {
        // Nothing to load is a failed load: the progress panel goes away.
        cv::Log::Warning("No data saved to the cloud yet...");
        return Report(false, false);
    }
    LoadFromBytes(data);
}

cv::Bytes CloudManager::ToBytes() {
    StoreReader store;
    const std::string record = CloudRecord::Build(store);
    return cv::Bytes(record.begin(), record.end());
}

bool CloudManager::LoadFromBytes(const cv::Bytes& data) {
    // A view over data, without a copy. Parsed texts are copied into their values, so nothing in
    // the result refers back to these bytes.
    const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
    std::string why;
    const std::optional<std::vector<CloudValue>> values = CloudRecord::Parse(text, &why);
    if (!values) {
        // The record is outside input: what reaches the log is escaped and cut short.
        constexpr std::size_t kShown = 1024;
        cv::Log::Warning("Failed to parse game progress from: " + cv::PrintableText(text.substr(0, kShown)) +
                         (text.size() > kShown ? "..." : "") + " (" + why + ")");
        Report(false, false);
        return false;
    }
    for (const CloudValue& v : *values)
        Write(v);
    Report(false, true);
    return true;
}

void CloudManager::CaptureScreenshot() {
    // Cleared first so that a failed capture cannot leave the previous save's picture behind.
    mScreenImage.clear();
    cv::Image image;
    cv::RenderBackend* backend = cv::Display::Backend();
    std::vector<uint8_t> png;
    if (!backend || !backend->Capture(image) || !cv::EncodePng(image, png)) {
        cv::Log::Write("No image avail");
        return;
    }
    mScreenImage = std::move(png);
}

int64_t CloudManager::PlayedTimeMs() {
    int64_t total = 0;
    for (int slot = 0; slot < SaveKeys::SLOT_COUNT; ++slot) {
        const float seconds = SaveDomains::GetFloat(SaveKeys::SlotKey(slot, SaveKeys::playTime), 0.0f);
        // Slots of 1.5, 0 and 2.25 seconds give 1500 + 0 + 2250 = 3750 ms. Widening to double
        // keeps the multiplication from adding float rounding, and the saturating steps cap a huge
        // total instead of letting it wrap.
        total = cv::SaturatingAdd(total, cv::SaturatingCast<int64_t>(std::round(double(seconds) * 1000.0)));
    }
    return total;
}

} // namespace corvane
