/*
 * Builds the artifact page: twenty grid entries, three worn slots, a popup for a gained artifact
 * and, where there is a hud, a row of worn pictures on it. BuildArtifacts makes the equip
 * manager's object first, because the slot and grid buttons send their clicks to it. The popup and
 * hud builders then fill one shared Refs, which goes to an ArtifactCollection. Buttons and the
 * popup's clip event name their handlers as strings, so those names must stay in step with the
 * managers' methods.
 */
#include "scenes/ArtifactScreen.h"

#include <string>

#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/core/Object.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "progression/ArtifactCollection.h"
#include "progression/ArtifactEquipManager.h"
#include "progression/ArtifactManager.h"
#include "progression/ArtifactTooltip.h"
#include "scenes/MainSceneWidgets.h"

namespace corvane::mainscene {
namespace {

constexpr float kCell = 84;     // a grid entry's frame
constexpr float kCellStep = 92; // from one entry to the next
constexpr float kGridTop = 52;  // the first row's centre in the screen
constexpr float kSlot = 100;    // a worn slot's frame
constexpr float kSlotStep = 124;
constexpr float kSlotRowY = 168;

// The popup pops in, holds its moment and fades; its end closes it (at half speed: 4 s).
cv::AnimationClip PopupClip() {
    constexpr float kLength = 2.0f;
    cv::AnimationClip clip("artifact", kLength);
    // Grows past full size to 1.1 at 0.2 s and settles at 1 by 0.3 s.
    for (auto axis : {cv::AnimatedProperty::SCALE_X, cv::AnimatedProperty::SCALE_Y})
        clip.AddTrack("", axis).Key(0, 0.2f).Key(0.2f, 1.1f).Key(0.3f, 1);
    // Fully visible from 0.2 s to 1.7 s of clip time, then faded out by 2 s.
    clip.AddTrack("", cv::AnimatedProperty::ALPHA)
        .Key(0, 0)
        .Key(0.2f, 1)
        .Key(kLength - 0.3f, 1)
        .Key(kLength, 0);
    // Placed at the last key, so the close comes only when the popup has faded to nothing.
    clip.events.push_back({kLength, "StopArtifact", {}});
    return clip;
}

cv::UILabel* LevelLabel(cv::Object* parent, cv::Vec3 at, float width) {
    cv::UILabel* l = AddLabel(Node("Label", parent, at), "", 18);
    FitInBox(l, {width, 24}, cv::TextFit::SHRINK);
    return l;
}

void BuildGrid(cv::Object* screen, cv::Object* equipObj, const SaveSlot& slot) {
    for (int n = 1; n <= 20; ++n) {
        // Entries fill rows of five from the top left: n = 8 gives column 2, row 1, so x = 0 and y
        // = 52 - 92 = -40.
        const int column = (n - 1) % 5, row = (n - 1) / 5;
        const cv::Vec3 at{(static_cast<float>(column) - 2) * kCellStep,
                          kGridTop - static_cast<float>(row) * kCellStep, -1};
        // The handler's name carries the entry's number: entry 7 calls Click_7.
        cv::UIButton* entry = MakeButton(std::to_string(n), screen, at, "slot", {kCell, kCell}, equipObj,
                                         "Click_" + std::to_string(n));
        cv::Object* frame = Node("Empty", entry->gameObject, {0, 0, -1});
        AddFrame(frame, "slot_selected", {kCell, kCell}, DEPTH_BUTTON)->color =
            ArtifactEquipManager::disableColor;
        // Smaller z is nearer, so the picture at -2 lies over the selection frame at -1.
        cv::Object* picture = Node("Texture", entry->gameObject, {0, 4, -2});
        AddTexture(picture, "texture/artifact/" + std::to_string(n), {kCell * 0.7f, kCell * 0.7f});
        picture->AddComponent<ArtifactTooltip>()->SetSlotPrefix(slot.prefix);
        LevelLabel(picture, {0, -kCell * 0.36f, -1}, kCell - 8);
        picture->SetActive(false);
        // Press and release go to the picture's tooltip while the click goes to the equip manager,
        // so one button serves both.
        entry->onPress = {picture, "OnPress", {true}};
        entry->onRelease = {picture, "OnPress", {false}};
    }
}

ArtifactEquipManager::Refs BuildSlots(cv::Object* screen, cv::Object* equipObj) {
    ArtifactEquipManager::Refs r;
    r.objArtifactEquip = screen;
    for (int k = 0; k < 3; ++k) {
        // The three slots stand at x = -124, 0 and 124.
        const cv::Vec3 at{(static_cast<float>(k) - 1) * kSlotStep, kSlotRowY, -1};
        cv::UIButton* slotButton =
            MakeButton("Select" + std::to_string(k + 1), screen, at, "slot", {kSlot, kSlot}, equipObj,
                       "ClickCharArtifact_" + std::to_string(k + 1));
        cv::Object* frame = Node("Empty", slotButton->gameObject, {0, 0, -1});
        AddFrame(frame, "slot_selected", {kSlot, kSlot}, DEPTH_BUTTON)->color =
            ArtifactEquipManager::disableColor;
        cv::UITexture* picture = AddTexture(Node("Texture", slotButton->gameObject, {0, 6, -2}), "",
                                            {kSlot * 0.68f, kSlot * 0.68f});
        // Array places count from 0 but object and handler names from 1: index 0 belongs to
        // Select1 and ClickCharArtifact_1.
        r.textureArtifact[static_cast<std::size_t>(k)] = picture;
        // Hangs on the button, not on the picture as in the grid, so hiding the picture leaves the
        // label in place.
        r.lvArtfact[static_cast<std::size_t>(k)] =
            LevelLabel(slotButton->gameObject, {0, -kSlot * 0.38f, -3}, kSlot - 10);
    }
    cv::UILabel* hint = AddLabel(Node("Ment", screen, {330, kSlotRowY, -1}), "ArtifactMent", 20);
    FitInBox(hint, {250, 96}, cv::TextFit::WRAP);
    return r;
}

// Returns the popup and also writes its picture into refs, where the collection finds it.
cv::Object* BuildPopup(cv::Object* parent, ArtifactCollection::Refs& refs) {
    cv::Object* popup = MakePanel("ArtifactPopup", parent, PANEL_DIALOG, false);
    AddFrame(Node("Background", popup), "dialog", {360, 300});
    cv::UILabel* title = AddLabel(Node("Title", popup, {0, 104, -1}), "GetArtifact", 30);
    FitInBox(title, {300, 44}, cv::TextFit::SHRINK);
    title->color = cv::Color::FromBytes(255, 214, 90);
    refs.textureArtifact = AddTexture(Node("Texture", popup, {0, -16, -1}), "", {150, 150});
    auto* anim = popup->AddComponent<cv::Animation>();
    anim->AddClip(PopupClip());
    anim->playAutomatically = true;
    popup->AddComponent<ArtifactManager>();
    return popup;
}

// The worn pictures under the top bar's left end, each with the short glow of its artifact at work.
cv::Object* BuildHud(cv::Object* hud, ArtifactCollection::Refs& refs) {
    cv::Object* worn = Node("Artifact", hud, {-536, 196, -1});
    cv::UILabel* label = AddLabel(Node("Label", worn, {0, 34, 0}), "ArtifactEquipped", 16);
    FitInBox(label, {150, 22}, cv::TextFit::SHRINK);
    for (int k = 0; k < 3; ++k) {
        const cv::Vec3 at{(static_cast<float>(k) - 1) * 48, 0, 0};
        cv::Object* picture = Node(std::to_string(k + 1), worn, at);
        AddTexture(picture, "", {40, 40});
        // At z 1 the glow lies behind its picture; 48 wide against 40, it shows as a rim of 4 on
        // each side.
        cv::Object* glow = Node("Effect" + std::to_string(k + 1), worn, {at.x, at.y, 1});
        AddFrame(glow, "slot_selected", {48, 48}, DEPTH_BUTTON)->color = cv::Color::FromBytes(255, 214, 90);
        // Only the glows go into refs. The pictures are reached through the returned node, by
        // their names 1 to 3.
        refs.objEffectArtifact[static_cast<std::size_t>(k)] = glow;
    }
    return worn;
}

} // namespace

ArtifactCollection* BuildArtifacts(cv::Object* screen, cv::Object* hud, cv::Object* parent,
                                   const SaveSlot& slot) {
    cv::Object* equipObj = Node("ArtifactEquipManager", screen);
    auto* equip = equipObj->AddComponent<ArtifactEquipManager>();
    equip->SetSlotPrefix(slot.prefix);
    equip->SetRefs(BuildSlots(screen, equipObj));
    BuildGrid(screen, equipObj, slot);

    ArtifactCollection::Refs refs;
    refs.objArtifact = BuildPopup(parent, refs);
    // A null hud is allowed: the worn row is not built and objHud stays null.
    refs.objHud = hud ? BuildHud(hud, refs) : nullptr;
    // Created without a parent, so hiding the artifact screen does not switch the collection off
    // with it.
    auto* artifacts = Node("ArtifactCollection", nullptr)->AddComponent<ArtifactCollection>();
    artifacts->SetRefs(refs);
    return artifacts;
}

} // namespace corvane::mainscene
