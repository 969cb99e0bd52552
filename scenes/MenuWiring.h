#pragma once
// The wiring of the menu scene: the record of the menu's ports and the parts not built yet it points at, on
// an object the builder makes first, so that all of it goes with the scene. Connect puts the exit advert on
// the offerwall's handler object and hands the record to the menu controller.
#include "platform/core/Component.h"
#include "ports/MenuPorts.h"
#include "ports/PartsNotBuilt.h"
#include "services/PageLinks.h"
#include "services/ShareSheetText.h"

namespace cv {
class Object;
}

namespace corvane {

class MainMenuManager;

class MenuWiring : public cv::Component {
public:
    void Connect(MainMenuManager& menu, cv::Object& offerwallHandler);
    const MenuPorts& Ports() const { return ports_; }
    // The options panel the builder made, before Connect.
    void SetOptions(OptionPort& options) { options_ = &options; }

private:
    OptionPort* options_ = nullptr;
    ShareSheetText share_;
    PageLinks links_;
    MenuPorts ports_;
};

} // namespace corvane
