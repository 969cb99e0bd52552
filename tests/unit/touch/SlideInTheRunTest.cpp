// Slides in the real run scene, fed through the input the way a backend feeds them: wherever a slide
// begins (on a chest it opens, on an opened chest, on the attack button), it breaks every piece of scenery
// it passes over afterwards.
#include <initializer_list>

#include "combat/CharacterManager.h"
#include "run/DecoManager.h"
#include "tests/support/HoldSpawner.h"
#include "tests/support/RunSceneFixture.h"

namespace corvane::test {
namespace {

// Canvas points: the stage's origin is the canvas's middle.
cv::Vec2 Canvas(float stageX, float stageY) { return {stageX + 640, stageY + 360}; }

class SlideInTheRunTest : public RunSceneTest {
protected:
    void SetUp() override {
        RunSceneTest::SetUp();
        gm = &StartPlaying();
        HoldSpawner(*gm);
        gm->SetScroll(false); // the pieces stay where they are put
        SetField(*CharacterManager::Instance(), "keyCount", 3);
    }

    cv::Object* PlaceChest(float x) {
        cv::Object* chest = gm->GetPool(PoolKind::Treasure).pop();
        chest->localPosition = {x, -155, 0};
        chest->SetActive(true);
        return chest;
    }
    cv::Object* PlaceDeco(float x) {
        cv::Object* deco = gm->GetPool(PoolKind::Deco).pop();
        deco->localPosition = {x, -155, 0};
        deco->GetComponent<DecoManager>()->Place(0);
        deco->SetActive(true);
        return deco;
    }
    static bool Broken(cv::Object* deco) {
        return GetField<bool>(*deco->GetComponent<DecoManager>(), "bEnter");
    }

    // One finger down at the first point, moved through the rest a frame each, lifted at the last.
    void Slide(std::initializer_list<cv::Vec2> points) {
        cv::TouchPhase phase = cv::TouchPhase::BEGAN;
        cv::Vec2 last;
        for (cv::Vec2 p : points) {
            cv::Input::BeginFrame();
            cv::Input::FeedTouch(0, phase, p);
            cv::Engine::Frame(1.0 / 60.0);
            phase = cv::TouchPhase::MOVED;
            last = p;
        }
        cv::Input::BeginFrame();
        cv::Input::FeedTouch(0, cv::TouchPhase::ENDED, last);
        cv::Engine::Frame(1.0 / 60.0);
    }

    GameManager* gm = nullptr;
};

TEST_F(SlideInTheRunTest, ASlideBegunOnAChestOpensItAndBreaksTheSceneryAfterIt) {
    PlaceChest(300);
    cv::Object* first = PlaceDeco(0);
    Slide({Canvas(300, -170), Canvas(200, -170), Canvas(100, -170), Canvas(0, -170), Canvas(-100, -170)});
    EXPECT_EQ(GetField<int>(*CharacterManager::Instance(), "keyCount"), 2) << "the chest opened for a key";
    EXPECT_TRUE(Broken(first));

    // The opened chest does not swallow the next slide either, and takes no second key.
    cv::Object* second = PlaceDeco(-50);
    Slide({Canvas(300, -170), Canvas(150, -170), Canvas(0, -170), Canvas(-50, -170), Canvas(-150, -170)});
    EXPECT_TRUE(Broken(second));
    EXPECT_EQ(GetField<int>(*CharacterManager::Instance(), "keyCount"), 2);
}

TEST_F(SlideInTheRunTest, ASlideBegunOnTheAttackButtonBreaksTheSceneryItReaches) {
    cv::Object* attack = Find("WSkillButton");
    ASSERT_NE(attack, nullptr);
    cv::Object* deco = PlaceDeco(300);
    const cv::Vec2 button = Canvas(attack->localPosition.x, attack->localPosition.y);
    Slide({button, button + cv::Vec2{-40, 60}, Canvas(400, -170), Canvas(300, -170), Canvas(200, -170)});
    EXPECT_TRUE(Broken(deco));
}

} // namespace
} // namespace corvane::test
