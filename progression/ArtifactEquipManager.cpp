/*
 * Runs the artifact screen: it keeps the three worn numbers and the pad cursor and draws both onto
 * the scene objects given in Refs. SetSlotPrefix has to come before InitArtifact, because the
 * store keys used here start with that prefix. What is found comes from ArtifactCollection, while
 * levels and worn slots are read from the store. Taps and the pad meet in CharacterArtifactProcess
 * and TakeOff, which change the worn slots, redraw them and save in one go.
 */
#include "progression/ArtifactEquipManager.h"

#include "frontend/SoundManager.h"
#include "persistence/EncryptedPlayerPrefs.h"
#include "persistence/SaveDomains.h"
#include "persistence/SaveKeys.h"
#include "platform/core/Object.h"
#include "platform/res/Resources.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "progression/ArtifactCollection.h"
#include "progression/ArtifactLevels.h"

namespace corvane {
namespace {

using Prefs = EncryptedPlayerPrefs;

void PlaySound(const std::string& name) {
    if (SoundManager* sound = SoundManager::Instance())
        sound->Play_Effect_Sound(name, false, 0.65f);
}

void ShowObject(cv::Object* obj, bool on) {
    if (obj)
        obj->SetActive(on);
}

std::string LevelText(int level) { return "Lv." + std::to_string(level); }

} // namespace

CV_DESCRIBE(ArtifactEquipManager) {
    using E = ArtifactEquipManager;
    // The worn numbers are handed out as copies, so a change made to one does not reach worn_; the
    // cursor's fields below are references to the live values.
    t.Field("charArtifact1", [](E& e) { return e.worn_.Get(0); });
    t.Field("charArtifact2", [](E& e) { return e.worn_.Get(1); });
    t.Field("charArtifact3", [](E& e) { return e.worn_.Get(2); });
    t.Field("posArtifact", [](E& e) -> int& { return e.cursor_.posArtifact; });
    t.Field("posCharArtifact", [](E& e) -> int& { return e.cursor_.posCharArtifact; });
    t.Field("menuType", [](E& e) -> int& { return e.cursor_.menuType; });
    t.Field("objArtifactEquip", [](E& e) { return e.refs_.objArtifactEquip; });
    t.Method("InitArtifact", &E::InitArtifact);
    t.Method("LoadCharArtifact", &E::LoadCharArtifact);
    t.Method("SaveCharArtifact", &E::SaveCharArtifact);
    t.Method("UpdateCharArtifact", &E::UpdateCharArtifact);
    t.Method("UpdateArtifactInven", &E::UpdateArtifactInven);
    t.Method("UpdateHaveArtifact", &E::UpdateHaveArtifact);
    t.Method("GetArtifactState", &E::GetArtifactState);
    t.Method("GetArtifactLevel", &E::GetArtifactLevel);
    t.Method("CharacterArtifactProcess", &E::CharacterArtifactProcess);
    // Each cell has its own instance with the artifact number fixed at compile time, so a handler
    // reached by name needs no argument.
    t.Method("Click_1", &E::Click<1>);
    t.Method("Click_2", &E::Click<2>);
    t.Method("Click_3", &E::Click<3>);
    t.Method("Click_4", &E::Click<4>);
    t.Method("Click_5", &E::Click<5>);
    t.Method("Click_6", &E::Click<6>);
    t.Method("Click_7", &E::Click<7>);
    t.Method("Click_8", &E::Click<8>);
    t.Method("Click_9", &E::Click<9>);
    t.Method("Click_10", &E::Click<10>);
    t.Method("Click_11", &E::Click<11>);
    t.Method("Click_12", &E::Click<12>);
    t.Method("Click_13", &E::Click<13>);
    t.Method("Click_14", &E::Click<14>);
    t.Method("Click_15", &E::Click<15>);
    t.Method("Click_16", &E::Click<16>);
    t.Method("Click_17", &E::Click<17>);
    t.Method("Click_18", &E::Click<18>);
    t.Method("Click_19", &E::Click<19>);
    t.Method("Click_20", &E::Click<20>);
    t.Method("ClickCharArtifact_1", &E::ClickCharArtifact<1>);
    t.Method("ClickCharArtifact_2", &E::ClickCharArtifact<2>);
    t.Method("ClickCharArtifact_3", &E::ClickCharArtifact<3>);
    t.Method("Open", &E::Open);
    t.Method("Close", &E::Close);
    t.Method("IsOpened", &E::IsOpened);
    t.Method("UpMenu", &E::UpMenu);
    t.Method("DownMenu", &E::DownMenu);
    t.Method("LeftMenu", &E::LeftMenu);
    t.Method("RightMenu", &E::RightMenu);
    t.Method("ChangeMenu", &E::ChangeMenu);
    t.Method("ClickArtifact", &E::ClickArtifact);
    t.Method("SetJoyPad", &E::SetJoyPad);
    t.Method("SetKeyPad", &E::SetKeyPad);
}

// Takes the artifact number 1..20, one more than the cursor's cell. Without the screen object the
// result is null, which SetFrame and GetArtifactTexture accept.
cv::Object* ArtifactEquipManager::Entry(int n) const {
    return refs_.objArtifactEquip ? refs_.objArtifactEquip->FindChild(std::to_string(n)) : nullptr;
}

// Slots count from 0 but the scene's names from 1: slot 2 is "Select3".
cv::Object* ArtifactEquipManager::Slot(int slot) const {
    return refs_.objArtifactEquip ? refs_.objArtifactEquip->FindChild("Select" + std::to_string(slot + 1))
                                  : nullptr;
}

cv::UITexture* ArtifactEquipManager::GetArtifactTexture(int n) const {
    cv::Object* entry = Entry(n);
    cv::Object* picture = entry ? entry->FindChild("Texture") : nullptr;
    return picture ? picture->GetComponent<cv::UITexture>() : nullptr;
}

// The slot must be 0..2, since the array access does not check it; a label that was not set is
// passed over.
void ArtifactEquipManager::SetLevelLabel(int slot, const std::string& text) {
    if (cv::UILabel* label = refs_.lvArtfact[static_cast<std::size_t>(slot)])
        label->text = text;
}

void ArtifactEquipManager::SetFrame(cv::Object* entry, cv::Color color) {
    cv::Object* frame = entry ? entry->FindChild("Empty") : nullptr;
    if (auto* sprite = frame ? frame->GetComponent<cv::UISprite>() : nullptr)
        sprite->color = color;
}

// ---------------------------------------------------------------------------------------------------------
// The worn slots and the grid.

void ArtifactEquipManager::InitArtifact() {
    // Slots and labels are emptied first because UpdateArtifactInven writes labels for filled
    // slots only; an old level would otherwise stay beside an empty slot.
    worn_.InitCharArtifact();
    for (int slot = 0; slot < ArtifactWorn::kSlots; ++slot)
        SetLevelLabel(slot, "");
    LoadCharArtifact();
    UpdateCharArtifact();
    UpdateArtifactInven();
}

void ArtifactEquipManager::LoadCharArtifact() {
    // A key that was never stored reads as 0, the number of an empty slot.
    for (int slot = 0; slot < ArtifactWorn::kSlots; ++slot)
        worn_.Set(slot, SaveDomains::GetInt(saveTempString_ + SaveKeys::CharArtifactKeys[slot], 0));
}

void ArtifactEquipManager::SaveCharArtifact() {
    // All three slots are written each time, zeros included, so a slot just emptied does not come
    // back with its old artifact at the next load.
    for (int slot = 0; slot < ArtifactWorn::kSlots; ++slot)
        Prefs::SetInt(saveTempString_ + SaveKeys::CharArtifactKeys[slot], worn_.Get(slot));
}

void ArtifactEquipManager::UpdateCharArtifact() {
    for (int slot = 0; slot < ArtifactWorn::kSlots; ++slot) {
        cv::UITexture* picture = refs_.textureArtifact[static_cast<std::size_t>(slot)];
        if (!picture)
            continue;
        const int n = worn_.Get(slot);
        // An empty slot gets a null texture instead of a load, since artifact numbers, and so the
        // picture names, start at 1.
        picture->SetTexture(n == 0 ? nullptr
                                   : cv::Resources::LoadTexture("texture/artifact/" + std::to_string(n)));
    }
}

// Takes the worn artifacts out of the grid and writes their levels beside the slots. It only hides
// pictures; UpdateHaveArtifact and TakeOff are what show them again.
void ArtifactEquipManager::UpdateArtifactInven() {
    for (int slot = 0; slot < ArtifactWorn::kSlots; ++slot) {
        const int n = worn_.Get(slot);
        if (n == 0)
            continue;
        if (cv::UITexture* picture = GetArtifactTexture(n))
            picture->gameObject->SetActive(false);
        SetLevelLabel(slot, LevelText(GetArtifactLevel(n)));
    }
}

void ArtifactEquipManager::UpdateHaveArtifact() {
    for (int n = 1; n <= ArtifactLevels::kCount; ++n) {
        cv::UITexture* picture = GetArtifactTexture(n);
        if (!picture)
            continue;
        const bool found = GetArtifactState(n) == 1;
        // The level label is a child of the picture, so hiding the picture hides the level too.
        // Worn artifacts are shown here as well, which is why UpdateArtifactInven has to run
        // afterwards.
        picture->gameObject->SetActive(found);
        if (!found)
            continue;
        picture->SetTexture(cv::Resources::LoadTexture("texture/artifact/" + std::to_string(n)));
        if (cv::Object* label = picture->gameObject->FindChild("Label"))
            if (auto* text = label->GetComponent<cv::UILabel>())
                text->text = LevelText(GetArtifactLevel(n));
    }
}

// Without the collection in the scene every artifact counts as not found, so a tap on the grid
// does nothing.
int ArtifactEquipManager::GetArtifactState(int n) const {
    const ArtifactCollection* artifacts = ArtifactCollection::Instance();
    return artifacts ? artifacts->GetArtifactState(n) : 0;
}

// Read from the store, as the screen shows it: a level of 0, or no artifact, shows as 1.
int ArtifactEquipManager::GetArtifactLevel(int n) const {
    if (!ArtifactLevels::IsNumber(n))
        return 1;
    // Keys are stored from index 0, so artifact 20 uses entry 19; the number check above keeps the
    // index in range.
    const int level = SaveDomains::GetInt(saveTempString_ + SaveKeys::ArtifactLevelKeys[n - 1], 1);
    return level == 0 ? 1 : level;
}

// ---------------------------------------------------------------------------------------------------------
// Putting on and taking off. One artifact is never worn twice, whatever the grid shows.

void ArtifactEquipManager::CharacterArtifactProcess(int n) {
    // Cells of artifacts not found can still be tapped or reached by the pad, so this check,
    // before the sound, is what stops them from being worn.
    if (GetArtifactState(n) != 1)
        return;
    PlaySound("sfx_se_ui_shop_item_select_01");
    const int slot = worn_.Put(n);
    // A negative slot means the artifact was not put on, so its picture stays in the grid and no
    // level label changes.
    if (slot >= 0) {
        SetLevelLabel(slot, LevelText(GetArtifactLevel(n)));
        if (cv::UITexture* picture = GetArtifactTexture(n))
            picture->gameObject->SetActive(false);
    }
    UpdateCharArtifact();
    SaveCharArtifact();
}

void ArtifactEquipManager::TakeOff(int slot) {
    // An empty slot makes no sound and saves nothing.
    if (worn_.Get(slot) == 0)
        return;
    PlaySound("sfx_se_ui_shop_tab_touch_01");
    if (cv::UITexture* picture = refs_.textureArtifact[static_cast<std::size_t>(slot)])
        picture->SetTexture(nullptr);
    // The number comes back from the slot as it is emptied and is needed to find the grid picture
    // to show again.
    const int n = worn_.TakeOff(slot);
    if (cv::UITexture* picture = GetArtifactTexture(n))
        picture->gameObject->SetActive(true);
    SetLevelLabel(slot, "");
    SaveCharArtifact();
}

// ---------------------------------------------------------------------------------------------------------
// Showing, and the pad cursor.

void ArtifactEquipManager::Open() {
    ShowObject(refs_.objArtifactEquip, true);
    // The order matters: the first call shows every found artifact, the second hides the worn ones
    // among them. Swapped, worn artifacts would appear in the grid too.
    UpdateHaveArtifact();
    UpdateArtifactInven();
    // The cursor shows where it was left, so a pad or keyboard player sees it before the first move.
    const int at = cursor_.menuType == 0 ? cursor_.posArtifact : cursor_.posCharArtifact;
    ChangeMenu(at, at);
}

void ArtifactEquipManager::Close() { ShowObject(refs_.objArtifactEquip, false); }

bool ArtifactEquipManager::IsOpened() const {
    return refs_.objArtifactEquip && refs_.objArtifactEquip->activeSelf();
}

void ArtifactEquipManager::Moved(ArtifactCursor::Move move) { ChangeMenu(move.previous, move.current); }

// Recolours the frames after a move; both numbers count from 0 within the place the cursor is in
// now. Going down from cell 17 with slot 1 remembered gives previous 1 and current 1 in the worn
// row: "Select2" lights up and entry "18" goes dark.
void ArtifactEquipManager::ChangeMenu(int previous, int current) {
    if (cursor_.menuType == 0) {
        // The old frame is darkened before the new one is lit, because at an edge or on a change
        // of place both are the same frame, which must end up lit.
        SetFrame(Entry(previous + 1), disableColor);
        SetFrame(Entry(current + 1), activeColor);
        // The other place's remembered position is darkened as well, so only one of the two places
        // shows the cursor.
        SetFrame(Slot(cursor_.posCharArtifact), disableColor);
    } else {
        SetFrame(Slot(previous), disableColor);
        SetFrame(Slot(current), activeColor);
        SetFrame(Entry(cursor_.posArtifact + 1), disableColor);
    }
}

// The pad's press does what a tap does: in the grid it wears the artifact of the cell, cell 0
// being artifact 1, and in the row it empties the slot.
void ArtifactEquipManager::ClickArtifact() {
    if (cursor_.menuType == 0)
        CharacterArtifactProcess(cursor_.posArtifact + 1);
    else
        TakeOff(cursor_.posCharArtifact);
}

// ArtifactTooltip compares this with its own object and its parent to learn whether the cursor is
// on it.
cv::Object* ArtifactEquipManager::GetCurrentObject() const {
    return cursor_.menuType == 0 ? Entry(cursor_.posArtifact + 1) : Slot(cursor_.posCharArtifact);
}

void ArtifactEquipManager::SetJoyPad() {
    // The button hints are optional: a screen without "InfoButton" is left as it is.
    cv::Object* info = refs_.objArtifactEquip ? refs_.objArtifactEquip->FindChild("InfoButton") : nullptr;
    if (!info)
        return;
    ShowObject(info->FindChild("Button"), true);
    ShowObject(info->FindChild("Key"), false);
}

} // namespace corvane
