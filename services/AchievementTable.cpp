/*
 * Holds the fixed achievement data and translates between the enumeration and the games service's
 * ids. Id and FromId both go through the settings, so a changed setting takes effect in both
 * directions. The threshold groups are handed out as spans over constant arrays.
 */
#include "services/AchievementTable.h"

#include "platform/core/Settings.h"

namespace corvane {
namespace {

using enum Achievement;

// Rows stand in enumeration order because Of uses the enumeration value as the index. The flag
// position is independent of that order: ACH_Air_Combo_Master is row 17 but keeps its flag at 0.
// Positions must stay distinct and below 25, or two achievements would share a flag or one could
// not be stored.
constexpr std::array<AchievementTable::Row, AchievementTable::kCount> kRows = {{
    {ACH_Monster_Hunter, "MonsterHunter", 5},
    {ACH_Monster_Slayer, "MonsterSlayer", 23},
    {ACH_Monster_Destroyer, "MonsterDestroyer", 8},
    {ACH_Dragon_Hunter, "DragonHunter", 4},
    {ACH_Dragon_Slayer, "DragonSlayer", 22},
    {ACH_Dragon_Destroyer, "DragonDestroyer", 7},
    {ACH_Artifact_Collector, "ArtifactCollector", 1},
    {ACH_Artifact_Expert, "ArtifactExper", 17},
    {ACH_Artifact_Master, "ArtifactMaster", 11},
    {ACH_Enchant_Beginner, "EnchantBeginner", 13},
    {ACH_Enchant_Expert, "EnchantExpert", 16},
    {ACH_Enchant_Master, "EnchantMaster", 2},
    {ACH_Newbie, "Newbie", 15},
    {ACH_Well_Done, "WellDone", 18},
    {ACH_Real_Ending, "RealEnding", 12},
    {ACH_Air_Combo_Beginner, "AirComboBeginner", 9},
    {ACH_Air_Combo_Expert, "AirComboExpert", 19},
    {ACH_Air_Combo_Master, "AirComboMaster", 0},
    {ACH_Fairy_Beginner, "FairyBeginner", 3},
    {ACH_Fairy_Expert, "FairyExpert", 10},
    {ACH_Fairy_Master, "FairyMaster", 21},
    {ACH_Candle_In_The_Wind, "CandleInTheWind", 24},
    {ACH_Death, "Death", 6},
    {ACH_The_Rich, "TheRich", 14},
    {ACH_Millionaire, "Millionaire", 20},
}};

// Results keep this order: a count of 600 gives ACH_Monster_Slayer, then ACH_Monster_Hunter.
constexpr Threshold kKills[] = {
    {ACH_Monster_Destroyer, 1000}, {ACH_Monster_Slayer, 500}, {ACH_Monster_Hunter, 100}};
constexpr Threshold kDragons[] = {{ACH_Dragon_Hunter, 1}, {ACH_Dragon_Slayer, 5}, {ACH_Dragon_Destroyer, 10}};
constexpr Threshold kArtifacts[] = {{ACH_Artifact_Collector, 10}, {ACH_Artifact_Expert, 20}};
constexpr Threshold kEnchants[] = {
    {ACH_Enchant_Beginner, 10}, {ACH_Enchant_Expert, 50}, {ACH_Enchant_Master, 100}};
constexpr Threshold kAirCombos[] = {
    {ACH_Air_Combo_Beginner, 5}, {ACH_Air_Combo_Expert, 20}, {ACH_Air_Combo_Master, 30}};
constexpr Threshold kAngels[] = {{ACH_Fairy_Beginner, 5}, {ACH_Fairy_Expert, 7}, {ACH_Fairy_Master, 10}};
constexpr Threshold kCandles[] = {{ACH_Candle_In_The_Wind, 3}};

} // namespace

std::span<const AchievementTable::Row> AchievementTable::Rows() { return kRows; }

const AchievementTable::Row& AchievementTable::Of(Achievement achievement) {
    return kRows[static_cast<std::size_t>(achievement)];
}

std::string AchievementTable::Id(Achievement achievement) {
    const char* name = Of(achievement).name;
    // The name is both the end of the key and the fallback, so renaming a row changes both.
    return cv::Settings::GetString(std::string("achievements.") + name, name);
}

std::optional<Achievement> AchievementTable::FromId(std::string_view id) {
    // Compares with the current id of each row. The check for empty keeps an empty id from
    // matching a row whose setting is empty; if two rows had the same id, the first would win.
    for (const Row& row : kRows)
        if (!id.empty() && Id(row.achievement) == id)
            return row.achievement;
    return std::nullopt;
}

std::span<const Threshold> AchievementTable::Kills() { return kKills; }
std::span<const Threshold> AchievementTable::Dragons() { return kDragons; }
std::span<const Threshold> AchievementTable::Artifacts() { return kArtifacts; }
std::span<const Threshold> AchievementTable::Enchants() { return kEnchants; }
std::span<const Threshold> AchievementTable::AirCombos() { return kAirCombos; }
std::span<const Threshold> AchievementTable::Angels() { return kAngels; }
std::span<const Threshold> AchievementTable::Candles() { return kCandles; }

} // namespace corvane
