// The artifacts in the real run scene: finds and their popup, the upgrade messages in game time, damaged
// stored values, and the artifact screen from the pause panel.
#include <string>

#include "persistence/EncryptedPlayerPrefs.h"
#include "persistence/SaveKeys.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/UITooltip.h"
#include "progression/ArtifactCollection.h"
#include "progression/ArtifactEquipManager.h"
#include "progression/ArtifactTooltip.h"
#include "tests/support/RunSceneFixture.h"

namespace corvane::test {
namespace {

using Prefs = EncryptedPlayerPrefs;

// Adds the artifact helpers to the real run scene. Artifacts() and Equip() dereference the scene's
// instances without a null check, so a test calls them only after StartPlaying().
class ArtifactRunTest : public RunSceneTest {
protected:
    static ArtifactCollection& Artifacts() { return *ArtifactCollection::Instance(); }
    static ArtifactEquipManager& Equip() { return *ArtifactEquipManager::Instance(); }

    // Whether the last floating message is up with this text.
    static bool MessageShown(GameManager& gm, const std::string& key) {
        cv::Object* msg = gm.GetLastHandOut(PoolKind::Message);
        cv::Object* label = msg ? msg->FindChild("Label") : nullptr;
        // The text is compared in the current language, not by its key. The active check is needed
        // because a message that has gone down may still hold its last text.
        return label && msg->activeSelf() &&
               label->GetComponent<cv::UILabel>()->text == cv::Localization::Get(key);
    }

