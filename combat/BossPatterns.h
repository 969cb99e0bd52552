#pragma once
// The bosses' patterns as the monsters reach them: each call goes to the BossManager on the boss object it
// is given, and a set-up hands that boss the scene's ten boss effects. An object without a BossManager is
// no boss to it: it declines, and the monster walks and takes blows as a monster.
#include "combat/BossManager.h"
#include "ports/BossPatternPort.h"

namespace corvane {

class BossPatterns : public BossPatternPort {
public:
    // The effects the scene builder made once, by BossFx.
    struct Refs {
        BossManager::Effects effects{};
    };
    void SetRefs(const Refs& refs) { refs_ = refs; }
    const Refs& GetRefs() const { return refs_; }

    void SetUp(cv::Object* boss) override;
    bool Step(cv::Object* boss) override;
    bool Hit(cv::Object* boss, int type) override;
    void Stop(cv::Object* boss) override;

private:
    static BossManager* Find(cv::Object* boss);
    Refs refs_;
};

} // namespace corvane
