// The lightning skill with its targets and mana, mana regeneration, the lamp's blast and the air strike.
#include "AttackScene.h"

#include "platform/ui/Localization.h"

namespace corvane::attacks {
namespace {

int LightningSounds(const AttackTest& t) {
    return t.Sounds("sfx_se_skill_effect_01") + t.Sounds("sfx_se_skill_effect_02");
}

TEST_F(AttackTest, TheLightningStrikesAroundTheLeftmostMonsterWithinItsEdges) {
    LoadWalking();
    cv::Object* anchor = Monster(600, -155, true, MonState::DEAD); // dead, yet it anchors the strike
    cv::Object* near = Monster(629);
    cv::Object* pastEdge = Monster(640);                                    // monsters stop at 630
    cv::Object* boss = Monster(690, -155, true, MonState::MOVE, true);      // bosses at 700
    cv::Object* farBoss = Monster(699.5f, -40, true, MonState::MOVE, true); // out of reach of the anchor
    cv::Object* idle = Monster(610);
    idle->SetActive(false); // idle in its pool
    cv::Object* deco = Deco(650);
    hero->SetCurMP(100);
    hero->SkillAttack(0);
    EXPECT_TRUE(Rec(anchor)->hits.empty());
    EXPECT_EQ(Rec(near)->hits, std::vector<int>{1});
    EXPECT_TRUE(Rec(pastEdge)->hits.empty());
    EXPECT_EQ(Rec(boss)->hits, std::vector<int>{1});
    EXPECT_TRUE(Rec(farBoss)->hits.empty());
    EXPECT_TRUE(Rec(idle)->hits.empty());
    EXPECT_EQ(Rec(deco)->drops, std::vector<int>{0});
    EXPECT_EQ(hero->GetCurMP(), 70);
    EXPECT_EQ(LightningSounds(*this), 1);
    EXPECT_EQ(Shown("FX_Lightning"), 1);
    Seconds(1.2);
    EXPECT_EQ(Shown("FX_Lightning"), 0);

    const int mana = hero->GetCurMP();
    hero->SkillAttack(1); // free: kind 4, no mana
    EXPECT_EQ(Rec(near)->hits, (std::vector<int>{1, 4}));
    EXPECT_EQ(hero->GetCurMP(), mana);
}

TEST_F(AttackTest, NoEnemyIsShownForThePaidSkillOnlyAndCostsNothing) {
    LoadWalking();
    Deco(100); // scenery alone gives no anchor
    hero->SetCurMP(100);
    hero->SkillAttack(1);
    EXPECT_EQ(LastMessage(), nullptr);
    hero->SkillAttack(0);
    EXPECT_EQ(LastMessageText(), cv::Localization::Get("NoEnemy"));
    EXPECT_EQ(hero->GetCurMP(), 100);
    EXPECT_EQ(LightningSounds(*this), 0);
}

TEST_F(AttackTest, TheSkillIsRefusedInTheShopPauseBreakAndDeath) {
    LoadWalking();
    cv::Object* m = Monster(100);
    hero->SetCurMP(100);
    for (GameState refused : {GameState::SHOP, GameState::PAUSE, GameState::BREAKTIME}) {
        SetField(*gm, "gameState", refused);
        hero->SkillAttack(0);
        hero->SkillAttack(1);
        hero->ExplosionAttack(m);
    }
    SetField(*gm, "gameState", GameState::PLAY);
    hero->SetState(CharState::DEAD);
    hero->SkillAttack(0);
    EXPECT_TRUE(Rec(m)->hits.empty());
    EXPECT_EQ(hero->GetCurMP(), 100);
}

TEST_F(AttackTest, ManaIsSpentOnceThenRegainedOnlyWhileWalking) {
    LoadWalking();
    cv::Object* m = Monster(100);
    hero->SetCurMP(40);
    hero->SkillAttack(0);
    EXPECT_EQ(hero->GetCurMP(), 10);
    EXPECT_FALSE(SkillButtonEnabled());
    EXPECT_TRUE(hero->IsManaCharge());
    hero->SkillAttack(0); // short: nothing happens and nothing is shown
    EXPECT_EQ(Rec(m)->hits, std::vector<int>{1});
    EXPECT_EQ(hero->GetCurMP(), 10);
    EXPECT_EQ(LastMessage(), nullptr);

    Seconds(1.95);
    EXPECT_EQ(hero->GetCurMP(), 29);
    EXPECT_FALSE(SkillButtonEnabled());
    Seconds(0.1);
    EXPECT_EQ(hero->GetCurMP(), 30);
    EXPECT_TRUE(SkillButtonEnabled());

    hero->Stop(); // a standing hero gathers nothing, but the routine waits on
    Seconds(3);
    EXPECT_EQ(hero->GetCurMP(), 30);
    EXPECT_TRUE(hero->IsManaCharge());
    hero->Move();
    Seconds(7.1);
    EXPECT_EQ(hero->GetCurMP(), 100);
    EXPECT_FALSE(hero->IsManaCharge());
}

TEST_F(AttackTest, AFreeSkillStartedInsideAnotherStrikeLeavesThatStrikesTargetsAlone) {
    LoadWalking();
    cv::Object* first = Monster(100);
    cv::Object* second = Monster(150);
    cv::Object* deco = Deco(160);
    cv::Object* third = Monster(190);
    bool started = false;
    // A kill's artifact hook: the free skill starts from within the paid strike's walk over its list.
    Rec(first)->onHit = [&](int) {
        if (!started) {
            started = true;
            hero->SkillAttack(1);
        }
    };
    hero->SetCurMP(100);
    hero->SkillAttack(0);
    EXPECT_EQ(Rec(first)->hits, (std::vector<int>{1, 4}));
    EXPECT_EQ(Rec(second)->hits, (std::vector<int>{4, 1}));
    EXPECT_EQ(Rec(third)->hits, (std::vector<int>{4, 1}));
    EXPECT_EQ(Rec(deco)->drops, (std::vector<int>{0, 0}));
}

TEST_F(AttackTest, TheLampsBlastSparesTheExplodingMonster) {
    LoadWalking();
    cv::Object* lamp = Monster(300);
    cv::Object* near = Monster(360);
    cv::Object* dead = Monster(320, -155, true, MonState::DEAD);
    cv::Object* far = Monster(410);
    cv::Object* edge = Monster(630, -155);
    cv::Object* deco = Deco(250);
    hero->ExplosionAttack(lamp);
    EXPECT_TRUE(Rec(lamp)->hits.empty());
    EXPECT_EQ(Rec(near)->hits, std::vector<int>{3});
    EXPECT_TRUE(Rec(dead)->hits.empty());
    EXPECT_TRUE(Rec(far)->hits.empty());
    EXPECT_TRUE(Rec(edge)->hits.empty());
    EXPECT_EQ(Rec(deco)->drops, std::vector<int>{0});
    SetField(*gm, "gameState", GameState::BREAKTIME); // the blast is refused only in the shop and the pause
    hero->ExplosionAttack(lamp);
    EXPECT_EQ(Rec(near)->hits, (std::vector<int>{3, 3}));
}

TEST_F(AttackTest, TheAirStrikeHitsTheLeftmostAirborneMonsterOnly) {
    LoadWalking();
    cv::Object* walking = Monster(50, -155, true, MonState::MOVE);
    cv::Object* airNear = Monster(200, 0, true, MonState::AIR);
    cv::Object* airFar = Monster(400, 0, true, MonState::AIR);
    hero->AttackMonsterAir();
    EXPECT_TRUE(Rec(walking)->hits.empty());
    EXPECT_EQ(Rec(airNear)->hits, std::vector<int>{2});
    EXPECT_TRUE(Rec(airFar)->hits.empty());
    SetField(*gm, "gameState", GameState::PAUSE);
    hero->AttackMonsterAir();
    EXPECT_EQ(Rec(airNear)->hits, std::vector<int>{2});
}

// Before the run starts the arrows move the Go/Shop cursor; once the hero walks every one of them, and the
// pad's directions with them, is the air strike.
TEST_F(AttackTest, EveryDirectionIsTheAirStrikeOnceTheGoButtonIsGone) {
    Load();
    cv::Object* air = Monster(200, 0, true, MonState::AIR);
    Key(cv::Key::DOWN);
    EXPECT_EQ(gm->PosStartMenu(), 1);
    Key(cv::Key::UP);
    EXPECT_EQ(gm->PosStartMenu(), 0);
    Key(cv::Key::RIGHT);
    EXPECT_TRUE(Rec(air)->hits.empty());
    gm->DisablePlayButton();
    hero->OnPressGo();
    const cv::Key directions[] = {cv::Key::UP, cv::Key::RIGHT, cv::Key::DOWN, cv::Key::LEFT};
    std::size_t expected = 0;
    for (cv::Key k : directions) {
        SCOPED_TRACE(std::string(cv::KeyName(k)));
        Key(k);
        EXPECT_EQ(Rec(air)->hits.size(), ++expected);
    }
    EXPECT_EQ(gm->PosStartMenu(), 0);
    SetField(*gm, "gameState", GameState::SHOP);
    Key(cv::Key::UP);
    EXPECT_EQ(Rec(air)->hits.size(), expected);
}

} // namespace
} // namespace corvane::attacks
