#pragma once
// The wiring record of the menu scene: one pointer to each part the menu reaches outside its own folder. A
// fresh record points at shared stand-ins that do nothing, so a menu nobody wired cannot crash; the scene
// builder points it at the parts not built yet and at the exit advert.
#include "ports/AdvertPort.h"
#include "ports/CloudSavePort.h"
#include "ports/ExitAdvertPort.h"
#include "ports/GamesServicePort.h"
#include "ports/LinkPort.h"
#include "ports/OptionPort.h"
#include "ports/ShareTextPort.h"

namespace corvane {

struct MenuPorts {
    MenuPorts();

    OptionPort* options;
    CloudSavePort* cloud;
    GamesServicePort* gamesService;
    ShareTextPort* share;
    LinkPort* links;
    AdvertPort* adverts; // the banner
    ExitAdvertPort* exitAdvert;
};

} // namespace corvane
