// The sound player: clips by name, the three sources, the options that mute them, its one instance across
// scenes, fades, and the names every controller asks for.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "SoundTestSupport.h"
#include "persistence/EncryptedPlayerPrefs.h"
#include "persistence/SaveKeys.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"

namespace {

using corvane::EncryptedPlayerPrefs;
using corvane::SoundManager;
using corvane::test::SoundTest;
namespace SaveKeys = corvane::SaveKeys;

// Stands in for the options panel: the player reads its two fields by name while one is up.
class OptionManager : public cv::Component {
    CV_TYPE(OptionManager)
public:
    // In both fields 1 is on and 0 is off. They start at 1, so a new panel mutes nothing until a
    // test sets a field to 0.
    int optionBGM = 1;
    int optionSFX = 1;
};

CV_DESCRIBE(OptionManager) {
    // The strings are the keys of the lookup by name. They have to match what the player asks for,
    // or an open panel's choice would go unseen.
    t.Field("optionBGM", &OptionManager::optionBGM);
    t.Field("optionSFX", &OptionManager::optionSFX);
}

// Calls the boot scene's order: ask for the player, load the clips, change the scene in the same frame.
class BootLike : public cv::Component {
public:
    void Start() override {
        // The player is made inside a scene that the next line asks to leave, so it has to outlive
        // its first scene straight away.
        SoundManager::Instance()->LoadSounds();
        cv::SceneManager::LoadScene("SoundSceneB");
    }
};

// Looks the camera up afresh on each call, because a camera goes with its scene. The fixture's
// cameras are created bare, so the result is null until the player has put a source there, and
// also in a scene without a "Camera".
cv::AudioSource* CameraSource() {
    cv::Object* camera = cv::Object::Find("Camera");
    return camera ? camera->GetComponent<cv::AudioSource>() : nullptr;
}

// ---- clips by name ----

TEST_F(SoundTest, EveryNameTheGameAsksForIsLoaded) {
    std::vector<std::string> names = {"sfx_bgm_title",
                                      "sfx_bgm_endless_01",
                                      "sfx_bgm_stage_01",
                                      "sfx_bgm_boss",
                                      "sfx_bgm_finalboss",
                                      "sfx_bgm_breaktime",
                                      "sfx_bgm_gameover",
                                      "sfx_bgm_good_ending",
                                      "sfx_bgm_bad_ending",
                                      "sfx_se_ambient_rain",
                                      "sfx_se_ui_main_menu_select_01",
                                      "sfx_se_ui_menu_01",
                                      "sfx_se_ui_menu_02",
                                      "sfx_se_ui_menu_03",
                                      "sfx_se_ui_shop_tab_touch_01",
                                      "sfx_se_ui_shop_item_select_01",
                                      "sfx_se_ui_clickup_01",
                                      "sfx_se_ui_spend_money_01",
                                      "sfx_se_ui_addoption_01",
                                      "sfx_se_get_gold_01",
                                      "sfx_se_get_crystal_01",
                                      "sfx_se_get_chest_key_01",
                                      "sfx_se_get_potion_01",
                                      "sfx_se_get_food_01",
                                      "sfx_se_get_special_01",
                                      "sfx_se_treasure_chest_01",
                                      "sfx_se_pot_break_01",
                                      "sfx_se_get_artifact_01",
                                      "sfx_se_get_artifact_event_01",
                                      "sfx_se_use_potion_01",
                                      "sfx_se_recover_all",
                                      "sfx_se_charge_sword",
                                      "sfx_se_laser",
                                      "sfx_se_charge_ready",
                                      "sfx_se_powerup",
                                      "sfx_se_speedup",
                                      "sfx_se_run",
                                      "sfx_se_protect_01",
                                      "sfx_se_offprotect_01",
                                      "sfx_se_pc_dead_effect_01",
                                      "sfx_se_revive",
                                      "sfx_se_bomb_explosion",
                                      "sfx_se_explosion_01",
                                      "sfx_se_midair_effect_01",
                                      "sfx_se_reverse_attack",
                                      "sfx_se_monster_dead_effect_01",
                                      "sfx_se_boss_dead_effect_01",
                                      "sfx_se_boss_appearance_effect_01",
                                      "sfx_se_angel_appear",
                                      "sfx_se_touch_angel_01",
                                      "sfx_se_stage_clear_01"};
    // These run from "sfx_bgm_stage1" to "sfx_bgm_stage12" without zero padding;
    // "sfx_bgm_stage_01" in the list above is a clip of its own.
    for (int stage = 1; stage <= 12; ++stage)
        names.push_back("sfx_bgm_stage" + std::to_string(stage));
    // Names played with a random digit appended.
    const std::pair<const char*, int> digits[] = {{"sfx_se_normal_hit_0", 3},
                                                  {"sfx_se_skill_effect_0", 2},
                                                  {"sfx_se_fireball_0", 3},
                                                  {"sfx_se_sword_0", 3},
                                                  {"sfx_se_midair_hit_effect_0", 2}};
    // The second number is the highest digit and is included: "sfx_se_sword_0" with 3 gives 01, 02
    // and 03. The five stems add 3 + 2 + 3 + 3 + 2 = 13 names.
    for (const auto& [stem, top] : digits)
        for (int d = 1; d <= top; ++d)
            names.push_back(stem + std::to_string(d));

    SoundManager* sound = Loaded();
    for (const std::string& name : names)
        EXPECT_NE(sound->FindClip(name), nullptr) << name;
    // 51 names written out, 12 stages and 13 with digits make 76. Comparing the player's table
    // with the same number also catches a clip that is loaded but not listed here, so a new clip
    // needs a name above and a new total, here and in the other tests that expect 76.
    EXPECT_EQ(names.size(), 76u);
    EXPECT_EQ(sound->soundLocalRes.size(), names.size());
}

TEST_F(SoundTest, AnEffectPlaysByNameOnceAtItsVolume) {
    SoundManager* sound = Loaded();
    sound->Play_Effect_Sound("sfx_se_get_gold_01", false, 0.4f);
    sound->Play_Effect_Sound("sfx_se_sword_02", false, 0.65f);
    sound->Play_Effect_Sound("sfx_se_sword_02"); // the usual volume without saying it

    // The whole journal is compared, not just searched, so the order counts and any extra call
    // fails, including one made while loading the clips.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"oneshot Sounds/sfx_se_get_gold_01 0.4",
                                                 "oneshot Sounds/sfx_se_sword_02 0.65",
                                                 "oneshot Sounds/sfx_se_sword_02 0.65"}));
    EXPECT_FLOAT_EQ(sound->effectsrc->volume(), 1.0f); // a shot's volume is its own
    EXPECT_FALSE(sound->loopsrc->isPlaying());
}

