#pragma once
// A piece of scenery (pot, barrel, crate, vase, sack) riding the ground. A tap or a blow breaks it for gold
// and score; broken pieces chained within half a second multiply their drop (the scenery combo). It reaches
// the hero, the effects and the artifacts through the record its template hands it.
#include <cstdint>
#include <span>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "ports/RunPorts.h"

namespace corvane {

enum class DecoState : int32_t { READY = 0, MOVE = 1 };
std::span<const char* const> EnumValueNames(DecoState);

class DecoManager : public cv::Component {
    CV_TYPE(DecoManager)
public:
    static constexpr int kDecoKinds = 5;
    static constexpr float kComboMessageHeight = 50;
    static constexpr float kEffectLife = 1.01f;

    DecoState decoState = DecoState::READY;
    bool bEnter = false; // already tapped
    float speed = 0;     // the land speed when placed or at the last UpdateSpeed()
    int decoType = 0;    // index into GameManager's deco textures
    cv::Object* myTransform = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(cv::Collider& other) override;

    // The template's wiring.
    void Connect(const RunPorts& ports) { ports_ = ports; }

    // Placement by the spawner: a fresh piece for this hand-out of the deco pool.
    void Place(int type);

    void UpdateSpeed();
    void DeactiveDeco();
    // type 1: tapped, 0: hit.
    void DropCoin(int type);
    void DisplayCombo(int n);
    void PlayDestroyEffect(int type);
    void SetDecoType(int type);
    void DisableEnter() { bEnter = true; }
    DecoState GetState() const { return decoState; }
    void SetState(DecoState state) { decoState = state; }

    // The touch listener's message when a finger slides onto the piece.
    void OnTouchEnter();
    void OnPress(bool isDown);

    bool IsBroken() const { return broken; }

    // What the last break threw out (n × the drawn gold, n × 100 score), for the coin drop and the tests.
    int64_t lastGold = 0;
    int lastScore = 0;

    // The gold of one piece at monster level L: a draw from m..2m, m = drop_money of row L - 1 ÷ 10 + 1,
    // with its two leading digits kept.
    static int DrawGold(int dropMoney);

private:
    void Tap();
    bool IsHeroDead() const;
    bool IsHeroRunning() const;
    cv::Routine ReturnAfter(float wait, uint64_t number);
    // The gold goes out as coins, and the points float up, at the piece's place.
    void DropGold(int64_t amount);
    void AddScore(int score);

    bool broken = false; // gold dropped for this hand-out: later taps and blows do nothing
    bool returning = false;
    RunPorts ports_;
};

} // namespace corvane
