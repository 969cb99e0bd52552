// The options panel in the run and in the menu: what it reads, what each button changes at once, what it
// stores on closing, the pad cursor, and the action buttons' layouts.
#include <gtest/gtest.h>

#include "frontend/OptionManager.h"
#include "frontend/SoundManager.h"
#include "persistence/SaveKeys.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UISprite.h"
#include "tests/support/MenuSceneFixture.h"

namespace corvane::test {
namespace {

// A missing button, child or sprite gives a default colour instead of a null dereference, so the
// caller's comparison is what reports it.
cv::Color BackgroundOf(const char* button) {
    cv::Object* obj = cv::Object::Find(button);
    cv::Object* background = obj ? obj->FindChild("Background") : nullptr;
    auto* sprite = background ? background->GetComponent<cv::UISprite>() : nullptr;
    return sprite ? sprite->color : cv::Color{};
}

// Asks whether the key was ever written. Reading the value with a default could not tell an
// unwritten option from one stored with that same value.
bool Stored(const char* key) { return cv::PrefStore::Current().HasKey(key); }

// The sounds are loaded before each test because the tests look at the audio sources and at the
// name of the clip being played.
class OptionsRunTest : public RunSceneTest {
protected:
    void SetUp() override {
        RunSceneTest::SetUp();
        SoundManager::Instance()->LoadSounds();
    }
    static OptionManager& Options() { return *OptionManager::Instance(); }
    // The button is looked up on each call, so the result is its place now. Keep a copy to compare
    // with a later layout.
    static cv::Vec3 At(const char* button) { return cv::Object::Find(button)->localPosition; }
};

TEST_F(OptionsRunTest, AnEmptyStoreReadsMusicSoundWeatherLayoutAndVibrationOnAndTheMoveTypeOff) {
    StartPlaying();
    OptionManager& o = Options();
    // The move type is the one option that is 0 without a stored value.
    EXPECT_EQ((std::array{o.GetBGMOption(), o.GetSFXOption(), o.GetMoveType(), o.GetWeatherOption(),
                          o.GetButtonOption(), o.GetVibrateOption()}),
              (std::array{1, 1, 0, 1, 1, 1}));
}

TEST_F(OptionsRunTest, EffectsOffMutesAtOnceColoursThePairAndIsStoredOnlyOnClose) {
    GameManager& gm = StartPlaying();
    gm.ActivePause();
    // The panel is opened through the pause panel's own button, so the button's wiring is tested
    // along with the panel.
    cv::Object::Find("PausePanel")->FindChild("OptionButton")->GetComponent<cv::UIButton>()->Click();
    ASSERT_TRUE(Options().IsOpend());
    EXPECT_EQ(BackgroundOf("SFXOnButton"), OptionManager::OnColor);
    EXPECT_EQ(BackgroundOf("SFXOffButton"), OptionManager::OffColor);

    cv::Object::Find("SFXOffButton")->GetComponent<cv::UIButton>()->Click();
    SoundManager* sound = SoundManager::Existing();
    // Switching effects off has to mute both the one-shot and the looping source, and leave the
    // music alone.
    EXPECT_TRUE(sound->effectsrc->mute());
    EXPECT_TRUE(sound->loopsrc->mute());
    EXPECT_FALSE(sound->MusicSource()->mute());
    EXPECT_EQ(BackgroundOf("SFXOnButton"), OptionManager::OffColor);
    EXPECT_EQ(BackgroundOf("SFXOffButton"), OptionManager::OnColor);
    Frame();
    // A frame has passed and the key is still unwritten: the choice lives only in the panel until
    // it closes.
    EXPECT_FALSE(Stored(SaveKeys::optionSFX));

    gm.CloseOption();
    Frame();
    EXPECT_FALSE(Options().IsOpend());
    // The defaults here are the opposite of the expected values, so a key that was not written
    // would fail the check.
    EXPECT_EQ(SaveDomains::GetInt(SaveKeys::optionSFX, 1), 0);
    EXPECT_EQ(SaveDomains::GetInt(SaveKeys::optionBGM, 0), 1); // all six are written
}

TEST_F(OptionsRunTest, ThePadCursorMovesTheMarkerAndSwitchesTheRowUnderIt) {
    GameManager& gm = StartPlaying();
    gm.ActivePause();
    gm.OpenOption();
    OptionManager& o = Options();
    // The marker is the "Texture" child of a row's label, active only on the row under the cursor.
    auto marked = [](const char* label) {
        return cv::Object::Find(label)->FindChild("Texture")->activeSelf();
    };
    EXPECT_TRUE(marked("labelMusic"));
    o.DownMenu();
    o.DownMenu();
    EXPECT_FALSE(marked("labelMusic"));
    EXPECT_FALSE(marked("labelSound"));
    EXPECT_TRUE(marked("labelWeather"));
    // The cursor stands on row 2, so two more steps would give 4; it stops at the last row, 3.
    o.DownMenu();
    o.DownMenu();
    EXPECT_EQ(GetField<int>(o, "posOption"), 3);
    // The argument runs against the option's value: 1 switches the row off and 0 switches it on.
    o.ChangeOption(1);
    EXPECT_EQ(o.GetVibrateOption(), 0);
    EXPECT_EQ(o.GetBGMOption(), 1);
    o.ChangeOption(0);
    EXPECT_EQ(o.GetVibrateOption(), 1);
    // ChangeMenu puts the cursor straight on a row, here from 3 back to 0, so the next change
    // falls on the music and not on the vibration.
    o.ChangeMenu(0);
    o.ChangeOption(1);
    EXPECT_EQ(o.GetBGMOption(), 0);
    EXPECT_TRUE(SoundManager::Existing()->MusicSource()->mute());
    // The cursor is where it was left when the panel opens again.
    o.DownMenu();
    gm.CloseOption();
    gm.OpenOption();
    EXPECT_EQ(GetField<int>(o, "posOption"), 1);
}

TEST_F(OptionsRunTest, LayoutTwoTradesThePotionAndSkillButtonsOnceAndLayoutOneRestoresThem) {
    GameManager& gm = StartPlaying();
    // The order matters below: entries 0 and 1 are the potions, 2 and 3 the skills, and layout two
    // trades 0 with 2 and 1 with 3.
    const char* buttons[] = {"HPPotionButton", "ManaPotionButton", "WSkillButton", "SkillButton"};
    cv::Vec3 designed[4];
    for (int i = 0; i < 4; ++i)
        designed[i] = At(buttons[i]);
    // If the two places were equal, the trade could not be seen and the checks below would pass
    // for nothing.
    ASSERT_NE(designed[0], designed[2]);

    Options().TypeTwo();
    const cv::Vec3 two[4] = {At(buttons[0]), At(buttons[1]), At(buttons[2]), At(buttons[3])};
    EXPECT_EQ(two[0], designed[2]);
    EXPECT_EQ(two[1], designed[3]);
    EXPECT_EQ(two[2], designed[0]);
    EXPECT_EQ(two[3], designed[1]);
    EXPECT_EQ(Options().GetButtonOption(), 0);

    // Applying layout two again must not trade the buttons back. The designed places have to be
    // kept apart from where the buttons stand now.
    Options().TypeTwo();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(At(buttons[i]), two[i]) << buttons[i];

    // Back from the background, layout two holds.
    gm.OnApplicationPause(true);
    gm.OnApplicationPause(false);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(At(buttons[i]), two[i]) << buttons[i];

    Options().TypeOne();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(At(buttons[i]), designed[i]) << buttons[i];
}

TEST_F(OptionsRunTest, AStoredLayoutTwoIsAppliedAtTheRunsStart) {
    // 0 is layout two. It must be stored before the run starts, as the start is where it is
    // applied.
    EncryptedPlayerPrefs::SetInt(SaveKeys::optionButton, 0);
    StartPlaying();
    // The potion button stands at the third designed place and the weapon skill's at the first,
    // which is the trade layout two makes. Only x is compared.
    EXPECT_EQ(GetField<float>(*GameManager::Instance(), "temp3.x"), At("HPPotionButton").x);
    EXPECT_EQ(GetField<float>(*GameManager::Instance(), "temp1.x"), At("WSkillButton").x);
}

TEST_F(OptionsRunTest, WeatherOffHidesTheRainAndStopsItsSoundAndOnBringsThemBack) {
    GameManager& gm = StartPlaying();
    // The weather is set by hand because the test cannot wait for rain; OnWeather then applies it
    // to the scene.
    SetField<int>(gm, "weatherState", 1); // it rains
    gm.OnWeather();
    cv::Object* rain = cv::Object::Find("Rainfall");
    ASSERT_NE(rain, nullptr);
    SoundManager* sound = SoundManager::Existing();
    ASSERT_TRUE(rain->activeSelf());
    ASSERT_TRUE(sound->bAmbient);

    Options().OffWeather();
    EXPECT_FALSE(rain->activeSelf());
    EXPECT_FALSE(sound->bAmbient);
    EXPECT_EQ(Options().GetWeatherOption(), 0);
    // weatherState is not set again: the option hides the rain without ending it, so switching on
    // finds it still raining.
    Options().OnWeather();
    EXPECT_TRUE(rain->activeSelf());
    EXPECT_TRUE(sound->bAmbient);
    EXPECT_EQ(sound->effectsrc->clip->name, "sfx_se_ambient_rain");
}

class OptionsMenuTest : public MenuSceneTest {};

TEST_F(OptionsMenuTest, MusicStoredOffStartsTheTitleMutedAndOnUnmutesIt) {
    // Stored before the boot so that the title music is already muted when it starts, not muted
    // later by the panel.
    EncryptedPlayerPrefs::SetInt(SaveKeys::optionBGM, 0);
    Boot();
    Frame();
    SoundManager* sound = SoundManager::Existing();
    ASSERT_NE(sound, nullptr);
    ASSERT_NE(sound->MusicSource(), nullptr);
    EXPECT_EQ(sound->MusicSource()->clip->name, "sfx_bgm_title");
    EXPECT_TRUE(sound->MusicSource()->mute());

    MainMenuManager::Instance()->OpenOption();
    EXPECT_TRUE(Active("OptionPanel"));
    // The panel shows the stored value, so the Off button is the lit one of the pair.
    EXPECT_EQ(BackgroundOf("BGMOffButton"), OptionManager::OnColor);
    cv::Object::Find("BGMOnButton")->GetComponent<cv::UIButton>()->Click();
    EXPECT_FALSE(sound->MusicSource()->mute());
    MainMenuManager::Instance()->CloseOption();
    Frame();
    EXPECT_FALSE(Active("OptionPanel"));
    EXPECT_EQ(SaveDomains::GetInt(SaveKeys::optionBGM, 0), 1);
}

TEST_F(OptionsMenuTest, ChoicesMadeInTheMenuReachTheNextRun) {
    Boot();
    Frame();
    MainMenuManager::Instance()->OpenOption();
    OptionManager::Instance()->TypeTwo();    // no run to move buttons in: only chosen
    OptionManager::Instance()->OffWeather(); // nor any rain to hide
    MainMenuManager::Instance()->CloseOption();
    Frame();
    EXPECT_EQ(SaveDomains::GetInt(SaveKeys::optionButton, 1), 0);
    EXPECT_EQ(SaveDomains::GetInt(SaveKeys::optionWeather, 1), 0);

    // The run's scene replaces the menu's within the same test, with the store left as it is.
    // OptionManager is fetched again afterwards, since the new scene has its own to read the
    // stored choices.
    ASSERT_TRUE(cv::SceneManager::LoadSceneImmediate("MainScene"));
    Frame();
    EXPECT_EQ(OptionManager::Instance()->GetButtonOption(), 0);
    EXPECT_EQ(OptionManager::Instance()->GetWeatherOption(), 0);
}

} // namespace
} // namespace corvane::test
