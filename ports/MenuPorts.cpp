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

} // namespace

MenuPorts::MenuPorts() {
    static UnwiredOptions nullOptions;
    static NullCloudSave nullCloud;
    static NullGamesService nullGamesService;
    static NullShareText nullShare;
    static NullLinks nullLinks;
    static NullAdverts nullAdverts;
    static QuitAtOnce quitAtOnce;
    options = &nullOptions;
    cloud = &nullCloud;
    gamesService = &nullGamesService;
    share = &nullShare;
    links = &nullLinks;
    adverts = &nullAdverts;
    exitAdvert = &quitAtOnce;
}

} // namespace corvane
