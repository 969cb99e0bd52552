#include "combat/PrincessManager.h"

#include "platform/anim/Animation.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/res/Resources.h"
#include "platform/ui/UITexture.h"

namespace corvane {
namespace {

constexpr const char* kJumpClip = "princess_jump";

} // namespace

CV_DESCRIBE(PrincessManager) {
    using P = PrincessManager;
    t.Field("aniSpeed", [](P& p) -> float& { return p.frames_.SpeedField(); });
    t.Field("delayTime", [](P& p) -> float& { return p.frames_.DelayField(); });
    t.Field("aniKey", [](P& p) -> int& { return p.frames_.KeyField(); });
    t.Field("objHeart1", [](P& p) { return p.refs_.objHeart1; });
    t.Field("objHeart2", [](P& p) { return p.refs_.objHeart2; });
    t.Method("Jump", &P::Jump);
    t.Method("PlayHeart1", &P::PlayHeart1);
    t.Method("DisableHeart", &P::DisableHeart);
    t.Method("EndGame", &P::EndGame);
    t.Method("EnableEndingTouch", &P::EnableEndingTouch);
}

void PrincessManager::Awake() {
    aniTexture_ = {cv::Resources::LoadTexture("texture/character/Princess_1"),
                   cv::Resources::LoadTexture("texture/character/Princess_2")};
}

void PrincessManager::Update() {
    if (refs_.aniPrincess && refs_.aniPrincess->IsPlaying(kJumpClip))
        return;
    if (const int shown = frames_.Step(cv::Time::DeltaTime()); shown >= 0 && refs_.texPrincess)
        refs_.texPrincess->SetTexture(aniTexture_[static_cast<std::size_t>(shown)]);
}

void PrincessManager::Jump() {
    if (refs_.aniPrincess)
        refs_.aniPrincess->Play(kJumpClip);
    PlayHeart1();
    InvokeRepeating("PlayHeart1", kHeartInterval, kHeartInterval);
    Invoke("EndGame", kCelebration);
}

void PrincessManager::PlayHeart1() {
    if (!refs_.objHeart1)
        return;
    refs_.objHeart1->SetActive(true);
    if (auto* anim = refs_.objHeart1->GetComponent<cv::Animation>())
        anim->Play();
}

void PrincessManager::DisableHeart() {
    if (refs_.objHeart1)
        refs_.objHeart1->SetActive(false);
}

void PrincessManager::EndGame() {
    CancelInvoke("PlayHeart1");
    ports_.run->ShowEnding();
    Invoke("EnableEndingTouch", kTouchDelay);
}

void PrincessManager::EnableEndingTouch() { ports_.run->EnableEndingTouch(); }

} // namespace corvane
