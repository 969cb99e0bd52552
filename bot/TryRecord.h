#pragma once
// One try as the bot saw it end: where, how, how long, and what the hero and the purse held afterwards.
#include <cstdint>
#include <string>

namespace corvane {

struct TryRecord {
    std::string hero;            // Knight or Sorceress
    std::string mode;            // Story or Endless
    int stage = 1;               // 1..12
    int tryNumber = 1;           // the try of this stage in the session, from 1
    std::string outcome;         // "clear", "death", or the screen the bot stopped at
    double gameSeconds = 0;      // from Go to the outcome
    double totalGameSeconds = 0; // the session's game time at the outcome
    double bossSeconds = 0;      // from Go to the boss's arrival; 0 when it never came
    int64_t kills = 0;           // in this try
    int64_t goldGained = 0;
    int64_t goldHeld = 0;
    int64_t gemsGained = 0;
    int64_t gemsHeld = 0;
    int str = 0, dex = 0, intel = 0, end = 0; // the hero's statistic levels
    int64_t attack = 0;                       // normal attack
    int64_t health = 0;                       // maximum health
    int64_t rebirths = 0;
    int64_t distance = 0; // metres walked in the try, as the distance label counts them
    int level = 0;        // the monster level the try reached
    // What the bot did in the try.
    int potions = 0, slides = 0, angelTaps = 0, specials = 0, charges = 0, lightnings = 0;
    bool bossCalled = false;
};

} // namespace corvane
