#pragma once
// The slot's artifacts in a run, once in the run scene: which are found and at what level, the three worn
// and their summed abilities, the finds (a stage clear, a rare kill, a rebirth) with the found-artifact
// popup, the short effect of a worn artifact at work, and the six hidden feats. Everything stored goes
// under the slot's prefix at once.
#include <array>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneSingleton.h"
#include "ports/ArtifactPort.h"
#include "ports/RunPorts.h"
#include "progression/ArtifactFeats.h"
#include "progression/ArtifactLevels.h"
#include "progression/ArtifactWorn.h"

namespace cv {
class Object;
class UITexture;
} // namespace cv

namespace corvane {

class ArtifactCollection : public cv::Component,
                           public cv::SceneSingleton<ArtifactCollection>,
                           public ArtifactPort {
    CV_TYPE(ArtifactCollection)
public:
    static constexpr float kMessageDelay = 5.5f;     // after the popup has had its moment
    static constexpr float kLampMessageDelay = 5.0f; // artifact 20's
    static constexpr float kPopupDelay = 3.3f;
    static constexpr float kEffectLife = 3.4f;
    static constexpr float kMessageSeconds = 2.0f;
    static constexpr float kUseEffectSeconds = 1.0f;

    struct Refs {
        cv::Object* objArtifact = nullptr;              // the found-artifact popup
        cv::UITexture* textureArtifact = nullptr;       // its "Texture"
        std::array<cv::Object*, 3> objEffectArtifact{}; // the worn slots' effects on the HUD
        cv::Object* objHud = nullptr;                   // the HUD's "Artifact": pictures "1".."3" and "Label"
    };
    void SetRefs(const Refs& refs) { refs_ = refs; }
    void Connect(const RunPorts& ports) { ports_ = ports; }
    void Awake() override;

    // ArtifactPort.
    const ArtifactAbility& GetArtifactAbility() const override { return ability_; }
    void LoadCharArtifact(int type) override;
    void LoadArtifacts() override;
    void LoadArtifactState() override;
    void FillInventory() override;
    void MoveInventoryCursor(int step, bool vertical) override;
    void ClickArtifact() override;
    void GetArtifactForEndless(int type) override;
    bool IsAllArifactMaxLevel() const override { return levels_.IsAllArifactMaxLevel(); }
    int GetArtifactCount(int n) const override { return levels_.GetArtifactCount(n); }
    bool HaveChestArtifact() const override { return feats_.Has(ArtifactFeat::Chest); }
    void CheckChestArtifact(int countAppearChest) override;
    void DisableFirstOpenChest() override { feats_.DisableFirstOpenChest(); }
    bool HavePotionArtifact() const override { return feats_.Has(ArtifactFeat::Potion); }
    void CheckPotionArtifact() override { Win(ArtifactFeat::Potion); }
    bool HaveTechnicArtifact() const override { return feats_.Has(ArtifactFeat::Technic); }
    void SetTechicArtifact() override { Win(ArtifactFeat::Technic); }
    bool HaveDeathArtifact() const override { return feats_.Has(ArtifactFeat::Death); }
    void SetDeathArtifact() override { Win(ArtifactFeat::Death); }
    void CountDestroyDeco(int decoType, int type) override;
    void PlayEffectUseArtifact(int n) override;

    // The design's operations of the slot's artifacts.
    void LoadArtifact();
    void ReportToAchievements();
    void LoadArtifactLevel();
    void ApplyArtfact(int number);
    int GetArtifactState(int n) const { return levels_.GetArtifactState(n); }
    int GetArtifactLevel(int n) const { return levels_.Level(n); }
    void SetArtifact(int number);
    void UpgradeArtifact(int number);
    // One of artifacts 1..10 not found yet, while fewer than ten are found (the level stays).
    void GetArtifact();
    bool IsArftifactMaxLevel(int n) const { return levels_.IsArftifactMaxLevel(n); }
    int GetArtfactNotMaxNum() const { return levels_.GetArtfactNotMaxNum(); }
    void FindArtifactMessage();
    void GetArtifactEffect(int number);
    void MoveArtifact();
    void DisableArtifact();
    void DisplayArtifactMessageForUpgrade();
    void DisplayArtifactMessageForMaxLevel();
    void InitArtifact() { levels_.InitArtifact(); }
    void InitCharArtifact() { worn_.InitCharArtifact(); }
    void InitArtifactLevel() { levels_.InitArtifactLevel(); }
    void InitArtifactAbility() { ability_ = {}; }
    int CharArtifact(int slot) const { return worn_.Get(slot); }
    bool IsShopState() const { return ports_.run->GetState() == GameState::SHOP; }

    void IncreaseDragonArtifact();
    int GetDragonArtifactCount() const { return countDragonArtifact_; }
    void LoadDragonArtifactCount();
    void LoadFindArtifactState();

    bool HaveDecoArtifact() const { return feats_.Has(ArtifactFeat::Deco); }
    bool HaveSkyArtifact() const { return feats_.Has(ArtifactFeat::Sky); }
    void IncreaseDestroyDeco() { CountDestroyDeco(0, 1); }
    void InitDestroyDeco() { feats_.InitDestroyDeco(); }
    void ClickSecretSpot() { SetSkyArtifact(); }
    void SetSkyArtifact() { Win(ArtifactFeat::Sky); }

private:
    void Win(ArtifactFeat feat);
    void ApplyWorn();
    void UpdateHud();
    void DisableEffectUseArtifact(int slot);
    std::string SlotKey(const std::string& name) const;

    Refs refs_;
    RunPorts ports_;
    ArtifactLevels levels_;
    ArtifactWorn worn_;
    ArtifactAbility ability_;
    ArtifactFeats feats_;
    int countDragonArtifact_ = 0;
    bool isGetArtifact_ = false;
};

} // namespace corvane
