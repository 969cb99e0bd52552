/*
 * Builds one object template per effect in the manager's catalogue and creates the manager that
 * plays them. For each entry, a recipe found by name gives the collider and particles, while the
 * numbered pictures of one folder become a clip lasting the entry's life. The results are captured
 * in the template's build function, which assembles each copy when it is made. The templates are
 * registered before the manager is created.
 */
#include "scenes/FxTemplates.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "combat/FxManager.h"
#include "combat/FxSprite.h"
#include "platform/anim/Animation.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/res/Resources.h"
#include "platform/res/Texture.h"

namespace corvane {
namespace {

// What an effect does besides showing its frames: the attack effects are the colliders of the blows.
enum class FxBody { NONE, SWORD, SLASH, LASER, BLAST };
// A particle recipe laid over the frames.
enum class FxSparks { NONE, BURST, BIG_BURST, MOTES };

// An entry that gives only a name is a plain effect: frames, no collider and no particles.
struct FxRecipe {
    std::string_view name;
    FxBody body = FxBody::NONE;
    FxSparks sparks = FxSparks::NONE;
};

// Names must match the catalogue's letter for letter; a misspelt one raises no error, and its
// effect just loses its collider and sparks.
constexpr FxRecipe kRecipes[] = {
    {"FX_Explosion", FxBody::NONE, FxSparks::BURST}, {"FX_BossDeath", FxBody::NONE, FxSparks::BIG_BURST},
    {"FX_Heal", FxBody::NONE, FxSparks::MOTES},      {"effect02", FxBody::NONE, FxSparks::MOTES},
    {"effect03", FxBody::BLAST, FxSparks::BURST}, // tagged "bomb" or "explosion" by whoever plays it
    {"effect05_01", FxBody::SWORD, FxSparks::NONE},  {"effect05_02", FxBody::SWORD, FxSparks::NONE},
    {"effect05_03", FxBody::SWORD, FxSparks::NONE},  {"effect07", FxBody::SLASH, FxSparks::NONE},
    {"effect08", FxBody::LASER, FxSparks::NONE},
};

FxRecipe RecipeOf(std::string_view name) {
    for (const FxRecipe& r : kRecipes)
        if (r.name == name)
            return r;
    return {name};
}

constexpr std::string_view kFrameFolder = "texture/fx";

// The frames NAME_1 .. NAME_n of the folder, in frame order (the folder lists NAME_10 before NAME_2).
std::vector<const cv::Texture*> FramesOf(std::string_view name, const std::vector<const cv::Texture*>& all) {
    std::vector<std::pair<int, const cv::Texture*>> found;
    for (const cv::Texture* t : all) {
        std::string_view stem = cv::ResourceStem(t->path);
        // The stem must be the name, an underscore and at least one more character. The length is
        // tested first, so that indexing at name.size() stays inside the stem.
        if (stem.size() <= name.size() + 1 || stem.substr(0, name.size()) != name || stem[name.size()] != '_')
            continue;
        std::string_view digits = stem.substr(name.size() + 1);
        // Digits only, so that a longer effect name is not taken for a frame: for "effect05", the
        // stem "effect05_01_3" leaves "01_3" and is skipped. The limit of four digits keeps
        // std::stoi within range.
        if (digits.size() > 4 ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        found.emplace_back(std::stoi(std::string(digits)), t);
    }
    // Sorts by number, so 2 comes before 10. Gaps in the numbering are allowed, as only the order
    // is used afterwards.
    std::sort(found.begin(), found.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<const cv::Texture*> frames;
    for (auto& f : found)
        frames.push_back(f.second);
    return frames;
}

// The frames spread over the effect's life, so the last one shows as it is returned.
std::shared_ptr<cv::AnimationClip> FrameClip(const std::vector<const cv::Texture*>& frames, float life,
                                             const std::string& spritePath) {
    auto clip = std::make_shared<cv::AnimationClip>("play", life, cv::WrapMode::ONCE);
    auto& track = clip->AddTrack(spritePath, cv::AnimatedProperty::TEXTURE);
    // Frames must not be empty, which MakeTemplate checks. Four frames over a life of 0.8 get keys
    // at 0, 0.2, 0.4 and 0.6, leaving the last one its full 0.2 before the end.
    float step = life / static_cast<float>(frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i)
        track.Key(step * static_cast<float>(i), frames[i]->path);
    return clip;
}

// Returns before adding anything for NONE, so plain effects carry no particle system. The settings
// before the switch are shared: one run without looping, started on waking, in all directions
// unless the recipe narrows it.
void AddSparks(cv::Object& o, FxSparks kind) {
    if (kind == FxSparks::NONE)
        return;
    auto* ps = o.AddComponent<cv::ParticleSystem>();
    ps->loop = false;
    ps->playOnAwake = true;
    ps->spread = 360;
    switch (kind) {
    case FxSparks::BURST:
        // Rate times duration gives about 18 particles (220 * 0.08), well below maxParticles; the
        // big burst below comes to 45 of its 80.
        ps->emissionRate = 220;
        ps->duration = 0.08f;
        ps->startLifetime = 0.35f;
        ps->lifetimeJitter = 0.1f;
        ps->startSpeed = 260;
        ps->speedJitter = 80;
        ps->startSize = 10;
        ps->endSize = 2;
        ps->gravityModifier = 0.4f;
        ps->startColor = cv::Color::FromBytes(0xff, 0xd0, 0x40);
        // The last argument is the alpha: sparks fade to nothing as they shrink instead of
        // vanishing at once.
        ps->endColor = cv::Color::FromBytes(0xff, 0x50, 0x20, 0);
        ps->maxParticles = 40;
        break;
    case FxSparks::BIG_BURST:
        ps->emissionRate = 300;
        ps->duration = 0.15f;
        ps->startLifetime = 0.8f;
        ps->lifetimeJitter = 0.2f;
        ps->startSpeed = 320;
        ps->speedJitter = 120;
        ps->startSize = 14;
        ps->endSize = 3;
        ps->gravityModifier = 0.3f;
        ps->startColor = cv::Color::FromBytes(0xff, 0xe0, 0x60);
        ps->endColor = cv::Color::FromBytes(0xff, 0x70, 0x20, 0);
        ps->maxParticles = 80;
        break;
    case FxSparks::MOTES:
        ps->emissionRate = 25;
        ps->duration = 0.7f;
        ps->startLifetime = 0.6f;
        ps->startSpeed = 70;
        ps->speedJitter = 20;
        ps->direction = 90;
        // Narrows the shared spread of 360 to 30, so the motes drift one way instead of bursting
        // outwards.
        ps->spread = 30;
        ps->shapeRadius = 40;
        ps->startSize = 8;
        ps->endSize = 4;
        ps->startColor = cv::Color::FromBytes(0x80, 0xff, 0x90);
        ps->endColor = cv::Color::FromBytes(0xff, 0xff, 0xff, 0);
        ps->maxParticles = 30;
        break;
    case FxSparks::NONE:
        break;
    }
}

// Gives the attack effects their collider, and all but the blast a tag. laserLength matters only
// to the laser.
void AddBody(cv::Object& o, FxBody body, float laserLength) {
    switch (body) {
    case FxBody::SWORD: {
        o.tag = "sword";
        o.AddComponent<cv::BoxCollider>()->size = {200, 170};
        break;
    }
    case FxBody::SLASH: {
        o.tag = "power_sword";
        o.AddComponent<cv::BoxCollider>()->size = {110, 180};
        auto* body = o.AddComponent<cv::Rigidbody>();
        // Without this the slash would sink as it flies.
        body->useGravity = false;
        // It flies: a returned slash must not draw a streak from where it ended to where it starts next.
        auto* trail = o.AddComponent<cv::TrailRenderer>();
        trail->SetTime(0.12f);
        trail->startWidth = 90;
        trail->endWidth = 0;
        trail->startColor = cv::Color::FromBytes(0xc0, 0xf0, 0xff, 0x90);
        trail->endColor = cv::Color::FromBytes(0x20, 0x50, 0xb0, 0);
        break;
    }
    case FxBody::LASER: {
        o.tag = "laser";
        auto* box = o.AddComponent<cv::BoxCollider>();
        box->size = {laserLength, 70};
        // Moves the box's centre half its length to the right, so it begins at the object's
        // position: a length of 640 covers 0 to 640, matching the shifted picture.
        box->offset = {laserLength / 2, 0};
        break;
    }
    case FxBody::BLAST:
        o.AddComponent<cv::CircleCollider>()->radius = 70;
        break;
    case FxBody::NONE:
        break;
    }
}

// Works out everything that is the same for all copies once, here; the build function only puts
// the parts together.
cv::ObjectTemplate MakeTemplate(const FxEntry& entry, const std::vector<const cv::Texture*>& folder) {
    FxRecipe recipe = RecipeOf(entry.name);
    std::vector<const cv::Texture*> frames = FramesOf(entry.name, folder);
    if (frames.empty())
        cv::Log::Warning("FxTemplates: no frames for " + std::string(entry.name));
    // The laser starts at its left edge, the object's position: its picture sits on a child moved right.
    bool onChild = recipe.body == FxBody::LASER;
    // The first frame's width sets the laser's reach, so the collider follows the art. The
    // fallback gives it a length even when there are no frames.
    float laserLength = frames.empty() ? 640.0f : static_cast<float>(frames[0]->width);
    // The clip finds the renderer by this path, so the name must stay the same as that of the
    // child created in the build function.
    std::string spritePath = onChild ? "Sprite" : "";
    std::shared_ptr<cv::AnimationClip> clip;
    if (!frames.empty())
        clip = FrameClip(frames, entry.life, spritePath);
    const cv::Texture* first = frames.empty() ? nullptr : frames[0];

    cv::ObjectTemplate t;
    t.name = std::string(entry.name);
    t.active = false;
    // Captured by value because the function runs long after MakeTemplate has returned. The clip
    // is held by shared pointer, and every copy is given the same one; first is a bare pointer, so
    // the texture must outlive the template.
    t.build = [recipe, clip, first, onChild, laserLength](cv::Object& o) {
        cv::Object* spriteObj = &o;
        if (onChild) {
            spriteObj = cv::Object::Create("Sprite", &o);
            spriteObj->localPosition = {laserLength / 2, 0, 0};
        }
        spriteObj->AddComponent<cv::SpriteRenderer>()->texture = first;
        spriteObj->AddComponent<FxSprite>();
        // An effect without frames gets no animation but still receives its body and sparks, so a
        // blow keeps its collider.
        if (clip) {
            auto* anim = o.AddComponent<cv::Animation>();
            anim->AddClip(clip);
            anim->playAutomatically = true; // every hand-out starts at its first frame
        }
        AddBody(o, recipe.body, laserLength);
        AddSparks(o, recipe.sparks);
    };
    return t;
}

} // namespace

void RegisterFxTemplates() {
    // Loaded once and searched for each entry, rather than listing the folder again per effect.
    std::vector<const cv::Texture*> folder = cv::Resources::LoadAllTextures(kFrameFolder);
    for (const FxEntry& entry : FxManager::Catalogue())
        cv::Resources::RegisterTemplate(std::string(FxManager::kTemplateFolder) + std::string(entry.name),
                                        MakeTemplate(entry, folder));
}

FxManager* BuildFxManager(cv::Object* objectPool, cv::Object* parent) {
    RegisterFxTemplates();
    auto* fx = cv::Object::Create("FxManager", parent)->AddComponent<FxManager>();
    fx->SetRefs({objectPool});
    return fx;
}

} // namespace corvane