TEST_F(SoundTest, AMissingNameIsSilentWithOneLogLine) {
    SoundManager* sound = Loaded();
    // The journal is emptied once, before the cases, and not between them: a sound made by one
    // case would fail the later ones too.
    backends.audio->ClearJournal();
    struct Case {
        const char* what;
        std::function<void()> call;
        int logLines;
    };
    // A missing effect or ambient name logs one line, whichever source it was meant for. Missing
    // music and stopping an unknown ambient say nothing at all.
    const Case cases[] = {
        {"one-shot", [&] { sound->Play_Effect_Sound("sfx_se_nothing", false, 0.65f); }, 1},
        {"loop", [&] { sound->Play_Effect_Sound("sfx_se_nothing", true, 0.65f); }, 1},
        {"ambient", [&] { sound->PlayAmbient("sfx_se_nothing", 0.35f); }, 1},
        {"music", [&] { sound->PlayBGM("sfx_bgm_nothing", 0.35f); }, 0},
        {"stop a named ambient", [&] { sound->StopAmbient("sfx_se_nothing"); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the log would add up over the cases, and the second one would already find
        // two lines instead of one.
        cv::Log::Clear();
        c.call();
        EXPECT_EQ(LogCount("Sound source is NULL!!!"), c.logLines);
        // The total is checked as well as the matching lines, so a message with another wording
        // fails too.
        EXPECT_EQ(cv::Log::Entries().size(), static_cast<std::size_t>(c.logLines));
        EXPECT_TRUE(backends.audio->Journal().empty());
    }
}

TEST_F(SoundTest, NothingPlaysBeforeTheClipsAreLoaded) {
    // Takes the player without Loaded(), so it exists but has no clips yet. Unlike a missing name
    // after loading, a request at this stage must not even log.
    SoundManager* sound = SoundManager::Instance();
    sound->Play_Effect_Sound("sfx_se_get_gold_01", false, 0.4f);
    sound->Play_Effect_Sound("sfx_se_charge_ready", true, 0.65f);
    sound->PlayAmbient("sfx_se_ambient_rain", 0.35f);
    sound->PlayBGM("sfx_bgm_title", 0.35f);
    EXPECT_TRUE(backends.audio->Journal().empty());
    EXPECT_EQ(LogCount("Sound source is NULL!!!"), 0);
}

TEST_F(SoundTest, ASecondLoadOnlyLogs) {
    SoundManager* sound = Loaded();
    // The pointer is kept to show that the second load leaves the very same clip in place, rather
    // than an equal one loaded anew.
    const cv::AudioClip* gold = sound->FindClip("sfx_se_get_gold_01");
    sound->LoadSounds();
    EXPECT_EQ(LogCount("Sound source is already loaded"), 1);
    EXPECT_EQ(sound->soundLocalRes.size(), 76u);
    EXPECT_EQ(sound->FindClip("sfx_se_get_gold_01"), gold);
}

TEST_F(SoundTest, VolumesAreClampedToTheSourceRange) {
    SoundManager* sound = Loaded();
    // Each way of playing gets a volume outside 0 to 1: 2, 5 and 3 come out as 1, and -1 as 0. At
    // volume 0 the ambient loop is still started, so a "play" line is expected for it too.
    sound->Play_Effect_Sound("sfx_se_reverse_attack", false, 2.0f);
    sound->Play_Effect_Sound("sfx_se_charge_ready", true, 5.0f);
    sound->PlayBGM("sfx_bgm_boss", 3.0f);
    sound->PlayAmbient("sfx_se_ambient_rain", -1.0f);

    EXPECT_TRUE(HasCall("oneshot Sounds/sfx_se_reverse_attack 1"));
    EXPECT_TRUE(HasCall("play Sounds/sfx_se_charge_ready 1 loop"));
    EXPECT_TRUE(HasCall("music Sounds/sfx_bgm_boss 1 loop"));
    EXPECT_TRUE(HasCall("play Sounds/sfx_se_ambient_rain 0 loop"));
}

// ---- music ----

TEST_F(SoundTest, MusicLoopsOnTheCameraAndANewPieceReplacesIt) {
    SoundManager* sound = Loaded();
    sound->PlayBGM("sfx_bgm_stage3", 0.35f);
    // A boss enters: the music stops, the warning sounds, the boss music starts.
    sound->StopBGM();
    sound->Play_Effect_Sound("sfx_se_boss_appearance_effect_01", false, 0.65f);
    sound->PlayBGM("sfx_bgm_finalboss", 0.35f);

    // The exact list shows that the explicit stop gives a single "stopmusic" and that starting the
    // next piece does not add another.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"music Sounds/sfx_bgm_stage3 0.35 loop", "stopmusic",
                                                 "oneshot Sounds/sfx_se_boss_appearance_effect_01 0.65",
                                                 "music Sounds/sfx_bgm_finalboss 0.35 loop"}));
    // This has to be an ASSERT, since the lines below read through the pointer.
    ASSERT_NE(CameraSource(), nullptr);
    EXPECT_EQ(sound->MusicSource(), CameraSource());
    EXPECT_TRUE(CameraSource()->music);
    EXPECT_TRUE(CameraSource()->loop);
    EXPECT_EQ(CameraSource()->clip->name, "sfx_bgm_finalboss");
    EXPECT_TRUE(backends.audio->MusicPlaying());

    sound->StopBGM();
    EXPECT_FALSE(backends.audio->MusicPlaying());
}

