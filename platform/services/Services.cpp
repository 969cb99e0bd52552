#include "platform/services/Services.h"

#include <filesystem>

namespace cv {
namespace {

struct Registry {
    std::unique_ptr<GamesService> games;
    std::unique_ptr<SavedGames> savedGames;
    std::unique_ptr<Ads> ads;
    std::unique_ptr<RewardedVideo> rewardedVideo;
    std::unique_ptr<Offerwall> offerwall;
    std::unique_ptr<Consent> consent;
    std::unique_ptr<ShareSheet> shareSheet;
    std::unique_ptr<StringEncryptor> encryptor;
    std::string savedGamesFolder;
    std::string gamesServiceFile;
};

Registry& State() {
    static Registry registry;
    return registry;
}

std::unique_ptr<SavedGames> MakeLocalSavedGames() {
    auto saved = std::make_unique<LocalSavedGames>(State().savedGamesFolder);
    // The check looks the games service up each time it runs instead of capturing it, so it
    // follows a later SetGamesService or Reset and holds no dangling reference.
    saved->SetSignedInCheck([] { return Services::GetGamesService().IsAuthenticated(); });
    return saved;
}

template <class Interface, class Local> Interface& Get(std::unique_ptr<Interface>& slot) {
    if (!slot)
        slot = std::make_unique<Local>();
    return *slot;
}

} // namespace

GamesService& Services::GetGamesService() {
    std::unique_ptr<GamesService>& slot = State().games;
    if (!slot)
        slot = std::make_unique<LocalGamesService>(State().gamesServiceFile);
    return *slot;
}
Ads& Services::GetAds() { return Get<Ads, LocalAds>(State().ads); }
RewardedVideo& Services::GetRewardedVideo() {
    return Get<RewardedVideo, LocalRewardedVideo>(State().rewardedVideo);
}
Offerwall& Services::GetOfferwall() { return Get<Offerwall, LocalOfferwall>(State().offerwall); }
Consent& Services::GetConsent() { return Get<Consent, LocalConsent>(State().consent); }
ShareSheet& Services::GetShareSheet() { return Get<ShareSheet, LocalShareSheet>(State().shareSheet); }
StringEncryptor& Services::GetStringEncryptor() {
    return Get<StringEncryptor, AesStringEncryptor>(State().encryptor);
}

SavedGames& Services::GetSavedGames() {
    std::unique_ptr<SavedGames>& slot = State().savedGames;
    if (!slot)
        slot = MakeLocalSavedGames();
    return *slot;
}

// Each setter destroys the previous occupant of its slot. Moving in nullptr leaves the slot empty,
// and the getter's own test then builds the local implementation at the next call.
void Services::SetGamesService(std::unique_ptr<GamesService> s) { State().games = std::move(s); }
void Services::SetSavedGames(std::unique_ptr<SavedGames> s) { State().savedGames = std::move(s); }
void Services::SetAds(std::unique_ptr<Ads> s) { State().ads = std::move(s); }
void Services::SetRewardedVideo(std::unique_ptr<RewardedVideo> s) { State().rewardedVideo = std::move(s); }
void Services::SetOfferwall(std::unique_ptr<Offerwall> s) { State().offerwall = std::move(s); }
void Services::SetConsent(std::unique_ptr<Consent> s) { State().consent = std::move(s); }
void Services::SetShareSheet(std::unique_ptr<ShareSheet> s) { State().shareSheet = std::move(s); }
void Services::SetStringEncryptor(std::unique_ptr<StringEncryptor> e) { State().encryptor = std::move(e); }

void Services::Tick(double realDelta) { ServiceClock::Tick(realDelta); }

void Services::Reset() {
    Registry& r = State();
    // Emptied slots fill with fresh stand-ins on first use; answers of the old ones are dropped unheard.
    r.games.reset();
    r.savedGames.reset();
    r.ads.reset();
    r.rewardedVideo.reset();
    r.offerwall.reset();
    r.consent.reset();
    r.shareSheet.reset();
    r.encryptor.reset();
    ServiceClock::Clear();
    LocalService::ClearAllCalls();
}

void Services::UseDataFolder(const std::string& dir) {
    // With dir "/data" the paths become "/data/savedgames" and "/data/gamesservice/progress.txt";
    // an empty dir makes both empty.
    State().savedGamesFolder =
        dir.empty() ? std::string() : (std::filesystem::path(dir) / "savedgames").string();
    if (auto* local = dynamic_cast<LocalSavedGames*>(State().savedGames.get()))
        local->SetFolder(State().savedGamesFolder);
    State().gamesServiceFile =
        dir.empty() ? std::string() : (std::filesystem::path(dir) / "gamesservice" / "progress.txt").string();
    if (auto* local = dynamic_cast<LocalGamesService*>(State().games.get()))
        local->SetFile(State().gamesServiceFile);
}

LocalService* Services::FindLocal(std::string_view name) {
    LocalService* candidates[] = {
        dynamic_cast<LocalService*>(&GetGamesService()), dynamic_cast<LocalService*>(&GetSavedGames()),
        dynamic_cast<LocalService*>(&GetAds()),          dynamic_cast<LocalService*>(&GetRewardedVideo()),
        dynamic_cast<LocalService*>(&GetOfferwall()),    dynamic_cast<LocalService*>(&GetConsent()),
        dynamic_cast<LocalService*>(&GetShareSheet()),
    };
    for (LocalService* local : candidates)
        if (local && local->HasSettingsName(name))
            return local;
    return nullptr;
}

const std::vector<std::string>& Services::Journal() { return LocalService::AllCalls(); }
void Services::ClearJournal() { LocalService::ClearAllCalls(); }

void Services::SetFullScreenHandler(std::function<void(bool)> handler) {
    LocalService::SetCoverHandler(std::move(handler));
}

} // namespace cv
