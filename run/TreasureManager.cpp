/*
 * Runs a treasure chest that scrolls with the land, opens for a key and goes back to its pool once
 * it has scrolled away. Presses and touches both pass through Tap to OpenChest, which takes the
 * key and has DropTreasure draw the contents. Two flags keep things from happening twice: bOpened
 * for the opening, returning for the way back to the pool. The rewards are placed by GameManager,
 * while lastDrop records what was drawn.
 */
#include "run/TreasureManager.h"

#include <algorithm>
#include <array>
#include <limits>

#include "frontend/SoundManager.h"
#include "frontend/TipCues.h"
#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Localization.h"
#include "platform/ui/UITexture.h"
#include "run/GameManager.h"
#include "run/LandManager.h"
#include "run/StageModel.h"

namespace corvane {
namespace {

constexpr std::array<const char*, 2> kTreasureStateNames = {"READY", "MOVE"};
constexpr int kOpenTexture = 1;

int DropMoneyAtLevel(const GameManager& gm) { return gm.GetTables().DropMoneyAt(gm.GetMonsterLevel()); }

} // namespace

// The span views an array of static storage, so it stays valid after the return.
std::span<const char* const> EnumValueNames(TreasureState) { return kTreasureStateNames; }

CV_DESCRIBE(TreasureManager) {
    t.Field("treasureState", &TreasureManager::treasureState);
    t.Field("speed", &TreasureManager::speed);
    t.Field("bOpened", &TreasureManager::bOpened);
    t.Field("myTransform", &TreasureManager::myTransform);
    t.Field("lastDrop.gold", [](TreasureManager& c) -> int64_t& { return c.lastDrop.gold; });
    t.Field("lastDrop.gems", [](TreasureManager& c) -> int& { return c.lastDrop.gems; });
    t.Field("lastDrop.hpPotion", [](TreasureManager& c) -> bool& { return c.lastDrop.hpPotion; });
    t.Field("lastDrop.manaPotion", [](TreasureManager& c) -> bool& { return c.lastDrop.manaPotion; });
    t.Method("OpenChest", &TreasureManager::OpenChest);
    t.Method("OnTouchEnter", &TreasureManager::OnTouchEnter);
    t.Method("OnPress", &TreasureManager::OnPress);
    t.Method("IsOpend", &TreasureManager::IsOpend);
    t.Method("SetIsOpend", &TreasureManager::SetIsOpend);
    t.Method("UpdateSpeed", &TreasureManager::UpdateSpeed);
    t.Method("DeactiveTreasure", &TreasureManager::DeactiveTreasure);
    t.Method("GetState", &TreasureManager::GetState);
    t.Method("SetState", &TreasureManager::SetState);
}

void TreasureManager::Awake() { myTransform = gameObject; }

void TreasureManager::Start() { UpdateSpeed(); }

// Runs at each activation, so a chest reused from the pool scrolls again and can be returned
// again.
void TreasureManager::OnEnable() {
    returning = false;
    treasureState = TreasureState::MOVE;
}

// Update moves the chest by this copy, so a change of land speed reaches the chest only when the
// copy is refreshed.
void TreasureManager::UpdateSpeed() { speed = LandManager::Speed(); }

void TreasureManager::Update() {
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->IsScroll() || returning)
        return;
    // While this is false the chest is still on its way, and the tip is offered only for an
    // unopened chest in view. Once it is true the chest is counted and sent back.
    if (!ScrollWithLand(*gameObject, speed, cv::Time::DeltaTime())) {
        if (!bOpened && TipCues::InView(gameObject->localPosition.x))
            gm->ActiveTutorialTipChest();
        return;
    }
    CountPassedChest();
    DeactiveTreasure();
}

void TreasureManager::DeactiveTreasure() {
    GameManager* gm = GameManager::Instance();
    if (!gm || returning)
        return;
    // The number is read before the wait and travels with the coroutine, so the later push names
    // the use that ended here. Zero means there is nothing to return.
    uint64_t number = gm->GetPool(PoolKind::Treasure).NumberOf(gameObject);
    if (number == 0)
        return;
    // Set before the coroutine starts: further calls stop at the guard above, and Update neither
    // moves nor counts the chest again.
    returning = true;
    StartCoroutine(ReturnAfter(0, number));
}

cv::Routine TreasureManager::ReturnAfter(float wait, uint64_t number) {
    co_await cv::WaitSeconds(wait); // game time, and never before the next frame
    treasureState = TreasureState::READY;
    if (GameManager* gm = GameManager::Instance())
        gm->GetPool(PoolKind::Treasure).push(gameObject, number);
}

// Taps are ignored in the shop and during a pause, so the chest beneath cannot be opened then.
void TreasureManager::Tap() {
    GameManager* gm = GameManager::Instance();
    if (!gm || gm->GetState() == GameState::SHOP || gm->GetState() == GameState::PAUSE)
        return;
    OpenChest();
}

void TreasureManager::OnPress(bool isDown) {
    // The release is ignored, so one press makes one tap.
    if (isDown)
        Tap();
}

void TreasureManager::OnTouchEnter(int fingerId) {
    (void)fingerId;
    Tap();
}

