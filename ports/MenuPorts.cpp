#include "ports/MenuPorts.h"

#include "platform/core/Engine.h"
#include "ports/PartsNotBuilt.h"

namespace corvane {
namespace {

// Without an advert in between, leaving is leaving.
class QuitAtOnce : public ExitAdvertPort {
public:
    void ShowExitAdvert() override { cv::Engine::RequestQuit(); }
};

// A menu nobody wired copies nothing.
class UnwiredCloudSave : public CloudSavePort {
public:
    void SaveToCloud() override {}
    void LoadFromCloud() override {}
};

// A menu nobody wired posts nothing and opens no screen.
class UnwiredGamesService : public GamesServicePort {
public:
    void PostToLeaderboardHighscore(int) override {}
    void ShowRanking() override {}
    void ShowAchievementsUI() override {}
};

// A menu nobody wired opens no page.
class UnwiredLinks : public LinkPort {
public:
    void OpenPage(const std::string&) override {}
};

} // namespace

MenuPorts::MenuPorts() {
    static UnwiredOptions nullOptions;
    static UnwiredCloudSave unwiredCloud;
    static UnwiredGamesService unwiredGamesService;
    static NullShareText nullShare;
    static UnwiredLinks nullLinks;
    static NullAdverts nullAdverts;
    static QuitAtOnce quitAtOnce;
    options = &nullOptions;
    cloud = &unwiredCloud;
    gamesService = &unwiredGamesService;
    share = &nullShare;
    links = &nullLinks;
    adverts = &nullAdverts;
    exitAdvert = &quitAtOnce;
}

} // namespace corvane
