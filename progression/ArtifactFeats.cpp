/*
 * Records each hidden feat as won at most once and keeps the run of tapped scenery.
 */
#include "progression/ArtifactFeats.h"

namespace corvane {

bool ArtifactFeats::Win(ArtifactFeat feat, bool anyFound) {
    if (!anyFound || Has(feat))
        return false;
    flags_[Index(feat)] = true;
    return true;
}

bool ArtifactFeats::CountDestroyDeco(int decoType, int type) {
    if (decoType == 0 && type == 1)
        return ++countDestoryDeco_ >= kDecoInRow;
    // A blow on another kind of scenery reaches neither case and leaves the count as it was.
    if (decoType == 0 || type == 1)
        countDestoryDeco_ = 0;
    return false;
}

} // namespace corvane
