#pragma once
// The artifact screen of a run, once in the run scene: the grid of twenty (children "1".."20" of the screen,
// each with a picture "Texture", its level "Texture/Label" and a frame "Empty") and the three worn slots
// ("Select1".."Select3"). A tap on a found artifact wears it in the first empty slot, a tap on a slot takes
// it off; the choice is stored at once and the hero takes it when the screen closes.
#include <array>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneSingleton.h"
#include "progression/ArtifactCursor.h"
#include "progression/ArtifactWorn.h"

namespace cv {
class Object;
class UILabel;
class UITexture;
} // namespace cv

namespace corvane {

class ArtifactEquipManager : public cv::Component, public cv::SceneSingleton<ArtifactEquipManager> {
    CV_TYPE(ArtifactEquipManager)
public:
    static constexpr cv::Color activeColor = {102 / 255.0f, 201 / 255.0f, 253 / 255.0f, 1};
    static constexpr cv::Color disableColor = {62 / 255.0f, 86 / 255.0f, 114 / 255.0f, 1};

    struct Refs {
        cv::Object* objArtifactEquip = nullptr;
        std::array<cv::UITexture*, 3> textureArtifact{};
        std::array<cv::UILabel*, 3> lvArtfact{};
    };
    void SetRefs(const Refs& refs) { refs_ = refs; }
    void SetSlotPrefix(const std::string& prefix) { saveTempString_ = prefix; }

    void InitArtifact();
    void LoadCharArtifact();
    void SaveCharArtifact();
    void UpdateCharArtifact();
    void UpdateArtifactInven();
    void UpdateHaveArtifact();
    int GetArtifactState(int n) const;
    int GetArtifactLevel(int n) const;
    cv::UITexture* GetArtifactTexture(int n) const;
    template <int N> void Click() { CharacterArtifactProcess(N); }
    void CharacterArtifactProcess(int n);
    template <int K> void ClickCharArtifact() { TakeOff(K - 1); }
    void Open();
    void Close();
    bool IsOpened() const;
    void UpMenu() { Moved(cursor_.UpMenu()); }
    void DownMenu() { Moved(cursor_.DownMenu()); }
    void LeftMenu() { Moved(cursor_.LeftMenu()); }
    void RightMenu() { Moved(cursor_.RightMenu()); }
    void ChangeMenu(int previous, int current);
    void ClickArtifact();
    cv::Object* GetCurrentObject() const;
    void SetJoyPad();
    void SetKeyPad() {}

    int CharArtifact(int slot) const { return worn_.Get(slot); }

private:
    void TakeOff(int slot);
    void Moved(ArtifactCursor::Move move);
    cv::Object* Entry(int n) const;
    cv::Object* Slot(int slot) const;
    void SetLevelLabel(int slot, const std::string& text);
    static void SetFrame(cv::Object* entry, cv::Color color);

    Refs refs_;
    ArtifactWorn worn_;
    ArtifactCursor cursor_;
    std::string saveTempString_;
};

} // namespace corvane
