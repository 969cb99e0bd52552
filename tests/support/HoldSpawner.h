#pragma once
// Keeps the run's spawner from placing anything while the world scrolls: its clocks, reached by their
// registered names, are set so far off that no monster, scenery, angel or level-up comes due.
#include "run/GameManager.h"
#include "tests/support/FieldByName.h"

namespace corvane::test {

inline void HoldSpawner(GameManager& gm) {
    constexpr float kNever = 1e9f;
    SetField(gm, "monsterUpdateCount", kNever);
    SetField(gm, "monsterLevelupCount", kNever);
    SetField(gm, "monsterEliteCount", kNever);
    SetField(gm, "angelUpdateCount", kNever);
    SetField(gm, "decoUpdateCount", -kNever);
}

} // namespace corvane::test
