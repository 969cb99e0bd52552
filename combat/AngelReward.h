#pragma once
// The angel's gold as numbers: a draw from half to one and a half times the level's drop money, cut to two
// significant digits from 1000 on (9876 -> 9800, 12345 -> 12000); an amount below 1000 stays exact.
namespace corvane {

class AngelReward {
public:
    // The draw's ends, both included: trunc(0.5 × dropMoney) + 1 and trunc(1.5 × dropMoney).
    static int Lowest(int dropMoney);
    static int Highest(int dropMoney);
    static int CutToTwoDigits(int amount);
    // The gems of a reward: the run's monster level ÷ 15 + 1.
    static int Gems(int monsterLevel) { return monsterLevel / 15 + 1; }
};

} // namespace corvane
