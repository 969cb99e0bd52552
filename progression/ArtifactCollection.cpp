/*
 * Keeps a save slot's artifacts: which are found, their levels, which are worn and the abilities
 * the worn ones give. Loading has to come first, because the levels in levels_ decide the figures
 * that the worn set writes into ability_, after which the hero is told to apply its data. A find
 * or an upgrade changes levels_, saves under the slot's prefix, reports to the achievements and
 * shows its messages and popup, partly through delayed calls. The hidden feats and the dragon
 * count are held and saved in the same way, and the run, hero, texts and effects are reached
 * through ports_.
 */
#include "progression/ArtifactCollection.h"

#include "frontend/SoundManager.h"
#include "persistence/EncryptedPlayerPrefs.h"
#include "persistence/SaveDomains.h"
#include "persistence/SaveKeys.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Saturating.h"
#include "platform/res/Resources.h"
#include "platform/ui/Localization.h"
#include "platform/ui/UITexture.h"
#include "progression/ArtifactAbilityTable.h"
#include "progression/ArtifactEquipManager.h"
#include "progression/ArtifactFind.h"

namespace corvane {
namespace {

using Prefs = EncryptedPlayerPrefs;

// Play_Fx is given the first position; the object it returns is then moved to the second through
// localPosition.
constexpr cv::Vec3 kFoundFxAt{0, 0, -3};
constexpr cv::Vec3 kFoundFxPlace{0, 100, -5};

// Timer names indexed by worn slot, so the list needs one entry per slot. They are not registered
// as methods below: the Invoke that uses them brings its own callback.
const std::array<const char*, 3> kDisableEffect = {"DisableEffectUseArtifact1", "DisableEffectUseArtifact2",
                                                   "DisableEffectUseArtifact3"};

// An object that was not set in refs_, or a child that FindChild did not find, is skipped, so
// callers need no null check.
void Show(cv::Object* obj, bool on) {
    if (obj)
        obj->SetActive(on);
}

void PlaySound(const std::string& name) {
    if (SoundManager* sound = SoundManager::Instance())
        sound->Play_Effect_Sound(name, false, 0.65f);
}

// The number is the file name: artifact 7 loads "texture/artifact/7".
const cv::Texture* ArtifactPicture(int n) {
    return cv::Resources::LoadTexture("texture/artifact/" + std::to_string(n));
}

} // namespace

// Registers fields and methods under string names. The names given to Invoke without a callback,
// such as "MoveArtifact" and the two upgrade messages, match entries here, so a rename has to
// change both places.
CV_DESCRIBE(ArtifactCollection) {
    using C = ArtifactCollection;
    t.Field("artifact", [](C& c) { return c.levels_.Found(); });
    // This getter and the next two return references, so a caller can write the member through
    // them; the other fields hand out copies.
    t.Field("countDragonArtifact", [](C& c) -> int& { return c.countDragonArtifact_; });
    t.Field("countDestoryDeco", [](C& c) -> int& { return c.feats_.CountDestoryDecoField(); });
    t.Field("bFirstOpenChest", [](C& c) -> bool& { return c.feats_.FirstOpenChestField(); });
    t.Field("isGetArtifact", [](C& c) { return c.isGetArtifact_; });
    t.Field("charArtifact1", [](C& c) { return c.worn_.Get(0); });
    t.Field("charArtifact2", [](C& c) { return c.worn_.Get(1); });
    t.Field("charArtifact3", [](C& c) { return c.worn_.Get(2); });
    t.Field("objArtifact", [](C& c) { return c.refs_.objArtifact; });
    // The summed abilities by the design's names.
    t.Field("criticalRate", [](C& c) { return c.ability_.criticalRate; });
    t.Field("chanceHPPotionRecover", [](C& c) { return c.ability_.chanceHPPotionRecover; });
    t.Field("meleeAttackRate", [](C& c) { return c.ability_.meleeAttackRate; });
    t.Field("skillAttackRate", [](C& c) { return c.ability_.skillAttackRate; });
    t.Field("defenceRate", [](C& c) { return c.ability_.defenceRate; });
    t.Field("hpMaxRate", [](C& c) { return c.ability_.hpMaxRate; });
    t.Field("getGoldRate", [](C& c) { return c.ability_.getGoldRate; });
    t.Field("kockbackRate", [](C& c) { return c.ability_.kockbackRate; });
    t.Field("manaRecoverRate", [](C& c) { return c.ability_.manaRecoverRate; });
    t.Field("manaMaxRate", [](C& c) { return c.ability_.manaMaxRate; });
    t.Field("chanceAddSkill", [](C& c) { return c.ability_.chanceAddSkill; });
    t.Field("numAddSkill", [](C& c) { return c.ability_.numAddSkill; });
    t.Field("rateTreasureReward", [](C& c) { return c.ability_.rateTreasureReward; });
    t.Field("chanceExplosion", [](C& c) { return c.ability_.chanceExplosion; });

    t.Method("LoadArtifact", &C::LoadArtifact);
    t.Method("LoadCharArtifact", &C::LoadCharArtifact);
    t.Method("ApplyArtfact", &C::ApplyArtfact);
    t.Method("GetArtifactState", &C::GetArtifactState);
    t.Method("GetArtifactLevel", &C::GetArtifactLevel);
    t.Method("GetArtifactCount", &C::GetArtifactCount);
    t.Method("SetArtifact", &C::SetArtifact);
    t.Method("UpgradeArtifact", &C::UpgradeArtifact);
    t.Method("GetArtifact", &C::GetArtifact);
    t.Method("IsArftifactMaxLevel", &C::IsArftifactMaxLevel);
    t.Method("IsAllArifactMaxLevel", &C::IsAllArifactMaxLevel);
    t.Method("GetArtfactNotMaxNum", &C::GetArtfactNotMaxNum);
    t.Method("GetArtifactForEndless", &C::GetArtifactForEndless);
    t.Method("FindArtifactMessage", &C::FindArtifactMessage);
    t.Method("GetArtifactEffect", &C::GetArtifactEffect);
    t.Method("MoveArtifact", &C::MoveArtifact);
    t.Method("DisableArtifact", &C::DisableArtifact);
    t.Method("DisplayArtifactMessageForUpgrade", &C::DisplayArtifactMessageForUpgrade);
    t.Method("DisplayArtifactMessageForMaxLevel", &C::DisplayArtifactMessageForMaxLevel);
    t.Method("PlayEffectUseArtifact", &C::PlayEffectUseArtifact);
    t.Method("IncreaseDragonArtifact", &C::IncreaseDragonArtifact);
    t.Method("GetDragonArtifactCount", &C::GetDragonArtifactCount);
    t.Method("HaveDecoArtifact", &C::HaveDecoArtifact);
    t.Method("HaveSkyArtifact", &C::HaveSkyArtifact);
    t.Method("HaveChestArtifact", &C::HaveChestArtifact);
    t.Method("HaveTechnicArtifact", &C::HaveTechnicArtifact);
    t.Method("HaveDeathArtifact", &C::HaveDeathArtifact);
    t.Method("HavePotionArtifact", &C::HavePotionArtifact);
    t.Method("IncreaseDestroyDeco", &C::IncreaseDestroyDeco);
    t.Method("InitDestroyDeco", &C::InitDestroyDeco);
    t.Method("SetDeathArtifact", &C::SetDeathArtifact);
    t.Method("CheckChestArtifact", &C::CheckChestArtifact);
    t.Method("DisableFirstOpenChest", &C::DisableFirstOpenChest);
    t.Method("CheckPotionArtifact", &C::CheckPotionArtifact);
    t.Method("SetTechicArtifact", &C::SetTechicArtifact);
    t.Method("ClickSecretSpot", &C::ClickSecretSpot);
    t.Method("SetSkyArtifact", &C::SetSkyArtifact);
}

void ArtifactCollection::Awake() {
    for (int slot = 0; slot < ArtifactWorn::kSlots; ++slot)
        Show(refs_.objEffectArtifact[static_cast<std::size_t>(slot)], false);
    Show(refs_.objArtifact, false);
}

// With the default prefix "Slot0_" each name is stored as "Slot0_" + name, which keeps the slots'
// progress apart. Loads and saves must both build their keys here to meet again.
std::string ArtifactCollection::SlotKey(const std::string& name) const { return ports_.slot->prefix + name; }

// ---------------------------------------------------------------------------------------------------------
// Loading and the worn set.

void ArtifactCollection::LoadArtifacts() {
    // Must run before the report and the equip manager's set-up, since the report reads the found
    // count and levels from levels_.
    LoadArtifact();
    ReportToAchievements();
    if (ArtifactEquipManager* equip = ArtifactEquipManager::Instance())
        equip->InitArtifact();
}

// The owned count and the master feat as the slot holds them, at each run's start.
void ArtifactCollection::ReportToAchievements() {
    ports_.achievements->UnlockProgressArtifactAchievements(levels_.GetArtifactCount(ArtifactLevels::kCount));
    if (IsAllArifactMaxLevel())
        ports_.achievements->UnlockProgressArtifactMasterAchievement();
}

void ArtifactCollection::LoadArtifactState() {
    LoadDragonArtifactCount();
    LoadFindArtifactState();
}

void ArtifactCollection::LoadArtifact() {
    // The present value is passed as the fallback, so a slot without this key keeps what levels_
    // already holds. The levels below do the same.
    levels_.SetFound(SaveDomains::GetString(SlotKey(SaveKeys::artifact), levels_.Found()));
    LoadArtifactLevel();
}

void ArtifactCollection::LoadArtifactLevel() {
    // Artifact numbers start at 1 and the key array at 0, hence n - 1: artifact 20 uses key 19.
    for (int n = 1; n <= ArtifactLevels::kCount; ++n)
        levels_.SetLevel(n,
                         SaveDomains::GetInt(SlotKey(SaveKeys::ArtifactLevelKeys[n - 1]), levels_.Level(n)));
}

void ArtifactCollection::LoadCharArtifact(int type) {
    // Applying an artifact sets only its own figures and clears no others, so without this reset
    // an artifact taken off would leave its bonus behind. The levels must already be loaded,
    // because ApplyWorn works from them.
    ability_ = {};
    for (int slot = 0; slot < ArtifactWorn::kSlots; ++slot)
        worn_.Set(slot, SaveDomains::GetInt(SlotKey(SaveKeys::CharArtifactKeys[slot]), 0));
    ApplyWorn();
    // Comes after ApplyWorn so that ability_ is complete by the time the hero applies its data.
    ports_.hero->ApplyData(type);
    UpdateHud();
}

void ArtifactCollection::ApplyArtfact(int number) {
    // The figures are assigned, not added. Artifact 3 at level 5 sets meleeAttackRate to 2 × 5 + 8
    // = 18; artifact 15 at level 3 sets chanceAddSkill to 16 and numAddSkill to (3 + 3) / 2 = 3.
    // An empty slot's 0 sets nothing.
    ArtifactAbilityTable::ApplyArtfact(number, levels_.Level(number), ability_);
}

void ArtifactCollection::ApplyWorn() {
    // Slot order does not matter, since no two artifacts in the table share a figure.
    for (int slot = 0; slot < ArtifactWorn::kSlots; ++slot)
        ApplyArtfact(worn_.Get(slot));
}

// The pictures fill "1", "2", "3" in slot order, skipping empty slots.
void ArtifactCollection::UpdateHud() {
    if (!refs_.objHud)
        return;
    int shown = 0;
    // All the pictures are blanked first, so one left from a longer worn set does not stay. Worn
    // slots 0, 7, 3 then give 7 in "1", 3 in "2" and nothing in "3".
    for (int k = 1; k <= ArtifactWorn::kSlots; ++k)
        if (auto* w = refs_.objHud->FindChild(std::to_string(k)))
            if (auto* picture = w->GetComponent<cv::UITexture>())
                picture->SetTexture(nullptr);
    for (int slot = 0; slot < ArtifactWorn::kSlots; ++slot) {
        const int n = worn_.Get(slot);
        if (n == 0)
            continue;
        ++shown;
        if (auto* w = refs_.objHud->FindChild(std::to_string(shown)))
            if (auto* picture = w->GetComponent<cv::UITexture>())
                picture->SetTexture(ArtifactPicture(n));
    }
    // The label shows only while at least one artifact is worn.
    Show(refs_.objHud->FindChild("Label"), shown > 0);
}

void ArtifactCollection::FillInventory() {
    if (ArtifactEquipManager* equip = ArtifactEquipManager::Instance())
        equip->Open();
}

// Only the sign of step counts: a negative one goes up or left, anything else down or right, by
// one menu call however large it is. Nothing moves while the inventory is closed.
void ArtifactCollection::MoveInventoryCursor(int step, bool vertical) {
    ArtifactEquipManager* equip = ArtifactEquipManager::Instance();
    if (!equip || !equip->IsOpened())
        return;
    if (vertical)
        step < 0 ? equip->UpMenu() : equip->DownMenu();
    else
        step < 0 ? equip->LeftMenu() : equip->RightMenu();
}

void ArtifactCollection::ClickArtifact() {
    if (ArtifactEquipManager* equip = ArtifactEquipManager::Instance(); equip && equip->IsOpened())
        equip->ClickArtifact();
}

// ---------------------------------------------------------------------------------------------------------
// Finding and upgrading.

void ArtifactCollection::SetArtifact(int number) {
    if (!ArtifactLevels::IsNumber(number))
        return;
    // Marks the artifact found and saves the whole found string; its level is left alone.
    levels_.SetArtifact(number);
    Prefs::SetString(SlotKey(SaveKeys::artifact), levels_.Found());
}

void ArtifactCollection::GetArtifactForEndless(int type) {
    // Choose gets a random number from the whole range along with the type, the stage position and
    // the levels; a result of 0 means no artifact is given.
    const int number = ArtifactFind::Choose(cv::Random::Range(1, ArtifactLevels::kCount), type,
                                            ports_.run->GetPosStage(), levels_);
    if (number == 0)
        return;
    FindArtifactMessage();
    // The found string is written only for a first find, but the upgrade below runs for new and
    // owned artifacts alike.
    if (GetArtifactState(number) == 0)
        SetArtifact(number);
    UpgradeArtifact(number);
    ports_.achievements->UnlockProgressArtifactAchievements(levels_.GetArtifactCount(ArtifactLevels::kCount));
    GetArtifactEffect(number);
    cv::Log::Write("Artifact found: " + std::to_string(number) + ", " +
                   std::to_string(levels_.GetArtifactCount(ArtifactLevels::kCount)) + " of 20");
}

void ArtifactCollection::GetArtifact() {
    constexpr int kNormal = 10;
    if (levels_.GetArtifactCount(ArtifactLevels::kCount) >= kNormal) {
        cv::Log::Write("Full Normal Artifact!!");
        return;
    }
    // Fewer than ten found: one of the first ten is still missing, so the draws end.
    int number = cv::Random::Range(1, kNormal);
    while (GetArtifactState(number) == 1)
        number = cv::Random::Range(1, kNormal);
    // Unlike the endless find, this one does not go on to UpgradeArtifact, so no level is raised
    // or saved here.
    SetArtifact(number);
    ports_.achievements->UnlockProgressArtifactAchievements(levels_.GetArtifactCount(ArtifactLevels::kCount));
    FindArtifactMessage();
    GetArtifactEffect(number);
}

void ArtifactCollection::UpgradeArtifact(int number) {
    if (!ArtifactLevels::IsNumber(number))
        return;
    // A refused upgrade changes no save and only brings up the no-more-upgrades message.
    if (!levels_.UpgradeArtifact(number)) {
        Invoke("DisplayArtifactMessageForMaxLevel", kMessageDelay);
    } else {
        Prefs::SetInt(SlotKey(SaveKeys::ArtifactLevelKeys[number - 1]), levels_.Level(number));
        if (IsAllArifactMaxLevel())
            ports_.achievements->UnlockProgressArtifactMasterAchievement();
        // Reaching level 1 gives no upgrade message; level 2 and above do. Artifact 20 has a delay
        // of its own.
        if (levels_.Level(number) >= 2)
            Invoke("DisplayArtifactMessageForUpgrade", number == 20 ? kLampMessageDelay : kMessageDelay);
    }
    // Needs no reset of ability_: the worn set is unchanged and each figure is overwritten with
    // the value for the present level, so repeated calls do not pile up.
    ApplyWorn();
    ports_.hero->ApplyData(1);
}

void ArtifactCollection::FindArtifactMessage() {
    ports_.texts->PickupMessage({0, 0, 0}, cv::Localization::Get("GetArtifact"), 0, kMessageSeconds);
}

void ArtifactCollection::DisplayArtifactMessageForUpgrade() {
    ports_.texts->PickupMessage({0, 0, 0}, cv::Localization::Get("UpgradeArtifactMsg"), 0, kMessageSeconds);
}

void ArtifactCollection::DisplayArtifactMessageForMaxLevel() {
    ports_.texts->PickupMessage({0, 0, 0}, cv::Localization::Get("NoMoreUpgradeArtifact"), 0,
                                kMessageSeconds);
}

// ---------------------------------------------------------------------------------------------------------
// The found-artifact popup. It never writes the run's state: it opens over play, the clear panel, the game
// over or the shop and leaves each as it was.

void ArtifactCollection::GetArtifactEffect(int number) {
    if (!ArtifactLevels::IsNumber(number))
        return;
    // This flag and the run's copy are raised together at once, before the popup shows, and
    // DisableArtifact lowers both. Setting one without the other would let them disagree.
    isGetArtifact_ = true;
    ports_.run->SetGetArtifact(true);
    // The picture is set before the delayed MoveArtifact shows the panel, so the panel opens with
    // the right artifact.
    if (refs_.textureArtifact)
        refs_.textureArtifact->SetTexture(ArtifactPicture(number));
    if (cv::Object* fx = ports_.effects->Play_Fx("FX_Artifact", kFoundFxAt, kEffectLife))
        fx->localPosition = kFoundFxPlace;
    Invoke("MoveArtifact", kPopupDelay);
    PlaySound("sfx_se_get_artifact_event_01");
}

void ArtifactCollection::MoveArtifact() { Show(refs_.objArtifact, true); }

void ArtifactCollection::DisableArtifact() {
    isGetArtifact_ = false;
    ports_.run->SetGetArtifact(false);
    ports_.run->Vibrate(1, 0.1f, true);
    Show(refs_.objArtifact, false);
    PlaySound("sfx_se_get_artifact_01");
}

// ---------------------------------------------------------------------------------------------------------
// A worn artifact at work: its slot's effect for a second. A second trigger within it starts the second
// again instead of letting the first hide cut it short.

void ArtifactCollection::PlayEffectUseArtifact(int n) {
    if (!ArtifactLevels::IsNumber(n))
        return;
    for (int slot = 0; slot < ArtifactWorn::kSlots; ++slot) {
        // An artifact that is not worn plays nothing.
        if (worn_.Get(slot) != n)
            continue;
        Show(refs_.objEffectArtifact[static_cast<std::size_t>(slot)], true);
        // Each slot has its own timer name, so cancelling one slot's hide leaves the others'
        // pending.
        const char* hide = kDisableEffect[static_cast<std::size_t>(slot)];
        CancelInvoke(hide);
        Invoke(hide, kUseEffectSeconds, [this, slot] { DisableEffectUseArtifact(slot); });
    }
}

void ArtifactCollection::DisableEffectUseArtifact(int slot) {
    Show(refs_.objEffectArtifact[static_cast<std::size_t>(slot)], false);
}

// ---------------------------------------------------------------------------------------------------------
// The dragon count and the hidden feats.

void ArtifactCollection::IncreaseDragonArtifact() {
    // At the largest int the count stays there instead of overflowing. It is saved after each
    // step.
    countDragonArtifact_ = cv::SaturatingAdd(countDragonArtifact_, 1);
    Prefs::SetInt(SlotKey(SaveKeys::countDragonArtifact), countDragonArtifact_);
}

void ArtifactCollection::LoadDragonArtifactCount() {
    countDragonArtifact_ = SaveDomains::GetInt(SlotKey(SaveKeys::countDragonArtifact), countDragonArtifact_);
}

void ArtifactCollection::LoadFindArtifactState() {
    for (int i = 0; i < ArtifactFeats::kFeats; ++i) {
        const auto feat = static_cast<ArtifactFeat>(i);
        // Only a stored 1 marks a feat as won; any other value leaves feats_ as it is rather than
        // clearing it.
        if (SaveDomains::GetInt(SlotKey(SaveKeys::HaveArtifactKeys[static_cast<std::size_t>(i)]), 0) == 1)
            feats_.Load(feat, true);
    }
}

void ArtifactCollection::Win(ArtifactFeat feat) {
    // feats_ decides whether the win counts, and is told whether at least one artifact has been
    // found. A refusal saves nothing.
    if (!feats_.Win(feat, levels_.GetArtifactCount(ArtifactLevels::kCount) > 0))
        return;
    // The feat's enum value picks the key, just as in LoadFindArtifactState, so reordering the
    // enum or the key array would make stored wins load as other feats.
    Prefs::SetInt(SlotKey(SaveKeys::HaveArtifactKeys[static_cast<std::size_t>(feat)]), 1);
}

void ArtifactCollection::CountDestroyDeco(int decoType, int type) {
    // Once the feat is won, destroyed decorations are no longer counted.
    if (HaveDecoArtifact())
        return;
    if (feats_.CountDestroyDeco(decoType, type))
        Win(ArtifactFeat::Deco);
}

void ArtifactCollection::CheckChestArtifact(int countAppearChest) {
    // The chest count is only tested here; Win does the saving.
    if (feats_.IsChestFeat(countAppearChest))
        Win(ArtifactFeat::Chest);
}

} // namespace corvane
