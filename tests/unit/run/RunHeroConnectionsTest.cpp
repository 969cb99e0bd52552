// What the run controller and the hero do together in the real run scene: the slot's hero is loaded (a new
// slot gets its starting kit first) and saved, the fast-run toggle sets the hero's speeds, the ground
// stops bombs and meteors, drops glide to counters that exist once under the names they look for, and the
// hero's speech waits for the start tutorial's stored flag.
#include <string>

#include "combat/CharacterManager.h"
#include "persistence/SaveKeys.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/UILabel.h"
#include "run/GemManager.h"
#include "run/KeyManager.h"
#include "run/LandManager.h"
#include "run/MapManager.h"
#include "tests/support/RunSceneFixture.h"

namespace corvane::test {
namespace {

using Prefs = EncryptedPlayerPrefs;

// Prepares a slot in the store, starts the real run scene on it and follows values between the
// store, the hero's fields, the labels, the object pools and the ground. The app id, picked from
// these two, and the stored keys have to be written before Start or StartPlaying, because the
// scene takes them up as it starts. StoreOldHero supplies the same data for two opposite tests: a
// new slot must ignore it and a continued slot must load it.
constexpr const char* AD_FREE = "com.quellfen.zor";
constexpr const char* AD_SUPPORTED = "com.quellfen.zorfree";

class RunHeroTest : public RunSceneTest {
protected:
    // Builds the key of a value belonging to the first slot. Game mode, fast-run and tutorial keys
    // are used without this prefix, so wrapping them in Slot would write a key that the tests do
    // not mean.
    static std::string Slot(const char* name) { return std::string("Slot0_") + name; }

    // What an earlier hero of the slot left behind: a new slot must not take any of it.
    static void StoreOldHero() {
        // Every value differs from what the starting kits give, for example strength 7 against 0
        // or 10 and weapon 2005 against 2000, 3000, 2011 or 3011, so any leftover shows up in the
        // checks.
        Prefs::SetInt(Slot(SaveKeys::str), 7);
        Prefs::SetInt(Slot(SaveKeys::end), 9);
        Prefs::SetInt(Slot(SaveKeys::weapon), 2005);
        Prefs::SetInt(Slot(SaveKeys::pants), 2541);
        Prefs::SetInt(Slot(SaveKeys::weaponOption1), 9);
        Prefs::SetInt(Slot(SaveKeys::gradeArmorOpt2), 4);
        Prefs::SetInt(Slot(SaveKeys::gem), 50);
        Prefs::SetInt(Slot(SaveKeys::key), 8);
        Prefs::SetInt(Slot(SaveKeys::hpPotion), 6);
    }