TEST_F(SoundTest, TheMusicSourceOfAGoneSceneIsNeverUsed) {
    SoundManager* sound = Loaded();
    sound->PlayBGM("sfx_bgm_title", 0.35f);
    cv::SceneManager::LoadSceneImmediate("SoundSceneB");
    EXPECT_FALSE(backends.audio->MusicPlaying()); // the camera went with its scene

    // The new scene has a camera of its own, but no music has been started on it yet. The player
    // must answer null here instead of handing out the source that went with the first scene.
    EXPECT_EQ(sound->MusicSource(), nullptr);
    // These three calls have no expectation of their own: getting through them without reaching
    // for the destroyed source is the check.
    sound->StopBGM();
    sound->OffBGM();
    sound->OnBGM();

    sound->PlayBGM("sfx_bgm_stage1", 0.35f);
    EXPECT_EQ(sound->MusicSource(), CameraSource());
    EXPECT_TRUE(backends.audio->MusicPlaying());
}

TEST_F(SoundTest, MusicWithoutACameraPlaysOnThePlayer) {
    cv::SceneManager::Register("NoCamera", [](cv::Scene&) {});
    // The scene changes before the player is asked for, so no camera is there when the music
    // starts and the player has to fall back on a source on its own object.
    cv::SceneManager::LoadSceneImmediate("NoCamera");
    SoundManager* sound = Loaded();
    sound->PlayBGM("sfx_bgm_title", 0.35f);
    EXPECT_TRUE(HasCall("music Sounds/sfx_bgm_title 0.35 loop"));
    ASSERT_NE(sound->MusicSource(), nullptr);
    EXPECT_EQ(sound->MusicSource()->gameObject, sound->gameObject);
}

