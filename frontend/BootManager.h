#pragma once
// The boot scene's controller. At its start, once and in this order: the store gets its secrets, the
// device's identifier is encrypted into the offerwall's user name, the consent dialog is set up (with the
// banner unit in the ad-supported edition) and asked to show when needed, its completed handler is
// registered, the offerwall is set up and given the user name, every sound clip is loaded, and the next
// scene ("MenuScene") is loaded. The consent handler is not this class's: it would be gone with the boot
// scene before a late answer came.
#include <string>

#include "platform/core/Component.h"

namespace corvane {

class BootManager : public cv::Component {
    CV_TYPE(BootManager)
public:
    std::string nextScene = "MenuScene";

    void Start() override;

    // The offerwall's user name: the device's identifier, encrypted.
    static std::string UserName();
};

} // namespace corvane