    // Looked up anew on every call, because tests that loop over cases tear the scene down, and a
    // kept pointer would outlive it.
    static LandManager* Land() { return Find("LandManager")->GetComponent<LandManager>(); }
    static MapManager* Map() { return Find("MapManager")->GetComponent<MapManager>(); }
};

TEST_F(RunHeroTest, ANewSlotGivesTheHeroItsStartingKitStoresItAndLoadsIt) {
    struct Case {
        const char* label;
        const char* mode;
        int heroClass;
        const char* appId;
        int weapon, armor, helmet, pants, shield, shoes, gloves;
        int stat, gems, potions;
    };
    // The first item columns follow class and mode, while pants, shoes and gloves are the same
    // throughout. Endless gives 10 to the stats and 3 potions against 0 and 1 in the story. The
    // five gems come only with the ad-free story run; the ad-free endless run starts with none.
    const Case cases[] = {
        {"story knight", "Story", 1, AD_SUPPORTED, 2000, 2500, 2520, 2538, 2558, 2580, 2591, 0, 0, 1},
        {"story sorcerer, ad-free", "Story", 2, AD_FREE, 3000, 3500, 3520, 2538, 2558, 2580, 2591, 0, 5, 1},
        {"endless knight", "Endless", 1, AD_SUPPORTED, 2011, 2509, 2527, 2538, 2560, 2580, 2591, 10, 0, 3},
        {"endless sorcerer", "Endless", 2, AD_FREE, 3011, 3509, 3527, 2538, 2560, 2580, 2591, 10, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SetUp();
        cv::Settings::Set("app.id", c.appId);
        Prefs::SetString(SaveKeys::GameMode, c.mode);
        Prefs::SetInt(Slot(SaveKeys::SelectCharacter), c.heroClass);
        // This state is what asks for the kit; the old hero's values stored next do not touch it.
        Prefs::SetString(Slot(SaveKeys::GameState), SaveKeys::GameStateNew);
        StoreOldHero();
        Start();
        CharacterManager* hero = CharacterManager::Instance();
        ASSERT_NE(hero, nullptr);

        EXPECT_EQ(GetField<int>(*hero, "weaponID"), c.weapon);
        EXPECT_EQ(GetField<int>(*hero, "armorID"), c.armor);
        EXPECT_EQ(GetField<int>(*hero, "helmetID"), c.helmet);
        EXPECT_EQ(GetField<int>(*hero, "pantsID"), c.pants); // not the old hero's: a new slot reads no item
        EXPECT_EQ(GetField<int>(*hero, "shieldID"), c.shield);
        EXPECT_EQ(GetField<int>(*hero, "shoesID"), c.shoes);
        EXPECT_EQ(GetField<int>(*hero, "glovesID"), c.gloves);
        EXPECT_EQ(GetField<int>(*hero, "str"), c.stat);
        EXPECT_EQ(GetField<int>(*hero, "end"), c.stat);
        // The old hero had 9 and 4 in these two options, so the kit must clear options as well as
        // replace items.
        EXPECT_EQ(GetField<int>(*hero, "weaponOption1"), 0);
        EXPECT_EQ(GetField<int>(*hero, "gradeArmorOpt2"), 0);
        EXPECT_EQ(GetField<int>(*hero, "gemCount"), c.gems);
        EXPECT_EQ(GetField<int>(*hero, "keyCount"), 0);
        EXPECT_EQ(GetField<int>(*hero, "hpPotionCount"), c.potions);
        EXPECT_EQ(GetField<int>(*hero, "manaPotionCount"), c.potions);
        EXPECT_EQ(GetField<int>(*hero, "curHp"), GetField<int>(*hero, "hpMax"));
        EXPECT_EQ(LabelOf(*hero, "gemLabel")->text, std::to_string(c.gems));
        EXPECT_EQ(LabelOf(*hero, "hpPotionLabel")->text, std::to_string(c.potions));

        // Stored at once, so the next run of the slot continues from the kit.
        EXPECT_EQ(Prefs::GetInt(Slot(SaveKeys::weapon), -1), c.weapon);
        EXPECT_EQ(Prefs::GetInt(Slot(SaveKeys::helmet), -1), c.helmet);
        EXPECT_EQ(Prefs::GetInt(Slot(SaveKeys::str), -1), c.stat);
        // The fallback of -1 tells a stored 0 from a key that was never written; with 0 as the
        // fallback this check would pass on an empty store.
        EXPECT_EQ(Prefs::GetInt(Slot(SaveKeys::weaponOption1), -1), 0);
        EXPECT_EQ(Prefs::GetInt(Slot(SaveKeys::gradeArmorOpt2), -1), 0);
        EXPECT_EQ(Prefs::GetInt(Slot(SaveKeys::gem), -1), c.gems);
        EXPECT_EQ(Prefs::GetInt(Slot(SaveKeys::key), -1), 0);
        EXPECT_EQ(Prefs::GetInt(Slot(SaveKeys::hpPotion), -1), c.potions);
        EXPECT_EQ(Prefs::GetInt(Slot(SaveKeys::manaPotion), -1), c.potions);
        // The slot must leave the new state at once, or the next start would hand out the kit
        // again over the saved hero.
        EXPECT_EQ(Prefs::GetString(Slot(SaveKeys::GameState)), SaveKeys::GameStateContinue);
        // Closes the case by hand; the framework runs TearDown once more after the body, so it has
        // to bear a repeated call.
        TearDown();
    }
}

TEST_F(RunHeroTest, AContinuedSlotLoadsTheSavedHeroAndSaveDataWritesItBack) {
    Prefs::SetString(Slot(SaveKeys::GameState), SaveKeys::GameStateContinue);
    StoreOldHero();
    Prefs::SetLong(Slot(SaveKeys::gold), 4321);
    GameManager& gm = Start();
    CharacterManager* hero = CharacterManager::Instance();
    EXPECT_EQ(gm.GetHaveGold(), 4321);
    EXPECT_EQ(GetField<int>(*hero, "str"), 7);
    EXPECT_EQ(GetField<int>(*hero, "end"), 9);
    EXPECT_EQ(GetField<int>(*hero, "weaponID"), 2005);
    EXPECT_EQ(GetField<int>(*hero, "weaponOption1"), 9);
    EXPECT_EQ(GetField<int>(*hero, "gemCount"), 50);
    EXPECT_EQ(GetField<int>(*hero, "keyCount"), 8);
    EXPECT_EQ(GetField<int>(*hero, "hpPotionCount"), 6);
    EXPECT_EQ(LabelOf(*hero, "keyLabel")->text, "8");
    EXPECT_GT(GetField<int>(*hero, "hpMax"), 100) << "endurance 9 raises the health";
    EXPECT_EQ(GetField<int>(*hero, "curHp"), GetField<int>(*hero, "hpMax"));

    // Changed after loading and to values unlike the stored ones, such as gems from 50 to 3, so
    // what is read back below can only come from SaveData.
    SetField(*hero, "str", 8);
    SetField(*hero, "gemCount", 3);
    SetField(*hero, "keyCount", 1);
    SetField(*hero, "manaPotionCount", 4);
    gm.SaveData();
    EXPECT_EQ(Prefs::GetInt(Slot(SaveKeys::str), -1), 8);
    EXPECT_EQ(Prefs::GetInt(Slot(SaveKeys::gem), -1), 3);
    EXPECT_EQ(Prefs::GetInt(Slot(SaveKeys::key), -1), 1);
    EXPECT_EQ(Prefs::GetInt(Slot(SaveKeys::manaPotion), -1), 4);
    EXPECT_EQ(Prefs::GetInt(Slot(SaveKeys::monLv), -1), gm.GetMonsterLevel());
}

TEST_F(RunHeroTest, TheFastRunToggleSetsTheGroundAndBackdropSpeeds) {
    // The ad-free id is needed because the edition with adverts refuses the fast run on an
    // uncleared stage, as the next test shows.
    cv::Settings::Set("app.id", AD_FREE);
    GameManager& gm = StartPlaying();
    EXPECT_FLOAT_EQ(Land()->GetScrollSpeed(), 1.5f);
    // The backdrop moves at a seventh of the ground's speed: 1.5 / 7 is 0.2142857, and at the
    // doubled speed 3.0 / 7 is 0.4285714.
    EXPECT_FLOAT_EQ(Map()->GetScrollSpeed(), 0.2142857f);

    gm.SpeedCheck(); // on
    EXPECT_FLOAT_EQ(Land()->GetScrollSpeed(), 3.0f);
    EXPECT_FLOAT_EQ(Map()->GetScrollSpeed(), 0.4285714f);
    EXPECT_FLOAT_EQ(gm.GetSchedule().Unit(), 3.0f) << "the spawn clocks follow the new speed";
    gm.SetSpeedCheck(); // re-applied from the check mark: still fast
    // Applying the setting again must neither switch it off, giving 1.5, nor double it once more,
    // giving 6.0.
    EXPECT_FLOAT_EQ(Land()->GetScrollSpeed(), 3.0f);

    gm.SpeedCheck(); // off
    EXPECT_FLOAT_EQ(Land()->GetScrollSpeed(), 1.5f);
    EXPECT_FLOAT_EQ(Map()->GetScrollSpeed(), 0.2142857f);
    EXPECT_FLOAT_EQ(gm.GetSchedule().Unit(), 1.5f);
}

TEST_F(RunHeroTest, AStoredFastRunIsKeptByTheAdFreeEditionAndRefusedOnAnUnclearedStageWithAdverts) {
    struct Case {
        const char* appId;
        float land;
    };
    for (const Case& c : {Case{AD_FREE, 3.0f}, Case{AD_SUPPORTED, 1.5f}}) {
        SCOPED_TRACE(c.appId);
        SetUp();
        cv::Settings::Set("app.id", c.appId);
        // Both editions find the same stored choice, so the difference in speed comes from the app
        // id alone.
        Prefs::SetInt(SaveKeys::SpeedCheck, 1);
        Start();
        Frames(2);
        EXPECT_FLOAT_EQ(Land()->GetScrollSpeed(), c.land);
        TearDown();
    }
}

TEST_F(RunHeroTest, BombsAndMeteorsBurstOnTheGround) {
    GameManager& gm = StartPlaying();
    cv::Object* ground = nullptr;
    for (cv::Object* o : cv::Object::FindAllWithTag("land"))
        ground = o;
    ASSERT_NE(ground, nullptr);
    auto* box = ground->GetComponent<cv::BoxCollider>();
    ASSERT_NE(box, nullptr);
    const cv::Shape2D shape = box->WorldShape();
    // The top of the ground lies more than 26 units below the bomb's starting height. A higher
    // collider would return the bomb before it had flown.
    EXPECT_LT(shape.max.y, -176) << "a bomb starting at -150 must not touch it at once";
    // The ground has to reach from -640 to 640 at least, or something falling near a side would
    // miss it.
    EXPECT_LE(shape.min.x, -640);
    EXPECT_GE(shape.max.x, 640);

    const int meteors = gm.GetPool(PoolKind::Meteo).IdleCount();
    gm.ShootMeteo();
    // Must be read right after the shot, since a later hand-out from the same pool would take its
    // place.
    cv::Object* meteor = gm.GetLastHandOut(PoolKind::Meteo);
    Seconds(1.5); // well before its 2.1 s limit
    // Being back after 1.5 s means the ground returned it, as its time limit had not yet run out.
    EXPECT_TRUE(gm.GetPool(PoolKind::Meteo).IsIdle(meteor));
    EXPECT_EQ(gm.GetPool(PoolKind::Meteo).IdleCount(), meteors);

    const int bombs = gm.GetPool(PoolKind::Bomb).IdleCount();
    gm.PickupBomb();
    cv::Object* bomb = gm.GetLastHandOut(PoolKind::Bomb);
    Frames(3);
    EXPECT_FALSE(gm.GetPool(PoolKind::Bomb).IsIdle(bomb)) << "thrown up first";
    Seconds(4);
    EXPECT_TRUE(gm.GetPool(PoolKind::Bomb).IsIdle(bomb));
    EXPECT_EQ(gm.GetPool(PoolKind::Bomb).IdleCount(), bombs);
}

TEST_F(RunHeroTest, EachCounterAndPotionButtonExistsOnceUnderTheNameItsDropsGlideTo) {
    Start();
    CharacterManager* hero = CharacterManager::Instance();
    struct Case {
        const char* name;
        cv::UILabel* label; // what the hero writes the count into
    };
    const Case cases[] = {{"Gem", LabelOf(*hero, "gemLabel")},
                          {"Key", LabelOf(*hero, "keyLabel")},
                          {"HPPotionButton", LabelOf(*hero, "hpPotionLabel")},
                          {"ManaPotionButton", LabelOf(*hero, "manaPotionLabel")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops find their counter by name, so a second active object of that name could draw them
        // to the wrong place.
        EXPECT_EQ(cv::Object::FindAllActive(c.name).size(), 1u);
        cv::Object* obj = cv::Object::FindActive(c.name);
        ASSERT_NE(obj, nullptr);
        ASSERT_NE(c.label, nullptr);
        // The label may be the named object, its child or its grandchild. The tests run from left
        // to right, so the second parent is asked for only when the nearer two do not match.
        EXPECT_TRUE(c.label->gameObject == obj || c.label->gameObject->parent() == obj ||
                    c.label->gameObject->parent()->parent() == obj);
    }
}

TEST_F(RunHeroTest, AGemAndAKeyGlideToTheirCountersAndAreCredited) {
    GameManager& gm = StartPlaying();
    CharacterManager* hero = CharacterManager::Instance();
    const int gems = GetField<int>(*hero, "gemCount");
    const int keys = GetField<int>(*hero, "keyCount");
    for (ObjectPool* pool : {&gm.GetPool(PoolKind::Gem), &gm.GetPool(PoolKind::Key)}) {
        cv::Object* obj = pool->pop();
        // Placed before it is switched on, so that the glide starts from this point.
        obj->localPosition = {0, -155, -3};
        obj->SetActive(true);
        // Ends as soon as the object is back in its pool. The limit of 600 frames, 10 s, keeps a
        // drop that never arrives from hanging the test; the check after the loop then fails.
        for (int i = 0; i < 600 && !pool->IsIdle(obj); ++i)
            Frame();
        EXPECT_TRUE(pool->IsIdle(obj));
    }
    // Exactly one more, so a drop that arrives but is credited twice fails as well.
    EXPECT_EQ(GetField<int>(*hero, "gemCount"), gems + 1);
    EXPECT_EQ(GetField<int>(*hero, "keyCount"), keys + 1);
    EXPECT_EQ(LabelOf(*hero, "gemLabel")->text, std::to_string(gems + 1));
    EXPECT_FALSE(cv::Log::Contains("collectible target missing"));
}

// The tutorials are not built: their start flag is read from the store, and only a 1 counts as shown.
TEST_F(RunHeroTest, TheHeroSpeaksOnlyOnceTheStoredStartTutorialFlagIsSet) {
    // The 2 is there to tell a check for exactly 1 from a check for anything but 0.
    const std::pair<int, bool> cases[] = {{0, false}, {1, true}, {2, false}};
    for (const auto& [flag, speaks] : cases) {
        SCOPED_TRACE(flag);
        SetUp();
        Prefs::SetInt(SaveKeys::tutorialStart, flag);
        Start();
        CharacterManager* hero = CharacterManager::Instance();
        ASSERT_NE(hero, nullptr);
        hero->ActiveDialogue();
        // The flag is the only thing that differs between cases, so the same call must show the
        // speech or leave it hidden.
        EXPECT_EQ(GetField<cv::Object*>(*hero, "objCharacterDialogue")->activeSelf(), speaks);
        const std::string line = GetField<cv::Object*>(*hero, "objCharacterDialogue")
                                     ->FindChild("text")
                                     ->GetComponent<cv::UILabel>()
                                     ->text;
        // The text must stay empty when the hero is silent, so a line written into a hidden box
        // fails too.
        EXPECT_EQ(line.empty(), !speaks);
    }
}

} // namespace
} // namespace corvane::test
