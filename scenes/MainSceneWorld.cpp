#include "scenes/MainSceneWorld.h"

#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/res/Resources.h"
#include "run/LandManager.h"
#include "run/MapManager.h"
#include "scenes/MainSceneWidgets.h"

namespace corvane::mainscene {
namespace {

// The backdrop, the world and the weather are layers of their own; inside the world the ground comes first,
// then whatever stands on it.
constexpr int ORDER_MAP = -2;
constexpr int ORDER_LAND = -1;
constexpr int ORDER_WEATHER = 5;

constexpr float CANVAS_BOTTOM = -360;
constexpr float TILE = 128;
constexpr int TILES_PER_STRIP = 10; // whole tiles, so that the strips meet without a seam in the pattern

cv::SpriteRenderer* Quad(cv::Object* obj, int order) {
    auto* r = obj->AddComponent<cv::SpriteRenderer>();
    r->sortingOrder = order;
    return r;
}

void BuildBackdrop(cv::Object* world) {
    cv::Object* holder = Node("MapManager", world);
    SetLayer(holder, cv::RenderLayer::BACKDROP);
    auto* map = holder->AddComponent<MapManager>();
    // The stage's pictures are set at the start of the run (PickupMap): the far scenery edge to edge, 1280
    // wide, in front of the sky, one still picture filling the screen.
    MapManager::Refs refs{Node("Map1", holder, {0, 0, 100}), Node("Map2", holder, {1280, 0, 100}),
                          Node("MapSky", holder, {0, 0, 110})};
    Quad(refs.MapSky, ORDER_MAP)->SetTexture("texture/map/stage1_sky");
    Quad(refs.Map1, ORDER_MAP)->SetTexture("texture/map/stage1");
    Quad(refs.Map2, ORDER_MAP)->SetTexture("texture/map/stage1");
    map->SetRefs(refs);
}

void BuildGround(cv::Object* world) {
    cv::Object* holder = Node("LandManager", world);
    auto* land = holder->AddComponent<LandManager>();
    const float height = GROUND_TOP - CANVAS_BOTTOM;
    const float y = (GROUND_TOP + CANVAS_BOTTOM) / 2;
    const LandManager::Refs refs{Node("Land1", holder, {0, y, 50}),
                                 Node("Land2", holder, {LandManager::kStripWidth, y, 50})};
    land->SetRefs(refs);
    for (cv::Object* strip : {refs.Land1, refs.Land2}) {
        // One strip is a row of ten tiles stretched to the strip's width (the tile is set by PickupTile).
        strip->localScale = {LandManager::kStripWidth / TILE, height / TILE, 1};
        auto* r = Quad(strip, ORDER_LAND);
        r->SetTexture("texture/tile/tile1");
        r->SetTextureScale("_MainTex", {static_cast<float>(TILES_PER_STRIP), 1});
    }
    // Bombs and meteors burst where they meet the ground. The strips scroll, so the collider is a still
    // band of its own, wider than the screen: a bomb thrown past either edge still lands.
    cv::Object* ground = Node("Land", holder, {0, y, 50});
    ground->tag = "land";
    ground->AddComponent<cv::BoxCollider>()->size = {2 * 1280, height};
}

cv::ParticleSystem* Fall(cv::Object* panel, const char* name, const char* texture) {
    cv::Object* obj = Node(name, panel, {0, 760, -20});
    obj->SetActive(false);
    auto* p = obj->AddComponent<cv::ParticleSystem>();
    p->texture = cv::Resources::LoadTexture(texture);
    p->shapeRadius = 720; // the whole sky, and a little beyond both edges
    p->loop = true;
    p->sortingOrder = ORDER_WEATHER;
    return p;
}

void BuildWeather(cv::Object* parent) {
    cv::Object* panel = Node("WeatherPanel", parent);
    SetLayer(panel, cv::RenderLayer::WEATHER);

    cv::ParticleSystem* rain = Fall(panel, "Rainfall", "texture/weather/raindrop");
    rain->emissionRate = 140;
    rain->startSpeed = 950;
    rain->speedJitter = 120;
    rain->direction = -100; // slanting a little, as if blown from the right
    rain->spread = 4;
    rain->startLifetime = 2.2f;
    rain->startSize = rain->endSize = 16;
    rain->startColor = {0.8f, 0.86f, 1, 0.75f};
    rain->endColor = {0.8f, 0.86f, 1, 0.5f};
    rain->maxParticles = 400;

    cv::ParticleSystem* snow = Fall(panel, "Snowfall", "texture/weather/snowflake");
    snow->emissionRate = 30;
    snow->startSpeed = 110;
    snow->speedJitter = 40;
    snow->direction = -95;
    snow->spread = 40;
    snow->startLifetime = 16;
    snow->lifetimeJitter = 2;
    snow->startSize = 18;
    snow->endSize = 14;
    snow->startColor = {1, 1, 1, 0.95f};
    snow->endColor = {1, 1, 1, 0.6f};
    snow->maxParticles = 600;
}

} // namespace

void BuildWorld(cv::Object* world, cv::Object* parent) {
    BuildBackdrop(world);
    BuildGround(world);
    BuildWeather(parent);
}

} // namespace corvane::mainscene