// ---- the loop effect and the ambient loop ----

TEST_F(SoundTest, ALoopedEffectReplacesTheLoopAndStops) {
    SoundManager* sound = Loaded();
    sound->Play_Effect_Sound("sfx_se_charge_ready", true, 0.65f);
    sound->Play_Effect_Sound("sfx_se_ambient_rain", true, 0.5f);
    EXPECT_TRUE(sound->loopsrc->isPlaying());
    EXPECT_EQ(sound->loopsrc->clip->name, "sfx_se_ambient_rain");

    // Held by reference, so the "stop" line written further down shows up in it as well.
    const auto& journal = backends.audio->Journal();
    std::vector<int> groups;
    // Matching "play " at position 0, with its space, picks only the lines that start a loop. The
    // raw lines are used because Calls() drops the group number compared below.
    for (const std::string& line : journal)
        if (line.rfind("play ", 0) == 0)
            groups.push_back(GroupOf(line));
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0], groups[1]); // one source: the second replaced the first

    sound->StopLoopEffect();
    EXPECT_FALSE(sound->loopsrc->isPlaying());
    EXPECT_EQ(journal.back(), "stop " + std::to_string(groups[0]));
}

TEST_F(SoundTest, TheAmbientLoopsOnTheEffectSourceAndStops) {
    SoundManager* sound = Loaded();
    // The rain uses effectsrc, the source that also plays the one-shots, and not loopsrc. The
    // steps below check that the two uses do not disturb each other.
    sound->PlayAmbient("sfx_se_ambient_rain", 0.35f);
    EXPECT_TRUE(HasCall("play Sounds/sfx_se_ambient_rain 0.35 loop"));
    EXPECT_TRUE(sound->effectsrc->isPlaying());
    EXPECT_TRUE(sound->bAmbient);

    // A one-shot on the same source plays at its own volume and leaves the rain's as it was.
    sound->Play_Effect_Sound("sfx_se_get_crystal_01", false, 0.65f);
    EXPECT_TRUE(HasCall("oneshot Sounds/sfx_se_get_crystal_01 0.65"));
    EXPECT_FLOAT_EQ(sound->effectsrc->volume(), 0.35f);
    EXPECT_FALSE(HasCall("volume 0.65"));

    sound->StopAmbient("sfx_se_unknown"); // not a clip: nothing happens
    EXPECT_TRUE(sound->effectsrc->isPlaying());
    // Stopping the rain stops its voice only: the gem's chime plays out.
    const int group = GroupOf(backends.audio->Journal().front());
    // The group number was taken from the first journal line, which is the rain's "play"; a sound
    // added at the start of this test would change what that line is. The expected "stopclip" ends
    // one clip, where "stop" would end the whole source.
    sound->StopAmbient("sfx_se_ambient_rain");
    EXPECT_EQ(backends.audio->Journal().back(), "stopclip " + std::to_string(group));
    EXPECT_FALSE(sound->bAmbient);
    // The frames let the one-shot run out. Only then is the source idle, which shows that the rain
    // did not go on underneath.
    cv::Engine::RunFrames(300);
    EXPECT_FALSE(sound->effectsrc->isPlaying());

    sound->PlayAmbient("sfx_se_ambient_rain", 0.35f);
    // Without a name the source stops at once: no frame is run before the next check.
    sound->StopAmbient();
    EXPECT_FALSE(sound->effectsrc->isPlaying());
    EXPECT_FALSE(sound->bAmbient);
}

