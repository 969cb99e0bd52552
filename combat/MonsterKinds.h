#pragma once
// The states of a monster, the boss kinds with the table names that select them, and the boss states.
#include <cstdint>
#include <span>
#include <string>

namespace corvane {

enum class MonState : int32_t { READY = 0, MOVE = 1, HIT = 2, DEAD = 3, AIR = 4 };
std::span<const char* const> EnumValueNames(MonState);

enum class BossList : int32_t {
    Monster = 0,
    Skeleton_Warrior = 1,
    Cycops = 2,
    Death = 3,
    Troll = 4,
    Mud_Golem = 5,
    Troll_Captain = 6,
    Ettin = 7,
    Horned_Demon = 8,
    Gold_Dragon = 9,
    Green_Dragon = 10,
    Purple_Dragon = 11,
    Red_Dragon = 12,
};
std::span<const char* const> EnumValueNames(BossList);
// The boss kind a table name selects; Monster for every other name.
BossList BossTypeFromName(const std::string& name);

enum class BossState : int32_t {
    DEF = 0,
    ATK = 1,
    STUN = 2,
    NORMAL = 3,
    M_SHILD = 4,
    W_SHILD = 5,
    B_SHILD = 6,
    P_SHILD = 7,
    R_SHILD = 8,
    N_BACK = 9,
    CHARGE = 10,
    BREATH = 11,
};
std::span<const char* const> EnumValueNames(BossState);

} // namespace corvane
