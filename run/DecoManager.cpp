/*
 * Breaks scenery for gold and score, at most once per hand-out from the deco pool. Place readies
 * the piece, Update carries it along with the land, and taps and trigger contacts both end in
 * DropCoin, which pays out and asks DeactiveDeco for the return. That return is a coroutine that
 * finishes in a later frame, so broken and returning guard the time in between, and Place has to
 * clear them before the piece can pay again. Connect must have supplied the hero, the effects and
 * the artifacts before the first break.
 */
#include "run/DecoManager.h"

#include <algorithm>
#include <array>
#include <string>

#include "frontend/SoundManager.h"
#include "frontend/TipCues.h"
#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UITexture.h"
#include "run/GameManager.h"
#include "run/LandManager.h"
#include "run/StageModel.h"

namespace corvane {

namespace {
constexpr std::array<const char*, 2> kDecoStateNames = {"READY", "MOVE"};
constexpr std::array<const char*, DecoManager::kDecoKinds> kDestroyFx = {
    "FX_Destroy001", "FX_Destroy002", "FX_Destroy003", "FX_Destroy004", "FX_Destroy005"};
constexpr float kSwordVibratePower = 0.5f;
constexpr float kSwordVibrateTime = 0.1f;
constexpr int kScorePerBreak = 100;
} // namespace

std::span<const char* const> EnumValueNames(DecoState) { return kDecoStateNames; }

CV_DESCRIBE(DecoManager) {
    t.Field("decoState", &DecoManager::decoState);
    t.Field("bEnter", &DecoManager::bEnter);
    t.Field("speed", &DecoManager::speed);
    t.Field("decoType", &DecoManager::decoType);
    t.Field("lastGold", &DecoManager::lastGold);
    t.Field("lastScore", &DecoManager::lastScore);
    t.Method("UpdateSpeed", &DecoManager::UpdateSpeed);
    t.Method("DeactiveDeco", &DecoManager::DeactiveDeco);
    t.Method("DropCoin", &DecoManager::DropCoin);
    t.Method("OnPress", &DecoManager::OnPress);
    t.Method("OnTouchEnter", &DecoManager::OnTouchEnter);
    t.Method("SetDecoType", &DecoManager::SetDecoType);
    t.Method("DisableEnter", &DecoManager::DisableEnter);
}

void DecoManager::Awake() { myTransform = gameObject; }

void DecoManager::Start() { UpdateSpeed(); }

void DecoManager::UpdateSpeed() { speed = LandManager::Speed(); }

void DecoManager::Place(int type) {
    UpdateSpeed();
    SetDecoType(type);
    bEnter = false;
    broken = false;
    returning = false;
    decoState = DecoState::MOVE;
}

void DecoManager::SetDecoType(int type) {
    // The type is kept even if no picture is found for it; the piece then goes on showing its
    // previous one.
    decoType = type;
    GameManager* gm = GameManager::Instance();
    const cv::Texture* picture = gm ? PoolSet::At(gm->GetPools().DecoTextures(), type) : nullptr;
    if (!picture)
        return;
    if (auto* widget = gameObject->GetComponentInChildren<cv::UITexture>(true))
        widget->SetTexture(picture);
    else if (auto* sprite = gameObject->GetComponentInChildren<cv::SpriteRenderer>(true))
        sprite->texture = picture;
}

void DecoManager::Update() {
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->IsScroll())
        return;
    // A piece that scrolls out goes back unpaid; otherwise the tip is asked for in each frame an
    // untouched, unbroken piece is in view.
    if (ScrollWithLand(*gameObject, speed, cv::Time::DeltaTime()))
        DeactiveDeco();
    else if (!bEnter && !broken && TipCues::InView(gameObject->localPosition.x))
        gm->ActiveTutorialTipDeco();
}

void DecoManager::Tap() {
    GameManager* gm = GameManager::Instance();
    if (!gm || bEnter)
        return;
    // A tap ignored here leaves bEnter unset, so the piece can still be tapped once play resumes.
    if (gm->GetState() == GameState::SHOP || gm->GetState() == GameState::PAUSE)
        return;
    DropCoin(1);
    // Set even when DropCoin refused, as with a dead hero: the tap is used up, but a later blow
    // does not look at bEnter.
    bEnter = true;
}

void DecoManager::OnPress(bool isDown) {
    if (isDown)
        Tap();
}

