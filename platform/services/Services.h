#pragma once
// The outside services in use. By default each is its local stand-in; a platform build with the real services
// hands its own implementations to the Set functions.
//
// Delivery. No service answers inside the call that asked: every callback and listener event goes through
// MainThreadQueue::Post and runs when the engine drains the queue at the start of a frame. Answers with a
// delay wait for real time: the engine calls Services::Tick(realDelta) once per frame, before
// MainThreadQueue::Drain(), which hands due answers to the queue.
//
// Outcomes of the stand-ins. Each call that can go more than one way takes its outcome from, in order:
//   1. QueueOutcome(call, outcome) on the stand-in: used once each, first queued first;
//   2. SetOutcome(call, outcome), then SetOutcome("", outcome) for every call of the stand-in;
//   3. the setting services.<service>.<Call>, then services.<service>;
//   4. success.
// An outcome is one of
//   success            the service does what was asked
//   failure            it reports an error
//   cancel             the player backs out (closes the picker, skips the video, declines consent)
//   never              no answer ever comes
//   delay:<s>          success after s seconds of real time
//   delay:<s>:<kind>   failure, cancel or success after s seconds
// Settings can change at run time (Settings::Set); each call reads them afresh.
//
// clang-format off
// Services, their settings names, and the calls with outcomes; journal lines read "<Journal>.<Call> ...".
//   gamesService  GamesService   Authenticate, ReportAchievement <id> <percent>, ReportScore <board> <score>,
//                                ShowAchievementsUI, ShowLeaderboardUI <board>
//                                (no outcome: Initialize, SignOut, SetDefaultLeaderboard)
//                                Reports and screens answer NOT_SIGNED_IN until Authenticate has succeeded.
//                                With UseDataFolder, unlocked achievements and best scores live in
//                                <dir>/gamesservice/progress.txt.
//   savedGames    SavedGames     ShowSelectUI <title> ..., Open <name> ..., Read <name>,
//                                Commit <name> data=<bytes> cover=<bytes>
//                                Needs a signed-in games service; names outside A-Z a-z 0-9 - . _ ~ (and "."
//                                or "..") answer BAD_INPUT. With UseDataFolder, records live in
//                                <dir>/savedgames/<name>.bin (.meta, .png beside it).
//   banner        Ads            CreateBanner <unit> ... (no outcome: ShowBanner, HideBanner, DestroyBanner)
//   interstitial  Ads            RequestInterstitial <unit>, ShowInterstitial <unit> (no outcome: Initialize)
//                                Units other than those given to Initialize answer BAD_INPUT.
//   rewardedVideo RewardedVideo  Load <unit>, Show (success: rewarded then closed; cancel: closed only)
//                                (no outcome: Initialize)
//   offerwall     Offerwall      QueryPublishState, QueryPoints, ShowOfferList,
//                                PrepareInterstitial <placement>,
//                                ShowInterstitial <placement> (success: closed with EXIT; cancel: CLOSE),
//                                HasVideoAd <placement> (success: true), ShowVideoAd <placement>
//                                (no outcome: Initialize, SetUserName; the rest fail before Initialize)
//                                The points answered: setting offerwall.points (default 0).
//   consent       Consent        ShowIfNeeded (success: CONSENTED, cancel: DECLINED, failure: ERROR)
//                                (no outcome: Initialize)
//   share         ShareSheet     Share <text and link>, StartRecording, ShareRecording <title>
//                                (no outcome: StopRecording)
// Examples: "services.rewardedVideo = delay:2", "services.rewardedVideo.Show = cancel",
// "[services.interstitial]" then "RequestInterstitial = failure".
//
// The string encryptor is no stand-in: it is AES-CBC with PKCS#7 padding, Base64 out, keyed by the settings
// stringEncryptor.key (32, 48 or 64 hex digits) and stringEncryptor.iv (32 hex digits). Neither is logged.
//
// Covered screen. Adverts, the games service's screens and the saved-game picker cover the game while they
// are up; SetFullScreenHandler hears true when one opens and false when it closes (in the queue's order), so
// the engine can pause and resume the game as a phone would.
// clang-format on
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/Ads.h"
#include "platform/services/Consent.h"
#include "platform/services/GamesService.h"
#include "platform/services/LocalService.h"
#include "platform/services/Offerwall.h"
#include "platform/services/RewardedVideo.h"
#include "platform/services/SavedGames.h"
#include "platform/services/ShareSheet.h"
#include "platform/services/StringEncryptor.h"

namespace cv {

class Services {
public:
    static GamesService& GetGamesService();
    static SavedGames& GetSavedGames();
    static Ads& GetAds();
    static RewardedVideo& GetRewardedVideo();
    static Offerwall& GetOfferwall();
    static Consent& GetConsent();
    static ShareSheet& GetShareSheet();
    static StringEncryptor& GetStringEncryptor();

    // nullptr puts the local stand-in back.
    static void SetGamesService(std::unique_ptr<GamesService> service);
    static void SetSavedGames(std::unique_ptr<SavedGames> service);
    static void SetAds(std::unique_ptr<Ads> service);
    static void SetRewardedVideo(std::unique_ptr<RewardedVideo> service);
    static void SetOfferwall(std::unique_ptr<Offerwall> service);
    static void SetConsent(std::unique_ptr<Consent> service);
    static void SetShareSheet(std::unique_ptr<ShareSheet> service);
    static void SetStringEncryptor(std::unique_ptr<StringEncryptor> encryptor);

    // Once per frame with the frame's real time, before MainThreadQueue::Drain().
    static void Tick(double realDelta);
    // Fresh stand-ins everywhere, delayed answers dropped, journal emptied (the data folder is kept).
    static void Reset();
    // The local saved games keep their records under dir/savedgames (the game's --data-dir).
    static void UseDataFolder(const std::string& dir);

    // The stand-in in use under a settings name ("rewardedVideo", "banner"), or nullptr when replaced.
    static LocalService* FindLocal(std::string_view settingsName);
    static const std::vector<std::string>& Journal(); // every stand-in's calls, in order
    static void ClearJournal();
    static void SetFullScreenHandler(std::function<void(bool covered)> handler);
};

} // namespace cv
