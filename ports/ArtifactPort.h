#pragma once
// The artifacts as the run, the hero, the monsters and the scenery reach them: the worn set's summed
// abilities, the found and hidden artifacts' tests, the effect of an artifact at work and the inventory.
#include "ports/ArtifactAbility.h"

namespace corvane {

class ArtifactPort {
public:
    virtual ~ArtifactPort() = default;

    virtual const ArtifactAbility& GetArtifactAbility() const = 0;
    // type 0 at the run's start, 1 when the inventory closes: the sums cleared and taken from the worn set.
    virtual void LoadCharArtifact(int type) = 0;
    // At the run's start: the slot's artifacts and inventory, then the dragon-artifact count and the
    // found-artifact state.
    virtual void LoadArtifacts() = 0;
    virtual void LoadArtifactState() = 0;
    virtual void FillInventory() = 0; // the inventory's grid, as it opens
    // The inventory's pad cursor: a step up, down (vertical) or left, right; confirm wears the artifact
    // under it or takes off the worn one.
    virtual void MoveInventoryCursor(int step, bool vertical) = 0;
    virtual void ClickArtifact() = 0;

    // A find: type 0 a stage clear or a rare kill, 2 a rebirth. A new artifact comes at level 1, one found
    // before goes a level up; with every artifact at level 10 nothing happens.
    virtual void GetArtifactForEndless(int type) = 0;
    virtual bool IsAllArifactMaxLevel() const = 0;
    virtual int GetArtifactCount(int n) const = 0; // found among artifacts 1..n

    virtual bool HaveChestArtifact() const = 0;
    // The chest feat watches the chests placed so far and whether any has been opened in this run.
    virtual void CheckChestArtifact(int countAppearChest) = 0;
    virtual void DisableFirstOpenChest() = 0;
    virtual bool HavePotionArtifact() const = 0;
    virtual void CheckPotionArtifact() = 0;
    virtual bool HaveTechnicArtifact() const = 0;
    virtual void SetTechicArtifact() = 0;
    virtual bool HaveDeathArtifact() const = 0;
    virtual void SetDeathArtifact() = 0;
    // The hidden scenery artifact counts pieces of kind 0 broken by taps in a row: type 1 a tap, 0 a blow.
    virtual void CountDestroyDeco(int decoType, int type) = 0;

    virtual void PlayEffectUseArtifact(int n) = 0;
};

} // namespace corvane
