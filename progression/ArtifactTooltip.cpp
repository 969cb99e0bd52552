/*
 * Shows an artifact's description with its level text over its picture, on a press or on the
 * tooltip action while the pad cursor is there. Both ways rebuild the text through SetDescription
 * before showing it, so a level gained since the last time is included. Update also takes the
 * tooltip down once the artifact screen has closed.
 */
#include "progression/ArtifactTooltip.h"

#include "persistence/SaveDomains.h"
#include "persistence/SaveKeys.h"
#include "platform/core/Object.h"
#include "platform/core/ParseNumber.h"
#include "platform/ui/Localization.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/UITooltip.h"
#include "ports/InputAction.h"
#include "progression/ArtifactCollection.h"
#include "progression/ArtifactEquipManager.h"
#include "progression/ArtifactLevels.h"
#include "progression/ArtifactTooltipText.h"

namespace corvane {
namespace {

// The artifact's number is its picture's name; the picture sits under its grid entry.
int NumberOf(const cv::Object* picture) {
    // Climbs from the picture until a name reads as 1..20: a picture "Texture" under entry "7"
    // gives 7. With no such name up to the root the result is 0, which SetDescription turns away.
    for (const cv::Object* named = picture; named; named = named->parent()) {
        const int n = cv::ParseDecimal<int>(named->name).value_or(0);
        if (ArtifactLevels::IsNumber(n))
            return n;
    }
    return 0;
}

} // namespace

CV_DESCRIBE(ArtifactTooltip) {
    using T = ArtifactTooltip;
    t.Field("description", [](T& a) -> std::string& { return a.description_; });
    t.Method("OnPress", &T::OnPress);
    t.Method("SetDescription", &T::SetDescription);
    t.Method("AddDescription", &T::AddDescription);
}

// Above the picture, whichever way it was pressed (a finger, the pointer or a key).
void ArtifactTooltip::ShowAtPicture() const {
    cv::UITooltip::Show(description_, gameObject->GetPosition().XY());
}

bool ArtifactTooltip::IsPictureShown() const {
    auto* picture = gameObject->GetComponent<cv::UITexture>();
    // A picture that is hidden, or an empty worn slot without a texture, has nothing to describe.
    return gameObject->activeInHierarchy() && picture && picture->mainTexture() != nullptr;
}

void ArtifactTooltip::SetDescription() {
    // Cleared before the checks, so an early return leaves an empty text and not that of the
    // artifact shown before.
    description_.clear();
    if (!IsPictureShown())
        return;
    const int number = NumberOf(gameObject);
    if (!ArtifactLevels::IsNumber(number))
        return;
    description_ = cv::Localization::Get("Artifact" + std::to_string(number) + "_Desc");
    AddDescription(number);
}

void ArtifactTooltip::AddDescription(int number) {
    if (!ArtifactLevels::IsNumber(number))
        return;
    // A level never stored is passed on as 0 here, unlike on the artifact screen, where it shows
    // as 1.
    const int level = SaveDomains::GetInt(saveTempString_ + SaveKeys::ArtifactLevelKeys[number - 1], 0);
    description_ = ArtifactTooltipText::AddDescription(description_, number, level);
}

void ArtifactTooltip::OnPress(bool isDown) {
    const ArtifactCollection* artifacts = ArtifactCollection::Instance();
    // In the shop state neither the press nor the release is handled here.
    if (artifacts && artifacts->IsShopState())
        return;
    if (!isDown) {
        cv::UITooltip::Hide();
        return;
    }
    SetDescription();
    ShowAtPicture();
}

void ArtifactTooltip::Update() {
    const ArtifactEquipManager* equip = ArtifactEquipManager::Instance();
    if (equip && equip->IsOpened()) {
        const cv::Object* current = equip->GetCurrentObject();
        // The cursor gives a grid entry or a slot, while this object may be the picture under it,
        // so the parent counts as a match too. Other tooltips in the grid ignore the action.
        const bool here = current && (current == gameObject || current == gameObject->parent());
        if (here && ActionDown(InputAction::Tooltip)) {
            SetDescription();
            ShowAtPicture();
        } else if (here && ActionUp(InputAction::Tooltip)) {
            cv::UITooltip::Hide();
        }
        // While the screen is open the text stays up until a release, so the clean-up below must
        // not be reached.
        return;
    }
    // With the screen closed only this tooltip's own text is taken down: another's stays.
    if (!description_.empty() && cv::UITooltip::IsShown() && cv::UITooltip::Text() == description_)
        cv::UITooltip::Hide();
}

} // namespace corvane
