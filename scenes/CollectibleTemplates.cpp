#include "scenes/CollectibleTemplates.h"

#include <string>

#include "platform/core/Object.h"
#include "platform/physics/Rigidbody.h"
#include "platform/res/Resources.h"
#include "platform/ui/UITexture.h"
#include "ports/RunPorts.h"
#include "run/CoinManager.h"
#include "run/GemManager.h"
#include "run/KeyManager.h"
#include "run/ManaPotionManager.h"
#include "run/PotionManager.h"
#include "run/SpecialItemManager.h"
#include "run/UsedKeyManager.h"

namespace corvane {
namespace {

// Gems, keys, potions and special items are scaled by their pool (40): they draw a unit quad. Coins and
// the used key keep scale 1 and draw their picture at its own size.
constexpr cv::Vec2 UNIT{1, 1};
constexpr cv::Vec2 NATURAL{};
constexpr int DEPTH_PICKUP = 3;

void Picture(cv::Object& o, const std::string& path, cv::Vec2 size) {
    auto* t = o.AddComponent<cv::UITexture>();
    if (!path.empty())
        t->SetTexture(path);
    t->size = size;
    t->depth = DEPTH_PICKUP;
}

void Body(cv::Object& o) { o.AddComponent<cv::Rigidbody>()->useGravity = true; }

void Register(const char* name, void (*build)(cv::Object&, const RunPorts&), const RunPorts& ports) {
    // Copies are born inactive and wake on their first hand-out.
    cv::Resources::RegisterTemplate(std::string("Pool/") + name,
                                    {name, false, [ports, build](cv::Object& o) { build(o, ports); }});
}

} // namespace

void BuildCoin(cv::Object& o, const RunPorts& ports) {
    Picture(o, "texture/coin/coin_1", NATURAL);
    Body(o);
    o.AddComponent<CoinManager>()->Connect(ports);
}

void BuildGem(cv::Object& o, const RunPorts& ports) {
    Picture(o, "texture/pickup/gem", UNIT);
    Body(o);
    o.AddComponent<GemManager>()->Connect(ports);
}

void BuildKey(cv::Object& o, const RunPorts& ports) {
    Picture(o, "texture/pickup/key", UNIT);
    Body(o);
    o.AddComponent<KeyManager>()->Connect(ports);
}

void BuildPotion(cv::Object& o, const RunPorts& ports) {
    Picture(o, "texture/pickup/hp_potion", UNIT);
    Body(o);
    o.AddComponent<PotionManager>()->Connect(ports);
}

void BuildManaPotion(cv::Object& o, const RunPorts& ports) {
    Picture(o, "texture/pickup/mana_potion", UNIT);
    Body(o);
    o.AddComponent<ManaPotionManager>()->Connect(ports);
}

// The used key only flies and goes back: it reaches nothing.
void BuildUsedKey(cv::Object& o, const RunPorts&) {
    Picture(o, "texture/pickup/used_key", NATURAL);
    Body(o);
    o.AddComponent<UsedKeyManager>();
}

void BuildSpecial(cv::Object& o, const RunPorts& ports) {
    Picture(o, "", UNIT); // the pool gives each copy one of the special-item textures
    Body(o);
    o.AddComponent<SpecialItemManager>()->Connect(ports);
}

void RegisterCollectibleTemplates(const RunPorts& ports) {
    Register("Coin", BuildCoin, ports);
    Register("Gem", BuildGem, ports);
    Register("Key", BuildKey, ports);
    Register("Potion", BuildPotion, ports);
    Register("ManaPotion", BuildManaPotion, ports);
    Register("UsedKey", BuildUsedKey, ports);
    Register("Special", BuildSpecial, ports);
}

} // namespace corvane
