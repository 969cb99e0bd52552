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

constexpr const char* AD_FREE = "com.quellfen.zor";
constexpr const char* AD_SUPPORTED = "com.quellfen.zorfree";

class RunHeroTest : public RunSceneTest {
protected:
    static std::string Slot(const char* name) { return std::string("Slot0_") + name; }

    // What an earlier hero of the slot left behind: a new slot must not take any of it.
    static void StoreOldHero() {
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
        Prefs::SetString(Slot(SaveKeys::GameState), SaveKeys::GameStateNew);
        StoreOldHero();
        Start();
        CharacterManager* hero = CharacterManager::Instance();
        ASSERT_NE(hero, nullptr);

        EXPECT_EQ(hero->GetWeaponID(), c.weapon);
        EXPECT_EQ(hero->GetArmorID(), c.armor);
        EXPECT_EQ(hero->GetHelmetID(), c.helmet);
        EXPECT_EQ(hero->GetPantsID(), c.pants); // not the old hero's: a new slot reads no item
        EXPECT_EQ(hero->GetShieldID(), c.shield);
        EXPECT_EQ(hero->GetShoesID(), c.shoes);
        EXPECT_EQ(hero->GetGlovesID(), c.gloves);
        EXPECT_EQ(hero->GetStr(), c.stat);
        EXPECT_EQ(hero->GetEnd(), c.stat);
        EXPECT_EQ(hero->GetEquipment().Option(EquipKind::Weapon, 1), 0);
        EXPECT_EQ(hero->GetEquipment()[EquipKind::Armor].grade[1], 0);
        EXPECT_EQ(hero->GetGem(), c.gems);
        EXPECT_EQ(hero->GetKey(), 0);
        EXPECT_EQ(hero->GetHPPotion(), c.potions);
        EXPECT_EQ(hero->GetManaPotion(), c.potions);
        EXPECT_EQ(hero->GetCurHP(), hero->GetHPMax());
        EXPECT_EQ(hero->GetCounterLabel(Counter::Gem)->text, std::to_string(c.gems));
        EXPECT_EQ(hero->GetCounterLabel(Counter::HpPotion)->text, std::to_string(c.potions));

        // Stored at once, so the next run of the slot continues from the kit.
        EXPECT_EQ(Prefs::GetInt(Slot(SaveKeys::weapon), -1), c.weapon);
        EXPECT_EQ(Prefs::GetInt(Slot(SaveKeys::helmet), -1), c.helmet);
        EXPECT_EQ(Prefs::GetInt(Slot(SaveKeys::str), -1), c.stat);
        EXPECT_EQ(Prefs::GetInt(Slot(SaveKeys::weaponOption1), -1), 0);
        EXPECT_EQ(Prefs::GetInt(Slot(SaveKeys::gradeArmorOpt2), -1), 0);
        EXPECT_EQ(Prefs::GetInt(Slot(SaveKeys::gem), -1), c.gems);
        EXPECT_EQ(Prefs::GetInt(Slot(SaveKeys::key), -1), 0);
        EXPECT_EQ(Prefs::GetInt(Slot(SaveKeys::hpPotion), -1), c.potions);
        EXPECT_EQ(Prefs::GetInt(Slot(SaveKeys::manaPotion), -1), c.potions);
        EXPECT_EQ(Prefs::GetString(Slot(SaveKeys::GameState)), SaveKeys::GameStateContinue);
        TearDown();
    }
}

TEST_F(RunHeroTest, AContinuedSlotLoadsTheSavedHeroAndSaveDataWritesItBack) {
    Prefs::SetString(Slot(SaveKeys::GameState), SaveKeys::GameStateContinue);
    StoreOldHero();
    Prefs::SetLong(Slot(SaveKeys::gold), 4321);
    GameManager& gm = Start();
    CharacterManager* hero = CharacterManager::Instance();
    EXPECT_EQ(gm.coinAmount, 4321);
    EXPECT_EQ(hero->GetStr(), 7);
    EXPECT_EQ(hero->GetEnd(), 9);
    EXPECT_EQ(hero->GetWeaponID(), 2005);
    EXPECT_EQ(hero->GetEquipment().Option(EquipKind::Weapon, 1), 9);
    EXPECT_EQ(hero->GetGem(), 50);
    EXPECT_EQ(hero->GetKey(), 8);
    EXPECT_EQ(hero->GetHPPotion(), 6);
    EXPECT_EQ(hero->GetCounterLabel(Counter::Key)->text, "8");
    EXPECT_GT(hero->GetHPMax(), 100) << "endurance 9 raises the health";
    EXPECT_EQ(hero->GetCurHP(), hero->GetHPMax());

    hero->SetStr(8);
    hero->SetGem(3);
    hero->SetKey(1);
    hero->SetManaPotion(4);
    gm.SaveData();
    EXPECT_EQ(Prefs::GetInt(Slot(SaveKeys::str), -1), 8);
    EXPECT_EQ(Prefs::GetInt(Slot(SaveKeys::gem), -1), 3);
    EXPECT_EQ(Prefs::GetInt(Slot(SaveKeys::key), -1), 1);
    EXPECT_EQ(Prefs::GetInt(Slot(SaveKeys::manaPotion), -1), 4);
    EXPECT_EQ(Prefs::GetInt(Slot(SaveKeys::monLv), -1), gm.MonsterLevel);
}

