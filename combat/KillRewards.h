#pragma once
// What a kill is worth: the score of the kill streak, the gold and the gems it drops.
namespace corvane {

// The score of one kill: the streak times 500 (2500 for a tap in the air, 5000 for a skill on an airborne
// monster), ten times that for an elite, twenty times for a level that is a multiple of ten. It stops at
// the largest int.
int KillComboScore(int killStreak, int attackType, bool isElite, int level);
// The gold a kill drops: levels above 50 multiply it by level / 50.
int KillGold(int dropMoney, int level);
// The gems a kill drops when it drops any: one below level 16, else level / 15.
int KillGems(int level);

} // namespace corvane
