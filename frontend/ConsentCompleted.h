#pragma once
// The consent dialog's completed handler. A free function rather than the boot controller's: the answer may
// come long after the boot scene has gone, and must still start the adverts without touching anything of a
// scene. In the ad-supported edition it prepares the interstitial service for the banner and the three
// interstitial units, creates the banner at the bottom centre (320 x 50), requests one interstitial per
// unit, hides the banner (the screens show it where they want it) and initialises the rewarded video; in
// any other edition it does nothing. The answer itself is ignored, as the service only calls once it is
// settled.
#include <string>

namespace corvane {

void ConsentCompleted(const std::string& detail);

} // namespace corvane
