/*
 * Holds the table of pool names and the bounds-checked lookup in the picture lists.
 */
#include "run/PoolSet.h"

namespace corvane {

const std::array<PoolNames, kPoolKinds>& PoolNameTable() {
    // The rows stand in PoolKind's order, so a kind's number finds its row: a new kind needs its
    // row at the same place and kPoolKinds raised. The static table is built once, so the returned
    // reference stays valid.
    static const std::array<PoolNames, kPoolKinds> names{{
        {"damagePool", "objDamage", "objTempDamage"},
        {"decoPool", "objDeco", "objTempDeco"},
        {"monsterPool", "objMonster", "objTempMonster"},
        {"coinPool", "objCoin", "objTempCoin"},
        {"gemPool", "objGem", "objTempGem"},
        {"keyPool", "objKey", "objTempKey"},
        {"potionPool", "objPotion", "objTempPotion"},
        {"manaPotionPool", "objManaPotion", nullptr},
        {"treasurePool", "objTreasure", "objTempTreasure"},
        {"usedKeyPool", "objUsedKey", "objTempUsedKey"},
        {"specialPool", "objSpecial", "objTempSpecial"},
        {"messagePool", "objMessage", "objTempMessage"},
        {"bonfirePool", "objBonfire", "objTempBonfire"},
        {"fireballPool", "objFireball", "objTempFireball"},
        {"bombPool", "objBomb", "objTempBomb"},
        {"meteoPool", "objMeteo", "objTempMeteo"},
        {"hornPool", "objHornshot", "objTempHornshot"},
        {"BossfirePool", "objBossFire", "objTempBossFire"},
    }};
    return names;
}

const cv::Texture* PoolSet::At(const TextureList& list, int i) {
    // Tested before the cast, which would turn -1, the index of artifact 0, into a huge one.
    if (i < 0 || i >= static_cast<int>(list.size()))
        return nullptr;
    return list[static_cast<std::size_t>(i)];
}

} // namespace corvane
