// The menu's keys and gate as plain decisions over what is shown.
#include "frontend/MenuFlow.h"

#include <gtest/gtest.h>

#include <functional>

namespace corvane {
namespace {

using namespace MenuFlow;

// The table fixes an order of precedence. Rows that raise several flags at once name the one that
// wins, while single-flag rows only tie a screen to its answer. With mode, hero and slotPanel all
// up the answer is CloseMode, with hero and slotPanel it is CloseSelectCharacter, and with
// slotPanel alone it is CancelSlot, so repeated presses peel off one layer at a time. A new screen
// needs a row that stacks it over its neighbours, or its place in the order goes unchecked.
TEST(MenuFlowTest, TheBackKeyClosesTheTopmostScreenAndOnTheBareTitleAsksToQuit) {
    const struct {
        const char* name;
        // Works on a default Screen, so a row spells out only the flags that differ from the bare
        // title.
        std::function<void(Screen&)> shown;
        // None and ClickExit are different answers: with no flag up the key asks to quit, while a
        // loading run swallows it even though the prologue flag is also up.
        BackKey expected;
    } cases[] = {
        {"the bare title", [](Screen&) {}, BackKey::ClickExit},
        {"the prologue starts the game, over the map", [](Screen& s) { s.prologue = s.map = true; },
         BackKey::NewGame},
        {"the mode panel before the hero choice under it",
         [](Screen& s) { s.mode = s.hero = s.slotPanel = true; }, BackKey::CloseMode},
        {"the map over the slot menu", [](Screen& s) { s.map = s.slotMenu = s.slotPanel = true; },
         BackKey::CancelSelectMap},
        {"the delete confirmation over the slot menu",
         [](Screen& s) { s.deleteConfirm = s.slotMenu = s.slotPanel = true; }, BackKey::CancelNewGame},
        {"the hero choice over the slots", [](Screen& s) { s.hero = s.slotPanel = true; },
         BackKey::CloseSelectCharacter},
        {"the slot menu", [](Screen& s) { s.slotMenu = s.slotPanel = true; },
         BackKey::CancelSlotCharacterMenu},
        {"the slots", [](Screen& s) { s.slotPanel = true; }, BackKey::CancelSlot},
        {"the exit confirmation", [](Screen& s) { s.exitConfirm = true; }, BackKey::CancelExit},
        {"the credits", [](Screen& s) { s.credit = true; }, BackKey::CloseCredit},
        {"the options", [](Screen& s) { s.option = true; }, BackKey::CloseOption},
        {"the games-service panel", [](Screen& s) { s.gamesService = true; }, BackKey::CloseGamesService},
        {"the cloud overwrite dialog before the cloud panel",
         [](Screen& s) { s.saveCloudConfirm = s.cloud = true; }, BackKey::DeactiveSaveCloudDialog},
        {"the cloud panel", [](Screen& s) { s.cloud = true; }, BackKey::CloseCloud},
        {"the cloud overwrite dialog alone, not the exit question",
         [](Screen& s) { s.saveCloudConfirm = true; }, BackKey::DeactiveSaveCloudDialog},
        {"the Chinese script question, not the exit question", [](Screen& s) { s.selectFont = true; },
         BackKey::CloseSelectFont},
        {"nothing while a run loads", [](Screen& s) { s.loading = s.prologue = true; }, BackKey::None},
    };
    for (const auto& c : cases) {
        // All rows share one expectation below, so a failure would point to the same source line
        // for each of them; the trace adds the row's name.
        SCOPED_TRACE(c.name);
        // Built anew for each row, since the setters only change flags and never clear the ones an
        // earlier row raised.
        Screen s;
        c.shown(s);
        // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, so one run shows
        // how far a changed order reaches.
        EXPECT_EQ(ChooseBackKey(s), c.expected);
    }
}

// The answer here depends on the cursor fields as well as on the screens shown. Both yes/no
// questions default to No: exitConfirm alone gives CancelExit and deleteConfirm alone gives
// CancelNewGame, and only exitYes or deleteYes turns them into the real action. Pressing confirm
// on a freshly opened question therefore neither quits nor deletes a hero.
TEST(MenuFlowTest, TheConfirmKeyTakesTheHighlightedAnswer) {
    const struct {
        const char* name;
        std::function<void(Screen&)> shown;
        ConfirmKey expected;
    } cases[] = {
        {"the prologue", [](Screen& s) { s.prologue = s.map = true; }, ConfirmKey::NewGame},
        {"the map", [](Screen& s) { s.map = s.slotMenu = true; }, ConfirmKey::PlayStage},
        {"exit with No highlighted", [](Screen& s) { s.exitConfirm = true; }, ConfirmKey::CancelExit},
        {"exit with Yes highlighted", [](Screen& s) { s.exitConfirm = s.exitYes = true; },
         ConfirmKey::AcceptExit},
        {"delete with No highlighted", [](Screen& s) { s.deleteConfirm = s.slotMenu = true; },
         ConfirmKey::CancelNewGame},
        {"delete with Yes highlighted", [](Screen& s) { s.deleteConfirm = s.deleteYes = s.slotMenu = true; },
         ConfirmKey::DeleteCharacter},
        {"the knight", [](Screen& s) { s.hero = s.slotPanel = true; }, ConfirmKey::SelectKnight},
        {"the sorcerer",
         [](Screen& s) {
             s.hero = s.slotPanel = true;
             // The row above leaves posCharacter at its default and gets the knight; 1 selects the
             // sorcerer on the same screen.
             s.posCharacter = 1;
         },
         ConfirmKey::SelectSorcerer},
        {"the mode panel over the hero choice", [](Screen& s) { s.mode = s.hero = true; },
         ConfirmKey::StoryNewGame},
        {"the mode panel on endless",
         [](Screen& s) {
             // The hero flag stays up beneath the mode panel, so this row also shows that the mode
             // panel takes the key first.
             s.mode = s.hero = true;
             // posChoice at its default answers StoryNewGame, and 1 answers EndlessNewGame.
             s.posChoice = 1;
         },
         ConfirmKey::EndlessNewGame},
        {"the hero panel's mode button",
         [](Screen& s) {
             s.hero = s.slotPanel = true;
             // heroOnMode outranks the hero cursor. With posCharacter at 1 the answer would
             // otherwise be SelectSorcerer, so the row sets both to show which one decides.
             s.heroOnMode = true;
             s.posCharacter = 1;
         },
         ConfirmKey::ActiveSelectMode},
        {"the games service panel", [](Screen& s) { s.gamesService = true; }, ConfirmKey::ClickRanking},
        {"the cloud panel on load",
         [](Screen& s) {
             s.cloud = true;
             // The cloud panel reads the same posChoice field as the mode panel, so the flag of
             // the panel shown decides what 1 means: LoadFromCloud here, EndlessNewGame there.
             s.posChoice = 1;
         },
         ConfirmKey::LoadFromCloud},
        {"the overwrite question over the cloud panel",
         [](Screen& s) { s.cloud = s.saveCloudConfirm = true; }, ConfirmKey::None},
        {"an empty slot", [](Screen& s) { s.slotPanel = true; }, ConfirmKey::ActiveSelectCharacter},
        {"an occupied slot",
         [](Screen& s) {
             s.slotPanel = true;
             // Only this flag separates the two slot rows: an empty slot leads to the hero choice,
             // an occupied one to its slot menu.
             s.slotOccupied = true;
         },
         ConfirmKey::ActiveSlotCharacterMenu},
        {"the slot menu on play", [](Screen& s) { s.slotPanel = s.slotMenu = true; },
         ConfirmKey::ActiveSelectMap},
        {"the slot menu on delete",
         [](Screen& s) {
             s.slotPanel = s.slotMenu = true;
             // playHighlighted starts out true, which is why the row before reaches
             // ActiveSelectMap without setting it and this one has to clear it.
             s.playHighlighted = false;
         },
         ConfirmKey::ActiveDeleteConfirm},
        {"the bare title presses Start", [](Screen&) {}, ConfirmKey::ClickStart},
        {"the bare title's icon under the cursor", [](Screen& s) { s.posTitle = 2; },
         ConfirmKey::ClickTitleEntry},
        {"the credits over the title close", [](Screen& s) { s.credit = true; }, ConfirmKey::CloseCredit},
        {"the options over the title", [](Screen& s) { s.option = true; }, ConfirmKey::None},
        {"the exit question with No", [](Screen& s) { s.exitConfirm = true; }, ConfirmKey::CancelExit},
        {"nothing while a run loads", [](Screen& s) { s.loading = s.map = true; }, ConfirmKey::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Screen s;
        c.shown(s);
        // The last row of the table raises loading together with map and expects None; without
        // that precedence a second press could start the stage again while the run loads.
        EXPECT_EQ(ChooseConfirmKey(s), c.expected);
    }
}

// The title cursor is one number over three rows: 0 is Start, 1 to 6 are the icons and 7 to 8 the
// links. Vertical steps are therefore uneven: down from icon 1 is +6 to reach 7, down from icon 6
// is +2 to reach 8, and up from 4 is -4 back to Start. The map is a grid four stages wide, so up
// and down are -4 and 4.
TEST(MenuFlowTest, DirectionsMoveTheCursorOfTheScreenShownAndNothingUnderThePrologue) {
    const struct {
        const char* name;
        std::function<void(Screen&)> shown;
        Direction d;
        // Says which cursor the key belongs to. Some moves name their target outright, such as
        // DialogYes, PlayEntry or HeroMode, and carry a step of 0.
        Move move;
        // Relative to the present position. At the end of a title row the result is Move::Title
        // with step 0, while a screen that ignores the key gives Move::None; both leave the cursor
        // alone but are told apart here.
        int step;
    } cases[] = {
        {"map up", [](Screen& s) { s.map = true; }, Direction::Up, Move::Stage, -4},
        {"map down", [](Screen& s) { s.map = true; }, Direction::Down, Move::Stage, 4},
        {"map left", [](Screen& s) { s.map = true; }, Direction::Left, Move::Stage, -1},
        {"map right", [](Screen& s) { s.map = s.slotMenu = true; }, Direction::Right, Move::Stage, 1},
        {"the prologue over the map", [](Screen& s) { s.prologue = s.map = true; }, Direction::Right,
         Move::None, 0},
        {"a loading run", [](Screen& s) { s.loading = s.map = true; }, Direction::Left, Move::None, 0},
        {"slot menu up", [](Screen& s) { s.slotMenu = s.slotPanel = true; }, Direction::Up, Move::PlayEntry,
         0},
        {"slot menu down", [](Screen& s) { s.slotMenu = s.slotPanel = true; }, Direction::Down,
         Move::DeleteEntry, 0},
        {"slots up", [](Screen& s) { s.slotPanel = true; }, Direction::Up, Move::None, 0},
        {"exit left", [](Screen& s) { s.exitConfirm = true; }, Direction::Left, Move::DialogYes, 0},
        {"delete right", [](Screen& s) { s.deleteConfirm = s.slotMenu = true; }, Direction::Right,
         Move::DialogNo, 0},
        {"hero right", [](Screen& s) { s.hero = s.slotPanel = true; }, Direction::Right, Move::Character, 1},
        {"slots left", [](Screen& s) { s.slotPanel = true; }, Direction::Left, Move::Slot, -1},
        {"slot menu left", [](Screen& s) { s.slotMenu = s.slotPanel = true; }, Direction::Left, Move::None,
         0},
        {"options right", [](Screen& s) { s.option = true; }, Direction::Right, Move::OptionRight, 0},
        {"options up before the slot menu", [](Screen& s) { s.option = s.slotMenu = s.slotPanel = true; },
         Direction::Up, Move::OptionUp, 0},
        {"options down before the map", [](Screen& s) { s.option = s.map = true; }, Direction::Down,
         Move::OptionDown, 0},
        {"slot menu up under the delete question",
         [](Screen& s) { s.deleteConfirm = s.slotMenu = s.slotPanel = true; }, Direction::Up, Move::None, 0},
        {"mode down over the hero panel", [](Screen& s) { s.mode = s.hero = true; }, Direction::Down,
         Move::Choice, 1},
        {"mode left holds the hero cursor", [](Screen& s) { s.mode = s.hero = true; }, Direction::Left,
         Move::None, 0},
        {"cloud up", [](Screen& s) { s.cloud = true; }, Direction::Up, Move::Choice, -1},
        {"cloud under the overwrite question", [](Screen& s) { s.cloud = s.saveCloudConfirm = true; },
         Direction::Down, Move::None, 0},
        {"title down from Start to the first icon", [](Screen&) {}, Direction::Down, Move::Title, 1},
        {"title up from an icon to Start", [](Screen& s) { s.posTitle = 4; }, Direction::Up, Move::Title, -4},
        {"title right along the row", [](Screen& s) { s.posTitle = 2; }, Direction::Right, Move::Title, 1},
        {"title right at the row's end", [](Screen& s) { s.posTitle = 6; }, Direction::Right, Move::Title, 0},
        {"title left at the row's start", [](Screen& s) { s.posTitle = 1; }, Direction::Left, Move::Title, 0},
        {"title right on Start", [](Screen&) {}, Direction::Right, Move::Title, 0},
        {"title down from the credits icon to more games", [](Screen& s) { s.posTitle = 1; }, Direction::Down,
         Move::Title, 6},
        {"title down from the exit icon to community", [](Screen& s) { s.posTitle = 6; }, Direction::Down,
         Move::Title, 2},
        {"title right from more games to community", [](Screen& s) { s.posTitle = 7; }, Direction::Right,
         Move::Title, 1},
        {"title right at the links' end", [](Screen& s) { s.posTitle = 8; }, Direction::Right, Move::Title,
         0},
        {"title left at the links' start", [](Screen& s) { s.posTitle = 7; }, Direction::Left, Move::Title,
         0},
        {"title down on the links", [](Screen& s) { s.posTitle = 8; }, Direction::Down, Move::Title, 0},
        {"title up from community to the options icon", [](Screen& s) { s.posTitle = 8; }, Direction::Up,
         Move::Title, -6},
        {"title under the credits", [](Screen& s) { s.credit = true; }, Direction::Down, Move::None, 0},
        {"hero down to the mode button", [](Screen& s) { s.hero = s.slotPanel = true; }, Direction::Down,
         Move::HeroMode, 0},
        {"hero up to the heroes", [](Screen& s) { s.hero = s.slotPanel = true; }, Direction::Up,
         Move::HeroCards, 0},
        {"slot menu down under the delete question",
         [](Screen& s) { s.deleteConfirm = s.slotMenu = s.slotPanel = true; }, Direction::Down, Move::None,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Screen s;
        c.shown(s);
        // The order differs by key as well as by screen. Under the delete question up and down
        // give None although the slot menu beneath would use them, while right picks No. The
        // options take the key ahead of both the slot menu and the map.
        const MoveChoice m = ChooseMove(s, c.d);
        EXPECT_EQ(m.move, c.move);
        // Checked apart from the move, because a right cursor with a wrong step would land on
        // another entry.
        EXPECT_EQ(m.step, c.step);
    }
}

// A step that overshoots is dropped whole, not shortened to reach the edge: 8 + 4 = 12 is outside
// a count of 12, so the cursor stays at 8 and does not go to 11. A step that fits is taken in
// full, as 5 + 4 = 9.
TEST(MenuFlowTest, ACursorStepThatWouldLeaveItsRangeLeavesItWhereItIs) {
    const struct {
        // Positions count from 0, so the last valid one is count - 1: 11 of 12, 1 of 2, 2 of 3.
        int pos, step, count, expected;
    } cases[] = {{0, -4, 12, 0}, {8, 4, 12, 8}, {11, 1, 12, 11}, {5, 4, 12, 9},
                 {0, -1, 12, 0}, {1, -1, 2, 0}, {1, 1, 2, 1},    {2, 1, 3, 2}};
    // The position and step are printed with a failure because these rows have no name to trace.
    for (const auto& c : cases)
        EXPECT_EQ(StepWithin(c.pos, c.step, c.count), c.expected) << c.pos << " " << c.step;
}

TEST(MenuFlowTest, TitleButtonsWaitWhileADialogOrPanelIsOverTheTitle) {
    // Each entry raises a single flag, so a screen dropped from the gate fails on its own and
    // cannot hide behind another one.
    const std::function<void(Screen&)> blocking[] = {
        [](Screen& s) { s.deleteConfirm = true; }, [](Screen& s) { s.exitConfirm = true; },
        [](Screen& s) { s.gamesService = true; },  [](Screen& s) { s.mode = true; },
        [](Screen& s) { s.cloud = true; },         [](Screen& s) { s.saveCloudConfirm = true; },
        [](Screen& s) { s.hero = true; },          [](Screen& s) { s.selectFont = true; },
        [](Screen& s) { s.loading = true; },
    };
    // The open case comes first: a gate that always answered false would pass the whole loop
    // below.
    EXPECT_TRUE(CanUseMenu(Screen{}));
    for (std::size_t i = 0; i < std::size(blocking); ++i) {
        Screen s;
        blocking[i](s);
        // The index is the only clue to which entry failed, since the lambdas carry no names.
        EXPECT_FALSE(CanUseMenu(s)) << i;
    }
    Screen credits;
    // Both flags go up together, so this one check fails if either the credits or the slot panel
    // starts to block the menu.
    credits.credit = credits.slotPanel = true; // not in the gate's list
    EXPECT_TRUE(CanUseMenu(credits));
}

} // namespace
} // namespace corvane
