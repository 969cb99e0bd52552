#pragma once
// One monster's figures as its table row and kind give them: an elite has three times the health and
// drops twice the gold; the health a blow leaves never goes below 0.
#include <string>

#include "ports/TableRecords.h"

namespace corvane {

class MonsterStats {
public:
    // elite: the spawner's kind 1.
    void SetFrom(const MonsterProperty& row, bool elite);
    // Takes lost off the health, down to 0 at the lowest.
    void Lose(int lost);
    // Adds to the health, up to its maximum at the most.
    void Heal(int amount);

    const std::string& Name() const { return name_; }
    int Level() const { return lv_; }
    int Atk() const { return atk_; }
    int PDef() const { return pDef_; }
    int MDef() const { return mDef_; }
    int Hp() const { return hp_; }
    int HpMax() const { return hpMax_; }
    // The Cycops' next health threshold: it starts at the maximum.
    int TempHpMax() const { return tempHpMax_; }
    void SetTempHpMax(int value) { tempHpMax_ = value; }
    int DropMoney() const { return dropMoney_; }
    bool IsElite() const { return isElite_; }

    // The numbers themselves, for the registry: scenarios and tests write the design's fields by name.
    std::string& NameField() { return name_; }
    int& LevelField() { return lv_; }
    int& AtkField() { return atk_; }
    int& PDefField() { return pDef_; }
    int& MDefField() { return mDef_; }
    int& HpField() { return hp_; }
    int& HpMaxField() { return hpMax_; }
    int& TempHpMaxField() { return tempHpMax_; }
    int& DropMoneyField() { return dropMoney_; }
    bool& EliteField() { return isElite_; }

private:
    std::string name_;
    int lv_ = 0;
    int atk_ = 0;
    int pDef_ = 0;
    int mDef_ = 0;
    int hp_ = 0;
    int hpMax_ = 0;
    int tempHpMax_ = 0;
    int dropMoney_ = 0;
    bool isElite_ = false;
};

} // namespace corvane
