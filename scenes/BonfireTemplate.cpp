#include "scenes/BonfireTemplate.h"

#include "combat/BonfireManager.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/res/Resources.h"
#include "platform/ui/UITexture.h"
#include "ports/RunPorts.h"

namespace corvane {
namespace {

// In the bonfire's own units: the pool's scale (128) makes one unit 128 canvas units; the pictures are
// 112 x 112.
constexpr cv::Vec2 kPictureSize{112.0f / 128, 112.0f / 128};

} // namespace

void BuildBonfire(cv::Object& o, const RunPorts& ports) {
    auto* picture = o.AddComponent<cv::UITexture>();
    picture->SetTexture("texture/bonfire/bonfire_1");
    picture->size = kPictureSize;
    o.AddComponent<cv::BoxCollider>()->size = kPictureSize;
    o.AddComponent<BonfireManager>()->Connect(ports);
}

void RegisterBonfireTemplate(const RunPorts& ports) {
    cv::Resources::RegisterTemplate("Pool/Bonfire",
                                    {"Bonfire", false, [ports](cv::Object& o) { BuildBonfire(o, ports); }});
}

} // namespace corvane
