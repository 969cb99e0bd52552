#include "scenes/DecoTemplate.h"

#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/res/Resources.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UITexture.h"
#include "ports/RunPorts.h"
#include "run/DecoManager.h"

namespace corvane {
namespace {

// In the piece's own units: the pool's scale (128) makes one unit 128 canvas units. The pictures are
// 96 x 104.
constexpr cv::Vec2 PICTURE_SIZE{96.0f / 128, 104.0f / 128};

} // namespace

void BuildDeco(cv::Object& o, const RunPorts& ports) {
    o.tag = "Deco";
    // The picture is on the piece itself, so that the pool's picture at creation finds it.
    auto* texture = o.AddComponent<cv::UITexture>();
    texture->size = PICTURE_SIZE;
    o.AddComponent<cv::BoxCollider>()->size = PICTURE_SIZE;
    o.AddComponent<DecoManager>()->Connect(ports);
    // A tap is the toolkit's press on the piece.
    auto* button = o.AddComponent<cv::UIButton>();
    button->onPress = {&o, "OnPress", {true}};
    button->onRelease = {&o, "OnPress", {false}};
    button->pressedTint = {1, 1, 1, 1};
}

void RegisterDecoTemplate(const RunPorts& ports) {
    cv::Resources::RegisterTemplate("Pool/Deco",
                                    {"Deco", false, [ports](cv::Object& o) { BuildDeco(o, ports); }});
}

} // namespace corvane
