// The hero's save values: what a slot load reads (and refuses), what the start of a run and the counters
// write, all under the slot prefix.
#include "HeroScene.h"

namespace corvane::test {
namespace {

// Checks both directions between the store and the hero: values are written first and the hero
// then loads them, or the hero is changed and the store is read back. Whatever a load should see
// has to be stored before Load, whose first frame already reads the slot. The slot must also be
// marked as continued, or the run's start hands out the starting kit instead. Keys carry the
// slot's prefix, such as "Slot2_", which keeps the slots apart.
TEST_F(HeroTest, LoadReadsTheSlotUnderItsPrefix) {
    // The slot's number is stored without a prefix, since it decides which prefix applies.
    Prefs::SetInt(SaveKeys::SlotPos, 2);
    const std::string p = SaveKeys::SlotPrefix(2);
    Prefs::SetInt(p + SaveKeys::str, 3);
    Prefs::SetInt(p + SaveKeys::dex, 4);
    Prefs::SetInt(p + SaveKeys::int_, 5);
    Prefs::SetInt(p + SaveKeys::end, 6);
    Prefs::SetInt(p + SaveKeys::armor, 2503);
    Prefs::SetInt(p + SaveKeys::weapon, 2004);
    Prefs::SetInt(p + SaveKeys::armorOption1, 12);
    Prefs::SetInt(p + SaveKeys::gem, 42);
    Prefs::SetInt(p + SaveKeys::key, 7);
    Prefs::SetInt(p + SaveKeys::hpPotion, 4);
    Prefs::SetInt(p + SaveKeys::manaPotion, 5);
    // If the load read the wrong slot, the gems would come out as 99 and not 42.
    Prefs::SetInt(SaveKeys::SlotKey(0, SaveKeys::gem), 99); // another slot's
    ContinueSlot(2);
    Load();
    EXPECT_EQ(GetField<std::string>(*hero, "saveTempString"), "Slot2_");
    EXPECT_EQ(hero->GetStr(), 3);
    EXPECT_EQ(hero->GetDex(), 4);
    EXPECT_EQ(hero->GetInt(), 5);
    EXPECT_EQ(hero->GetEnd(), 6);
    EXPECT_EQ(hero->GetArmorID(), 2503);
    EXPECT_EQ(hero->GetWeaponID(), 2004);
    EXPECT_EQ(GetField<int>(*hero, "armorOption1"), 12);
    EXPECT_EQ(hero->GetGem(), 42);
    EXPECT_EQ(hero->GetKey(), 7);
    EXPECT_EQ(hero->GetHPPotion(), 4);
    EXPECT_EQ(hero->GetManaPotion(), 5);
    EXPECT_EQ(hero->GetCounterLabel(Counter::Gem)->text, "42");
    EXPECT_EQ(hero->GetCounterLabel(Counter::HpPotion)->text, "4");
    // Current health and mana are not among the values stored above; the load ends with both full.
    EXPECT_EQ(hero->GetCurHP(), hero->GetHPMax());
    EXPECT_EQ(hero->GetCurMP(), hero->GetMPMax());
    // The base of 5 plus the dexterity of 4 just loaded.
    EXPECT_EQ(hero->GetRateCritical(), 5 + 4);
    EXPECT_EQ(Prefs::GetString(p + SaveKeys::GameState), SaveKeys::GameStateContinue);
}

TEST_F(HeroTest, TheFirstLoadOfANewSlotTurnsItsStateToContinue) {
    Prefs::SetString(SlotKey(SaveKeys::GameState), SaveKeys::GameStateNew);
    Build();
    // LoadData is called directly here, and the hero comes from Instance() because only Load fills
    // the hero field.
    CharacterManager::Instance()->LoadData();
    EXPECT_EQ(Prefs::GetString(SlotKey(SaveKeys::GameState)), SaveKeys::GameStateContinue);
}

TEST_F(HeroTest, StoredValuesOutsideTheirBoundsAreNotTaken) {
    // One value above its range, one below, one exactly at the cap and one far too large. They
    // become 20, 0, 20 and 999.
    Prefs::SetInt(SlotKey(SaveKeys::str), 25);
    Prefs::SetInt(SlotKey(SaveKeys::dex), -1);
    Prefs::SetInt(SlotKey(SaveKeys::end), 20);
    Prefs::SetInt(SlotKey(SaveKeys::key), 5000);
    ContinueSlot(0);
    Load();
    // Levels and counts stop at the nearest end of their range: more than the most is the most.
    EXPECT_EQ(hero->GetStr(), 20);
    EXPECT_EQ(hero->GetDex(), 0);
    EXPECT_EQ(hero->GetEnd(), 20);
    EXPECT_EQ(hero->GetKey(), 999);
    // Each value that had to be moved leaves a line in the log under its full key.
    for (const char* key : {"Slot0_str", "Slot0_dex", "Slot0_key"})
        EXPECT_TRUE(cv::Log::Contains(std::string("stored ") + key + " = ")) << key;
    // The cap itself is a valid level, so a stored 20 is taken without a log line.
    EXPECT_FALSE(cv::Log::Contains("stored Slot0_end = "));
}

TEST_F(HeroTest, TamperedValueFallsBackToTheValueInMemory) {
    Prefs::SetInt(SlotKey(SaveKeys::gem), 30);
    // This goes past EncryptedPlayerPrefs straight into the store beneath it, under the same key.
    // The load then takes neither 3000 nor the earlier 30, and the gems keep the 0 they had in
    // memory.
    cv::PrefStore::Current().SetInt(SlotKey(SaveKeys::gem), 3000); // a hand edit
    ContinueSlot(0);
    Load();
    EXPECT_EQ(hero->GetGem(), 0);
}

TEST_F(HeroTest, RunStartStoresEveryWornItemAfterTheLoad) {
    // Only the helmet is stored beforehand. The other equipment keys can exist below only because
    // the run's start wrote them.
    Prefs::SetInt(SlotKey(SaveKeys::helmet), 2522);
    ContinueSlot(0);
    Load();
    Frames(1);
    // The start stores what the load has read, so the helmet keeps its id; storing before the load
    // would put the hero's earlier item over it.
    EXPECT_EQ(Prefs::GetInt(SlotKey(SaveKeys::helmet), -1), 2522);
    for (const char* key : SaveKeys::EquipmentKeys)
        EXPECT_TRUE(Prefs::HasKey(SlotKey(key))) << key;
}

TEST_F(HeroTest, SaveCharacterAllWritesLevelsAndCounters) {
    Load();
    hero->SetStr(2);
    hero->SetEnd(9);
    hero->SetGem(12);
    hero->SetKey(3);
    hero->SaveCharacterAll();
    EXPECT_EQ(Prefs::GetInt(SlotKey(SaveKeys::str), -1), 2);
    EXPECT_EQ(Prefs::GetInt(SlotKey(SaveKeys::end), -1), 9);
    EXPECT_EQ(Prefs::GetInt(SlotKey(SaveKeys::gem), -1), 12);
    EXPECT_EQ(Prefs::GetInt(SlotKey(SaveKeys::key), -1), 3);
    // The test never sets this count: the one potion comes from a new slot's starting kit and is
    // saved along with the rest.
    EXPECT_EQ(Prefs::GetInt(SlotKey(SaveKeys::hpPotion), -1), 1);
}

} // namespace
} // namespace corvane::test
