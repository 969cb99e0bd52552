#pragma once
// Which artifact a find gives: a draw of 1..20; a stage find (type 0) turns draws up to 12 into the stage's
// own artifact (stage index i gives artifact i + 1, twelve chances in twenty); an artifact at level 10 gives
// way to the lowest-numbered one below it. 0 when every artifact is at level 10: nothing is found.
namespace corvane {

class ArtifactLevels;

namespace ArtifactFind {

// type 0: a stage clear or a monster kill; 2: a rebirth.
int Choose(int drawn, int type, int stageIndex, const ArtifactLevels& levels);

} // namespace ArtifactFind
} // namespace corvane
