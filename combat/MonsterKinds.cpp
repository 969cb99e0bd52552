/*
 * Turns enum values into printable names and a boss's table name into its kind. The name lists are
 * static arrays, so the spans handed out stay valid after the call.
 */
#include "combat/MonsterKinds.h"

namespace corvane {
namespace {

struct BossName {
    const char* name;
    BossList type;
};
// These are the table's spellings, with spaces, apart from the enumerator names, which have
// underscores.
constexpr BossName kBossNames[] = {
    {"Skeleton Warrior", BossList::Skeleton_Warrior},
    {"Cycops", BossList::Cycops},
    {"Death", BossList::Death},
    {"Troll", BossList::Troll},
    {"Mud Golem", BossList::Mud_Golem},
    {"Troll Captain", BossList::Troll_Captain},
    {"Ettin", BossList::Ettin},
    {"Horned Demon", BossList::Horned_Demon},
    {"Gold Dragon", BossList::Gold_Dragon},
    {"Green Dragon", BossList::Green_Dragon},
    {"Purple Dragon", BossList::Purple_Dragon},
    {"Red Dragon", BossList::Red_Dragon},
};

} // namespace

std::span<const char* const> EnumValueNames(MonState) {
    static const char* const names[] = {"READY", "MOVE", "HIT", "DEAD", "AIR"};
    return names;
}

// The position in the list is the enum's value, so a new kind needs its name at the same place:
// Troll is 4 and stands fifth.
std::span<const char* const> EnumValueNames(BossList) {
    static const char* const names[] = {"Monster",      "Skeleton_Warrior", "Cycops",        "Death",
                                        "Troll",        "Mud_Golem",        "Troll_Captain", "Ettin",
                                        "Horned_Demon", "Gold_Dragon",      "Green_Dragon",  "Purple_Dragon",
                                        "Red_Dragon"};
    return names;
}

std::span<const char* const> EnumValueNames(BossState) {
    static const char* const names[] = {"DEF",     "ATK",     "STUN",    "NORMAL", "M_SHILD", "W_SHILD",
                                        "B_SHILD", "P_SHILD", "R_SHILD", "N_BACK", "CHARGE",  "BREATH"};
    return names;
}

// The match is exact, case included: "Mud Golem" gives Mud_Golem, while "mud golem" gives Monster.
BossList BossTypeFromName(const std::string& name) {
    for (const BossName& b : kBossNames)
        if (name == b.name)
            return b.type;
    return BossList::Monster;
}

} // namespace corvane
