#pragma once
// The twenty-five achievements: their names, where each keeps its flag in a slot's flag text, and the
// thresholds of the counted ones. The games service knows them by ids that are settings
// ("achievements.<name>"); the game's logic works on the enumeration.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace corvane {

enum class Achievement : int32_t {
    ACH_Monster_Hunter,
    ACH_Monster_Slayer,
    ACH_Monster_Destroyer,
    ACH_Dragon_Hunter,
    ACH_Dragon_Slayer,
    ACH_Dragon_Destroyer,
    ACH_Artifact_Collector,
    ACH_Artifact_Expert,
    ACH_Artifact_Master,
    ACH_Enchant_Beginner,
    ACH_Enchant_Expert,
    ACH_Enchant_Master,
    ACH_Newbie,
    ACH_Well_Done,
    ACH_Real_Ending,
    ACH_Air_Combo_Beginner,
    ACH_Air_Combo_Expert,
    ACH_Air_Combo_Master,
    ACH_Fairy_Beginner,
    ACH_Fairy_Expert,
    ACH_Fairy_Master,
    ACH_Candle_In_The_Wind,
    ACH_Death,
    ACH_The_Rich,
    ACH_Millionaire,
};

struct Threshold {
    Achievement achievement;
    int required;
};

class AchievementTable {
public:
    static constexpr int kCount = 25;

    struct Row {
        Achievement achievement;
        const char* name; // the record's name, also the settings name of its id
        int flagPosition; // its character in the slot's flag text
    };

    static std::span<const Row> Rows();
    static const Row& Of(Achievement achievement);
    // The games-service id: the setting "achievements.<name>", the name itself when it is not set.
    static std::string Id(Achievement achievement);
    // The achievement of a games-service id; none for an id the game does not have.
    static std::optional<Achievement> FromId(std::string_view id);

    // Each group in the order the games service is told: the kills the largest first, so a slot far past
    // all three reports the hardest first.
    static std::span<const Threshold> Kills();
    static std::span<const Threshold> Dragons();
    static std::span<const Threshold> Artifacts();
    static std::span<const Threshold> Enchants();
    static std::span<const Threshold> AirCombos();
    static std::span<const Threshold> Angels();
    static std::span<const Threshold> Candles();
};

} // namespace corvane
