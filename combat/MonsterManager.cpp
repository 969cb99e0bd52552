/*
 * Runs one pooled monster from hand-out to return: SetData loads its figures, and Update animates,
 * lands and walks it or lets a boss's pattern move it. A blow enters by Hitted, where a boss's
 * pattern may take it first; PlanHit sets the base damage and pushes the body, Hitted adds the
 * random part and the critical, and ApplyOutcome takes the health. At zero health DeathProcess
 * gives the rewards and asks for the return to the pool. monState_ ties these together: AIR stops
 * the walk and lets a tap strike, DEAD shuts out further blows.
 */
#include "combat/MonsterManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

#include "combat/CharacterManager.h"
#include "combat/FxManager.h"
#include "frontend/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Saturating.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/res/Texture.h"
#include "platform/ui/UISprite.h"
#include "ports/StageBounds.h"

namespace corvane {
namespace {

// Ground heights by size: the spawner gives ordinary monsters scale 128, elites 192 and bosses 256.
constexpr float kGroundOrdinary = -155;
constexpr float kGroundElite = -125;
constexpr float kGroundBoss = -90;
constexpr float kScaleElite = 192;
constexpr float kScaleBoss = 256;

// Beyond this x the blows of the sword's slash and the laser no longer count (they fly off the screen).
constexpr float kBlowReachX = 700;
constexpr float kStopGlideX = 670;
// How long Halt keeps a struck monster from walking; Advance compares it with delayMove_.
constexpr float kHaltSeconds = 0.4f;
constexpr float kHpBarSeconds = 3;
constexpr float kFxDepth = -5;
// One kill in this many finds an artifact.
constexpr int kArtifactKillOdds = 300;

// The health bar's width per unit of strength; the bar undoes the monster's 128 scale and half turn.
constexpr float kHpBarUnit = -0.007813125f;

CharacterManager* Hero() { return CharacterManager::Instance(); }
// A missing hero counts as dead, so code that has passed this check may use Hero() without a null
// test.
bool HeroDead() {
    CharacterManager* hero = Hero();
    return !hero || hero->GetState() == CharState::DEAD;
}

float Now() { return static_cast<float>(cv::Time::GameTime()); }

std::string HitSound() { return "sfx_se_normal_hit_0" + std::to_string(cv::Random::Range(1, 3)); }

} // namespace

// The strings are the names by which these members are reached, so they must stay as they are when
// a member is renamed.
CV_DESCRIBE(MonsterManager) {
    using M = MonsterManager;
    t.Field("monState", [](M& m) -> MonState& { return m.monState_; });
    t.Field("mon_name", [](M& m) -> std::string& { return m.stats_.NameField(); });
    t.Field("lv", [](M& m) -> int& { return m.stats_.LevelField(); });
    t.Field("atk", [](M& m) -> int& { return m.stats_.AtkField(); });
    t.Field("p_def", [](M& m) -> int& { return m.stats_.PDefField(); });
    t.Field("m_def", [](M& m) -> int& { return m.stats_.MDefField(); });
    t.Field("hp", [](M& m) -> int& { return m.stats_.HpField(); });
    t.Field("hpMax", [](M& m) -> int& { return m.stats_.HpMaxField(); });
    t.Field("tempHpMax", [](M& m) -> int& { return m.stats_.TempHpMaxField(); });
    t.Field("drop_money", [](M& m) -> int& { return m.stats_.DropMoneyField(); });
    t.Field("isElite", [](M& m) -> bool& { return m.stats_.EliteField(); });
    t.Field("hitDamage", [](M& m) -> int& { return m.hitDamage_; });
    // Returned by value, unlike its neighbours, so writing through this entry does not reach the
    // member.
    t.Field("lastCritical", [](M& m) { return m.lastCritical_; });
    t.Field("speed", [](M& m) -> float& { return m.speed_; });
    t.Field("delayMove", [](M& m) -> float& { return m.delayMove_; });
    t.Field("aniSpeed", [](M& m) -> float& { return m.frames_.SpeedField(); });
    t.Field("aniKey", [](M& m) -> int& { return m.frames_.KeyField(); });
    t.Field("displayTime", [](M& m) -> float& { return m.displayTime_; });
    t.Field("objMiniHpBar", [](M& m) { return m.refs_.objMiniHpBar; });
    t.Field("BossType", [](M& m) -> BossList& { return m.BossType_; });
    t.Field("bossState", [](M& m) -> BossState& { return m.bossState_; });
    t.Field("patternCounter", [](M& m) -> int& { return m.patternCounter_; });
    t.Field("bBossDeath", [](M& m) -> bool& { return m.bBossDeath_; });
    t.Method("UpdateSpeed", &M::UpdateSpeed);
    t.Method("Hitted", &M::Hitted);
    t.Method("UpdateHpBar", &M::UpdateHpBar);
    t.Method("DisableHpBar", &M::DisableHpBar);
    t.Method("AirAttack", &M::AirAttack);
    t.Method("DeactiveMonster", &M::DeactiveMonster);
    t.Method("OnPress", &M::OnPress);
    t.Method("Knockback", &M::Knockback);
    t.Method("GetKnockbackChance", &M::GetKnockbackChance);
}

// ---------------------------------------------------------------------------------------------------------
// Creation, set-up and the frame.

void MonsterManager::Awake() {
    // A monster made without its template finds what it has by the template's names.
    if (!refs_.objMiniHpBar)
        refs_.objMiniHpBar = gameObject->FindChild("miniHpUI");
    if (refs_.objMiniHpBar && !refs_.miniHpBar)
        if (cv::Object* bar = refs_.objMiniHpBar->FindChild("miniHpBar"))
            refs_.miniHpBar = bar->GetComponent<cv::UISprite>();
    if (!refs_.sprMonster)
        refs_.sprMonster = gameObject->GetComponentInChildren<cv::SpriteRenderer>(true);
}

void MonsterManager::OnEnable() {
    // A new hand-out. A sweep of the stage (DeactiveAll) may have taken it back dead or in the air.
    monState_ = MonState::READY;
    // If this stayed set from the last hand-out, DeactiveMonster would return at once and the
    // monster could not go back to the pool.
    bReturning_ = false;
}

// Type 1 makes an elite and type 2 a boss. The boss fields are reset for every type, because the
// same object may have been a boss in an earlier hand-out.
void MonsterManager::SetData(MonsterProperty data, int type) {
    stats_.SetFrom(data, type == 1);

    BossType_ = BossList::Monster;
    bossState_ = BossState::NORMAL;
    bBossDeath_ = false;
    patternCounter_ = 0;
    if (type == 2) {
        // CheckBoss comes before SetUp, so the pattern is set up on a monster whose kind is
        // already known.
        CheckBoss(data);
        patternCounter_ = 0;
        ports_.bossPatterns->SetUp(gameObject);
        ports_.run->SetBossMode(true);
    }

    aniTexture_ = {data.texture1, data.texture2};
    frames_.Restart();
    if (cv::SpriteRenderer* sprite = refs_.sprMonster) {
        sprite->texture = aniTexture_[0];
        // The picture fits the monster's unit square whatever its size, so the scale is its size on screen.
        if (const cv::Texture* t = aniTexture_[0]; t && t->width > 0 && t->height > 0) {
            // The longer side becomes one unit: a picture of 256 by 128 gets 1/256 and shows as 1
            // by 0.5 before the monster's own scale.
            float fit = 1.0f / static_cast<float>(std::max(t->width, t->height));
            sprite->gameObject->localScale = {fit, fit, 1};
        }
    }

    if (cv::Object* bar = refs_.objMiniHpBar) {
        // The bar grows with strength: in an endless run level 20 gives a factor of 3, in story
        // mode 10000 health gives 2. Health is read after SetFrom, so it is the new monster's.
        bool endless = ports_.run->IsEndlessMode();
        bar->localScale.x = endless ? (static_cast<float>(stats_.Level()) / 10 + 1) * kHpBarUnit * 0.3f
                                    : (static_cast<float>(stats_.Hp()) / 10000 + 1) * kHpBarUnit * 0.6f;
    }
}

void MonsterManager::UpdateSpeed() { speed_ = ports_.run->GetLandSpeed(); }

void MonsterManager::Update() {
    const float now = Now();
    const float dt = cv::Time::DeltaTime();

    if (refs_.objMiniHpBar && refs_.objMiniHpBar->activeSelf() && now - displayTime_ > kHpBarSeconds)
        refs_.objMiniHpBar->SetActive(false);

    // A negative result means there is no frame to show now, and the texture stays as it is.
    if (const int shown = frames_.Step(dt); shown >= 0 && refs_.sprMonster)
        refs_.sprMonster->texture = aniTexture_[static_cast<std::size_t>(shown)];

    Land();

    cv::Rigidbody* body = Body();
    const float x = gameObject->localPosition.x;
    if (body) {
        // A monster that has come this far left is pushed back a little every frame. The two
        // checks add up for a boss: at -140 it gets both forces, at -100 only the first.
        if (IsBoss() && x < -90)
            body->AddForce({static_cast<float>(cv::Random::Range(50, 149)), 0, 0});
        if (x < -130)
            body->AddForce({static_cast<float>(cv::Random::Range(30, 59)), 0, 0});
        // Stops a monster pushed to the right edge. One in the air is left out, because clearing
        // its whole velocity each frame would also hold up its fall.
        if (x > kStopGlideX && monState_ != MonState::AIR)
            body->velocity = {};
    }

    if (IsBoss()) {
        // A dead boss keeps its return to the pool running.
        if (ports_.run->IsPlayerDeath() && !bBossDeath_) {
            StopAllCoroutines();
            ports_.bossPatterns->Stop(gameObject);
            // With the counter at 99 the boss no longer walks below, even when its pattern
            // declines the step.
            patternCounter_ = 99;
        }
        if (!bBossDeath_) {
            // The pattern moves a live boss, parked or not: the Horned Demon keeps its distance even then.
            if (!ports_.bossPatterns->Step(gameObject) && patternCounter_ != 99)
                Walk();
            return;
        }
    }
    Walk();
}

void MonsterManager::Walk() {
    Advance(1);
    if (gameObject->localPosition.x < kDespawnX)
        DeactiveMonster();
}

// Halt stamps delayMove_, and a monster struck less than 0.4 seconds ago stays where it is.
// Nothing moves either while the land does not scroll, and a monster in the air is left to its
// body's physics.
void MonsterManager::Advance(float factor) {
    if (monState_ != MonState::AIR) {
        if (ports_.run->IsScroll() && Now() - delayMove_ > kHaltSeconds)
            gameObject->Translate(RightDirection() *
                                  (factor * speed_ * cv::kLocalUnitsPerWorldUnit * cv::Time::DeltaTime()));
    }
}

// Gravity doubles as the mark of a thrown monster: Knockback turns it on and this turns it off, so
// a walking monster leaves at the first check.
void MonsterManager::Land() {
    cv::Rigidbody* body = Body();
    if (!body || !body->useGravity)
        return;
    const float y = gameObject->localPosition.y;
    const float scale = gameObject->localScale.x;
    const bool elite = stats_.IsElite();
    // Each size lands at its own height: at y -100 a boss of scale 256 is down, while an elite
    // falls on to -125 and an ordinary monster to -155.
    const bool landed = (elite && y <= kGroundElite) || (!elite && y <= kGroundOrdinary) ||
                        (scale == kScaleBoss && y <= kGroundBoss);
    if (!landed)
        return;
    body->useGravity = false;
    body->velocity = {};
    // Set exactly, because a frame may carry the body past the ground: an ordinary monster found
    // at -158 goes back to -155.
    gameObject->localPosition.y = scale == kScaleBoss    ? kGroundBoss
                                  : scale == kScaleElite ? kGroundElite
                                                         : kGroundOrdinary;
    // Undoes the mass of 2 that a tap in the air (type 2 in PlanHit) gives the body.
    body->mass = 1;
    // A monster killed in the air stays dead when it lands: it is on its way back to the pool.
    if (monState_ != MonState::DEAD)
        monState_ = MonState::READY;
}

// A monster turned by 180 degrees gets (-1, 0), so it walks left. Without the snap, the sine of a
// half turn is a tiny non-zero number.
cv::Vec3 MonsterManager::RightDirection() const {
    const double rad = static_cast<double>(gameObject->GetWorldRotation()) * std::numbers::pi / 180.0;
    // Snapped so that a half turn walks straight along x without creeping up or down.
    auto snap = [](double v) { return std::fabs(v) < 1e-6 ? 0.0f : static_cast<float>(v); };
    return {snap(std::cos(rad)), snap(std::sin(rad)), 0};
}

bool MonsterManager::IsTopLevel() const {
    // An endless run has no stage boss: its top-level monsters are ordinary ones.
    return !ports_.run->IsEndlessMode() && stats_.Level() == ports_.run->GetMonsterMaxLevel();
}

// Must agree with the heights in Land, since Knockback lifts the monster above this one to keep it
// from landing at once.
float MonsterManager::GroundHeight() const {
    if (stats_.IsElite())
        return kGroundElite;
    return gameObject->localScale.x == kScaleBoss ? kGroundBoss : kGroundOrdinary;
}

cv::Rigidbody* MonsterManager::Body() const { return gameObject->GetComponent<cv::Rigidbody>(); }

// ---------------------------------------------------------------------------------------------------------
// The health bar, touch and contact.

void MonsterManager::UpdateHpBar() {
    if (refs_.miniHpBar)
        refs_.miniHpBar->SetFillAmount(static_cast<float>(stats_.Hp()) *
                                       (1.0f / static_cast<float>(stats_.HpMax())));
}

void MonsterManager::DisableHpBar() {
    if (refs_.objMiniHpBar)
        refs_.objMiniHpBar->SetActive(false);
}

// A time scale of zero is a paused game, in which a tap does nothing.
void MonsterManager::AirAttack() {
    if (cv::Time::TimeScale() != 0)
        Hitted(2, false, 0);
}

// A tap strikes only a monster in the air. On the ground it just shows the health bar, which
// Update hides again after three seconds.
void MonsterManager::OnPress(bool isDown) {
    if (cv::Time::TimeScale() == 0 || !isDown)
        return;
    if (monState_ == MonState::AIR) {
        Hitted(2, false, 0);
        return;
    }
    if (refs_.objMiniHpBar)
        refs_.objMiniHpBar->SetActive(true);
    displayTime_ = Now();
}

// The tag of the touching object picks the blow's type for Hitted: sword 0, power_sword 6, laser
// 7, explosion 8, bomb 9. A blow may kill the monster here, yet its position still serves the
// effect that follows, because the return to the pool comes later.
void MonsterManager::OnTriggerEnter(cv::Collider& other) {
    // A dead monster is only waiting for its return: it strikes nothing and takes nothing.
    if (HeroDead() || monState_ == MonState::DEAD)
        return;
    CharacterManager* hero = Hero();
    const std::string& tag = other.gameObject->tag;
    const float otherX = other.gameObject->localPosition.x;

    if (tag == "Character") {
        // The blow varies by a tenth either way: an attack of 100 strikes for 90 to 110.
        const int m = cv::SaturatingCast<int>(cv::Random::RangeFloat(
            0.9f * static_cast<float>(stats_.Atk()), 1.1f * static_cast<float>(stats_.Atk())));
        const int t = BossType_ == BossList::Skeleton_Warrior && bossState_ == BossState::DEF ? 1 : 0;
        hero->Hitted(m, false, t);
        // While the run effect is shown the contact works both ways, and the monster takes an
        // ordinary sword blow from the hero's body.
        if (hero->IsRunEffectShown()) {
            Hitted(0, false, 0);
            PlayEffectSound(HitSound());
            ShowHitEffect(0.6f);
        }
    } else if (tag == "sword" || tag == "power_sword") {
        // The plain sword strikes at any distance and only its sound and effect are bound to the
        // reach; the power sword's damage is bound to it too.
        if (tag == "sword")
            Hitted(0, false, 0);
        else if (otherX < kBlowReachX)
            Hitted(6, false, 0);
        if (otherX < kBlowReachX) {
            PlayEffectSound(HitSound());
            ShowHitEffect(0.61f);
            ports_.run->Vibrate(0.5f, 0.1f, true);
        }
    } else if (tag == "laser") {
        if (otherX < kBlowReachX) {
            Hitted(7, false, 0);
            PlayEffectSound(HitSound());
            ShowHitEffect(0.6f);
            ports_.run->Vibrate(0.5f, 0.1f, true);
        }
    } else if (tag == "explosion") {
        Hitted(8, false, 0);
    } else if (tag == "bomb") {
        Hitted(9, false, 0);
    }
}

void MonsterManager::ShowHitEffect(float life) {
    const cv::Vec3 at = gameObject->GetPosition();
    FxManager::Instance()->Play_Fx("FX_Attack", {at.x, at.y, kFxDepth}, life);
}

void MonsterManager::AirSlashEffect() {
    PlayEffectSound("sfx_se_midair_hit_effect_0" + std::to_string(cv::Random::Range(1, 2)));
    const cv::Vec3 at = gameObject->GetPosition();
    if (cv::Object* fx = FxManager::Instance()->Play_Fx("FX_Attack_Way", {at.x, at.y, kFxDepth}, 0.6f))
        fx->localEulerAngles.z = static_cast<float>(cv::Random::Range(0, 360));
}

// ---------------------------------------------------------------------------------------------------------
// Knockback and the blows.

void MonsterManager::Knockback(int kind) {
    if (!ports_.tutorials->IsTutorialTipAirShown() && ports_.run->GetMonsterLevel() >= 2)
        ports_.tutorials->ActiveTutorialTipAir();

    const float g = GroundHeight();
    // Land takes a monster with gravity on and at ground height as landed. Lifting it by one, from
    // -155 to -154, keeps the next Update from ending the throw before it has begun.
    if (gameObject->localPosition.y <= g)
        gameObject->localPosition.y = g + 1;

    if (cv::Rigidbody* body = Body()) {
        // Clearing the old speed gives every throw the same start, whether the monster was
        // standing, gliding or falling.
        body->velocity = {};
        body->useGravity = true;
        body->drag = 3;
        if (kind == 0) {
            body->AddForce({30, 300, 0});
        } else if (kind == 1) {
            body->AddForce({10, 100, 0});
        } else {
            body->AddForce({5, 50, 0});
            body->drag = 1;
        }
    }
    // From here Advance no longer walks the monster, and OnPress turns a tap into a blow.
    monState_ = MonState::AIR;
    PlayEffectSound("sfx_se_midair_effect_01");
}

int MonsterManager::GetKnockbackChance() const {
    CharacterManager* hero = Hero();
    return hero ? hero->GetKnockbackChance() : 0;
}

void MonsterManager::KnockbackChance() {
    if (IsOrdinary() && cv::Random::IsChance(GetKnockbackChance()))
        Knockback(0);
}

void MonsterManager::Halt() { delayMove_ = Now(); }

void MonsterManager::PushRight(int minForce, int maxForce) {
    const int force = cv::Random::Range(minForce, maxForce);
    if (cv::Rigidbody* body = Body())
        body->AddForce({static_cast<float>(force), 0, 0});
}

// Uses the hero without a null test: Hitted has already returned if there is none.
int MonsterManager::RandomMeleeAttack() const {
    CharacterManager* hero = Hero();
    return cv::Random::Range(hero->GetMinNoramlAtk(), hero->GetMaxNormalAtk());
}

// Does more than plan: it also halts, pushes or throws the monster, fires artifact hooks and
// shakes the device. It must therefore run once for each blow, and only after Hitted has made sure
// of a living hero.
MonsterManager::HitPlan MonsterManager::PlanHit(int type) {
    CharacterManager* hero = Hero();
    // Taken before the switch, because Knockback sets AIR: a blow that itself throws the monster
    // must not count as one on an airborne monster.
    const bool air = monState_ == MonState::AIR;
    const int skill = hero->GetSkillAtk();
    const int bomb = hero->GetBombAtk();
    HitPlan plan;
    plan.killKind = type;
    switch (type) {
    case 0: {
        // May be negative when the defence is higher than the attack; Hitted raises it to zero.
        plan.baseDamage = cv::SaturatingSub(RandomMeleeAttack(), stats_.PDef());
        Halt();
        if (IsOrdinary() && cv::Random::IsChance(GetKnockbackChance()))
            Knockback(0);
        else
            PushRight(5, 9);
        NecklaceOfMana();
        ports_.run->Vibrate(1, 0.5f, true);
        break;
    }
    case 1: {
        int base = cv::SaturatingSub(skill, stats_.MDef());
        // An airborne monster takes half as much again: skill 100 against a defence of 40 gives
        // 60, and 90 in the air.
        if (air)
            base = cv::SaturatingCast<int>(static_cast<float>(base) * 1.5f);
        if (BossType_ == BossList::Horned_Demon) {
            base = cv::SaturatingAdd(base, 1000);
            if (base <= 0)
                base = 1000;
        }
        plan.baseDamage = base;
        // Kind 4 is a skill on an airborne monster: KillComboScore pays 5000 for it instead of
        // 500, and the check after the switch rules out its critical.
        plan.killKind = air ? 4 : 1;
        if (air) {
            // Only monsters below elite size are thrown up again; bigger ones fall on.
            if (gameObject->localScale.x < kScaleElite)
                Knockback(1);
        } else {
            KnockbackChance();
        }
        DestroyerSpellBook();
        break;
    }
    case 2: {
        // A tap does a third of a sword blow: attack 100 against a defence of 10 gives 30. The
        // throw that follows keeps the monster up for more taps.
        plan.baseDamage = cv::SaturatingCast<int>(
            static_cast<float>(cv::SaturatingSub(RandomMeleeAttack(), stats_.PDef())) / 3);
        Knockback(2);
        if (cv::Rigidbody* body = Body())
            body->mass = 2;
        AirSlashEffect();
        ports_.score->DisplayHitCombo(gameObject);
        RecluseSpellBook();
        break;
    }
    case 3:
        // Ignores the defence. Three such blows empty a full bar: with 100 health each takes 33
        // plus at least 1, so 102 or more in all.
        plan.baseDamage = stats_.HpMax() / 3;
        plan.canCrit = false;
        break;
    case 4: {
        int base = cv::SaturatingSub(skill, stats_.MDef());
        if (air)
            base = cv::SaturatingMul(base, 2);
        plan.baseDamage = base;
        plan.killKind = air ? 4 : 1;
        if (air)
            Knockback(1);
        else
            KnockbackChance();
        break;
    }
    case 5:
        // A quarter of a sword blow, with one chance in five to stop an ordinary monster and push
        // it back.
        plan.baseDamage = cv::SaturatingSub(RandomMeleeAttack(), stats_.PDef()) / 4;
        if (IsOrdinary() && cv::Random::IsChance(20)) {
            Halt();
            PushRight(10, 29);
        }
        break;
    case 6:
        // The product is formed before the division, so the fifth on top is not lost: 105 gives
        // 1260, then 126. It stops at the int range instead of wrapping.
        plan.baseDamage =
            cv::SaturatingSub(cv::SaturatingMul(hero->GetMaxNormalAtk(), 12) / 10, stats_.PDef());
        plan.canCrit = false;
        Halt();
        KnockbackChance();
        break;
    case 7:
        plan.baseDamage = cv::SaturatingSub(cv::SaturatingMul(skill, 2), stats_.MDef());
        plan.canCrit = false;
        Halt();
        KnockbackChance();
        break;
    case 8:
        plan.baseDamage = cv::SaturatingSub(bomb, stats_.PDef());
        plan.canCrit = false;
        Halt();
        break;
    case 9:
        // Against a bomb figure of 100 this gives 120 less the defence, where the explosion above
        // gives 100 less it. An ordinary monster is thrown without a roll.
        plan.baseDamage = cv::SaturatingSub(cv::SaturatingMul(bomb, 12) / 10, stats_.PDef());
        Halt();
        if (IsOrdinary())
            Knockback(0);
        break;
    default:
        // An unknown type still lands as a blow, with only the random part of 1 to 5 as its
        // damage.
        cv::Log::Warning("MonsterManager: unknown attack kind " + std::to_string(type));
        plan.baseDamage = 0;
        break;
    }
    if (plan.killKind == 4)
        plan.canCrit = false;
    return plan;
}

// isBoss tells that the boss's pattern has already declined this blow. Without it, a boss's blow
// would go round between Hitted and BossHitted without end. iOption changes what becomes of the
// damage: see ApplyOutcome.
void MonsterManager::Hitted(int type, bool isBoss, int iOption) {
    if (IsBoss() && !isBoss) {
        BossHitted(type);
        return;
    }
    if (monState_ == MonState::DEAD || HeroDead())
        return;
    CharacterManager* hero = Hero();

    const HitPlan plan = PlanHit(type);
    // The random part is added after the floor at zero, so a blow does at least 1 before iOption
    // is looked at: attack 100 against a defence of 130 ends as 1 to 5.
    hitDamage_ = cv::SaturatingAdd(std::max(plan.baseDamage, 0), cv::Random::Range(1, 5));

    lastCritical_ = false;
    if (plan.canCrit) {
        // Options 2 and 3 make the blow critical without a roll, provided that its type can be
        // critical at all.
        const bool forced = iOption == 2 || iOption == 3;
        // A rate of 5 needs a roll above 95, which is 5 rolls in 100; a rate of 100 or more
        // succeeds with each roll.
        lastCritical_ = forced || cv::Random::Range(1, 100) > cv::SaturatingSub(100, hero->GetRateCritical());
    }
    if (lastCritical_) {
        // Multiplies the random part as well: 37 plus 3 gives 40, then 60.
        hitDamage_ = cv::SaturatingCast<int>(static_cast<float>(hitDamage_) * 1.5f);
        GriffonFeather();
    }
    ApplyOutcome(iOption, plan.killKind);
}

void MonsterManager::ApplyOutcome(int iOption, int killKind) {
    CharacterManager* hero = Hero();
    int lost = hitDamage_;
    // Option 2 has done its work with the forced critical in Hitted and takes the default path
    // here; option 3 is both critical and reflected.
    switch (iOption) {
    case 1:
    case 3:
        // Reflected: the hero takes the blow and the monster nothing, not even a look at its bar.
        PlayEffectSound("sfx_se_reverse_attack", 2);
        hero->Hitted(hitDamage_, true, 0);
        return;
    case 4:
        hero->Hitted(hitDamage_ / 2, true, 0);
        break;
    case 5:
        ports_.texts->PickupDamage(hitDamage_ / 4, gameObject, lastCritical_, false);
        break;
    case 6:
        ports_.texts->PickupDamage(0, gameObject, false, false);
        lost = 0;
        break;
    default:
        ports_.texts->PickupDamage(hitDamage_, gameObject, lastCritical_, false);
        break;
    }

    stats_.Lose(lost);
    // Starts the bar's three seconds again, so it stays up while blows keep coming.
    displayTime_ = Now();
    if (refs_.objMiniHpBar)
        refs_.objMiniHpBar->SetActive(true);
    UpdateHpBar();

    // The hero is checked again because the half blow of option 4 may just have killed him; a
    // monster then dies without rewards being handed out.
    if (stats_.Hp() <= 0 && !HeroDead())
        DeathProcess(0, killKind);
}

// ---------------------------------------------------------------------------------------------------------
// Death, the kill streak and the return to the pool.

void MonsterManager::DeathProcess(int foodType, int attackType) {
    (void)foodType; // callers pass 0; it changes nothing
    // Makes the rewards and counts below happen once for each life, whichever way a second call
    // comes.
    if (monState_ == MonState::DEAD)
        return;
    const bool top = IsTopLevel();
    // The drops and the score use the local position, the effects the world position, so the two
    // are kept apart.
    const cv::Vec3 pos = gameObject->localPosition;

    if (top)
        ports_.share->TakeSnapshot();

    // Set before the drops and the artifact hooks: MagicLamp sets off an explosion at this very
    // monster, and a blow from it must find the monster dead.
    monState_ = MonState::DEAD;
    const cv::Vec3 at = gameObject->GetPosition();
    FxManager::Instance()->Play_Fx(top ? "FX_BossDeath" : "FX_Ghost", {at.x, at.y, kFxDepth}, 1.1f);
    PlayEffectSound(top ? "sfx_se_boss_dead_effect_01" : "sfx_se_monster_dead_effect_01");

    if (attackType == 0)
        MagicLamp();

    DropPort& drops = *ports_.drops;
    drops.DropCoin(KillGold(stats_.DropMoney(), stats_.Level()), pos);
    if (cv::Random::IsChance(5 + Abilities().chanceDropGem))
        drops.DropGem(KillGems(stats_.Level()), pos);
    // Rolls 96 to 100 succeed, 5 in 100. Key, potion and mana potion are rolled separately, so one
    // kill can drop all three.
    if (cv::Random::Range(1, 100) >= 96)
        drops.PickupKey(pos);
    if (cv::Random::Range(1, 100) >= 96)
        drops.PickupPotion(pos);
    if (cv::Random::Range(1, 100) >= 96)
        drops.PickupManaPotion(pos);
    drops.DropSpecialItem(10, pos);
    // One kill in three hundred finds an artifact, while any is still below its top level.
    if (!ports_.artifacts->IsAllArifactMaxLevel() && cv::Random::Range(1, kArtifactKillOdds) == 1)
        ports_.artifacts->GetArtifactForEndless(0);

    DisplayKillCombo(attackType);
    ports_.score->AddKillMonster();

    // Needs the killing blow to be a tap (type 2), and the artifact not to be owned yet.
    if (stats_.Name() == "Pharaoh" && attackType == 2 && !ports_.artifacts->HaveTechnicArtifact())
        ports_.artifacts->SetTechicArtifact();

    if (IsBoss()) {
        // Goes by the table name, so the gold, green, purple and red dragons all count.
        if (stats_.Name().find("Dragon") != std::string::npos)
            ports_.achievements->AddKillDragon();
        // Takes Update out of its boss branch, so its StopAllCoroutines can no longer cancel the
        // return started at the end of this method.
        bBossDeath_ = true;
        patternCounter_ = 99;
        ports_.bossPatterns->Stop(gameObject);
        ports_.run->SetBossMode(false);
        // Zero is BossList::Monster, that is, no boss.
        ports_.run->SetBossType(0);
    }

    if (top) {
        ports_.run->Vibrate(1, 1, true);
        if (CharacterManager* hero = Hero())
            hero->Stop();
        // The clear goes to the log; the end of the stage is the game over's to run.
        cv::Log::Write("Stage cleared: " + stats_.Name() + " stats_.Level() " +
                       std::to_string(stats_.Level()));
        ports_.gameOver->EndGame(2);
    }

    JewelOfProtection();
    RingOfHealth();
    // PlanHit gives both skill types kind 1 on the ground and 4 in the air, so this covers each of
    // them.
    if (attackType == 1 || attackType == 4)
        ports_.achievements->AddDeathBySkill();

    DeactiveMonster();
}

// Shows a streak from two kills on, pays its score and keeps the longest. A streak of 3 ended by a
// tap on an ordinary monster of level 7 pays 3 × 2500 = 7500; at level 10 it pays twenty times
// that, 150000.
void MonsterManager::DisplayKillCombo(int attackType) {
    ScorePort& score = *ports_.score;
    const int c = score.GetMonsterKillCount();
    if (c > 1) {
        // The run's label shows it and hides it a second later: the hide must outlive this monster's return.
        ports_.texts->ShowKillLabel(std::to_string(c) + "KILL");
        if (c > 9 && !ports_.artifacts->HaveDeathArtifact())
            ports_.artifacts->SetDeathArtifact();
    }
    score.AddScore(KillComboScore(c, attackType, stats_.IsElite(), stats_.Level()),
                   gameObject->localPosition);
    if (c > score.GetMaxKill())
        score.SetMaxKill(c);
}

void MonsterManager::DeactiveMonster() {
    // Walking off and dying can both ask in one frame: one hand-out, one return.
    if (bReturning_)
        return;
    bReturning_ = true;
    // The number is taken now, not after the wait, so that the push names this hand-out even if
    // the object has been given out anew meanwhile.
    StartCoroutine(ReturnToPool(ports_.pools->GetMonsterPool().NumberOf(gameObject)));
}

cv::Routine MonsterManager::ReturnToPool(uint64_t handOut) {
    // Puts the return off until the calls now running are done: OnTriggerEnter still shows its hit
    // effect on the monster after Hitted has killed it.
    co_await cv::WaitSeconds(0);
    monState_ = MonState::READY;
    // The pool refuses a hand-out that has already ended; a monster made outside the pool just goes.
    if (handOut != 0)
        ports_.pools->GetMonsterPool().push(gameObject, handOut);
    else
        gameObject->SetActive(false);
}

// ---------------------------------------------------------------------------------------------------------
// Bosses.

void MonsterManager::CheckBoss(const MonsterProperty& data) {
    // A name that the boss table does not have leaves the kind at Monster and reports 0 to the
    // run.
    BossType_ = BossTypeFromName(data.name);
    ports_.run->SetBossType(static_cast<int>(BossType_));
}

// Refreshes the bar's fill but does not bring a hidden bar up.
void MonsterManager::AddHp(int amount) {
    stats_.Heal(amount);
    UpdateHpBar();
}

// A blow the boss's pattern declines lands as on a monster.
void MonsterManager::BossHitted(int type) {
    if (!ports_.bossPatterns->Hit(gameObject, type))
        Hitted(type, true, 0);
}

// ---------------------------------------------------------------------------------------------------------
// Artifact hooks: each fires with its chance from the worn artifacts' sums.

void MonsterManager::NecklaceOfMana() {
    const ArtifactAbility& a = Abilities();
    if (!cv::Random::IsChance(a.chanceManaRecover))
        return;
    ports_.artifacts->PlayEffectUseArtifact(11);
    if (CharacterManager* hero = Hero())
        hero->HealMana(a.rateManaRecover, true);
}

void MonsterManager::DestroyerSpellBook() {
    const ArtifactAbility& a = Abilities();
    if (!cv::Random::IsChance(a.chanceAddSkill))
        return;
    ports_.artifacts->PlayEffectUseArtifact(15);
    // The extra skills come a second apart: three of them fire after 0.1, 1.1 and 2.1 seconds.
    for (int i = 0; i < a.numAddSkill; ++i)
        Invoke("FreeSkill", static_cast<float>(i) + 0.1f, [this] { FreeSkillAttack(); });
}

// Rolled on each tap in PlanHit; its skill goes off at once, inside the tap's own blow and before
// that blow's damage is taken.
void MonsterManager::RecluseSpellBook() {
    if (!cv::Random::IsChance(Abilities().chanceAirSkill))
        return;
    ports_.artifacts->PlayEffectUseArtifact(14);
    FreeSkillAttack();
}

void MonsterManager::GriffonFeather() {
    if (!cv::Random::IsChance(Abilities().chanceCriticalKnockback))
        return;
    ports_.artifacts->PlayEffectUseArtifact(18);
    // PlanHit may already have thrown the monster with this same blow; the state check keeps it
    // from being thrown twice. The artifact's effect plays either way.
    if (IsOrdinary() && monState_ != MonState::AIR)
        Knockback(0);
}

// Runs only for a kill by a type 0 blow, from DeathProcess.
void MonsterManager::MagicLamp() {
    if (!cv::Random::IsChance(Abilities().chanceExplosion))
        return;
    ports_.artifacts->PlayEffectUseArtifact(20);
    ExplosionAttack();
    ports_.run->Shake(0.3f, 0.02f);
    ports_.run->Vibrate(1, 0.1f, true);
    PlayEffectSound("sfx_se_explosion_01");
    const cv::Vec3 at = gameObject->GetPosition();
    FxManager::Instance()->Play_Fx("FX_Explosion", {at.x, at.y, kFxDepth}, 0.6f);
}

void MonsterManager::JewelOfProtection() {
    CharacterManager* hero = Hero();
    // No roll is made while the run effect is shown.
    if (hero && hero->IsRunEffectShown())
        return;
    if (!cv::Random::IsChance(Abilities().chanceProtect))
        return;
    ports_.artifacts->PlayEffectUseArtifact(13);
    ActiveProtect();
}

void MonsterManager::RingOfHealth() {
    const ArtifactAbility& a = Abilities();
    if (!cv::Random::IsChance(a.chanceHPRecover))
        return;
    ports_.artifacts->PlayEffectUseArtifact(16);
    if (CharacterManager* hero = Hero())
        hero->HealHP(a.rateHPRecover, true);
}

// ---------------------------------------------------------------------------------------------------------
// The artifacts' sums, the hero's side of a kill, and the sounds.

const ArtifactAbility& MonsterManager::Abilities() const { return ports_.artifacts->GetArtifactAbility(); }
void MonsterManager::PlayEffectSound(const std::string& name, float volume) {
    SoundManager::Instance()->Play_Effect_Sound(name, false, volume);
}
// Looks the hero up when it runs, since the delayed calls of DestroyerSpellBook may find him gone.
void MonsterManager::FreeSkillAttack() {
    if (CharacterManager* hero = CharacterManager::Instance())
        hero->SkillAttack(1);
}
void MonsterManager::ExplosionAttack() {
    if (CharacterManager* hero = CharacterManager::Instance())
        hero->ExplosionAttack(gameObject);
}
void MonsterManager::ActiveProtect() {
    if (CharacterManager* hero = CharacterManager::Instance())
        hero->ActiveProtect();
}

} // namespace corvane
