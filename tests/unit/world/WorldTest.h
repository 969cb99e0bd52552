#pragma once
// The world's tests on the real run scene: a run of a chosen stage and mode, and the fixed-step work of the
// world called directly, so that a test counts steps without the monsters walking in meanwhile.
#include <string>

#include "combat/CharacterManager.h"
#include "combat/MonsterManager.h"
#include "persistence/EncryptedPlayerPrefs.h"
#include "persistence/SaveKeys.h"
#include "platform/core/Object.h"
#include "tests/support/RunSceneFixture.h"

namespace corvane::test {

class WorldTest : public RunSceneTest {
protected:
    GameManager& StartRun(int stageIndex = 0, const std::string& mode = SaveKeys::GameModeStory) {
        EncryptedPlayerPrefs::SetInt(SaveKeys::StagePos, stageIndex);
        EncryptedPlayerPrefs::SetString(SaveKeys::GameMode, mode);
        GameManager& gm = Start();
        gm.SetScroll(true);
        return gm;
    }

    // One fixed step of the world's work, as the run controller does it while the world scrolls.
    static void Step(GameManager& gm, int n = 1) {
        for (int i = 0; i < n; ++i)
            gm.FixedUpdate();
    }

    static int Out(GameManager& gm, PoolKind kind) {
        const ObjectPool& pool = gm.GetPool(kind);
        return pool.TotalCount() - pool.IdleCount();
    }
    static int MonstersOut(GameManager& gm) { return Out(gm, PoolKind::Monster); }
    static int DecosOut(GameManager& gm) { return Out(gm, PoolKind::Deco); }
    static MonsterManager* LastMonster(GameManager& gm) {
        cv::Object* m = gm.GetLastHandOut(PoolKind::Monster);
        return m ? m->GetComponent<MonsterManager>() : nullptr;
    }
};

} // namespace corvane::test
