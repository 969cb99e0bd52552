#include "scenes/TreasureTemplate.h"

#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/res/Resources.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UITexture.h"
#include "ports/RunPorts.h"
#include "run/TreasureManager.h"

namespace corvane {
namespace {

// In the chest's own units: the pool's scale (128) makes one unit 128 canvas units. The picture is 96 x 80
// and stands on the ground line, 60 below the chest's place.
constexpr cv::Vec2 PICTURE_SIZE{96.0f / 128, 80.0f / 128};
constexpr float PICTURE_DROP = -20.0f / 128;

} // namespace

void BuildTreasure(cv::Object& o, const RunPorts& ports) {
    o.tag = "Treasure";
    auto* box = o.AddComponent<cv::BoxCollider>();
    box->size = PICTURE_SIZE;
    box->offset = {0, PICTURE_DROP};
    o.AddComponent<TreasureManager>()->Connect(ports);
    // A tap is the toolkit's press on the chest.
    auto* button = o.AddComponent<cv::UIButton>();
    button->onPress = {&o, "OnPress", {true}};
    button->onRelease = {&o, "OnPress", {false}};
    button->hitSize = PICTURE_SIZE;
    button->hitOffset = {0, PICTURE_DROP};
    button->pressedTint = {1, 1, 1, 1};

    cv::Object* picture = cv::Object::Create("Picture", &o);
    picture->localPosition = {0, PICTURE_DROP, 0};
    auto* texture = picture->AddComponent<cv::UITexture>();
    texture->size = PICTURE_SIZE;
    texture->SetTexture("texture/chest/chest_closed");
}

void RegisterTreasureTemplate(const RunPorts& ports) {
    cv::Resources::RegisterTemplate("Pool/Treasure",
                                    {"Treasure", false, [ports](cv::Object& o) { BuildTreasure(o, ports); }});
}

} // namespace corvane