TEST_F(SoundTest, LoopsStartedInASceneEndWithIt) {
    SoundManager* sound = Loaded();
    sound->Play_Effect_Sound("sfx_se_charge_ready", true, 0.65f);
    sound->PlayAmbient("sfx_se_ambient_rain", 0.35f);
    sound->PlayAmbient("sfx_se_ambient_rain", 0.35f); // one guard per scene is enough
    // Three loops were started on two sources, yet the scene holds a single guard object.
    EXPECT_EQ(cv::Object::FindAllActive("SoundSceneGuard").size(), 1u);

    // No frame is run between this and the checks, so the loops must have ended by the time the
    // scene change returns.
    cv::SceneManager::LoadSceneImmediate("SoundSceneB");
    EXPECT_FALSE(sound->loopsrc->isPlaying());
    EXPECT_FALSE(sound->effectsrc->isPlaying());
    EXPECT_FALSE(sound->bAmbient);

    // The next scene's loops are guarded again.
    sound->Play_Effect_Sound("sfx_se_charge_ready", true, 0.65f);
    // The frames give anything left over from the old scene a chance to act; it must not stop a
    // loop that belongs to the new one.
    cv::Engine::RunFrames(2);
    EXPECT_TRUE(sound->loopsrc->isPlaying());
    cv::SceneManager::LoadSceneImmediate("SoundSceneA");
    EXPECT_FALSE(sound->loopsrc->isPlaying());
}

// ---- options ----

