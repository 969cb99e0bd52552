#include "scenes/MainSceneTemplates.h"

#include <functional>
#include <string>
#include <utility>

#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/res/Resources.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "scenes/MainSceneWidgets.h"

namespace corvane::mainscene {
namespace {

// Pooled objects that the run scales (ObjectSize, Size40, Size64) draw a unit quad, so that the scale is
// their size on the canvas; the others draw their picture at its own size.
constexpr cv::Vec2 UNIT{1, 1};

void Body(cv::Object& o, bool gravity) {
    auto* b = o.AddComponent<cv::Rigidbody>();
    b->useGravity = gravity;
}

void Box(cv::Object& o, cv::Vec2 size) {
    auto* c = o.AddComponent<cv::BoxCollider>();
    c->size = size;
}

void Circle(cv::Object& o, float radius) { o.AddComponent<cv::CircleCollider>()->radius = radius; }

void Register(const std::string& name, std::function<void(cv::Object&)> build) {
    // Copies are born inactive and wake on their first hand-out.
    cv::Resources::RegisterTemplate("Pool/" + name, cv::ObjectTemplate{name, false, std::move(build)});
}

} // namespace

void RegisterPooledTemplates() {
    Register("Damage", [](cv::Object& o) {
        o.AddComponent<cv::UIPanel>()->depth = PANEL_DAMAGE; // over the world, under the interface
        auto* l = AddLabel(&o, "", 30);
        l->font = "enFont";
        Body(o, true); // thrown up, falls back onto the ground line
        KeepReadable(&o);
    });
    Register("Message", [](cv::Object& o) {
        // A notice answers what the player did, often in the shop or the pause menu: it is read over them.
        SetLayer(&o, cv::RenderLayer::INTERFACE);
        o.AddComponent<cv::UIPanel>()->depth = 7; // as the run controller sets it on every hand-out
        AddFrame(Node("background", &o, {0, 0, 1}), "tooltip", {260, 60}, DEPTH_PLATE)->color = {0, 0, 0,
                                                                                                 0.7f};
        AddLabel(Node("Label", &o), "", 30);
        Body(o, false); // floats
        KeepReadable(&o);
    });
    Register("Coin", [](cv::Object& o) {
        AddTexture(&o, "texture/coin/coin_1", {}, 0);
        Circle(o, 20);
        Body(o, true);
    });
    const std::pair<const char*, const char*> pickups[] = {{"Gem", "texture/pickup/gem"},
                                                           {"Key", "texture/pickup/key"},
                                                           {"Potion", "texture/pickup/hp_potion"},
                                                           {"ManaPotion", "texture/pickup/mana_potion"}};
    for (const auto& [name, picture] : pickups) {
        std::string path = picture;
        Register(name, [path](cv::Object& o) {
            AddTexture(&o, path, UNIT, 0);
            Circle(o, 0.5f);
            Body(o, true);
        });
    }
    Register("UsedKey", [](cv::Object& o) {
        AddTexture(&o, "texture/pickup/used_key", {}, 0);
        Body(o, true);
    });
    Register("Special", [](cv::Object& o) {
        AddTexture(&o, "", UNIT, 0);
        Circle(o, 0.5f);
        Body(o, true);
    });
    Register("Bonfire", [](cv::Object& o) {
        AddTexture(&o, "texture/bonfire/bonfire_1", UNIT, 0);
        Box(o, UNIT);
    });
    Register("Fireball", [](cv::Object& o) {
        o.tag = "Fireball";
        AddTexture(&o, "texture/projectile/fireball_1", UNIT, 0);
        Circle(o, 0.4f);
        Body(o, false);
    });
    Register("Bomb", [](cv::Object& o) {
        AddTexture(&o, "texture/projectile/bomb_1", UNIT, 0);
        Circle(o, 0.4f);
        Body(o, true); // thrown in an arc
    });
    Register("Meteo", [](cv::Object& o) {
        AddTexture(&o, "texture/projectile/meteor", UNIT, 0);
        Circle(o, 0.4f);
        Body(o, false); // a straight streak down to the ground
    });
    Register("Hornshot", [](cv::Object& o) {
        o.tag = "hornshot";
        AddTexture(&o, "texture/projectile/hornshot_1", {}, 0);
        Box(o, {96, 56});
        Body(o, false);
    });
    Register("BossFire", [](cv::Object& o) {
        o.tag = "bossfire";
        AddTexture(&o, "texture/projectile/bossfire_1", {}, 0);
        Box(o, {96, 64});
        Body(o, false);
    });
}

} // namespace corvane::mainscene
