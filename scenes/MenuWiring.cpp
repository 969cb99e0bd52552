/*
 * Gathers the menu's services, some shared instances and some components made on the spot, into
 * one record for the menu controller.
 */
#include "scenes/MenuWiring.h"

#include "frontend/MainMenuManager.h"
#include "platform/core/Object.h"
#include "services/AdvertManager.h"
#include "services/CloudManager.h"
#include "services/ExitAdvert.h"
#include "services/SocialManager.h"

namespace corvane {

// Call it once, after SetOptions: each call adds two more components. The record is handed over
// last, already filled.
void MenuWiring::Connect(MainMenuManager& menu, cv::Object& offerwallHandler) {
    if (options_)
        ports_.options = options_;
    ports_.cloud = &CloudManager::Instance();
    ports_.gamesService = SocialManager::Instance();
    ports_.share = &share_;
    ports_.links = &links_;
    ports_.adverts = gameObject->AddComponent<AdvertManager>(); // the banner
    ports_.exitAdvert = offerwallHandler.AddComponent<ExitAdvert>();
    menu.Connect(ports_);
}

} // namespace corvane
