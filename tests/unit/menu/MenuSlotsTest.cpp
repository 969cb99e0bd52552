// The slots, the hero choice, the stage map and the hand-over to the run, driven as a player does.
#include "tests/support/MenuSceneFixture.h"

namespace corvane::test {
namespace {

using Prefs = EncryptedPlayerPrefs;

// The tests act in two ways: Tap presses a named object as a player would, while direct calls on
// the manager also reach actions whose button is not on screen. Slots are counted from 1 in object
// names and from 0 in stored keys, so tapping Slot2 writes keys that begin with Slot1_.
class MenuSlotsTest : public MenuSceneTest {
protected:
    // An occupied slot as a run leaves it.
    static void StoreHero(int slot, int kind) {
        // The slot is counted from 0 here: StoreHero(0, 2) puts a sorceress, kind 2, into the slot
        // shown as Slot1.
        const std::string p = "Slot" + std::to_string(slot) + "_";
        // The class alone does not make a slot occupied: after a delete the class is still stored
        // and the slot shows as empty, with this value back at "new".
        Prefs::SetString(p + "GameState", "continue");
        Prefs::SetInt(p + "SelectCharacter", kind);
    }
    // Returns the stage numbers themselves, in rising order, so a failed comparison prints which
    // stages differ and not just how many.
    static std::vector<int> LockedStages() {
        std::vector<int> locked;
        for (int k = 1; k <= 12; ++k)
            if (Shown("MapPanel/" + std::to_string(k) + "/Locked"))
                locked.push_back(k);
        return locked;
    }
    // The locked stages that belong to the flags "100000000000", where only the first stage is
    // open.
    static std::vector<int> AllButFirst() { return {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}; }
};

TEST_F(MenuSlotsTest, AFreshStoreShowsThreeEmptySlots) {
    StartMenu();
    Tap("StartButton");
    ASSERT_TRUE(Shown("SlotPanel"));
    // The title menu has to give way to the slots, not stay visible behind them.
    EXPECT_FALSE(Shown("Menu"));
    for (const char* slot : {"Slot1", "Slot2", "Slot3"}) {
        SCOPED_TRACE(slot);
        EXPECT_TRUE(Shown(std::string(slot) + "/EmptyLabel"));
        EXPECT_FALSE(Shown(std::string(slot) + "/Character"));
        EXPECT_TRUE(Shown(std::string(slot) + "/StartLabel")); // played without a pad
    }
}

TEST_F(MenuSlotsTest, AHeroChosenInAnEmptySlotIsStoredAndTheMapOpensWithStageOneAlone) {
    const std::pair<const char*, int> heroes[] = {{"Knight", 1}, {"Sorceress", 2}};
    for (const auto& [card, kind] : heroes) {
        SCOPED_TRACE(card);
        // The framework runs SetUp once per test, so the loop calls it again to give the second
        // hero the same starting state as the first.
        SetUp();
        StartMenu();
        Tap("StartButton");
        Tap("Slot2");
        ASSERT_TRUE(Shown("CharacterPanel"));
        Tap(card);
        // Slot2 on screen is slot 1 in the store.
        EXPECT_EQ(Prefs::GetInt("Slot1_SelectCharacter", 0), kind);
        EXPECT_FALSE(Shown("CharacterPanel"));
        ASSERT_TRUE(Shown("MapPanel"));
        EXPECT_EQ(LockedStages(), AllButFirst());
        for (int k = 1; k <= 12; ++k)
            EXPECT_EQ(TextOf("MapPanel/" + std::to_string(k) + "/Data"), "0") << k;
        // One character per stage, with 1 for open, so this is stage one open and eleven locked.
        EXPECT_TRUE(cv::Log::Contains("Slot1_StateStage : 100000000000"));
    }
}

TEST_F(MenuSlotsTest, ALockedStageShowsItsMessageForOneAndAHalfSecondsAndWritesNothing) {
    MainMenuManager& menu = StartMenu();
    menu.SelectedSlot2();
    menu.SelectKnight();
    Frame();
    // Taken after the hero is chosen, because that choice stores the class; the comparison then
    // covers the tap on the locked stage alone.
    const std::string before = StoreSnapshot();
    Tap("MapPanel/5");
    EXPECT_TRUE(Shown("Message"));
    EXPECT_EQ(TextOf("Message"), cv::Localization::Get("LockedStage"));
    EXPECT_FALSE(Shown("Prologue"));
    // The two waits bracket the limit: at 1.4 seconds the message must still show, and at 1.6 it
    // must be gone.
    Seconds(1.4);
    EXPECT_TRUE(Shown("Message"));
    Seconds(0.2);
    EXPECT_FALSE(Shown("Message"));
    EXPECT_EQ(StoreSnapshot(), before);
    EXPECT_EQ(cv::SceneManager::ActiveSceneName(), "MenuScene");
}

// Follows a new hero from the slot to the running stage and checks both sides of the hand-over:
// what the menu stored, then what the run took from it.
TEST_F(MenuSlotsTest, StageOneLeadsThroughThePrologueToExactlyOneRunWithTheHandOverStored) {
    Prefs::SetString("GameMode", "Endless"); // the mode last chosen, for every slot
    MainMenuManager& menu = StartMenu();
    menu.ClickStart();
    menu.SelectedSlot2();
    menu.SelectSorcerer();
    Tap("MapPanel/1");
    ASSERT_TRUE(Shown("Prologue"));
    // Every way the player may start it, in one burst before the run takes over: only the first counts.
    Tap("Prologue/Shade");
    menu.NewGame();
    menu.ContinueGame();
    // The frames are stepped by hand so that the key press falls in the same burst as the calls
    // above and the scene can be checked between press and release.
    cv::Input::BeginFrame();
    cv::Input::FeedKey(cv::Key::RETURN, true);
    cv::Engine::Frame(1.0 / 60.0);
    // The run must not have taken over yet, or the Escape below would reach it and no longer test
    // the menu.
    ASSERT_EQ(cv::SceneManager::ActiveSceneName(), "MenuScene");
    cv::Input::BeginFrame();
    cv::Input::FeedKey(cv::Key::RETURN, false);
    // Back pressed during loading must not take back the start that was already accepted.
    cv::Input::FeedKey(cv::Key::ESCAPE, true);
    cv::Engine::Frame(1.0 / 60.0);
    // Both numbers count from 0: 1 is the slot shown as Slot2, and 0 is stage one.
    EXPECT_EQ(Prefs::GetInt("SlotPos", -1), 1);
    EXPECT_EQ(Prefs::GetInt("StagePos", -1), 0);
    EXPECT_EQ(Prefs::GetString("GameMode", ""), "Endless");
    EXPECT_EQ(Prefs::GetString("Slot1_GameState", ""), "new");
    // This key has no slot prefix: the chosen slot's flags are handed to the run under a shared
    // name.
    EXPECT_EQ(Prefs::GetString("StateStage", ""), "100000000000");
    Frames(10);
    ASSERT_EQ(cv::SceneManager::ActiveSceneName(), "MainScene");
    GameManager* gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    // These fields are compared with the values stored above, so a key written under one name and
    // read under another would show up here.
    EXPECT_EQ(GetField<int>(*gm, "posSlot"), 1);
    EXPECT_EQ(GetField<int>(*gm, "posStage"), 0);
    EXPECT_EQ(GetField<int>(*gm, "selectedChar"), 2);
    EXPECT_TRUE(GetField<bool>(*gm, "isEndlessMode"));
    EXPECT_EQ(Prefs::GetInt("Slot1_0retryCount", 0), 1); // one entry into the stage
    // Each finished load leaves one log line, so counting them exposes a second start that the
    // final scene name would not reveal.
    int loads = 0;
    for (const cv::LogEntry& e : cv::Log::Entries())
        loads += e.text == "Loading complete";
    EXPECT_EQ(loads, 1);
}

TEST_F(MenuSlotsTest, AnOccupiedSlotShowsItsHeroAndCountersAndAnUnknownWeaponAsNoPicture) {
    StoreHero(0, 2);
    // Too large for a 32-bit integer, whose limit is 2147483647, so reading or showing the gold as
    // an int would change the digits.
    Prefs::SetLong("Slot0_gold", 9876543210);
    Prefs::SetInt("Slot0_gem", 42);
    Prefs::SetInt("Slot0_key", 3);
    Prefs::SetInt("Slot0_RebirthCount", 2);
    // Twenty flags with ones at places 1, 6 and 20, which the slot shows as 3/20.
    Prefs::SetString("Slot0_artifact", "10000100000000000001");
    Prefs::SetInt("Slot0_weapon", 99999);
    Prefs::SetInt("Slot0_shield", 2558);
    StartMenu().ClickStart();
    EXPECT_TRUE(Shown("Slot1/Character"));
    EXPECT_FALSE(Shown("Slot1/EmptyLabel"));
    EXPECT_EQ(PictureOf("Slot1/Character/Texture"), "Sorcerer_1");
    EXPECT_EQ(TextOf("Slot1/Character/ClassLabel"), cv::Localization::Get("Sorceress"));
    EXPECT_EQ(TextOf("Slot1/Character/Info/Gold/Data"), "9876543210");
    EXPECT_EQ(TextOf("Slot1/Character/Info/Gem/Data"), "42");
    EXPECT_EQ(TextOf("Slot1/Character/Info/Key/Data"), "3");
    EXPECT_EQ(TextOf("Slot1/Character/Info/Rebirth/Data"), "2");
    EXPECT_EQ(TextOf("Slot1/Character/Info/Artifact/Data"), "3/20");
    // An unknown weapon number leaves its picture empty, while the shield beside it still gets
    // one.
    EXPECT_EQ(PictureOf("Slot1/Character/Texture/weapon/Texture"), "");
    EXPECT_NE(PictureOf("Slot1/Character/Texture/shield/Texture"), "");
}

TEST_F(MenuSlotsTest, AnOccupiedSlotGoesThroughItsSlotMenuAndNeverRewritesTheHerosClass) {
    StoreHero(0, 2);
    MainMenuManager& menu = StartMenu();
    menu.ClickStart();
    Tap("Slot1");
    EXPECT_TRUE(Shown("SlotMenuPanel"));
    EXPECT_FALSE(Shown("CharacterPanel"));
    // Direct calls stand in for actions that the slot menu does not offer. Each must be refused
    // for an occupied slot, or the stored sorceress would turn into a knight.
    menu.ActiveSelectCharacter();
    menu.SelectKnight();
    menu.ActiveSelectMode();
    menu.StoryNewGame();
    menu.EndlessNewGame();
    EXPECT_FALSE(Shown("CharacterPanel"));
    EXPECT_FALSE(Shown("ModePanel"));
    EXPECT_EQ(Prefs::GetInt("Slot0_SelectCharacter", 0), 2);
    // EndlessNewGame was called last, so an accepted call would have left the mode changed; Story
    // shows it was refused.
    EXPECT_EQ(GetField<std::string>(menu, "gameMode"), "Story");

    Tap("SlotMenuPanel/PlayButton");
    ASSERT_TRUE(Shown("MapPanel"));
    Tap("MapPanel/1"); // a hero of the slot continues, without the prologue
    EXPECT_FALSE(Shown("Prologue"));
    EXPECT_EQ(Prefs::GetString("Slot0_GameState", ""), "continue");
    Frames(10);
    EXPECT_EQ(cv::SceneManager::ActiveSceneName(), "MainScene");
}

TEST_F(MenuSlotsTest, StageFlagsThatAreNotTwelveFlagsWithOneOpenOpenStageOneAlone) {
    // Each string breaks one part of the rule: the right length with no stage open, too few flags,
    // and the right length with characters that are not flags.
    for (const char* stored : {"000000000000", "10101", "abcdefghijkl"}) {
        SCOPED_TRACE(stored);
        SetUp();
        Prefs::SetString("Slot0_StateStage", stored);
        MainMenuManager& menu = StartMenu();
        // Opened without choosing a slot first, so the map reads the keys of slot 0.
        menu.ActiveSelectMap();
        EXPECT_EQ(GetField<std::string>(menu, "stateStage"), "100000000000");
        EXPECT_EQ(LockedStages(), AllButFirst());
    }
    SetUp();
    // The valid counterpart: four open stages are kept as stored, so the locked ones begin at 5.
    Prefs::SetString("Slot0_StateStage", "111100000000");
    // High score keys count stages from 1, so this is the one shown at MapPanel/3, whereas the
    // retry counter of stage one is stored under 0.
    Prefs::SetInt("Slot0_3highscore", 4500);
    MainMenuManager& menu = StartMenu();
    menu.ActiveSelectMap();
    EXPECT_EQ(LockedStages(), (std::vector<int>{5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(TextOf("MapPanel/3/Data"), "4500");
    EXPECT_EQ(menu.GetHighscore(), 4500);
}

// The stage under the prologue is the one it starts; a locked stage can never start.
TEST_F(MenuSlotsTest, ThePrologueIgnoresDirectionsAndALockedStageNeverStarts) {
    MainMenuManager& menu = StartMenu();
    menu.SelectedSlot1();
    menu.SelectKnight();
    // The cursor may rest on a locked stage; only starting it is refused. This also proves that
    // the key moves the cursor when no prologue is shown.
    Key(cv::Key::RIGHT);
    EXPECT_EQ(GetField<int>(menu, "posStage"), 1);
    Key(cv::Key::LEFT);
    Tap("MapPanel/1");
    ASSERT_TRUE(Shown("Prologue"));
    Key(cv::Key::RIGHT);
    Key(cv::Key::DOWN);
    EXPECT_EQ(GetField<int>(menu, "posStage"), 0);

    // Puts a locked stage under an open prologue, so NewGame and ContinueGame have to check the
    // lock themselves and cannot rely on the map having done so.
    SetField(menu, "posStage", 1); // however it got there
    const std::string before = StoreSnapshot();
    menu.NewGame();
    menu.ContinueGame();
    EXPECT_EQ(StoreSnapshot(), before);
    // A loading flag left up after a refusal would leave the menu deaf, since the back, confirm
    // and direction keys all do nothing while it is set.
    EXPECT_FALSE(GetField<bool>(menu, "isLoading"));
    EXPECT_EQ(TextOf("Message"), cv::Localization::Get("LockedStage"));
    // Gives a load that was wrongly requested time to show itself before the scene is checked.
    Frames(10);
    EXPECT_EQ(cv::SceneManager::ActiveSceneName(), "MenuScene");
}

TEST_F(MenuSlotsTest, DeletingAHeroResetsEveryListedKeyAndKeepsTheClassAndTheTutorial) {
    // Slot 2 in the store is the one opened below as Slot3.
    StoreHero(2, 2);
    const std::string p = "Slot2_";
    Prefs::SetInt(p + "weapon", 2010);
    Prefs::SetInt(p + "shield", 2560);
    Prefs::SetLong(p + "gold", 5000);
    Prefs::SetInt(p + "gem", 9);
    Prefs::SetInt(p + "key", 4);
    Prefs::SetInt(p + "RebirthCount", 1);
    Prefs::SetString(p + "StateStage", "111000000000");
    Prefs::SetInt(p + "deathCount", 6);
    Prefs::SetInt(p + "killTotal", 300);
    Prefs::SetInt(p + "7highscore", 800);
    Prefs::SetString(p + "artifact", "11000000000000000000");
    Prefs::SetInt(p + "LampMagicLevel", 4);
    Prefs::SetInt(p + "charArtifact2", 20);
    // Counted from 0 this is the last of the twelve stages, so a reset that stops one short would
    // leave the 5 behind.
    Prefs::SetInt(p + "11retryCount", 5);
    Prefs::SetInt(p + "0bCallBoss", 1);
    Prefs::SetInt(p + "str", 7); // not the menu's to reset
    Prefs::SetInt("tutorialStart", 1);
    MainMenuManager& menu = StartMenu();
    menu.ClickStart();
    menu.SelectedSlot3();
    Tap("SlotMenuPanel/DeleteButton");
    ASSERT_TRUE(Shown("DialogNew"));
    Tap("DialogNew/Yes");
    EXPECT_FALSE(Shown("DialogNew"));
    EXPECT_FALSE(Shown("SlotMenuPanel"));

    // The last two entries are the ones that must survive: the class, and a value the menu does
    // not own.
    const std::pair<const char*, int> ints[] = {{"weapon", 0},
                                                {"shield", 0},
                                                {"gem", 0},
                                                {"key", 0},
                                                {"RebirthCount", 0},
                                                {"deathCount", 0},
                                                {"killTotal", 0},
                                                {"7highscore", 0},
                                                {"LampMagicLevel", 0},
                                                {"charArtifact2", 0},
                                                {"11retryCount", 0},
                                                {"0bCallBoss", 0},
                                                {"SelectCharacter", 2},
                                                {"str", 7}};
    // The fallback is -1, so a key that was removed instead of written back as 0 fails too.
    for (const auto& [key, value] : ints)
        EXPECT_EQ(Prefs::GetInt(p + key, -1), value) << key;
    EXPECT_EQ(Prefs::GetLong(p + "gold", -1), 0);
    // Not all zeros: stage one stays open, so the next hero in this slot has somewhere to start.
    EXPECT_EQ(Prefs::GetString(p + "StateStage", ""), "100000000000");
    EXPECT_EQ(Prefs::GetString(p + "artifact", ""), "00000000000000000000");
    EXPECT_EQ(Prefs::GetString(p + "GameState", ""), "new");
    EXPECT_EQ(Prefs::GetInt("tutorialStart", -1), 1);
    // The slot counts as empty even though its class is still stored as 2.
    EXPECT_TRUE(Shown("Slot3/EmptyLabel"));
    // The old texts are cleared as well as hidden, so the 5000 gold cannot reappear with the next
    // hero.
    EXPECT_EQ(TextOf("Slot3/Character/Info/Gold/Data"), "");
    EXPECT_EQ(TextOf("Slot3/Character/ClassLabel"), "");

    Tap("Slot3"); // empty again: the hero choice
    EXPECT_TRUE(Shown("CharacterPanel"));
}

} // namespace
} // namespace corvane::test
