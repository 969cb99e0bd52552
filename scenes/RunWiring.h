#pragma once
// The wiring of a run scene: the record of ports, the save slot, and the parts not built yet and the
// monster access it points at, on an object the scene builder makes first, so that all of it goes with the
// scene. The slot is read from the store once, when the wiring is made. Connect fills the record with the
// run's controllers and hands it to each of them; the pooled templates take the record from Ports() and
// hand it to every copy.
#include "combat/MonsterAccess.h"
#include "platform/core/Component.h"
#include "ports/PartsNotBuilt.h"
#include "ports/RunPorts.h"

namespace corvane {

class CharacterManager;
class FxManager;
class GameManager;

class RunWiring : public cv::Component {
public:
    RunWiring();

    void Connect(GameManager& gm, CharacterManager& hero, FxManager& fx);
    const RunPorts& Ports() const { return ports_; }
    const SaveSlot& Slot() const { return slot_; }

private:
    SaveSlot slot_;
    NullShop shop_;
    NullArtifacts artifacts_;
    NullAchievements achievements_;
    NullTutorials tutorials_;
    NullAdverts adverts_;
    NullLeaderboard leaderboard_;
    NullGameOver gameOver_;
    NullShare share_;
    NullOptions options_;
    NullAngel angel_;
    NullBossPatterns bossPatterns_;
    MonsterAccess monsters_;
    RunPorts ports_;
};

} // namespace corvane
