// The worn artifacts' hooks on a blow and a kill that had no test of their own: the recluse's free
// lightning on an air hit, the lamp's explosion on a kill and the jewel's shield. Every draw is scripted to
// succeed, so the worn artifact alone decides.
#include <string>

#include "persistence/EncryptedPlayerPrefs.h"
#include "persistence/SaveKeys.h"
#include "progression/ArtifactCollection.h"
#include "tests/unit/monster/MonsterScene.h"

namespace corvane::testing {
namespace {

// Most tests here run the same blow twice, first without the artifact and then with it, and expect
// the effect to follow that flag alone. Wear puts an artifact on through the stored keys, and the
// two Shown helpers read the result from the scene objects.
class ArtifactHookTest : public MonsterSceneTest {
protected:
    // Takes the artifact's number from 1 to 20. The found flags and the level keys are indexed
    // from 0, hence n - 1, while charArtifact1 stores n itself: Wear(14) sets found[13] and stores
    // 14. The keys must be written before the two Load calls.
    void Wear(int n) {
        std::string found(20, '0');
        found[static_cast<std::size_t>(n - 1)] = '1';
        EncryptedPlayerPrefs::SetString("Slot0_artifact", found);
        EncryptedPlayerPrefs::SetInt(std::string("Slot0_") + SaveKeys::ArtifactLevelKeys[n - 1], 5);
        EncryptedPlayerPrefs::SetInt("Slot0_charArtifact1", n);
        ArtifactCollection::Instance()->LoadArtifact();
        ArtifactCollection::Instance()->LoadCharArtifact(1);
        PlainHero(); // the figures again, after the artifact's recomputation
    }
    // Effect1 has to be found while it is hidden too, since the pass without the artifact expects
    // false and not a missing object.
    static bool EffectShown() { return cv::Object::Find("Effect1")->activeSelf(); }
    bool ShieldShown() const { return hero->gameObject->FindChild("ShieldEffect")->activeSelf(); }
};

TEST_F(ArtifactHookTest, TheRecluseBookCastsAFreeLightningOnAnAirHit) {
    // The pass without the artifact must come first: Wear leaves it stored and loaded, and nothing
    // in the loop takes it off again.
    for (bool worn : {false, true}) {
        SCOPED_TRACE(worn);
        if (worn)
            Wear(14);
        MonsterManager* target = SpawnWith(0, 0, 100000);
        // Never hit directly, so a loss of health here can only come from the lightning.
        MonsterManager* other = SpawnWith(0, 0, 100000, 0, 200);
        hero->SetCurMP(100);
        ScriptAll(0);
        // Blow type 2 is the tap in the air, the kind of hit this hook answers to.
        target->Hitted(2, false, 0);
        Frames(2);
        EXPECT_EQ(EffectShown(), worn);
        EXPECT_EQ(GetField<int>(*other, "hp") < 100000, worn); // the lightning strikes every monster in reach
        EXPECT_EQ(hero->GetCurMP(), 100);                      // and costs no mana
    }
}

TEST_F(ArtifactHookTest, TheLampBlowsUpAMonsterKilledByTheSword) {
    for (bool worn : {false, true}) {
        SCOPED_TRACE(worn);
        if (worn)
            Wear(20);
        // With 1 health the sword's blow is sure to kill, which is what sets off the hook.
        MonsterManager* victim = SpawnWith(0, 0, 1);
        // Has far more health than the victim and takes no blow of its own, so its loss shows that
        // the explosion reached it.
        MonsterManager* neighbour = SpawnWith(0, 0, 100000, 0, 320);
        ScriptAll(0);
        victim->Hitted(0, false, 0);
        EXPECT_EQ(GetField<MonState>(*victim, "monState"), MonState::DEAD);
        EXPECT_EQ(EffectShown(), worn);
        EXPECT_EQ(GetField<int>(*neighbour, "hp") < 100000, worn);
    }
}

TEST_F(ArtifactHookTest, TheJewelRaisesTheShieldOnAKill) {
    for (bool worn : {false, true}) {
        SCOPED_TRACE(worn);
        if (worn)
            Wear(13);
        MonsterManager* victim = SpawnWith(0, 0, 1);
        ScriptAll(0);
        victim->Hitted(0, false, 0);
        EXPECT_EQ(ShieldShown(), worn);
        // The jewel shows Effect1 as well, so that effect alone would not tell it from the lamp;
        // the shield does.
        EXPECT_EQ(EffectShown(), worn);
    }
}

TEST_F(ArtifactHookTest, OneKillInThreeHundredFindsAnArtifactWhileAnyIsBelowTen) {
    struct Case {
        const char* name;
        double draws;
        bool allAtTen, found;
    } cases[] = {
        {"the draw of 1 in 1..300", 0, false, true},
        {"any other draw", 300, false, false},
        {"every artifact at 10", 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArtifactCollection& artifacts = *ArtifactCollection::Instance();
        // The collection is shared between the cases, so its finds and levels are cleared before
        // the next case's stored values are loaded.
        artifacts.InitArtifact();
        artifacts.InitArtifactLevel();
        EncryptedPlayerPrefs::SetString("Slot0_artifact", std::string(20, c.allAtTen ? '1' : '0'));
        // Levels go to 10 together with all twenty found flags, or to 0 with none, so the third
        // case differs from the first only in having nothing left to raise.
        for (const char* level : SaveKeys::ArtifactLevelKeys)
            EncryptedPlayerPrefs::SetInt(std::string("Slot0_") + level, c.allAtTen ? 10 : 0);
        artifacts.LoadArtifact();
        MonsterManager* victim = SpawnWith(0, 0, 1);
        ScriptAll(c.draws, 200);
        victim->Hitted(0, false, 0);
        // Drops the draws left over, so that they do not run on into the next case's spawn.
        cv::Random::ClearScript();
        EXPECT_EQ(GetField<bool>(*gm, "isGetArtifact"), c.found);
        // A full collection stays at 20, a find takes an empty one from 0 to 1, and a failed draw
        // leaves it at 0.
        EXPECT_EQ(artifacts.GetArtifactCount(20), c.allAtTen ? 20 : c.found ? 1 : 0);
        if (c.found)
            artifacts.DisableArtifact();
    }
}

} // namespace
} // namespace corvane::testing
