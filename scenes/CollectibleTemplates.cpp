#include "scenes/CollectibleTemplates.h"

#include <string>

#include "platform/core/Object.h"
#include "platform/physics/Rigidbody.h"
#include "platform/res/Resources.h"
#include "platform/ui/UITexture.h"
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

void Register(const char* name, void (*build)(cv::Object&)) {
    // Copies are born inactive and wake on their first hand-out.
    cv::Resources::RegisterTemplate(std::string("Pool/") + name, cv::ObjectTemplate{name, false, build});
}

} // namespace

void BuildCoin(cv::Object& o) {
    Picture(o, "texture/coin/coin_1", NATURAL);
    Body(o);
    o.AddComponent<CoinManager>();
}

void BuildGem(cv::Object& o) {
    Picture(o, "texture/pickup/gem", UNIT);
    Body(o);
    o.AddComponent<GemManager>();
}

void BuildKey(cv::Object& o) {
    Picture(o, "texture/pickup/key", UNIT);
    Body(o);
    o.AddComponent<KeyManager>();
}

void BuildPotion(cv::Object& o) {
    Picture(o, "texture/pickup/hp_potion", UNIT);
    Body(o);
    o.AddComponent<PotionManager>();
}

void BuildManaPotion(cv::Object& o) {
    Picture(o, "texture/pickup/mana_potion", UNIT);
    Body(o);
    o.AddComponent<ManaPotionManager>();
}

void BuildUsedKey(cv::Object& o) {
    Picture(o, "texture/pickup/used_key", NATURAL);
    Body(o);
    o.AddComponent<UsedKeyManager>();
}

void BuildSpecial(cv::Object& o) {
    Picture(o, "", UNIT); // the pool gives each copy one of the special-item textures
    Body(o);
    o.AddComponent<SpecialItemManager>();
}

void RegisterCollectibleTemplates() {
    Register("Coin", BuildCoin);
    Register("Gem", BuildGem);
    Register("Key", BuildKey);
    Register("Potion", BuildPotion);
    Register("ManaPotion", BuildManaPotion);
    Register("UsedKey", BuildUsedKey);
    Register("Special", BuildSpecial);
}

} // namespace corvane