    // Makes one find with a known draw. Type 0 is a stage find, which may turn a low draw into the
    // stage's artifact; type 2 is a rebirth, which keeps it. The script is cleared at once so that
    // later draws in the scene don't use it.
    static void FindWithDraw(int drawn, int type = 0) {
        cv::Random::Script({static_cast<double>(drawn)});
        Artifacts().GetArtifactForEndless(type);
        cv::Random::ClearScript();
    }
};

TEST_F(ArtifactRunTest, AFirstFindSetsTheArtifactAtLevelOneAndASecondRaisesItInGameTime) {
    GameManager& gm = StartPlaying();
    FindWithDraw(3, 2); // a rebirth find takes the draw as it is
    EXPECT_EQ(Artifacts().GetArtifactState(3), 1);
    // The flag of artifact n is the nth character, so artifact 3 sets the third.
    EXPECT_EQ(Prefs::GetString("Slot0_artifact", ""), "00100000000000000000");
    EXPECT_EQ(Prefs::GetInt("Slot0_RingStrengthLevel", -1), 1);
    EXPECT_TRUE(GetField<bool>(gm, "isGetArtifact"));
    gm.ActivePause(); // refused while the popup is up
    EXPECT_EQ(gm.GetState(), GameState::PLAY);
    Seconds(8); // the popup shows after 3.3 s and its clip takes 4 s at half speed
    EXPECT_FALSE(GetField<bool>(gm, "isGetArtifact"));
    EXPECT_FALSE(MessageShown(gm, "UpgradeArtifactMsg")); // a first find is no upgrade

    FindWithDraw(3, 2);
    EXPECT_EQ(Prefs::GetInt("Slot0_RingStrengthLevel", -1), 2);
    // The message is due 5.5 s after the upgrade: 5.4 s is just too early, and 0.2 s more makes
    // 5.6 s.
    Seconds(5.4);
    EXPECT_FALSE(MessageShown(gm, "UpgradeArtifactMsg"));
    Seconds(0.2);
    EXPECT_TRUE(MessageShown(gm, "UpgradeArtifactMsg"));
}

TEST_F(ArtifactRunTest, TheUpgradeMessageWaitsOutAPause) {
    GameManager& gm = StartPlaying();
    Artifacts().SetArtifact(4);
    Artifacts().UpgradeArtifact(4);
    Artifacts().UpgradeArtifact(4); // level 2: the message is due 5.5 s of game time later
    // Five seconds of play leave half a second to go. The three paused seconds would bring the
    // message up if they counted; one more second of play makes 6 s and passes the mark.
    Seconds(5);
    gm.ActivePause();
    Seconds(3);
    EXPECT_FALSE(MessageShown(gm, "UpgradeArtifactMsg"));
    gm.DisablePause();
    Seconds(1);
    EXPECT_TRUE(MessageShown(gm, "UpgradeArtifactMsg"));
}

TEST_F(ArtifactRunTest, LevelTenStaysTenAndSaysSo) {
    // The slot is filled before StartPlaying because the collection takes its flags and levels
    // from the store at the start and then works from its own copy.
    Prefs::SetString("Slot0_artifact", "00000010000000000000");
    Prefs::SetInt("Slot0_EyeTreaureLevel", 10);
    GameManager& gm = StartPlaying();
    Artifacts().UpgradeArtifact(7);
    EXPECT_EQ(Artifacts().GetArtifactLevel(7), 10);
    // Just past the 5.5 s delay, which holds for the refusal at level 10 as well as for a real
    // upgrade.
    Seconds(5.6);
    EXPECT_TRUE(MessageShown(gm, "NoMoreUpgradeArtifact"));
}

TEST_F(ArtifactRunTest, WithEveryArtifactAtTenAFindSavesNothingAndShowsNothing) {
    Prefs::SetString("Slot0_artifact", std::string(20, '1'));
    for (const char* level : SaveKeys::ArtifactLevelKeys)
        Prefs::SetInt(std::string("Slot0_") + level, 10);
    GameManager& gm = StartPlaying();
    EXPECT_TRUE(Artifacts().IsAllArifactMaxLevel());
    // Changing only the store leaves the collection's own copy at 10. The two then differ, which
    // is how the checks below tell a level held in memory from one written back.
    Prefs::SetInt("Slot0_SkullRingLevel", 7); // a write would put it back to 10
    FindWithDraw(1);
    // Long enough to pass the 3.3 s after which a popup would show.
    Seconds(4);
    EXPECT_FALSE(GetField<bool>(gm, "isGetArtifact"));
    EXPECT_EQ(Artifacts().GetArtifactLevel(1), 10);
    EXPECT_EQ(Prefs::GetInt("Slot0_SkullRingLevel", -1), 7);
    EXPECT_FALSE(Active("ArtifactPopup"));
    EXPECT_FALSE(MessageShown(gm, "GetArtifact"));
}

TEST_F(ArtifactRunTest, TheFoundPopupLeavesTheStateItOpenedIn) {
    for (GameState state : {GameState::CLEAR, GameState::GAMEOVER, GameState::SHOP, GameState::PLAY}) {
        SCOPED_TRACE(static_cast<int>(state));
        // GoogleTest calls SetUp and TearDown once around the whole body, so each state builds and
        // clears its own scene by hand. The first SetUp therefore follows the framework's own, and
        // the framework's TearDown follows the last one here: both must bear two calls in a row.
        SetUp();
        GameManager& gm = StartPlaying();
        gm.SetState(state);
        FindWithDraw(5, 2);
        // The popup opens 3.3 s after the find, so it is just up here. The 4.5 s that follow
        // outlast its 4 s clip.
        Seconds(3.4);
        EXPECT_TRUE(Active("ArtifactPopup"));
        Seconds(4.5); // the popup's clip at half speed ends in StopArtifact
        EXPECT_FALSE(Active("ArtifactPopup"));
        EXPECT_FALSE(GetField<bool>(gm, "isGetArtifact"));
        // Neither opening nor closing the popup may put the run into another state, so a shop or a
        // game over stays as it was.
        EXPECT_EQ(gm.GetState(), state);
        TearDown();
    }
}

TEST_F(ArtifactRunTest, DamagedStoredValuesReadInsideTheListAndTheRunPlaysOn) {
    Prefs::SetString("Slot0_artifact", "1a1"); // the store's own check: a text of the wrong shape
    Prefs::SetInt("Slot0_SkullRingLevel", -3);
    Prefs::SetInt("Slot0_HeartStoneLevel", 2147483647);
    Prefs::SetInt("Slot0_charArtifact1", 99);
    Prefs::SetInt("Slot0_charArtifact2", 2);
    GameManager& gm = StartPlaying();
    // The stored text is read by the same rule as any found text: the letter becomes 0 and the
    // rest is filled up to twenty flags.
    EXPECT_EQ(GetField<std::string>(Artifacts(), "artifact"), "10100000000000000000");
    EXPECT_EQ(Artifacts().GetArtifactLevel(1), 0);
    EXPECT_EQ(Artifacts().GetArtifactLevel(2), 10);
    EXPECT_EQ(Artifacts().CharArtifact(0), 0); // outside 0..20: the empty slot
    EXPECT_EQ(Artifacts().CharArtifact(1), 2);
    // The level was pulled down to 10, and artifact 2 gives 7 + 3 × level: 7 + 30 = 37. The
    // emptied first slot adds nothing.
    EXPECT_EQ(Artifacts().GetArtifactAbility().chanceHPPotionRecover, 37);
    gm.GetRefs().objGoButton->GetComponent<cv::UIButton>()->Click();
    Seconds(10);
    EXPECT_EQ(gm.GetState(), GameState::PLAY);
}

TEST_F(ArtifactRunTest, TheScreenWearsAndTakesOffAndTheHeroTakesItOnlyOnClose) {
    // Flags 7, 8 and 9 are set, one for each case of the level label: a stored 10, a stored 0 and
    // no stored level.
    Prefs::SetString("Slot0_artifact", "00000011100000000000"); // 9 has no level stored
    Prefs::SetInt("Slot0_EyeTreaureLevel", 10);
    Prefs::SetInt("Slot0_SkullAccessoryLevel", 0);
    GameManager& gm = StartPlaying();
    gm.ActivePause();
    gm.OpenArtifactInven();
    EXPECT_TRUE(Equip().IsOpened());
    EXPECT_TRUE(Equip().GetArtifactTexture(7)->gameObject->activeSelf());
    EXPECT_FALSE(Equip().GetArtifactTexture(6)->gameObject->activeSelf()); // not found
    EXPECT_EQ(
        Equip().GetArtifactTexture(9)->gameObject->FindChild("Label")->GetComponent<cv::UILabel>()->text,
        "Lv.1");
    EXPECT_EQ(
        Equip().GetArtifactTexture(7)->gameObject->FindChild("Label")->GetComponent<cv::UILabel>()->text,
        "Lv.10");

    Equip().Click<6>(); // not found: nothing
    Equip().Click<7>();
    // Slots count from 0 in CharArtifact but from 1 in the saved keys and in the names of the slot
    // objects, so slot 0 is charArtifact1 and Select1.
    EXPECT_EQ(Equip().CharArtifact(0), 7);
    // A worn artifact's picture leaves the grid until it is taken off again.
    EXPECT_FALSE(Equip().GetArtifactTexture(7)->gameObject->activeSelf());
    EXPECT_EQ(Prefs::GetInt("Slot0_charArtifact1", -1), 7);
    // Calls the wearing step itself, since the picture of 7 is hidden by now.
    Equip().CharacterArtifactProcess(7); // the same again: not in a second slot
    EXPECT_EQ(Equip().CharArtifact(1), 0);
    Equip().Click<8>();
    EXPECT_EQ(Equip().CharArtifact(1), 8);
    EXPECT_EQ(GetField<cv::Object*>(Equip(), "objArtifactEquip")
                  ->FindChild("Select2")
                  ->FindChild("Label")
                  ->GetComponent<cv::UILabel>()
                  ->text,
              "Lv.1"); // a stored 0 shows as 1
    // The slots are already saved, but the hero's figures change only when the screen closes.
    EXPECT_EQ(Artifacts().GetArtifactAbility().getGoldRate, 0);

    gm.CloseArtifactInven();
    // Artifact 7 at level 10 gives 28, and 8 at its stored level 0 gives its base of 8. The Lv.1
    // on the label is for show only and doesn't enter the sum.
    EXPECT_EQ(Artifacts().GetArtifactAbility().getGoldRate, 28);
    EXPECT_EQ(Artifacts().GetArtifactAbility().kockbackRate, 8);

    gm.OpenArtifactInven();
    // The click counts from 1, so this empties slot 0. The picture returns to the grid and the
    // saved slot becomes 0, while artifact 8 stays where it is in slot 1.
    Equip().ClickCharArtifact<1>();
    EXPECT_EQ(Equip().CharArtifact(0), 0);
    EXPECT_TRUE(Equip().GetArtifactTexture(7)->gameObject->activeSelf());
    EXPECT_EQ(Prefs::GetInt("Slot0_charArtifact1", -1), 0);
    Equip().ClickCharArtifact<3>(); // empty: nothing
    gm.CloseArtifactInven();
    EXPECT_EQ(Artifacts().GetArtifactAbility().getGoldRate, 0); // cleared before the worn are applied
    EXPECT_EQ(Artifacts().GetArtifactAbility().kockbackRate, 8);
}

TEST_F(ArtifactRunTest, ATooltipShowsTheFiguresOfItsLevelButNotWhileTheShopIsOpen) {
    Prefs::SetString("Slot0_artifact", "00000000000000100000");
    Prefs::SetInt("Slot0_SpellBookDestroyerLevel", 3);
    GameManager& gm = StartPlaying();
    gm.ActivePause();
    gm.OpenArtifactInven();
    cv::Object* picture = Equip().GetArtifactTexture(15)->gameObject;
    auto* tip = picture->GetComponent<ArtifactTooltip>();
    tip->OnPress(true);
    EXPECT_NE(tip->Description().find("14%"), std::string::npos) << tip->Description();
    // The spaces keep a 2 inside another number from passing for the second figure.
    EXPECT_NE(tip->Description().find(" 2 "), std::string::npos) << tip->Description();
    EXPECT_TRUE(cv::UITooltip::IsShown());
    tip->OnPress(false);
    EXPECT_FALSE(cv::UITooltip::IsShown());

    // The screen has not been closed here, so the shop state alone must keep the tooltip down.
    gm.SetState(GameState::SHOP);
    tip->OnPress(true);
    EXPECT_FALSE(cv::UITooltip::IsShown());
}

TEST_F(ArtifactRunTest, WhileTheScreenIsClosedATooltipTakesDownOnlyItsOwnText) {
    Prefs::SetString("Slot0_artifact", "10000000000000000000");
    GameManager& gm = StartPlaying();
    gm.ActivePause();
    gm.OpenArtifactInven();
    auto* tip = Equip().GetArtifactTexture(1)->gameObject->GetComponent<ArtifactTooltip>();
    tip->OnPress(true);
    ASSERT_TRUE(cv::UITooltip::IsShown());
    Equip().Close();
    // Update is called by hand, so the check for a closed screen runs without waiting for a frame.
    tip->Update();
    EXPECT_FALSE(cv::UITooltip::IsShown());
    // The tooltip display is shared. Having taken down its own text, this tooltip must forget that
    // it was showing one, or its next Update would remove the shop's.
    cv::UITooltip::Show("the shop's own text");
    tip->Update();
    EXPECT_TRUE(cv::UITooltip::IsShown());
}

TEST_F(ArtifactRunTest, TheCursorMovesAndColoursItsEntry) {
    StartPlaying();
    // The position counts from 0 and the pictures are named from 1, so 17 is the picture named 18,
    // in the last row of the grid.
    SetField<int>(Equip(), "posArtifact", 17);
    Equip().DownMenu();
    EXPECT_EQ(GetField<int>(Equip(), "menuType"), 1);
    EXPECT_EQ(Equip().GetCurrentObject()->name, "Select1");
    auto frameColour = [](cv::Object* entry) {
        return entry->FindChild("Empty")->GetComponent<cv::UISprite>()->color;
    };
    // Moves along the worn row from Select1 to Select2. The grid position stays at 17 meanwhile,
    // and UpMenu returns to it.
    Equip().RightMenu();
    EXPECT_EQ(frameColour(Equip().GetCurrentObject()), ArtifactEquipManager::activeColor);
    Equip().UpMenu();
    EXPECT_EQ(GetField<int>(Equip(), "menuType"), 0);
    EXPECT_EQ(Equip().GetCurrentObject()->name, "18");
    // The step from 17 to 16 must do two things: colour the new entry and give the one it left,
    // picture 18, its plain colour back.
    Equip().LeftMenu();
    EXPECT_EQ(frameColour(Equip().GetCurrentObject()), ArtifactEquipManager::activeColor);
    EXPECT_EQ(frameColour(Equip().GetCurrentObject()->parent()->FindChild("18")),
              ArtifactEquipManager::disableColor);
}

TEST_F(ArtifactRunTest, AWornArtifactAtWorkShowsItsSlotsEffectForASecondFromTheLastTrigger) {
    Prefs::SetString("Slot0_artifact", "00000000000010000000");
    // The second saved slot goes with Effect2; the effect follows the slot and not the artifact's
    // number.
    Prefs::SetInt("Slot0_charArtifact2", 13);
    StartPlaying();
    cv::Object* effect = Find("Effect2");
    ASSERT_NE(effect, nullptr);
    EXPECT_FALSE(effect->activeSelf());
    Artifacts().PlayEffectUseArtifact(13);
    EXPECT_TRUE(effect->activeSelf());
    Seconds(0.7);
    Artifacts().PlayEffectUseArtifact(13);
    // This is 1.4 s after the first trigger and 0.7 s after the second. The first hide would have
    // fallen at 1.0 s; the second falls at 1.7 s, so the effect is gone at 1.8 s.
    Seconds(0.7);
    EXPECT_TRUE(effect->activeSelf()); // the first trigger's hide was called off
    Seconds(0.4);
    EXPECT_FALSE(effect->activeSelf());
    Artifacts().PlayEffectUseArtifact(12); // not worn
    EXPECT_FALSE(Find("Effect3")->activeSelf());
}

TEST_F(ArtifactRunTest, TheFirstTenAreFoundOneByOneWithoutALevelUntilTenAreFound) {
    // Eight are found: 1, 2 and 4 to 9. Artifact 3 makes nine and 15 below makes ten.
    Prefs::SetString("Slot0_artifact", "11011111100000000000");
    StartPlaying();
    cv::Random::Script({1, 2, 3}); // 1 and 2 are found: the third draw stands
    Artifacts().GetArtifact();
    cv::Random::ClearScript();
    EXPECT_EQ(Prefs::GetString("Slot0_artifact", ""), "11111111100000000000");
    // GetArtifact sets the flag and leaves the level at 0, unlike GetArtifactForEndless, whose
    // first find starts at level 1.
    EXPECT_EQ(Artifacts().GetArtifactLevel(3), 0);
    Artifacts().SetArtifact(15);
    Artifacts().GetArtifact(); // ten found: nothing more
    // Of the first ten only 10 is still not found, so its flag is the one to watch.
    EXPECT_EQ(Artifacts().GetArtifactState(10), 0);
}

TEST_F(ArtifactRunTest, TheHiddenFeatsAreKeptOnceSomeArtifactIsFound) {
    StartPlaying();
    Artifacts().ClickSecretSpot();
    EXPECT_FALSE(Artifacts().HaveSkyArtifact()); // nothing found yet
    Artifacts().SetArtifact(1);
    Artifacts().ClickSecretSpot();
    EXPECT_TRUE(Artifacts().HaveSkyArtifact());
    EXPECT_EQ(Prefs::GetInt("Slot0_HaveSkyArtifact", 0), 1);
    // Takes 11 because that is a value the chest feat answers to; 10 would win nothing.
    Artifacts().CheckChestArtifact(11);
    EXPECT_TRUE(Artifacts().HaveChestArtifact());
    // Kind 0 with type 1 is what adds to the count, and the tenth in a row wins the feat and saves
    // it.
    for (int i = 0; i < 10; ++i)
        Artifacts().CountDestroyDeco(0, 1);
    EXPECT_EQ(Prefs::GetInt("Slot0_HaveDecoArtifact", 0), 1);
}

} // namespace
} // namespace corvane::test
