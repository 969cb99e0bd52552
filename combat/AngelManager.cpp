/*
 * Runs the angel's flights and pays out when it is tapped. Update steps the texture frames and
 * watches the position; once x has fallen to kGoneX, FlownOff puts the angel back at its start.
 * Taps come in through OnPress or AngelButtonOK, which both ask IsTapRefused before Tap gives a
 * reward. iCounter_ counts the taps of a boss fight, where the third brings the special item. The
 * pointers in refs_ may be null, but those in ports_ must be set before a flight ends or a tap
 * arrives.
 */
#include "combat/AngelManager.h"

#include <algorithm>
#include <string>

#include "combat/AngelReward.h"
#include "frontend/SoundManager.h"
#include "platform/anim/Animation.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/res/Resources.h"

namespace corvane {
namespace {

constexpr float kSlowFlight = 0.4f;    // one flight in a hundred dawdles
constexpr float kHurriedFlight = 1.5f; // an offer turned down: it hurries off
constexpr int kBossTaps = 3;
constexpr int kMeteorTexture = 1; // the second special-item texture: the meteor shower

std::string FlightName(int n) { return "angel_pattern_" + std::to_string(n); }

} // namespace

CV_DESCRIBE(AngelManager) {
    using A = AngelManager;
    // The numeric fields are handed out by reference, so a write through the description changes
    // the live member; the two buttons are handed out by value.
    t.Field("aniSpeed", [](A& a) -> float& { return a.frames_.SpeedField(); });
    t.Field("delayTime", [](A& a) -> float& { return a.frames_.DelayField(); });
    t.Field("aniKey", [](A& a) -> int& { return a.frames_.KeyField(); });
    t.Field("typeButton", [](A& a) -> int& { return a.typeButton_; });
    t.Field("iCounter", [](A& a) -> int& { return a.iCounter_; });
    t.Field("LBButton", [](A& a) { return a.refs_.LBButton; });
    t.Field("RBButton", [](A& a) { return a.refs_.RBButton; });
    t.Method("ActiveSpeed", &A::ActiveSpeed);
    t.Method("OnPress", &A::OnPress);
    t.Method("AngelButtonOK", &A::AngelButtonOK);
    t.Method("AngelButtonCancel", &A::AngelButtonCancel);
    t.Method("DropReward", &A::DropReward);
    t.Method("BossDropReward", &A::BossDropReward);
    t.Method("ChangeButtonType", &A::ChangeButtonType);
    t.Method("IsCorrectButton", &A::IsCorrectButton);
    t.Method("IsFlying", &A::IsFlying);
}

void AngelManager::SetRefs(const Refs& refs) {
    refs_ = refs;
    // The speed is set on the animation's own states, which are within reach only now that refs_
    // holds the animation.
    ActiveSpeed(kFlightSpeed);
}

void AngelManager::Awake() {
    aniTexture_ = {cv::Resources::LoadTexture("texture/character/Angel_1"),
                   cv::Resources::LoadTexture("texture/character/Angel_2")};
}

void AngelManager::Update() {
    // A negative index means there is no texture to set in this frame.
    if (const int shown = frames_.Step(cv::Time::DeltaTime()); shown >= 0 && refs_.sprAngel)
        refs_.sprAngel->texture = aniTexture_[static_cast<std::size_t>(shown)];
    if (gameObject->localPosition.x <= kGoneX)
        FlownOff();
}

void AngelManager::FlownOff() {
    // The flight is over: it is stopped here, so that its pose cannot carry the angel off a second time.
    if (refs_.aniAngel)
        refs_.aniAngel->Stop();
    // The taps towards the special item have to fall within one flight; a count of 1 or 2 ends
    // here.
    iCounter_ = 0;
    if (ports_.run->IsAngelStone())
        ports_.achievements->AddPassAngel();
    gameObject->localPosition = {kStartX, kStartY, gameObject->localPosition.z};
    // This also ends the hurried speed that AngelButtonCancel may have set for the flight just
    // over.
    ActiveSpeed(ports_.run->IsChance(1) ? kSlowFlight : kFlightSpeed);
}

void AngelManager::ActiveSpeed(float temp) {
    if (!refs_.aniAngel)
        return;
    // All flight patterns get the speed, so it holds whichever of them plays next. A pattern the
    // animation lacks is skipped.
    for (int n = 1; n <= kFlights; ++n)
        if (cv::AnimationState* flight = refs_.aniAngel->GetState(FlightName(n)))
            flight->speed = temp;
}

bool AngelManager::IsFlying() const {
    return gameObject->activeInHierarchy() && refs_.aniAngel && refs_.aniAngel->IsPlaying();
}

bool AngelManager::IsTapRefused() const {
    const GameState state = ports_.run->GetState();
    return state == GameState::SHOP || state == GameState::PAUSE || state == GameState::GAMEOVER ||
           cv::Time::TimeScale() == 0 || !IsFlying();
}

void AngelManager::OnPress(bool isDown) {
    // Only the press counts; letting go does nothing.
    if (isDown && !IsTapRefused())
        Tap();
}

void AngelManager::AngelButtonOK() {
    if (IsTapRefused())
        return;
    Tap();
    ChangeButtonType();
}

void AngelManager::Tap() {
    // Outside a boss fight the counter stands still. In one, the first two taps go to DropReward
    // and the third, at kBossTaps, to BossDropReward, which sets the counter back to 0.
    if (ports_.run->IsBossMode())
        ++iCounter_;
    SoundManager::Instance()->Play_Effect_Sound("sfx_se_touch_angel_01", false, 0.65f);
    if (iCounter_ < kBossTaps)
        DropReward();
    else
        BossDropReward();
    ports_.achievements->AddTouchAngel();
    ports_.run->DisableAngelStone();
}

void AngelManager::AngelButtonCancel() {
    // Hiding the buttons leaves typeButton_ at its last value, so that field alone does not tell
    // whether a button shows.
    ShowButtons(false, false);
    ActiveSpeed(kHurriedFlight);
    iCounter_ = 0;
}

void AngelManager::ChangeButtonType() {
    typeButton_ = cv::Random::Range(1, 2);
    ShowButtons(typeButton_ == 1, typeButton_ == 2);
}

void AngelManager::ShowButtons(bool left, bool right) {
    if (refs_.LBButton)
        refs_.LBButton->SetActive(left);
    if (refs_.RBButton)
        refs_.RBButton->SetActive(right);
}

cv::Vec3 AngelManager::Place() const { return gameObject->localPosition; }

void AngelManager::DropReward() {
    RunPort& run = *ports_.run;
    // DropReward is also registered by name and can be called without passing IsTapRefused, so it
    // checks for the pause itself.
    if (run.GetState() == GameState::PAUSE)
        return;
    DropPort& drops = *ports_.drops;
    const cv::Vec3 at = Place();
    const int level = run.GetMonsterLevel();
    // Monster levels count from 1 and the table's rows from 0, so level 1 reads row 0.
    const int money = ports_.tables->GetMonsterRow(level - 1).drop_money;
    const int lowest = AngelReward::Lowest(money);
    // The upper bound is raised to the lower one where Highest falls below it, so the range is
    // never reversed.
    const int amount =
        AngelReward::CutToTwoDigits(cv::Random::Range(lowest, std::max(lowest, AngelReward::Highest(money))));
    if (run.IsBossMode()) {
        // A boss fight is no time for riches: a mana potion at most.
        if (run.IsChance(25))
            drops.PickupManaPotion(at);
        return;
    }
    // Coins drop on each tap outside a boss fight. The chances below are rolled one by one, so a
    // single tap can bring several things or none besides the coins.
    drops.DropCoin(amount, at);
    if (run.IsChance(20))
        drops.DropGem(AngelReward::Gems(level), at);
    if (run.IsChance(30))
        drops.PickupKey(at);
    if (run.IsChance(10))
        drops.PickupPotion(at);
    if (run.IsChance(10))
        drops.PickupManaPotion(at);
}

void AngelManager::BossDropReward() {
    ports_.drops->PickupSpecailItem(kMeteorTexture, Place());
    // Ends the offer as a refusal would: the buttons go, the counter returns to 0 and the angel
    // hurries off.
    AngelButtonCancel();
}

} // namespace corvane
