#pragma once
// The wiring of a run scene: the record of ports, the save slot, and the parts not built yet, the monster
// access and the bosses' patterns it points at, on an object the scene builder makes first, so that all of
// it goes with the scene. The slot is read from the store once, when the wiring is made. Connect fills the
// record with the run's controllers and hands it to each of them; the pooled templates take the record from
// Ports() and hand it to every copy.
#include "combat/BossPatterns.h"
#include "combat/MonsterAccess.h"
#include "platform/core/Component.h"
#include "ports/PartsNotBuilt.h"
#include "ports/RunPorts.h"
#include "services/PageLinks.h"

namespace corvane {

class AchievementsManager;
class AdvertManager;
class ShareManager;
class AngelManager;
class ArtifactCollection;
class CharacterManager;
class FxManager;
class GameManager;
class ItemTabManager;
class ShopManager;
class PrincessManager;

class RunWiring : public cv::Component {
public:
    RunWiring();

    // The run's achievements, made right after the wiring: they read the slot's flags at once.
    void SetAchievements(AchievementsManager& achievements);
    // The angel, the princess and the boss effects the builder made, before Connect.
    void SetFigures(AngelManager& angel, PrincessManager& princess, const BossPatterns::Refs& bossEffects);
    // The slot's artifacts, before Connect.
    void SetArtifacts(ArtifactCollection& artifacts);
    // The shop and its item tab the builder made, before Connect.
    void SetShop(ShopManager& shop, ItemTabManager& itemTab);
    void Connect(GameManager& gm, CharacterManager& hero, FxManager& fx);
    // The options panel the builder made, before Connect.
    void SetOptions(OptionPort& options) { ports_.options = &options; }
    const RunPorts& Ports() const { return ports_; }
    const SaveSlot& Slot() const { return slot_; }
    ShareManager& Share() const { return *shareManager_; }

private:
    SaveSlot slot_;
    BossPatterns bossPatterns_;
    MonsterAccess monsters_;
    PageLinks storePage_;
    AngelManager* angel_ = nullptr;
    PrincessManager* princess_ = nullptr;
    ArtifactCollection* artifacts_ = nullptr;
    ShopManager* shop_ = nullptr;
    ItemTabManager* itemTab_ = nullptr;
    ShareManager* shareManager_ = nullptr;
    RunPorts ports_;
};

} // namespace corvane
