#pragma once
// What each artifact gives by its level: one or two figures of the summed abilities, each a straight line
// in the level (artifact 15's number of extra hits goes up every second level).
#include "ports/ArtifactAbility.h"

namespace corvane {

class ArtifactLevels;
class ArtifactWorn;

namespace ArtifactAbilityTable {

// Sets artifact n's own figures from level L; a number outside 1..20 (0, an empty slot) sets nothing.
void ApplyArtfact(int n, int level, ArtifactAbility& ability);
// The record cleared, then every worn artifact applied at its level.
ArtifactAbility Sum(const ArtifactWorn& worn, const ArtifactLevels& levels);

} // namespace ArtifactAbilityTable
} // namespace corvane
