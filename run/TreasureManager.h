#pragma once
// A treasure chest riding the ground. A tap or a finger sliding onto it opens it for one key; an opened
// chest throws out a used key, gold, sometimes gems and potions. It opens once per hand-out, however many
// taps and slides reach it. It reaches the hero, the artifacts, the tips and the achievements through the
// record its template hands it.
#include <cstdint>
#include <span>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "ports/RunPorts.h"

namespace cv {
class Texture;
}

namespace corvane {

enum class TreasureState : int32_t { READY = 0, MOVE = 1 };
std::span<const char* const> EnumValueNames(TreasureState);

// What the last opened chest threw out, after the cleared-stage rule.
struct TreasureDrop {
    int64_t gold = 0;
    int gems = 0;
    bool hpPotion = false;
    bool manaPotion = false;
};

class TreasureManager : public cv::Component {
    CV_TYPE(TreasureManager)
public:
    static constexpr int kGemChance = 40;   // r in 0..99 below this
    static constexpr int kPotionChance = 9; // r in 0..99 at or below this, once for each potion
    static constexpr float kNoKeyTime = 1.0f;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;

    // The template's wiring.
    void Connect(const RunPorts& ports) { ports_ = ports; }

    void OpenChest();
    void OnTouchEnter(int fingerId);
    void OnPress(bool isDown);
    bool IsOpend() const { return bOpened; }
    void SetIsOpend(bool opened) { bOpened = opened; }
    void UpdateSpeed();
    void DeactiveTreasure();
    TreasureState GetState() const { return treasureState; }
    void SetState(TreasureState state) { treasureState = state; }

    // The contents of an opened chest, thrown out at pos (a local position of the stage).
    void DropTreasure(cv::Vec3 pos);
    // A chest's gold at a level whose monster drops dropMoney: a draw from a..2a, a = dropMoney × 1.5 + 1,
    // raised by the treasure-reward rate in percent, with amounts of 1000 and more cut to their two
    // leading digits.
    static int64_t DrawTreasureGold(int dropMoney, int rewardRate);

    TreasureState treasureState = TreasureState::READY;
    float speed = 0; // the land speed when placed or at the last UpdateSpeed()
    bool bOpened = false;
    cv::Object* myTransform = nullptr;
    TreasureDrop lastDrop;

private:
    void Tap();
    void ShowPicture(const cv::Texture* texture);
    cv::Routine ReturnAfter(float wait, uint64_t number);
    bool returning = false;

    // The run's drops at the chest.
    void DropCoin(int64_t amount, cv::Vec3 pos);
    void PickupUsedKey(cv::Vec3 pos);
    void PickupGem(cv::Vec3 pos);
    void PickupPotion(cv::Vec3 pos);
    void PickupManaPotion(cv::Vec3 pos);
    // Passing a chest counts while the slot's first chest is still to be opened.
    void CountPassedChest();

    RunPorts ports_;
};

} // namespace corvane
