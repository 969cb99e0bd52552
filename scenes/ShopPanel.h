#pragma once
// The shop's contents inside the run's "ShopPanel": the three tabs with their panels, the monster cards and
// the controllers that run them (on an object of their own, outside the hidden panel, so that they start
// with the scene).
#include <string>

namespace cv {
class Object;
}

namespace corvane {
class RunWiring;
struct RunRefs;
} // namespace corvane

namespace corvane::mainscene {

void BuildShop(cv::Object* shopPanel, RunWiring& wiring, const std::string& pickupFont);
// The dialog buying a health potion for gems mid-run, and the small gem button beside the health potion
// that opens it.
void BuildBuyPotion(RunRefs& refs, cv::Object* controller, cv::Object* parent);

} // namespace corvane::mainscene
