// A monster's sounds reach the run's sound player: the blow it takes and its death are heard.
#include "MonsterScene.h"
#include "frontend/SoundManager.h"
#include "platform/backend/null/NullAudioBackend.h"
#include "platform/backend/null/NullBackends.h"

namespace corvane::testing {
namespace {

class MonsterSoundTest : public MonsterSceneTest {
protected:
    void SetUp() override {
        MonsterSceneTest::SetUp();
        SoundManager::Instance()->LoadSounds(); // the boot scene loads them in a real run
    }
};

TEST_F(MonsterSoundTest, AKilledMonsterPlaysItsDeathSound) {
    ASSERT_NE(audio, nullptr);
    MonsterManager* m = SpawnWith(0, 0, 10);
    audio->ClearJournal();
    m->Hitted(8, false, 0);
    ASSERT_EQ(m->GetState(), MonState::DEAD);
    EXPECT_TRUE(audio->JournalContains("sfx_se_monster_dead_effect_01"));
    EXPECT_FALSE(audio->JournalContains("sfx_se_boss_dead_effect_01"));
}

} // namespace
} // namespace corvane::testing
