#include "scenes/MenuWiring.h"

#include "frontend/MainMenuManager.h"
#include "platform/core/Object.h"
#include "services/AdvertManager.h"
#include "services/ExitAdvert.h"

namespace corvane {

void MenuWiring::Connect(MainMenuManager& menu, cv::Object& offerwallHandler) {
    if (options_)
        ports_.options = options_;
    ports_.cloud = &cloud_;
    ports_.gamesService = &gamesService_;
    ports_.share = &share_;
    ports_.links = &links_;
    ports_.adverts = gameObject->AddComponent<AdvertManager>(); // the banner
    ports_.exitAdvert = offerwallHandler.AddComponent<ExitAdvert>();
    menu.Connect(ports_);
}

} // namespace corvane
