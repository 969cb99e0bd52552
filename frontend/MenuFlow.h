#pragma once
// The menu's screens as plain decisions: which title buttons may act, what the back key, the confirm key
// and each direction do with what is shown. The menu controller shows and hides the screens.
namespace corvane::MenuFlow {

// What is shown when a key is pressed or a title button asks.
struct Screen {
    bool loading = false; // a run is being loaded: nothing acts any more
    bool prologue = false;
    bool map = false;
    bool deleteConfirm = false;
    bool hero = false;
    bool slotMenu = false;
    bool slotPanel = false;
    bool exitConfirm = false;
    bool credit = false;
    bool option = false;
    bool mode = false;
    bool gamesService = false;
    bool cloud = false;
    bool saveCloudConfirm = false;
    bool selectFont = false;
    // The highlighted entries: "Yes" of the two dialogs, the play entry of the slot menu.
    bool exitYes = false;
    bool deleteYes = false;
    bool playHighlighted = true;
    int posCharacter = 0;
    bool slotOccupied = false; // the slot at the cursor holds a hero
    bool heroOnMode = false;   // the hero panel's cursor is on its mode button, not on a hero
    int posChoice = 0;         // the two-choice panel's entry (mode, games service, cloud): 0 the first
    int posTitle = 0;          // the bare title's entry: 0 Start, 1..6 the icon row, 7..8 the links row
};

// The bare title's entries: Start above a row of icons (credits, options, cloud, games service, share, exit),
// and under them the row of links (more games, community).
inline constexpr int kTitleEntries = 9;
inline constexpr int kTitleLastIcon = 6;

// The gate of the title buttons: none of the dialogs and panels that sit over the title is up.
bool CanUseMenu(const Screen& s);

enum class BackKey {
    None,
    NewGame,
    CloseMode,
    CancelSelectMap,
    CancelNewGame,
    CloseSelectCharacter,
    CancelSlotCharacterMenu,
    CancelSlot,
    CancelExit,
    CloseCredit,
    CloseOption,
    CloseGamesService,
    CloseCloud,
    DeactiveSaveCloudDialog,
    CloseSelectFont,
    ClickExit
};
// The topmost screen closes; on the prologue the key starts the game; on the bare title it asks to quit.
BackKey ChooseBackKey(const Screen& s);

enum class ConfirmKey {
    None,
    NewGame,
    PlayStage,
    AcceptExit,
    CancelExit,
    DeleteCharacter,
    CancelNewGame,
    SelectKnight,
    SelectSorcerer,
    ActiveSlotCharacterMenu,
    ActiveSelectCharacter,
    ActiveSelectMap,
    ActiveDeleteConfirm,
    StoryNewGame,
    EndlessNewGame,
    ActiveSelectMode,
    ClickRanking,
    ClickAchivement,
    ActiveSaveCloudDialog,
    LoadFromCloud,
    CloseCredit,
    ClickTitleEntry, // the bare title's icon under the cursor
    ClickStart       // the bare title: its Start button
};
ConfirmKey ChooseConfirmKey(const Screen& s);

enum class Direction { Up, Down, Left, Right };

enum class Move {
    None,
    Stage,     // the stage cursor, by `step`
    PlayEntry, // the slot menu's play entry highlighted
    DeleteEntry,
    DialogYes, // "Yes" of the exit or delete dialog highlighted
    DialogNo,
    Character, // the hero cursor, by `step`
    Slot,      // the slot cursor, by `step`
    OptionLeft,
    OptionRight,
    OptionUp, // the options panel's row cursor
    OptionDown,
    Choice,    // the two-choice panel's cursor, by `step`
    HeroCards, // the hero panel's cursor back on the heroes
    HeroMode,  // the hero panel's cursor on the mode button
    Title      // the bare title's cursor, by `step`
};
struct MoveChoice {
    Move move = Move::None;
    int step = 0;
};
// Nothing moves while the prologue shows (its stage is the one it will start) or while a run loads.
MoveChoice ChooseMove(const Screen& s, Direction d);

// A cursor moved by step inside 0..count-1; a step that would leave the range leaves it where it is.
int StepWithin(int pos, int step, int count);

} // namespace corvane::MenuFlow
