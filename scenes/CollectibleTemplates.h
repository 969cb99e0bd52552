#pragma once
// The templates of the thrown collectibles, registered as resources under "Pool/": "Pool/Coin",
// "Pool/Gem", "Pool/Key", "Pool/Potion", "Pool/ManaPotion", "Pool/UsedKey" and "Pool/Special". Each
// carries its controller and a body with gravity; none has a collider, so a finger sliding over a coin
// still reaches the chest or the scenery under it.
namespace cv {
class Object;
}

namespace corvane {

struct RunPorts;

// Registers them again on every call, replacing templates of the same names. Every copy is connected to
// ports.
void RegisterCollectibleTemplates(const RunPorts& ports);

void BuildCoin(cv::Object& o, const RunPorts& ports);
void BuildGem(cv::Object& o, const RunPorts& ports);
void BuildKey(cv::Object& o, const RunPorts& ports);
void BuildPotion(cv::Object& o, const RunPorts& ports);
void BuildManaPotion(cv::Object& o, const RunPorts& ports);
void BuildUsedKey(cv::Object& o, const RunPorts& ports);
void BuildSpecial(cv::Object& o, const RunPorts& ports);

} // namespace corvane
