#pragma once
// The templates of the thrown collectibles, registered as resources under "Pool/": "Pool/Coin",
// "Pool/Gem", "Pool/Key", "Pool/Potion", "Pool/ManaPotion", "Pool/UsedKey" and "Pool/Special". Each
// carries its controller and a body with gravity; none has a collider, so a finger sliding over a coin
// still reaches the chest or the scenery under it.
namespace cv {
class Object;
}

namespace corvane {

// Registers them again on every call, replacing templates of the same names.
void RegisterCollectibleTemplates();

void BuildCoin(cv::Object& o);
void BuildGem(cv::Object& o);
void BuildKey(cv::Object& o);
void BuildPotion(cv::Object& o);
void BuildManaPotion(cv::Object& o);
void BuildUsedKey(cv::Object& o);
void BuildSpecial(cv::Object& o);

} // namespace corvane
