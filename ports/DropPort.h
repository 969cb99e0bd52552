#pragma once
// What a kill throws out: coins, gems, keys, potions and special items, each from the run's pools.
#include <cstdint>

#include "platform/core/Math.h"

namespace corvane {

class DropPort {
public:
    virtual ~DropPort() = default;

    virtual void DropCoin(int64_t amount, cv::Vec3 pos) = 0;
    virtual void DropGem(int amount, cv::Vec3 pos) = 0;
    virtual void PickupKey(cv::Vec3 pos) = 0;
    virtual void PickupPotion(cv::Vec3 pos) = 0;
    virtual void PickupManaPotion(cv::Vec3 pos) = 0;
    // With chance percent, one special item of a random kind.
    virtual void DropSpecialItem(int chance, cv::Vec3 pos) = 0;
    // The special item of texture entry type (0..5).
    virtual void PickupSpecailItem(int type, cv::Vec3 pos) = 0;
};

} // namespace corvane
