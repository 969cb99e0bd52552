#pragma once
// The six hidden feats a slot keeps (scenery, the sky spot, the chest, the technique, the death streak and
// the potion in the rain) and the counts two of them watch. A feat is only won once some artifact has been
// found, and never twice; each rule says whether it was just won, so the caller stores it.
#include <array>

namespace corvane {

enum class ArtifactFeat : int { Deco, Death, Chest, Potion, Technic, Sky };

class ArtifactFeats {
public:
    static constexpr int kFeats = 6;
    // Scenery of kind 0 broken by taps, this many in a row.
    static constexpr int kDecoInRow = 10;
    // The chest feat: the twelfth chest seen (eleven before it) opened while no chest has been opened yet.
    static constexpr int kChestsBefore = 11;

    bool Has(ArtifactFeat feat) const { return flags_[Index(feat)]; }
    void Load(ArtifactFeat feat, bool on) { flags_[Index(feat)] = on; }
    // True when the feat is won now: some artifact found and not won before.
    bool Win(ArtifactFeat feat, bool anyFound);

    // A piece of scenery broken: tapped (type 1) kind 0 counts, a tap on another kind or a blow on kind 0
    // starts the count again. True when the count reaches ten.
    bool CountDestroyDeco(int decoType, int type);
    void InitDestroyDeco() { countDestoryDeco_ = 0; }
    int CountDestoryDeco() const { return countDestoryDeco_; }
    int& CountDestoryDecoField() { return countDestoryDeco_; }

    bool IsFirstOpenChest() const { return bFirstOpenChest_; }
    bool& FirstOpenChestField() { return bFirstOpenChest_; }
    void DisableFirstOpenChest() { bFirstOpenChest_ = false; }
    bool IsChestFeat(int countAppearChest) const {
        return countAppearChest == kChestsBefore && bFirstOpenChest_;
    }

private:
    static std::size_t Index(ArtifactFeat feat) { return static_cast<std::size_t>(feat); }
    std::array<bool, kFeats> flags_{};
    int countDestoryDeco_ = 0;
    bool bFirstOpenChest_ = true;
};

} // namespace corvane
