/*
 * Names the entries of the game's saved data and builds the full key for those kept per slot or
 * per stage. Global names are used bare; a slot name goes after SlotPrefix, and a stage name after
 * that prefix and the stage's number. The arrays further down gather names into families to loop
 * over, some of them with positions that carry meaning. SaveDomains looks up what a stored value
 * may be by these same keys, so a new name needs a domain there as well, or Find gives nullptr for
 * it.
 */
#pragma once
// Every key the game stores, spelled as stored (misspellings included: a stored key can never be renamed
// without losing the players' data), and the builders of the per-slot and per-stage keys. The identifier is
// the key itself, except "int", which is a C++ keyword: int_.
#include <array>
#include <string>
#include <string_view>

namespace corvane::SaveKeys {

// Slots run 0..2, the same range SaveDomains::Find accepts in a prefix, so the two have to change
// together.
inline constexpr int SLOT_COUNT = 3;
// Stages are counted from 0 or from 1 depending on the key. A loop over i < STAGE_COUNT passes i
// to StageIndexKey and i + 1 to StageNumberKey: the last pass gives "Slot0_11retryCount" and
// "Slot0_12highscore".
inline constexpr int STAGE_COUNT = 12;

// Global keys.
inline constexpr const char* SlotPos = "SlotPos";
inline constexpr const char* StagePos = "StagePos";
inline constexpr const char* GameMode = "GameMode";
inline constexpr const char* AutoAttack = "AutoAttack";
inline constexpr const char* SpeedCheck = "SpeedCheck";
inline constexpr const char* ChineseFont = "ChineseFont";
inline constexpr const char* optionBGM = "optionBGM";
inline constexpr const char* optionSFX = "optionSFX";
inline constexpr const char* optionMove = "optionMove";
inline constexpr const char* optionWeather = "optionWeather";
inline constexpr const char* optionButton = "optionButton";
inline constexpr const char* optionVibrate = "optionVibrate";
inline constexpr const char* tutorialStart = "tutorialStart";
inline constexpr const char* tutorialCharacter = "tutorialCharacter";
inline constexpr const char* tutorialItem = "tutorialItem";
inline constexpr const char* tutorialTipAbility = "tutorialTipAbility";
inline constexpr const char* tutorialTipPotion = "tutorialTipPotion";
inline constexpr const char* tutorialTipAngel = "tutorialTipAngel";
inline constexpr const char* tutorialTipAir = "tutorialTipAir";
inline constexpr const char* tutorialTipChest = "tutorialTipChest";
inline constexpr const char* tutorialTipTooltip = "tutorialTipTooltip";
inline constexpr const char* tutorialTipShop = "tutorialTipShop";
inline constexpr const char* tutorialTipDeco = "tutorialTipDeco";
inline constexpr const char* tutorialTipCharge = "tutorialTipCharge";
inline constexpr const char* tutorialTipSpecial = "tutorialTipSpecial";
inline constexpr const char* tutorialViral1 = "tutorialViral1";
inline constexpr const char* tutorialViral2 = "tutorialViral2";
inline constexpr const char* tutorialViral3 = "tutorialViral3";
inline constexpr const char* tutorialViral4 = "tutorialViral4";
// Not in TutorialKeys, so a walk over that array leaves this entry as it is.
inline constexpr const char* tutorialViral5 = "tutorialViral5"; // written, never read back
inline constexpr const char* gradeCount = "gradeCount";         // read, never written
inline constexpr const char* speed = "speed";                   // written, never read back

// Per-slot keys (after SlotPrefix). "distance" and "StateStage" exist both globally and per slot.
inline constexpr const char* SelectCharacter = "SelectCharacter";
inline constexpr const char* GameState = "GameState";
inline constexpr const char* str = "str";
inline constexpr const char* dex = "dex";
inline constexpr const char* int_ = "int";
// Names this short are best written with the namespace: opened next to std, a bare end could mean
// std::end as well.
inline constexpr const char* end = "end";
inline constexpr const char* gem = "gem";
inline constexpr const char* key = "key";
inline constexpr const char* hpPotion = "hpPotion";
inline constexpr const char* manaPotion = "manaPotion";
inline constexpr const char* weapon = "weapon";
inline constexpr const char* armor = "armor";
inline constexpr const char* helmet = "helmet";
inline constexpr const char* pants = "pants";
inline constexpr const char* gloves = "gloves";
inline constexpr const char* shield = "shield";
inline constexpr const char* shoes = "shoes";
inline constexpr const char* weaponOption1 = "weaponOption1";
inline constexpr const char* weaponOption2 = "weaponOption2";
inline constexpr const char* armorOption1 = "armorOption1";
inline constexpr const char* armorOption2 = "armorOption2";
inline constexpr const char* helmetOption1 = "helmetOption1";
inline constexpr const char* helmetOption2 = "helmetOption2";
inline constexpr const char* pantsOption1 = "pantsOption1";
inline constexpr const char* pantsOption2 = "pantsOption2";
inline constexpr const char* shieldOption1 = "shieldOption1";
inline constexpr const char* shieldOption2 = "shieldOption2";
inline constexpr const char* shoesOption1 = "shoesOption1";
inline constexpr const char* shoesOption2 = "shoesOption2";
inline constexpr const char* glovesOption1 = "glovesOption1";
inline constexpr const char* glovesOption2 = "glovesOption2";
inline constexpr const char* gradeWeaponOpt1 = "gradeWeaponOpt1";
inline constexpr const char* gradeWeaponOpt2 = "gradeWeaponOpt2";
inline constexpr const char* gradeArmorOpt1 = "gradeArmorOpt1";
inline constexpr const char* gradeArmorOpt2 = "gradeArmorOpt2";
inline constexpr const char* gradeHelmetOpt1 = "gradeHelmetOpt1";
inline constexpr const char* gradeHelmetOpt2 = "gradeHelmetOpt2";
inline constexpr const char* gradePantsOpt1 = "gradePantsOpt1";
inline constexpr const char* gradePantsOpt2 = "gradePantsOpt2";
inline constexpr const char* gradeShieldOpt1 = "gradeShieldOpt1";
inline constexpr const char* gradeShieldOpt2 = "gradeShieldOpt2";
inline constexpr const char* gradeShoesOpt1 = "gradeShoesOpt1";
inline constexpr const char* gradeShoesOpt2 = "gradeShoesOpt2";
// Stored as 64-bit: the domain of gold ends at 2^63-1, far past the 2147483647 of an int32_t, so
// the GetInt reads could not return every value.
inline constexpr const char* gold = "gold";             // long
inline constexpr const char* goldAmount = "goldAmount"; // long
inline constexpr const char* monLv = "monLv";
// The bare name and SlotKey(1, StateStage), which is "Slot1_StateStage", are different entries in
// the store: a value written under one is not seen through the other. The same goes for distance
// below.
inline constexpr const char* StateStage = "StateStage";
inline constexpr const char* RebirthCount = "RebirthCount";
inline constexpr const char* curscore = "curscore";
// SlotKey(0, highscore) gives "Slot0_highscore" and StageHighscoreKey("Slot0_", 1) gives
// "Slot0_1highscore", so writing a stage's score leaves the slot's own score as it was.
inline constexpr const char* highscore = "highscore"; // per slot, and per stage after the stage number
inline constexpr const char* deathCount = "deathCount";
inline constexpr const char* maxKill = "maxKill";
inline constexpr const char* killTotal = "killTotal";
inline constexpr const char* saveKingdom = "saveKingdom";
inline constexpr const char* playTime = "playTime"; // float
inline constexpr const char* artifact = "artifact";
// From here to LampMagicLevel the names stand in the order of ArtifactLevelKeys: artifact 1 is
// SkullRingLevel at index 0, artifact 20 is LampMagicLevel at index 19. Swapping two there would
// give artifacts each other's levels.
inline constexpr const char* SkullRingLevel = "SkullRingLevel";
inline constexpr const char* HeartStoneLevel = "HeartStoneLevel";
inline constexpr const char* RingStrengthLevel = "RingStrengthLevel";
inline constexpr const char* MagicBookLevel = "MagicBookLevel";
inline constexpr const char* NecklaceDefenceLevel = "NecklaceDefenceLevel";
inline constexpr const char* MushroomLifeLevel = "MushroomLifeLevel";
inline constexpr const char* EyeTreaureLevel = "EyeTreaureLevel";
inline constexpr const char* SkullAccessoryLevel = "SkullAccessoryLevel";
inline constexpr const char* ManaMarbleLevel = "ManaMarbleLevel";
inline constexpr const char* MushroomManaLevel = "MushroomManaLevel";
inline constexpr const char* NecklaceManaLevel = "NecklaceManaLevel";
inline constexpr const char* NecklaceTreasureLevel = "NecklaceTreasureLevel";
inline constexpr const char* JewelProtectectionLevel = "JewelProtectectionLevel";
inline constexpr const char* SpellBookRecluseLevel = "SpellBookRecluseLevel";
inline constexpr const char* SpellBookDestroyerLevel = "SpellBookDestroyerLevel";
inline constexpr const char* RingHealthLevel = "RingHealthLevel";
inline constexpr const char* RingManaLevel = "RingManaLevel";
inline constexpr const char* FeatherGriffonLevel = "FeatherGriffonLevel";
inline constexpr const char* CandlestickLuckLevel = "CandlestickLuckLevel";
inline constexpr const char* LampMagicLevel = "LampMagicLevel";
inline constexpr const char* charArtifact1 = "charArtifact1";
inline constexpr const char* charArtifact2 = "charArtifact2";
inline constexpr const char* charArtifact3 = "charArtifact3";
inline constexpr const char* HaveDecoArtifact = "HaveDecoArtifact";
inline constexpr const char* HaveDeathArtifact = "HaveDeathArtifact";
inline constexpr const char* HaveChestArtifact = "HaveChestArtifact";
inline constexpr const char* HavePotionArtifact = "HavePotionArtifact";
inline constexpr const char* HaveTechnicArtifact = "HaveTechnicArtifact";
inline constexpr const char* HaveSkyArtifact = "HaveSkyArtifact";
inline constexpr const char* countDragonArtifact = "countDragonArtifact";
inline constexpr const char* achievements = "achievements";
inline constexpr const char* countKillDragon = "countKillDragon";
inline constexpr const char* distance = "distance";             // float; global (read) and per slot (written)
inline constexpr const char* curHp = "curHp";                   // written, never read back
inline constexpr const char* curMp = "curMp";                   // written, never read back
inline constexpr const char* clearTime = "clearTime";           // written, never read back
inline constexpr const char* countAddOption = "countAddOption"; // written, never read back

// Per-stage keys (slot prefix + stage number + name).
inline constexpr const char* retryCount = "retryCount"; // stage index 0..11
// No separator stands between number and name, so a stage name must not begin with a digit: after
// "Slot0_", stage 1 with a name "2x" and stage 12 with "x" would give the same key.
inline constexpr const char* bCallBoss = "bCallBoss";   // stage index 0..11
// "highscore" above, with the stage number 1..12.

// Stored texts with a meaning of their own.
inline constexpr const char* GameModeEndless = "Endless";
// These constants are pointers, so == between two of them, or with another const char*, compares
// addresses and not letters. Compare with a std::string, such as GetString returns, or a
// std::string_view.
inline constexpr const char* GameModeStory = "Story";
inline constexpr const char* GameStateNew = "new";
inline constexpr const char* GameStateContinue = "continue";
// One character per stage, first stage first, so its length must stay equal to STAGE_COUNT. It is
// text and not a number: as one, 100000000000 would not fit an int32_t.
inline constexpr const char* StateStageInitial = "100000000000";       // only stage 1 open
inline constexpr const char* ArtifactInitial = "00000000000000000000"; // no artifact found
inline constexpr const char* ChineseFontSimplified = "Simplified";
inline constexpr const char* ChineseFontTraditional = "Traditional";

// Groups, for the code that walks a whole family of keys.
inline constexpr std::array<const char*, 6> OptionKeys = {optionBGM,     optionSFX,    optionMove,
                                                          optionWeather, optionButton, optionVibrate};
// The length is written out by hand. Too many names fail to compile, but a length raised without
// adding a name leaves a null pointer at the end, and making a std::string from that is undefined.
inline constexpr std::array<const char*, 17> TutorialKeys = {
    tutorialStart,    tutorialCharacter, tutorialItem,       tutorialTipAbility, tutorialTipPotion,
    tutorialTipAngel, tutorialTipAir,    tutorialTipChest,   tutorialTipTooltip, tutorialTipShop,
    tutorialTipDeco,  tutorialTipCharge, tutorialTipSpecial, tutorialViral1,     tutorialViral2,
    tutorialViral3,   tutorialViral4};
inline constexpr std::array<const char*, 4> StatKeys = {str, dex, int_, end};
// Gloves come fifth here but last in ItemOptionKeys, so from index 4 on a position in this array
// does not lead to the options of the same piece: EquipmentKeys[4] is gloves, while
// ItemOptionKeys[8] is shieldOption1 and the gloves options sit at 12 and 13.
inline constexpr std::array<const char*, 7> EquipmentKeys = {weapon, armor,  helmet, pants,
                                                             gloves, shield, shoes};
// Two entries per piece, option 1 on the even index: helmet is the third piece, so its options are
// at 4 and 5.
inline constexpr std::array<const char*, 14> ItemOptionKeys = {
    weaponOption1, weaponOption2, armorOption1,  armorOption2, helmetOption1, helmetOption2, pantsOption1,
    pantsOption2,  shieldOption1, shieldOption2, shoesOption1, shoesOption2,  glovesOption1, glovesOption2};
// Runs parallel to the first 12 entries of ItemOptionKeys: index 9 is gradeShieldOpt2 here and
// shieldOption2 there. The gloves options at 12 and 13 have no grade, so an index shared by both
// arrays must stop at 11.
inline constexpr std::array<const char*, 12> OptionGradeKeys = {
    gradeWeaponOpt1, gradeWeaponOpt2, gradeArmorOpt1,  gradeArmorOpt2,  gradeHelmetOpt1, gradeHelmetOpt2,
    gradePantsOpt1,  gradePantsOpt2,  gradeShieldOpt1, gradeShieldOpt2, gradeShoesOpt1,  gradeShoesOpt2};
// In artifact order: index n - 1 is artifact n.
inline constexpr std::array<const char*, 20> ArtifactLevelKeys = {
    SkullRingLevel,          HeartStoneLevel,       RingStrengthLevel,       MagicBookLevel,
    NecklaceDefenceLevel,    MushroomLifeLevel,     EyeTreaureLevel,         SkullAccessoryLevel,
    ManaMarbleLevel,         MushroomManaLevel,     NecklaceManaLevel,       NecklaceTreasureLevel,
    JewelProtectectionLevel, SpellBookRecluseLevel, SpellBookDestroyerLevel, RingHealthLevel,
    RingManaLevel,           FeatherGriffonLevel,   CandlestickLuckLevel,    LampMagicLevel};
inline constexpr std::array<const char*, 3> CharArtifactKeys = {charArtifact1, charArtifact2, charArtifact3};
inline constexpr std::array<const char*, 6> HaveArtifactKeys = {HaveDecoArtifact,    HaveDeathArtifact,
                                                                HaveChestArtifact,   HavePotionArtifact,
                                                                HaveTechnicArtifact, HaveSkyArtifact};

// "Slot" + slot + "_": slot 1 gives "Slot1_".
std::string SlotPrefix(int slot);
// SlotPrefix(slot) + name: slot 0, "gold" gives "Slot0_gold".
std::string SlotKey(int slot, std::string_view name);
// prefix + stage index (0..11) + name, no separator: "Slot0_", 3, "retryCount" gives "Slot0_3retryCount".
std::string StageIndexKey(std::string_view prefix, int stageIndex, std::string_view name);
// prefix + stage number (1..12) + name: "Slot0_", 1, "highscore" gives "Slot0_1highscore".
std::string StageNumberKey(std::string_view prefix, int stageNumber, std::string_view name);

// prefix is the full result of SlotPrefix, underscore included: with slot 1 and index 2 the key is
// "Slot1_2retryCount". It is only read during the call, so a temporary may be passed.
std::string RetryCountKey(std::string_view prefix, int stageIndex);
// Same counting from 0 as RetryCountKey: the third stage has index 2 and gives "Slot0_2bCallBoss",
// while its high score is kept under "Slot0_3highscore".
std::string CallBossKey(std::string_view prefix, int stageIndex);
// Takes the stage number 1..12 (the run passes posStage + 1).
std::string StageHighscoreKey(std::string_view prefix, int stageNumber);

} // namespace corvane::SaveKeys
