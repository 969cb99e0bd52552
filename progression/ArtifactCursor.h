#pragma once
// The pad cursor of the artifact screen: in the grid of twenty (five wide, four high, in number order) or in
// the row of the three worn slots. Each move says where the cursor was, so the screen recolours both.
namespace corvane {

class ArtifactCursor {
public:
    static constexpr int kColumns = 5;
    static constexpr int kCells = 20;
    static constexpr int kSlots = 3;

    int posArtifact = 0;     // 0..19
    int posCharArtifact = 0; // 0..2
    int menuType = 0;        // 0 the grid, 1 the worn row

    struct Move {
        int menuType;          // where the cursor is now
        int previous, current; // in that place (a change of place gives the same number twice)
    };
    Move UpMenu();
    Move DownMenu();
    Move LeftMenu();
    Move RightMenu();

private:
    Move InGrid(int to);
    Move InRow(int to);
};

} // namespace corvane