TEST_F(RunHeroTest, TheFastRunToggleSetsTheGroundAndBackdropSpeeds) {
    cv::Settings::Set("app.id", AD_FREE);
    GameManager& gm = StartPlaying();
    EXPECT_FLOAT_EQ(Land()->scrollSpeed, 1.5f);
    EXPECT_FLOAT_EQ(Map()->scrollSpeed, 0.2142857f);

    gm.SpeedCheck(); // on
    EXPECT_FLOAT_EQ(Land()->scrollSpeed, 3.0f);
    EXPECT_FLOAT_EQ(Map()->scrollSpeed, 0.4285714f);
    EXPECT_FLOAT_EQ(gm.updateUnit, 3.0f) << "the spawn clocks follow the new speed";
    gm.SetSpeedCheck(); // re-applied from the check mark: still fast
    EXPECT_FLOAT_EQ(Land()->scrollSpeed, 3.0f);

    gm.SpeedCheck(); // off
    EXPECT_FLOAT_EQ(Land()->scrollSpeed, 1.5f);
    EXPECT_FLOAT_EQ(Map()->scrollSpeed, 0.2142857f);
    EXPECT_FLOAT_EQ(gm.updateUnit, 1.5f);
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
        Prefs::SetInt(SaveKeys::SpeedCheck, 1);
        Start();
        Frames(2);
        EXPECT_FLOAT_EQ(Land()->scrollSpeed, c.land);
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
    EXPECT_LT(shape.max.y, -176) << "a bomb starting at -150 must not touch it at once";
    EXPECT_LE(shape.min.x, -640);
    EXPECT_GE(shape.max.x, 640);

    const int meteors = gm.meteoPool.IdleCount();
    gm.ShootMeteo();
    cv::Object* meteor = gm.objTempMeteo;
    Seconds(1.5); // well before its 2.1 s limit
    EXPECT_TRUE(gm.meteoPool.IsIdle(meteor));
    EXPECT_EQ(gm.meteoPool.IdleCount(), meteors);

    const int bombs = gm.bombPool.IdleCount();
    gm.PickupBomb();
    cv::Object* bomb = gm.objTempBomb;
    Frames(3);
    EXPECT_FALSE(gm.bombPool.IsIdle(bomb)) << "thrown up first";
    Seconds(4);
    EXPECT_TRUE(gm.bombPool.IsIdle(bomb));
    EXPECT_EQ(gm.bombPool.IdleCount(), bombs);
}

TEST_F(RunHeroTest, EachCounterAndPotionButtonExistsOnceUnderTheNameItsDropsGlideTo) {
    Start();
    CharacterManager* hero = CharacterManager::Instance();
    struct Case {
        const char* name;
        cv::UILabel* label; // what the hero writes the count into
    };
    const Case cases[] = {{"Gem", hero->GetCounterLabel(Counter::Gem)},
                          {"Key", hero->GetCounterLabel(Counter::Key)},
                          {"HPPotionButton", hero->GetCounterLabel(Counter::HpPotion)},
                          {"ManaPotionButton", hero->GetCounterLabel(Counter::ManaPotion)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cv::Object::FindAllActive(c.name).size(), 1u);
        cv::Object* obj = cv::Object::FindActive(c.name);
        ASSERT_NE(obj, nullptr);
        ASSERT_NE(c.label, nullptr);
        EXPECT_TRUE(c.label->gameObject == obj || c.label->gameObject->parent() == obj ||
                    c.label->gameObject->parent()->parent() == obj);
    }
}

TEST_F(RunHeroTest, AGemAndAKeyGlideToTheirCountersAndAreCredited) {
    GameManager& gm = StartPlaying();
    CharacterManager* hero = CharacterManager::Instance();
    const int gems = hero->GetGem();
    const int keys = hero->GetKey();
    for (ObjectPool* pool : {&gm.gemPool, &gm.keyPool}) {
        cv::Object* obj = pool->pop();
        obj->localPosition = {0, -155, -3};
        obj->SetActive(true);
        for (int i = 0; i < 600 && !pool->IsIdle(obj); ++i)
            Frame();
        EXPECT_TRUE(pool->IsIdle(obj));
    }
    EXPECT_EQ(hero->GetGem(), gems + 1);
    EXPECT_EQ(hero->GetKey(), keys + 1);
    EXPECT_EQ(hero->GetCounterLabel(Counter::Gem)->text, std::to_string(gems + 1));
    EXPECT_FALSE(cv::Log::Contains("collectible target missing"));
}

// The tutorials are not built: their start flag is read from the store, and only a 1 counts as shown.
TEST_F(RunHeroTest, TheHeroSpeaksOnlyOnceTheStoredStartTutorialFlagIsSet) {
    const std::pair<int, bool> cases[] = {{0, false}, {1, true}, {2, false}};
    for (const auto& [flag, speaks] : cases) {
        SCOPED_TRACE(flag);
        SetUp();
        Prefs::SetInt(SaveKeys::tutorialStart, flag);
        Start();
        CharacterManager* hero = CharacterManager::Instance();
        ASSERT_NE(hero, nullptr);
        hero->ActiveDialogue();
        EXPECT_EQ(hero->GetRefs().objCharacterDialogue->activeSelf(), speaks);
        const std::string line =
            hero->GetRefs().objCharacterDialogue->FindChild("text")->GetComponent<cv::UILabel>()->text;
        EXPECT_EQ(line.empty(), !speaks);
    }
}

} // namespace
} // namespace corvane::test
