/*
 * Moves the pad cursor one step at a time and stops it at the edges rather than wrapping round.
 * The grid and the worn row each keep their own position, so coming back from one to the other
 * lands where the cursor was left.
 */
#include "progression/ArtifactCursor.h"

namespace corvane {

ArtifactCursor::Move ArtifactCursor::InGrid(int to) {
    const int previous = posArtifact;
    posArtifact = to;
    return {0, previous, to};
}

ArtifactCursor::Move ArtifactCursor::InRow(int to) {
    const int previous = posCharArtifact;
    posCharArtifact = to;
    return {1, previous, to};
}

ArtifactCursor::Move ArtifactCursor::UpMenu() {
    if (menuType == 1) {
        menuType = 0;
        return {0, posArtifact, posArtifact};
    }
    return InGrid(posArtifact - kColumns >= 0 ? posArtifact - kColumns : posArtifact);
}

ArtifactCursor::Move ArtifactCursor::DownMenu() {
    if (menuType == 1)
        return {1, posCharArtifact, posCharArtifact};
    // Cells 0..14 have a row below them: 14 goes to 19, while 15..19 drop into the worn row.
    if (posArtifact < kCells - kColumns)
        return InGrid(posArtifact + kColumns);
    menuType = 1;
    return {1, posCharArtifact, posCharArtifact};
}

ArtifactCursor::Move ArtifactCursor::LeftMenu() {
    if (menuType == 1)
        return InRow(posCharArtifact > 0 ? posCharArtifact - 1 : 0);
    return InGrid(posArtifact > 0 ? posArtifact - 1 : 0);
}

ArtifactCursor::Move ArtifactCursor::RightMenu() {
    if (menuType == 1)
        return InRow(posCharArtifact < kSlots - 1 ? posCharArtifact + 1 : kSlots - 1);
    // Steps follow number order, so right from cell 4, the end of the top row, goes to cell 5
    // below.
    return InGrid(posArtifact < kCells - 1 ? posArtifact + 1 : kCells - 1);
}

} // namespace corvane
