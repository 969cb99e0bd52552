/*
 * Settles which artifact a find gives: at stage index 3, a stage find that draws 9 gives artifact
 * 4, while 13 stays 13.
 */
#include "progression/ArtifactFind.h"

#include "progression/ArtifactLevels.h"

namespace corvane::ArtifactFind {

int Choose(int drawn, int type, int stageIndex, const ArtifactLevels& levels) {
    int number = drawn;
    if (type == 0 && number <= 12)
        number = stageIndex + 1;
    // A stage index of 20 or more fails the number check and is replaced too.
    if (!ArtifactLevels::IsNumber(number) || levels.IsArftifactMaxLevel(number))
        number = levels.GetArtfactNotMaxNum();
    return number;
}

} // namespace corvane::ArtifactFind
