#include "combat/MonsterStats.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace corvane {
namespace {

int Times(int v, int n) {
    return static_cast<int>(std::clamp<int64_t>(static_cast<int64_t>(v) * n, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

} // namespace

void MonsterStats::SetFrom(const MonsterProperty& row, bool elite) {
    lv_ = row.level;
    name_ = row.name;
    isElite_ = elite;
    atk_ = row.atk;
    pDef_ = row.p_def;
    mDef_ = row.m_def;
    hp_ = hpMax_ = tempHpMax_ = elite ? Times(row.hp, 3) : row.hp;
    dropMoney_ = elite ? Times(row.drop_money, 2) : row.drop_money;
}

void MonsterStats::Lose(int lost) {
    hp_ = static_cast<int>(
        std::clamp<int64_t>(static_cast<int64_t>(hp_) - lost, 0, std::numeric_limits<int>::max()));
}

void MonsterStats::Heal(int amount) {
    hp_ = static_cast<int>(std::clamp<int64_t>(static_cast<int64_t>(hp_) + amount, 0, std::max(hp_, hpMax_)));
}

} // namespace corvane