void DecoManager::OnTouchEnter() { Tap(); }

void DecoManager::OnTriggerEnter(cv::Collider& other) {
    const std::string& tag = other.gameObject->tag;
    if (tag == "sword") {
        DropCoin(0);
        if (GameManager* gm = GameManager::Instance())
            gm->Vibrate(kSwordVibratePower, kSwordVibrateTime, true);
    } else if (tag == "power_sword" || tag == "laser" || tag == "explosion" || tag == "bomb") {
        DropCoin(0);
    } else if (tag == "Character" && IsHeroRunning()) {
        DropCoin(0);
    }
}

bool DecoManager::IsHeroDead() const { return ports_.hero->GetState() == CharState::DEAD; }

bool DecoManager::IsHeroRunning() const { return ports_.hero->IsRunEffectShown(); }

int DecoManager::DrawGold(int dropMoney) {
    // The + 1 keeps the draw above zero: a dropMoney of 0 gives m = 1, and 250 gives m = 26.
    int m = static_cast<int>(dropMoney * 0.1) + 1;
    return StageModel::KeepTwoLeadingDigits(cv::Random::Range(m, 2 * m));
}

void DecoManager::DropCoin(int type) {
    GameManager* gm = GameManager::Instance();
    // A broken piece stays in the world until its return routine runs: it pays out once.
    if (!gm || broken || IsHeroDead())
        return;
    // Set before anything is paid, so a second contact in the same frame finds the piece already
    // broken.
    broken = true;
    // Read once and shared by message, gold and score: n = 3 with a drawn 40 shows 3X, throws 120
    // gold and adds 300 points.
    int n = gm->GetDecoDropRate();
    DisplayCombo(n);
    PlayDestroyEffect(type);
    const int dropMoney = gm->GetTables().DropMoneyAt(gm->GetMonsterLevel());
    // Widened before the multiplication, so a large draw times n cannot overflow an int.
    lastGold = static_cast<int64_t>(n) * DrawGold(dropMoney);
    DropGold(lastGold);
    DeactiveDeco();
    lastScore = n * kScorePerBreak;
    AddScore(lastScore);
}

void DecoManager::DisplayCombo(int n) {
    if (n < 2)
        return;
    if (GameManager* gm = GameManager::Instance()) {
        cv::Vec3 p = gameObject->localPosition;
        gm->PickupMessage({p.x, p.y + kComboMessageHeight, p.z}, std::to_string(n) + "X", 1, 1.0f);
    }
}

void DecoManager::PlayDestroyEffect(int type) {
    SoundManager::Instance()->Play_Effect_Sound("sfx_se_pot_break_01", false, 0.65f);
    // A type outside the table still makes the sound but is neither counted nor given an effect;
    // the check keeps the index inside kDestroyFx.
    if (decoType < 0 || decoType >= kDecoKinds)
        return;
    ports_.artifacts->CountDestroyDeco(decoType, type);
    cv::Vec3 p = gameObject->localPosition;
    ports_.effects->Play_Fx(kDestroyFx[static_cast<std::size_t>(decoType)], {p.x, p.y, -5}, kEffectLife);
}

void DecoManager::DeactiveDeco() {
    GameManager* gm = GameManager::Instance();
    if (!gm || returning)
        return;
    // The number names this hand-out and travels with the coroutine, so the later push refers to
    // it and not to a newer one. 0 means the piece is not out, and no return is started.
    uint64_t number = gm->GetPool(PoolKind::Deco).NumberOf(gameObject);
    if (number == 0)
        return;
    returning = true;
    StartCoroutine(ReturnAfter(0, number));
}

void DecoManager::DropGold(int64_t amount) {
    if (GameManager* gm = GameManager::Instance())
        gm->DropCoin(amount, gameObject->localPosition);
}

void DecoManager::AddScore(int score) {
    if (GameManager* gm = GameManager::Instance())
        gm->AddScore(score, gameObject->localPosition);
}

cv::Routine DecoManager::ReturnAfter(float wait, uint64_t number) {
    co_await cv::WaitSeconds(wait); // game time, and never before the next frame
    decoState = DecoState::READY;
    if (GameManager* gm = GameManager::Instance())
        gm->GetPool(PoolKind::Deco).push(gameObject, number);
}

} // namespace corvane