void TreasureManager::OpenChest() {
    GameManager* gm = GameManager::Instance();
    HeroPort& hero = *ports_.hero;
    // A tap and a slide in one frame both land here: the opened flag lets only the first through.
    if (!gm || hero.GetState() == CharState::DEAD || bOpened)
        return;
    // Without a key the chest stays closed and bOpened stays false, so it can be tapped again once
    // the hero has one.
    if (hero.GetKey() < 1) {
        gm->DisplayError(cv::Localization::Get("NoKey"), kNoKeyTime, 0);
        return;
    }
    SoundManager::Instance()->Play_Effect_Sound("sfx_se_treasure_chest_01", false, 0.65f);
    // Set before the key is taken and the rewards drop, so a repeated call can neither charge nor
    // pay a second time.
    bOpened = true;
    ShowPicture(gm->GetTreasureTexure(kOpenTexture));
    hero.AddKey(-1);
    DropTreasure(gameObject->localPosition);
    // The chest artifact is checked only while it is not owned, against the number of chests
    // placed so far.
    if (!ports_.artifacts->HaveChestArtifact())
        ports_.artifacts->CheckChestArtifact(gm->GetCountAppearChest());
    ports_.artifacts->DisableFirstOpenChest();
    ports_.tutorials->DisableFirstOpenChest();
}

// A null texture leaves the current picture in place. A UITexture takes precedence; the sprite is
// used only when there is none.
void TreasureManager::ShowPicture(const cv::Texture* texture) {
    if (!texture)
        return;
    if (auto* widget = gameObject->GetComponentInChildren<cv::UITexture>(true))
        widget->SetTexture(texture);
    else if (auto* sprite = gameObject->GetComponentInChildren<cv::SpriteRenderer>(true))
        sprite->texture = texture;
}

// Draws between about 1.5 and 3 times the drop money, then adds the reward rate in percent. With
// 1000 and a rate of 20 the range runs from 1501 to 3002; a draw of 2345 gains 469, and 2814 is
// cut to 2800.
int64_t TreasureManager::DrawTreasureGold(int dropMoney, int rewardRate) {
    // The added 1 keeps the range from being empty when the drop money is 0: it then runs from 1
    // to 2.
    int64_t a = static_cast<int64_t>(dropMoney * 1.5) + 1;
    // Half the int maximum, so that 2 * a still fits the int that the draw takes.
    a = std::min<int64_t>(a, std::numeric_limits<int>::max() / 2);
    int64_t b = cv::Random::Range(static_cast<int>(a), static_cast<int>(2 * a));
    b += static_cast<int64_t>(static_cast<double>(b) * rewardRate / 100);
    // Must come before the narrowing to int, since the bonus can push the sum past the int range.
    b = std::clamp<int64_t>(b, 0, std::numeric_limits<int>::max());
    return StageModel::KeepTwoLeadingDigits(static_cast<int>(b));
}

void TreasureManager::DropTreasure(cv::Vec3 pos) {
    GameManager* gm = GameManager::Instance();
    if (!gm)
        return;
    // Starts from an empty record, so nothing from an earlier opening remains in it.
    lastDrop = {};
    PickupUsedKey(pos);
    lastDrop.gold =
        DrawTreasureGold(DropMoneyAtLevel(*gm), ports_.artifacts->GetArtifactAbility().rateTreasureReward);
    DropCoin(lastDrop.gold, pos);
    if (cv::Random::Range(0, 99) < kGemChance) {
        // One gem below level 15, two from 15, five at level 63; each is placed as a pickup of its
        // own.
        lastDrop.gems = gm->GetMonsterLevel() / 15 + 1;
        for (int i = 0; i < lastDrop.gems; ++i)
            PickupGem(pos);
    }
    // Both draws are made on a cleared stage too, so the draws that follow do not shift.
    const bool cleared = gm->IsClearedStage();
    // The draw stands left of the && on purpose: on the right, a cleared stage would short-circuit
    // past it.
    if (cv::Random::Range(0, 99) <= kPotionChance && !cleared) {
        lastDrop.hpPotion = true;
        PickupPotion(pos);
    }
    if (cv::Random::Range(0, 99) <= kPotionChance && !cleared) {
        lastDrop.manaPotion = true;
        PickupManaPotion(pos);
    }
}

// Here and in the four helpers below, nothing is placed when there is no GameManager.
void TreasureManager::PickupUsedKey(cv::Vec3 pos) {
    if (GameManager* gm = GameManager::Instance())
        gm->PickupUsedKey(pos);
}
void TreasureManager::DropCoin(int64_t amount, cv::Vec3 pos) {
    if (GameManager* gm = GameManager::Instance())
        gm->DropCoin(amount, pos);
}
void TreasureManager::PickupGem(cv::Vec3 pos) {
    if (GameManager* gm = GameManager::Instance())
        gm->PickupGem(pos);
}
void TreasureManager::PickupPotion(cv::Vec3 pos) {
    if (GameManager* gm = GameManager::Instance())
        gm->PickupPotion(pos);
}
void TreasureManager::PickupManaPotion(cv::Vec3 pos) {
    if (GameManager* gm = GameManager::Instance())
        gm->PickupManaPotion(pos);
}
void TreasureManager::CountPassedChest() {
    // OpenChest calls DisableFirstOpenChest on the same port, so this test ties the count to the
    // time before a first opening.
    if (ports_.tutorials->IsFirstOpenChest())
        ports_.achievements->AddPassTreasure();
}

} // namespace corvane