TEST_F(SoundTest, StoredOptionsMuteEffectsAndMusic) {
    struct Case {
        int bgm, sfx; // -1: never stored
        bool musicMuted, effectsMuted;
    };
    // The first row shows that an option never stored counts as on. The two mixed rows show that
    // each option mutes its own side only.
    const Case cases[] = {{-1, -1, false, false},
                          {1, 1, false, false},
                          {0, 1, true, false},
                          {1, 0, false, true},
                          {0, 0, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("optionBGM " + std::to_string(c.bgm) + ", optionSFX " + std::to_string(c.sfx));
        // Each case needs a new player, since the old one would carry its mute state along. The
        // steps follow SetUp: reset, backends, store, scene.
        cv::Engine::Reset();
        backends = cv::NullBackends::Install();
        // Drops the store used by the case before, so that a row with -1 really finds no stored
        // value.
        cv::PrefStore::SetCurrent(nullptr);
        cv::SceneManager::LoadSceneImmediate("SoundSceneA");
        if (c.bgm >= 0)
            EncryptedPlayerPrefs::SetInt(SaveKeys::optionBGM, c.bgm);
        if (c.sfx >= 0)
            EncryptedPlayerPrefs::SetInt(SaveKeys::optionSFX, c.sfx);

        // The player is made after the options are stored, so it finds them from its first sound
        // on.
        SoundManager* sound = Loaded();
        sound->PlayBGM("sfx_bgm_stage1", 0.35f);
        sound->Play_Effect_Sound("sfx_se_get_gold_01", false, 0.4f);
        sound->Play_Effect_Sound("sfx_se_charge_ready", true, 0.65f);

        EXPECT_EQ(sound->MusicSource()->mute(), c.musicMuted);
        EXPECT_EQ(sound->effectsrc->mute(), c.effectsMuted);
        EXPECT_EQ(sound->loopsrc->mute(), c.effectsMuted);
        // Muted music never starts loud.
        EXPECT_TRUE(HasCall(c.musicMuted ? "music Sounds/sfx_bgm_stage1 0 loop"
                                         : "music Sounds/sfx_bgm_stage1 0.35 loop"));
        // Only the effect sources are expected to write a "mute on" line. Muted music shows as
        // volume 0 instead, so the row {0, 1} must have no such line although its music is muted.
        EXPECT_EQ(HasCall("mute on"), c.effectsMuted);
    }
}

TEST_F(SoundTest, MusicStartedWhileTheOptionIsOffStaysMutedInTheNextScene) {
    EncryptedPlayerPrefs::SetInt(SaveKeys::optionBGM, 0);
    SoundManager* sound = Loaded();
    sound->PlayBGM("sfx_bgm_title", 0.35f);
    // The music source goes with the old camera, so the mute has to be applied again to the new
    // camera's source.
    cv::SceneManager::LoadSceneImmediate("SoundSceneB");
    sound->PlayBGM("sfx_bgm_stage2", 0.35f);
    EXPECT_TRUE(CameraSource()->mute());
    EXPECT_TRUE(HasCall("music Sounds/sfx_bgm_stage2 0 loop"));

    // The volume asked for must be remembered while muted: the piece started at 0, and switching
    // music on brings it to 0.35.
    sound->OnBGM();
    EXPECT_FALSE(CameraSource()->mute());
    EXPECT_EQ(backends.audio->Journal().back(), "musicvolume 0.35");
}

TEST_F(SoundTest, AnOpenPanelsChoiceCountsBeforeItIsStored) {
    SoundManager* sound = Loaded();
    auto* panel = cv::Object::Create("OptionManager")->AddComponent<OptionManager>();
    // The player finds the panel through this registry entry, so the name must be exactly
    // "OptionManager". Creating the object in this test does not stand in for registering it.
    cv::InstanceRegistry::Set("OptionManager", panel);
    panel->optionBGM = 0; // switched off, the panel still open: nothing stored yet
    sound->PlayBGM("sfx_bgm_boss", 0.35f);
    EXPECT_TRUE(sound->MusicSource()->mute());

    // The music read its option when it started. The effect sources already exist, so the changed
    // field takes effect here through the explicit apply.
    panel->optionSFX = 0;
    sound->ApplySFXOption();
    EXPECT_TRUE(sound->effectsrc->mute());
    // The entry was set by hand, so it is taken out by hand before the panel goes with the engine
    // reset.
    cv::InstanceRegistry::Clear("OptionManager", panel);
}

TEST_F(SoundTest, SwitchingEffectsOffMutesTheRainAndOnUnmutesIt) {
    SoundManager* sound = Loaded();
    sound->PlayAmbient("sfx_se_ambient_rain", 0.35f);
    sound->Play_Effect_Sound("sfx_se_charge_ready", true, 0.65f);
    sound->OffSFX();
    EXPECT_TRUE(sound->effectsrc->mute());
    EXPECT_TRUE(sound->loopsrc->mute());
    sound->OnSFX();
    EXPECT_FALSE(sound->effectsrc->mute());
    EXPECT_FALSE(sound->loopsrc->mute());
    EXPECT_TRUE(sound->effectsrc->isPlaying()); // muting never stopped it

    // The apply operations only ever mute.
    sound->ApplySFXOption();
    // No music was started in this test, so this also covers applying the option without a music
    // source.
    sound->ApplyBGMOption();
    EXPECT_FALSE(sound->effectsrc->mute());
}

// ---- one player across scenes ----

TEST_F(SoundTest, ThePlayerIsMadeOnceAndSurvivesSceneChanges) {
    // Existing() only looks, while Instance() makes the player when there is none, so this check
    // has to come before Loaded().
    EXPECT_EQ(SoundManager::Existing(), nullptr);
    SoundManager* sound = Loaded();
    EXPECT_EQ(SoundManager::Instance(), sound);
    EXPECT_TRUE(sound->gameObject->IsPersistent());
    EXPECT_EQ(cv::InstanceRegistry::Find("SoundManager"), sound);

    cv::SceneManager::LoadSceneImmediate("SoundSceneB");
    cv::Engine::RunFrames(3);
    EXPECT_EQ(SoundManager::Instance(), sound);
    EXPECT_EQ(sound->soundLocalRes.size(), 76u);
    EXPECT_EQ(cv::Object::FindAllActive("SoundManager").size(), 1u);
    // One effect source and one loop source, not one more per request.
    int sources = 0;
    // Each AudioSource among the components adds 1 and anything else adds 0.
    for (const auto& c : sound->gameObject->components())
        sources += dynamic_cast<cv::AudioSource*>(c.get()) != nullptr;
    EXPECT_EQ(sources, 2);
}

TEST_F(SoundTest, MadeInTheFrameThatLeavesTheBootSceneItStillSurvives) {
    cv::SceneManager::Register("SoundBoot",
                               [](cv::Scene&) { cv::Object::Create("Boot")->AddComponent<BootLike>(); });
    cv::SceneManager::LoadSceneImmediate("SoundBoot");
    // The frames are needed for the boot component's Start to run and for the scene change it asks
    // for to happen.
    cv::Engine::RunFrames(2);
    // Makes sure the boot scene was really left; otherwise the player's survival would prove
    // nothing.
    ASSERT_EQ(cv::SceneManager::ActiveSceneName(), "SoundSceneB");
    ASSERT_NE(SoundManager::Existing(), nullptr);
    EXPECT_EQ(SoundManager::Existing()->soundLocalRes.size(), 76u);
}

TEST_F(SoundTest, AResetLeavesNoPlayerBehind) {
    SoundManager* first = Loaded();
    (void)first;
    cv::Engine::Reset();
    EXPECT_EQ(SoundManager::Existing(), nullptr);
    EXPECT_EQ(cv::InstanceRegistry::Find("SoundManager"), nullptr);
    // The helpers read the journal through this member, so it must be replaced after a reset for
    // HasCall to see the second player's calls.
    backends = cv::NullBackends::Install();
    SoundManager* second = Loaded();
    second->Play_Effect_Sound("sfx_se_get_gold_01", false, 0.4f);
    EXPECT_TRUE(HasCall("oneshot Sounds/sfx_se_get_gold_01 0.4"));
}

TEST_F(SoundTest, ACopyPlacedInALaterSceneGoesAway) {
    SoundManager* sound = Loaded();
    cv::SceneManager::Register(
        "WithPlayer", [](cv::Scene&) { cv::Object::Create("SoundManager")->AddComponent<SoundManager>(); });
    cv::SceneManager::LoadSceneImmediate("WithPlayer");
    // The frame gives the copy time to remove itself. The checks that follow want the first player
    // as the instance and also in the registry, so the copy must not take the entry over or clear
    // it on its way out.
    cv::Engine::RunFrames(1);
    EXPECT_EQ(SoundManager::Instance(), sound);
    EXPECT_EQ(cv::Object::FindAllActive("SoundManager").size(), 1u);
    EXPECT_EQ(cv::InstanceRegistry::Find("SoundManager"), sound);
}

TEST_F(SoundTest, ThePrefabIsUsedWhenThereIsOneAndMadeTwoDimensional) {
    // The template's source is set to spatialBlend 1 on purpose: the 0 expected below can then
    // only come from the player changing it.
    cv::Resources::RegisterTemplate(
        "Prefab/SoundManager",
        {"SoundManager", true, [](cv::Object& o) { o.AddComponent<cv::AudioSource>()->spatialBlend = 1; }});
    SoundManager* sound = SoundManager::Instance();
    // Must come after Instance(), which uses the template, and keeps the prefab out of the tests
    // that follow.
    cv::Resources::ClearTemplates();
    // The "(Clone)" ending shows that the object came from the template. The next check shows that
    // the player took over the prefab's source for its effects instead of adding another in front.
    EXPECT_EQ(sound->gameObject->name, "SoundManager(Clone)");
    EXPECT_EQ(sound->effectsrc, sound->gameObject->GetComponent<cv::AudioSource>());
    EXPECT_EQ(sound->effectsrc->spatialBlend, 0);
}

// ---- by name, as scenarios and buttons call it ----

TEST_F(SoundTest, OperationsAndFieldsAnswerByName) {
    SoundManager* sound = Loaded();
    cv::Component* byName = cv::InstanceRegistry::Find("SoundManager");
    ASSERT_EQ(byName, sound);
    // The words a scenario line gives, read as the runner reads them.
    auto call = [&](const char* method, std::vector<std::string> words) {
        std::vector<cv::Value> args;
        for (const std::string& w : words)
            args.push_back(cv::ParseValueLiteral(w));
        return byName->CallMethod(method, args);
    };
    EXPECT_TRUE(call("Play_Effect_Sound", {"sfx_se_get_gold_01", "false", "0.65"}));
    EXPECT_TRUE(call("Play_Effect_Sound", {"sfx_se_charge_ready", "true", "0.65"}));
    EXPECT_TRUE(call("PlayBGM", {"sfx_bgm_title", "0.35"}));
    EXPECT_TRUE(HasCall("oneshot Sounds/sfx_se_get_gold_01 0.65"));

    const cv::TypeInfo& type = byName->GetType();
    // The one-shot was played first and must leave no trace here: this field names the clip of the
    // loop source.
    EXPECT_EQ(type.FindField("loopClip")->get(*byName), cv::Value(std::string("sfx_se_charge_ready")));
    EXPECT_EQ(type.FindField("bgmClip")->get(*byName), cv::Value(std::string("sfx_bgm_title")));
    EXPECT_EQ(type.FindField("soundCount")->get(*byName), cv::Value(int64_t{76}));
    EXPECT_TRUE(byName->CallMethod("StopLoopEffect"));
    EXPECT_EQ(type.FindField("loopPlaying")->get(*byName), cv::Value(false));
}

// ---- fades ----

TEST_F(SoundTest, FadesMoveTheEffectVolumeOverTheirSecondsOfGameTime) {
    SoundManager* sound = Loaded();
    // The volume falls from 1 to 0 in 0.5 s, so 0.25 s leaves it near 0.5. One frame of 0.05 s
    // moves it by 0.1, and the tolerance of 0.11 allows for being a frame early or late.
    sound->FadeOut(0.5f);
    cv::Engine::RunFrames(5, 0.05); // 0.25 s
    EXPECT_NEAR(sound->effectsrc->volume(), 0.5f, 0.11f);

    cv::Time::SetTimeScale(0); // paused: the fade holds
    float held = sound->effectsrc->volume();
    cv::Engine::RunFrames(10, 0.05);
    EXPECT_FLOAT_EQ(sound->effectsrc->volume(), held);
    cv::Time::SetTimeScale(1);

    // Another 0.4 s makes 0.65 s of running time, past the 0.5 s of the fade, so the volume must
    // be exactly 0 and not below it.
    cv::Engine::RunFrames(8, 0.05);
    EXPECT_FLOAT_EQ(sound->effectsrc->volume(), 0.0f);

    // A newer fade takes over; no time at all jumps to the end.
    sound->FadeIn(2.0f);
    // After 0.2 s of a two-second fade the volume is only about 0.1, so the 1 expected next cannot
    // come from this fade.
    cv::Engine::RunFrames(4, 0.05);
    sound->FadeIn(0);
    EXPECT_FLOAT_EQ(sound->effectsrc->volume(), 1.0f);
    // If the replaced fade were still running, it would pull the volume back down to about 0.2
    // during these frames.
    cv::Engine::RunFrames(4, 0.05);
    EXPECT_FLOAT_EQ(sound->effectsrc->volume(), 1.0f);
}

} // namespace
