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
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/res/Resources.h"
#include "platform/res/Texture.h"
#include "platform/ui/UISprite.h"
#include "ports/StageBounds.h"

namespace corvane {
namespace {

// Ground heights by size: the spawner gives ordinary monsters scale 128, elites 192 and bosses 256.
constexpr float GROUND_ORDINARY = -155;
constexpr float GROUND_ELITE = -125;
constexpr float GROUND_BOSS = -90;
constexpr float SCALE_ELITE = 192;
constexpr float SCALE_BOSS = 256;

// Beyond this x the blows of the sword's slash and the laser no longer count (they fly off the screen).
constexpr float BLOW_REACH_X = 700;
constexpr float STOP_GLIDE_X = 670;
constexpr float HALT_SECONDS = 0.4f;
constexpr float HP_BAR_SECONDS = 3;
constexpr float FX_DEPTH = -5;

// The health bar's width per unit of strength; the bar undoes the monster's 128 scale and half turn.
constexpr float HP_BAR_UNIT = -0.007813125f;

struct BossName {
    const char* name;
    BossList type;
};
constexpr BossName BOSS_NAMES[] = {
    {"Skeleton Warrior", BossList::Skeleton_Warrior},
    {"Cycops", BossList::Cycops},
    {"Death", BossList::Death},
    {"Troll", BossList::Troll},
    {"Mud Golem", BossList::Mud_Golem},
    {"Troll Captain", BossList::Troll_Captain},
    {"Ettin", BossList::Ettin},
    {"Horned Demon", BossList::Horned_Demon},
    {"Gold Dragon", BossList::Gold_Dragon},
    {"Green Dragon", BossList::Green_Dragon},
    {"Purple Dragon", BossList::Purple_Dragon},
    {"Red Dragon", BossList::Red_Dragon},
};

constexpr const char* BOSS_EFFECT_PATHS[] = {
    "BossEffect/Boss_effect_01", "BossEffect/Boss_effect_03", "BossEffect/Boss_effect_04",
    "BossEffect/Boss_effect_05", "BossEffect/Boss_effect_06", "BossEffect/Boss_effect_07",
    "BossEffect/Boss_effect_09", "BossEffect/Boss_effect_10", "BossEffect/Boss_effect_11",
    "BossEffect/Boss_effect_12",
};

CharacterManager* Hero() { return CharacterManager::Instance(); }
bool HeroDead() {
    CharacterManager* hero = Hero();
    return !hero || hero->GetState() == CharState::DEAD;
}

float Now() { return static_cast<float>(cv::Time::GameTime()); }

std::string HitSound() { return "sfx_se_normal_hit_0" + std::to_string(cv::Random::Range(1, 3)); }

} // namespace

std::span<const char* const> EnumValueNames(MonState) {
    static const char* const names[] = {"READY", "MOVE", "HIT", "DEAD", "AIR"};
    return names;
}

std::span<const char* const> EnumValueNames(BossList) {
    static const char* const names[] = {"Monster",      "Skeleton_Warrior", "Cycops",        "Death",
                                        "Troll",        "Mud_Golem",        "Troll_Captain", "Ettin",
                                        "Horned_Demon", "Gold_Dragon",      "Green_Dragon",  "Purple_Dragon",
                                        "Red_Dragon"};
    return names;
}

std::span<const char* const> EnumValueNames(BossState) {
    static const char* const names[] = {"DEF",     "ATK",     "STUN",    "NORMAL", "M_SHILD", "W_SHILD",
                                        "B_SHILD", "P_SHILD", "R_SHILD", "N_BACK", "CHARGE",  "BREATH"};
    return names;
}

BossList BossTypeFromName(const std::string& name) {
    for (const BossName& b : BOSS_NAMES)
        if (name == b.name)
            return b.type;
    return BossList::Monster;
}

int KillComboScore(int killStreak, int attackType, bool isElite, int level) {
    const int perKill = attackType == 2 ? 2500 : attackType == 4 ? 5000 : 500;
    int64_t score = static_cast<int64_t>(killStreak) * perKill;
    if (isElite)
        score *= 10;
    if (level % 10 == 0)
        score *= 20;
    // A streak of thousands would overflow the score: it stops at the largest figure instead.
    return static_cast<int>(std::clamp<int64_t>(score, 0, std::numeric_limits<int32_t>::max()));
}

int KillGold(int dropMoney, int level) {
    if (level <= 50)
        return dropMoney;
    int64_t gold = static_cast<int64_t>(dropMoney) * (level / 50);
    return static_cast<int>(std::min<int64_t>(gold, std::numeric_limits<int32_t>::max()));
}

int KillGems(int level) { return level < 16 ? 1 : level / 15; }

CV_DESCRIBE(MonsterManager) {
    t.Field("monState", &MonsterManager::monState);
    t.Field("mon_name", &MonsterManager::mon_name);
    t.Field("lv", &MonsterManager::lv);
    t.Field("atk", &MonsterManager::atk);
    t.Field("p_def", &MonsterManager::p_def);
    t.Field("m_def", &MonsterManager::m_def);
    t.Field("hp", &MonsterManager::hp);
    t.Field("hpMax", &MonsterManager::hpMax);
    t.Field("tempHpMax", &MonsterManager::tempHpMax);
    t.Field("drop_money", &MonsterManager::drop_money);
    t.Field("isElite", &MonsterManager::isElite);
    t.Field("hitDamage", &MonsterManager::hitDamage);
    t.Field("speed", &MonsterManager::speed);
    t.Field("delayMove", &MonsterManager::delayMove);
    t.Field("aniSpeed", &MonsterManager::aniSpeed);
    t.Field("aniKey", &MonsterManager::aniKey);
    t.Field("displayTime", &MonsterManager::displayTime);
    t.Field("objMiniHpBar", &MonsterManager::objMiniHpBar);
    t.Field("BossType", &MonsterManager::BossType);
    t.Field("bossState", &MonsterManager::bossState);
    t.Field("patternCounter", &MonsterManager::patternCounter);
    t.Field("bBossDeath", &MonsterManager::bBossDeath);
    t.Method("UpdateSpeed", &MonsterManager::UpdateSpeed);
    t.Method("Hitted", &MonsterManager::Hitted);
    t.Method("UpdateHpBar", &MonsterManager::UpdateHpBar);
    t.Method("DisableHpBar", &MonsterManager::DisableHpBar);
    t.Method("AirAttack", &MonsterManager::AirAttack);
    t.Method("DeactiveMonster", &MonsterManager::DeactiveMonster);
    t.Method("OnPress", &MonsterManager::OnPress);
    t.Method("Knockback", &MonsterManager::Knockback);
    t.Method("GetKnockbackChance", &MonsterManager::GetKnockbackChance);
    t.Method("DisableAllEffect", &MonsterManager::DisableAllEffect);
}

// ---------------------------------------------------------------------------------------------------------
// Creation, set-up and the frame.

void MonsterManager::Awake() {
    myTransform = gameObject;
    if (!objMiniHpBar)
        objMiniHpBar = gameObject->FindChild("miniHpUI");
    if (objMiniHpBar && !miniHpBar)
        if (cv::Object* bar = objMiniHpBar->FindChild("miniHpBar"))
            miniHpBar = bar->GetComponent<cv::UISprite>();
    if (!sprMonster)
        sprMonster = gameObject->GetComponentInChildren<cv::SpriteRenderer>(true);
}

void MonsterManager::OnEnable() {
    // A new hand-out. A sweep of the stage (DeactiveAll) may have taken it back dead or in the air.
    monState = MonState::READY;
    bReturning = false;
}

void MonsterManager::SetData(MonsterProperty data, int type) {
    lv = data.level;
    mon_name = data.name;
    isElite = type == 1;
    atk = data.atk;
    p_def = data.p_def;
    m_def = data.m_def;
    hp = hpMax = tempHpMax = isElite ? 3 * data.hp : data.hp;
    drop_money = isElite ? 2 * data.drop_money : data.drop_money;

    BossType = BossList::Monster;
    bossState = BossState::NORMAL;
    bBossDeath = false;
    patternCounter = 0;
    if (type == 2) {
        SetBossEffect();
        CheckBoss(data);
        patternCounter = 0;
        ports_.run->SetBossMode(true);
    }

    aniTexture = {data.texture1, data.texture2};
    aniKey = 0;
    if (sprMonster) {
        sprMonster->texture = aniTexture[0];
        // The picture fits the monster's unit square whatever its size, so the scale is its size on screen.
        if (const cv::Texture* t = aniTexture[0]; t && t->width > 0 && t->height > 0) {
            float fit = 1.0f / static_cast<float>(std::max(t->width, t->height));
            sprMonster->gameObject->localScale = {fit, fit, 1};
        }
    }

    if (objMiniHpBar) {
        bool endless = ports_.run->IsEndlessMode();
        objMiniHpBar->localScale.x = endless ? (static_cast<float>(lv) / 10 + 1) * HP_BAR_UNIT * 0.3f
                                             : (static_cast<float>(hp) / 10000 + 1) * HP_BAR_UNIT * 0.6f;
    }
}

void MonsterManager::UpdateSpeed() { speed = ports_.run->GetLandSpeed(); }

void MonsterManager::Update() {
    const float now = Now();
    const float dt = cv::Time::DeltaTime();

    if (objMiniHpBar && objMiniHpBar->activeSelf() && now - displayTime > HP_BAR_SECONDS)
        objMiniHpBar->SetActive(false);

    if (delayTime <= 0) {
        if (sprMonster)
            sprMonster->texture = aniTexture[static_cast<std::size_t>(aniKey)];
        aniKey = aniKey == 0 ? 1 : 0;
        delayTime = aniSpeed;
    } else {
        delayTime -= dt;
    }

    Land();

    cv::Rigidbody* body = Body();
    const float x = myTransform->localPosition.x;
    if (body) {
        if (IsBoss() && x < -90)
            body->AddForce({static_cast<float>(cv::Random::Range(50, 149)), 0, 0});
        if (x < -130)
            body->AddForce({static_cast<float>(cv::Random::Range(30, 59)), 0, 0});
        if (x > STOP_GLIDE_X && monState != MonState::AIR)
            body->velocity = {};
    }

    if (IsBoss()) {
        // A dead boss keeps its return to the pool running.
        if (ports_.run->IsPlayerDeath() && !bBossDeath) {
            StopAllCoroutines();
            DisableAllEffect();
            patternCounter = 99;
        }
        if (!bBossDeath) {
            // Until the boss patterns come, a live boss advances as every pattern's first step does.
            if (patternCounter != 99)
                Walk();
            return;
        }
    }
    Walk();
}

void MonsterManager::Walk() {
    if (monState != MonState::AIR) {
        if (ports_.run->IsScroll() && Now() - delayMove > HALT_SECONDS)
            myTransform->Translate(RightDirection() *
                                   (speed * cv::kLocalUnitsPerWorldUnit * cv::Time::DeltaTime()));
    }
    if (myTransform->localPosition.x < kDespawnX)
        DeactiveMonster();
}

void MonsterManager::Land() {
    cv::Rigidbody* body = Body();
    if (!body || !body->useGravity)
        return;
    const float y = myTransform->localPosition.y;
    const float scale = myTransform->localScale.x;
    const bool landed = (isElite && y <= GROUND_ELITE) || (!isElite && y <= GROUND_ORDINARY) ||
                        (scale == SCALE_BOSS && y <= GROUND_BOSS);
    if (!landed)
        return;
    body->useGravity = false;
    body->velocity = {};
    myTransform->localPosition.y = scale == SCALE_BOSS    ? GROUND_BOSS
                                   : scale == SCALE_ELITE ? GROUND_ELITE
                                                          : GROUND_ORDINARY;
    body->mass = 1;
    // A monster killed in the air stays dead when it lands: it is on its way back to the pool.
    if (monState != MonState::DEAD)
        monState = MonState::READY;
}

cv::Vec3 MonsterManager::RightDirection() const {
    const double rad = static_cast<double>(myTransform->GetWorldRotation()) * std::numbers::pi / 180.0;
    // Snapped so that a half turn walks straight along x without creeping up or down.
    auto snap = [](double v) { return std::fabs(v) < 1e-6 ? 0.0f : static_cast<float>(v); };
    return {snap(std::cos(rad)), snap(std::sin(rad)), 0};
}

bool MonsterManager::IsTopLevel() const {
    // An endless run has no stage boss: its top-level monsters are ordinary ones.
    return !ports_.run->IsEndlessMode() && lv == ports_.run->GetMonsterMaxLevel();
}

float MonsterManager::GroundHeight() const {
    if (isElite)
        return GROUND_ELITE;
    return myTransform->localScale.x == SCALE_BOSS ? GROUND_BOSS : GROUND_ORDINARY;
}

cv::Rigidbody* MonsterManager::Body() const { return gameObject->GetComponent<cv::Rigidbody>(); }

// ---------------------------------------------------------------------------------------------------------
// The health bar, touch and contact.

void MonsterManager::UpdateHpBar() {
    if (miniHpBar)
        miniHpBar->SetFillAmount(static_cast<float>(hp) * (1.0f / static_cast<float>(hpMax)));
}

void MonsterManager::DisableHpBar() {
    if (objMiniHpBar)
        objMiniHpBar->SetActive(false);
}

void MonsterManager::AirAttack() {
    if (cv::Time::TimeScale() != 0)
        Hitted(2, false, 0);
}

void MonsterManager::OnPress(bool isDown) {
    if (cv::Time::TimeScale() == 0 || !isDown)
        return;
    if (monState == MonState::AIR) {
        Hitted(2, false, 0);
        return;
    }
    if (objMiniHpBar)
        objMiniHpBar->SetActive(true);
    displayTime = Now();
}

void MonsterManager::OnTriggerEnter(cv::Collider& other) {
    // A dead monster is only waiting for its return: it strikes nothing and takes nothing.
    if (HeroDead() || monState == MonState::DEAD)
        return;
    CharacterManager* hero = Hero();
    const std::string& tag = other.gameObject->tag;
    const float otherX = other.gameObject->localPosition.x;

    if (tag == "Character") {
        const int m = static_cast<int>(
            cv::Random::RangeFloat(0.9f * static_cast<float>(atk), 1.1f * static_cast<float>(atk)));
        const int t = BossType == BossList::Skeleton_Warrior && bossState == BossState::DEF ? 1 : 0;
        hero->Hitted(m, false, t);
        if (hero->IsRunEffectShown()) {
            Hitted(0, false, 0);
            PlayEffectSound(HitSound());
            ShowHitEffect(0.6f);
        }
    } else if (tag == "sword" || tag == "power_sword") {
        if (tag == "sword")
            Hitted(0, false, 0);
        else if (otherX < BLOW_REACH_X)
            Hitted(6, false, 0);
        if (otherX < BLOW_REACH_X) {
            PlayEffectSound(HitSound());
            ShowHitEffect(0.61f);
            ports_.run->Vibrate(0.5f, 0.1f, true);
        }
    } else if (tag == "laser") {
        if (otherX < BLOW_REACH_X) {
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
    const cv::Vec3 at = myTransform->GetPosition();
    FxManager::Instance()->Play_Fx("FX_Attack", {at.x, at.y, FX_DEPTH}, life);
}

void MonsterManager::AirSlashEffect() {
    PlayEffectSound("sfx_se_midair_hit_effect_0" + std::to_string(cv::Random::Range(1, 2)));
    const cv::Vec3 at = myTransform->GetPosition();
    if (cv::Object* fx = FxManager::Instance()->Play_Fx("FX_Attack_Way", {at.x, at.y, FX_DEPTH}, 0.6f))
        fx->localEulerAngles.z = static_cast<float>(cv::Random::Range(0, 360));
}

// ---------------------------------------------------------------------------------------------------------
// Knockback and the blows.

void MonsterManager::Knockback(int kind) {
    if (!ports_.tutorials->IsTutorialTipAirShown() && ports_.run->GetMonsterLevel() >= 2)
        ports_.tutorials->ActiveTutorialTipAir();

    const float g = GroundHeight();
    if (myTransform->localPosition.y <= g)
        myTransform->localPosition.y = g + 1;

    if (cv::Rigidbody* body = Body()) {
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
    monState = MonState::AIR;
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

void MonsterManager::Halt() { delayMove = Now(); }

void MonsterManager::PushRight(int minForce, int maxForce) {
    const int force = cv::Random::Range(minForce, maxForce);
    if (cv::Rigidbody* body = Body())
        body->AddForce({static_cast<float>(force), 0, 0});
}

int MonsterManager::RandomMeleeAttack() const {
    CharacterManager* hero = Hero();
    return cv::Random::Range(hero->GetMinNoramlAtk(), hero->GetMaxNormalAtk());
}

MonsterManager::HitPlan MonsterManager::PlanHit(int type) {
    CharacterManager* hero = Hero();
    const bool air = monState == MonState::AIR;
    const int skill = hero->GetSkillAtk();
    const int bomb = hero->GetBombAtk();
    HitPlan plan;
    plan.killKind = type;
    switch (type) {
    case 0: {
        plan.baseDamage = RandomMeleeAttack() - p_def;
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
        int base = skill - m_def;
        if (air)
            base = static_cast<int>(static_cast<float>(base) * 1.5f);
        if (BossType == BossList::Horned_Demon) {
            base += 1000;
            if (base <= 0)
                base = 1000;
        }
        plan.baseDamage = base;
        plan.killKind = air ? 4 : 1;
        if (air) {
            if (myTransform->localScale.x < SCALE_ELITE)
                Knockback(1);
        } else {
            KnockbackChance();
        }
        DestroyerSpellBook();
        break;
    }
    case 2: {
        plan.baseDamage = static_cast<int>(static_cast<float>(RandomMeleeAttack() - p_def) / 3);
        Knockback(2);
        if (cv::Rigidbody* body = Body())
            body->mass = 2;
        AirSlashEffect();
        ports_.score->DisplayHitCombo(gameObject);
        RecluseSpellBook();
        break;
    }
    case 3:
        plan.baseDamage = hpMax / 3;
        plan.canCrit = false;
        break;
    case 4: {
        int base = skill - m_def;
        if (air)
            base *= 2;
        plan.baseDamage = base;
        plan.killKind = air ? 4 : 1;
        if (air)
            Knockback(1);
        else
            KnockbackChance();
        break;
    }
    case 5:
        plan.baseDamage = (RandomMeleeAttack() - p_def) / 4;
        if (IsOrdinary() && cv::Random::IsChance(20)) {
            Halt();
            PushRight(10, 29);
        }
        break;
    case 6:
        plan.baseDamage = hero->GetMaxNormalAtk() * 12 / 10 - p_def;
        plan.canCrit = false;
        Halt();
        KnockbackChance();
        break;
    case 7:
        plan.baseDamage = 2 * skill - m_def;
        plan.canCrit = false;
        Halt();
        KnockbackChance();
        break;
    case 8:
        plan.baseDamage = bomb - p_def;
        plan.canCrit = false;
        Halt();
        break;
    case 9:
        plan.baseDamage = bomb * 12 / 10 - p_def;
        Halt();
        if (IsOrdinary())
            Knockback(0);
        break;
    default:
        cv::Log::Warning("MonsterManager: unknown attack kind " + std::to_string(type));
        plan.baseDamage = 0;
        break;
    }
    if (plan.killKind == 4)
        plan.canCrit = false;
    return plan;
}

void MonsterManager::Hitted(int type, bool isBoss, int iOption) {
    if (IsBoss() && !isBoss) {
        BossHitted(type);
        return;
    }
    if (monState == MonState::DEAD || HeroDead())
        return;
    CharacterManager* hero = Hero();

    const HitPlan plan = PlanHit(type);
    hitDamage = std::max(plan.baseDamage, 0) + cv::Random::Range(1, 5);

    lastCritical = false;
    if (plan.canCrit) {
        const bool forced = iOption == 2 || iOption == 3;
        lastCritical = forced || cv::Random::Range(1, 100) > 100 - hero->GetRateCritical();
    }
    if (lastCritical) {
        hitDamage = static_cast<int>(static_cast<float>(hitDamage) * 1.5f);
        GriffonFeather();
    }
    ApplyOutcome(iOption, plan.killKind);
}

void MonsterManager::ApplyOutcome(int iOption, int killKind) {
    CharacterManager* hero = Hero();
    int lost = hitDamage;
    switch (iOption) {
    case 1:
    case 3:
        // Reflected: the hero takes the blow and the monster nothing, not even a look at its bar.
        PlayEffectSound("sfx_se_reverse_attack", 2);
        hero->Hitted(hitDamage, true, 0);
        return;
    case 4:
        hero->Hitted(hitDamage / 2, true, 0);
        break;
    case 5:
        ports_.texts->PickupDamage(hitDamage / 4, gameObject, lastCritical, false);
        break;
    case 6:
        ports_.texts->PickupDamage(0, gameObject, false, false);
        lost = 0;
        break;
    default:
        ports_.texts->PickupDamage(hitDamage, gameObject, lastCritical, false);
        break;
    }

    hp = std::max(hp - lost, 0);
    displayTime = Now();
    if (objMiniHpBar)
        objMiniHpBar->SetActive(true);
    UpdateHpBar();

    if (hp <= 0 && !HeroDead())
        DeathProcess(0, killKind);
}

// ---------------------------------------------------------------------------------------------------------
// Death, the kill streak and the return to the pool.

void MonsterManager::DeathProcess(int foodType, int attackType) {
    (void)foodType; // callers pass 0; it changes nothing
    if (monState == MonState::DEAD)
        return;
    const bool top = IsTopLevel();
    const cv::Vec3 pos = myTransform->localPosition;

    if (top)
        ports_.share->TakeSnapshot();

    monState = MonState::DEAD;
    const cv::Vec3 at = myTransform->GetPosition();
    FxManager::Instance()->Play_Fx(top ? "FX_BossDeath" : "FX_Ghost", {at.x, at.y, FX_DEPTH}, 1.1f);
    PlayEffectSound(top ? "sfx_se_boss_dead_effect_01" : "sfx_se_monster_dead_effect_01");

    if (attackType == 0)
        MagicLamp();

    DropPort& drops = *ports_.drops;
    drops.DropCoin(KillGold(drop_money, lv), pos);
    if (cv::Random::IsChance(5 + Abilities().chanceDropGem))
        drops.DropGem(KillGems(lv), pos);
    if (cv::Random::Range(1, 100) >= 96)
        drops.PickupKey(pos);
    if (cv::Random::Range(1, 100) >= 96)
        drops.PickupPotion(pos);
    if (cv::Random::Range(1, 100) >= 96)
        drops.PickupManaPotion(pos);
    drops.DropSpecialItem(10, pos);

    DisplayKillCombo(attackType);
    ports_.score->AddKillMonster();

    if (mon_name == "Pharaoh" && attackType == 2 && !ports_.artifacts->HaveTechnicArtifact())
        ports_.artifacts->SetTechicArtifact();

    if (IsBoss()) {
        if (mon_name.find("Dragon") != std::string::npos)
            ports_.achievements->AddKillDragon();
        bBossDeath = true;
        patternCounter = 99;
        DisableAllEffect();
        ports_.run->SetBossMode(false);
        ports_.run->SetBossType(0);
    }

    if (top) {
        ports_.run->Vibrate(1, 1, true);
        if (CharacterManager* hero = Hero())
            hero->Stop();
        // The clear goes to the log; the end of the stage is the game over's to run.
        cv::Log::Write("Stage cleared: " + mon_name + " lv " + std::to_string(lv));
        ports_.gameOver->EndGame(2);
    }

    JewelOfProtection();
    RingOfHealth();
    if (attackType == 1 || attackType == 4)
        ports_.achievements->AddDeathBySkill();

    DeactiveMonster();
}

void MonsterManager::DisplayKillCombo(int attackType) {
    ScorePort& score = *ports_.score;
    const int c = score.GetMonsterKillCount();
    if (c > 1) {
        sb = std::to_string(c) + "KILL";
        // The run's label shows sb and hides it a second later: the hide must outlive this monster's return.
        ports_.texts->ShowKillLabel(sb);
        if (c > 9 && !ports_.artifacts->HaveDeathArtifact())
            ports_.artifacts->SetDeathArtifact();
    }
    score.AddScore(KillComboScore(c, attackType, isElite, lv), myTransform->localPosition);
    if (c > score.GetMaxKill())
        score.SetMaxKill(c);
}

void MonsterManager::DeactiveMonster() {
    // Walking off and dying can both ask in one frame: one hand-out, one return.
    if (bReturning)
        return;
    bReturning = true;
    StartCoroutine(ReturnToPool(ports_.pools->GetMonsterPool().NumberOf(gameObject)));
}

cv::Routine MonsterManager::ReturnToPool(uint64_t handOut) {
    co_await cv::WaitSeconds(0);
    monState = MonState::READY;
    // The pool refuses a hand-out that has already ended; a monster made outside the pool just goes.
    if (handOut != 0)
        ports_.pools->GetMonsterPool().push(gameObject, handOut);
    else
        gameObject->SetActive(false);
}

// ---------------------------------------------------------------------------------------------------------
// Bosses.

void MonsterManager::CheckBoss(const MonsterProperty& data) {
    BossType = BossTypeFromName(data.name);
    ports_.run->SetBossType(static_cast<int>(BossType));
}

void MonsterManager::SetBossEffect() {
    cv::Object** slots[] = {&objBossStun,  &objDefShild,     &objWShild,     &objRShild, &objBShild,
                            &objHpRecover, &objBreathCharge, &objBreathShot, &objPShild, &objBerserk};
    for (std::size_t i = 0; i < std::size(slots); ++i) {
        if (*slots[i])
            cv::Object::Destroy(*slots[i]);
        *slots[i] = nullptr;
        if (const cv::ObjectTemplate* from = cv::Resources::FindTemplate(BOSS_EFFECT_PATHS[i]))
            *slots[i] = cv::Object::Instantiate(*from, gameObject->parent());
    }
    DisableAllEffect();
}

void MonsterManager::DisableAllEffect() {
    for (cv::Object* fx : {objBossStun, objDefShild, objWShild, objRShild, objBShild, objHpRecover,
                           objBreathCharge, objBreathShot, objPShild, objBerserk})
        if (fx)
            fx->SetActive(false);
}

// The boss kinds' own rules come with the boss patterns; until then every blow lands as on a monster.
void MonsterManager::BossHitted(int type) { Hitted(type, true, 0); }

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
    for (int i = 0; i < a.numAddSkill; ++i)
        Invoke("FreeSkill", static_cast<float>(i) + 0.1f, [this] { FreeSkillAttack(); });
}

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
    if (IsOrdinary() && monState != MonState::AIR)
        Knockback(0);
}

void MonsterManager::MagicLamp() {
    if (!cv::Random::IsChance(Abilities().chanceExplosion))
        return;
    ports_.artifacts->PlayEffectUseArtifact(20);
    ExplosionAttack();
    ports_.run->Shake(0.3f, 0.02f);
    ports_.run->Vibrate(1, 0.1f, true);
    PlayEffectSound("sfx_se_explosion_01");
    const cv::Vec3 at = myTransform->GetPosition();
    FxManager::Instance()->Play_Fx("FX_Explosion", {at.x, at.y, FX_DEPTH}, 0.6f);
}

void MonsterManager::JewelOfProtection() {
    CharacterManager* hero = Hero();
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
