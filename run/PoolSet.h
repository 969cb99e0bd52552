#pragma once
// The run's eighteen pools, one per kind of pooled object, with the last object each handed out, and the
// picture lists the pools and their objects draw from. The design names each pool, its template and its
// last hand-out ("monsterPool", "objMonster", "objTempMonster"): one table holds the names.
#include <array>
#include <cstddef>
#include <vector>

#include "ports/ObjectPool.h"

namespace cv {
class Object;
class Texture;
} // namespace cv

namespace corvane {

enum class PoolKind : int {
    Damage,
    Deco,
    Monster,
    Coin,
    Gem,
    Key,
    Potion,
    ManaPotion,
    Treasure,
    UsedKey,
    Special,
    Message,
    Bonfire,
    Fireball,
    Bomb,
    Meteo,
    Hornshot,
    BossFire
};
inline constexpr std::size_t kPoolKinds = 18;

// The design's names of one kind: its pool (published as Pool.NAME.idle), the field of its template and the
// field of its last hand-out (null where the design keeps none).
struct PoolNames {
    const char* pool;
    const char* from;
    const char* last;
};
const std::array<PoolNames, kPoolKinds>& PoolNameTable();

using TextureList = std::vector<const cv::Texture*>;

class PoolSet {
public:
    ObjectPool& Get(PoolKind kind) { return pools_[Index(kind)]; }
    const ObjectPool& Get(PoolKind kind) const { return pools_[Index(kind)]; }
    // The next object of the kind; it becomes the kind's last hand-out.
    cv::Object* Take(PoolKind kind) { return last_[Index(kind)] = Get(kind).pop(); }
    cv::Object* Last(PoolKind kind) const { return last_[Index(kind)]; }
    void ForgetLast(PoolKind kind) { last_[Index(kind)] = nullptr; }

    TextureList& DecoTextures() { return decoTexture_; }
    const TextureList& DecoTextures() const { return decoTexture_; }
    TextureList& TreasureTextures() { return treasureTexture_; } // 0 closed, 1 open
    const TextureList& TreasureTextures() const { return treasureTexture_; }
    TextureList& SpecialTextures() { return specialTexture_; }
    const TextureList& SpecialTextures() const { return specialTexture_; }
    TextureList& ArtifactTextures() { return artifactTexture_; } // artifact n at n - 1
    const TextureList& ArtifactTextures() const { return artifactTexture_; }
    // Entry i of a list, or null outside it.
    static const cv::Texture* At(const TextureList& list, int i);

    static std::size_t Index(PoolKind kind) { return static_cast<std::size_t>(kind); }

private:
    friend class GameManager; // publishes the design's field names

    std::array<ObjectPool, kPoolKinds> pools_;
    std::array<cv::Object*, kPoolKinds> last_{};
    TextureList decoTexture_, treasureTexture_, specialTexture_, artifactTexture_;
};

} // namespace corvane
