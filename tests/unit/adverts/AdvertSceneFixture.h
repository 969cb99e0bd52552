#pragma once
// The run scene as the adverts meet it: fresh stand-ins whose answers come with the frames, an advert over
// the game sending it to the background and back as a phone does, and the ad-supported edition with its
// consent given (the boot's answer that starts the advert services).
#include "frontend/ConsentCompleted.h"
#include "frontend/Edition.h"
#include "platform/services/AdvertPresenter.h"
#include "platform/services/Services.h"
#include "tests/support/RunSceneFixture.h"

namespace corvane::test {

class AdvertSceneTest : public RunSceneTest {
protected:
    void SetUp() override {
        RunSceneTest::SetUp();
        cv::Services::Reset();
        cv::Engine::AddBeginFrameHook([](double realDelta) { cv::Services::Tick(realDelta); });
        cv::Services::SetFullScreenHandler([](bool covered) { cv::Engine::SetApplicationPaused(covered); });
        UseEdition(Edition::kAdSupportedAppId);
    }
    void TearDown() override {
        cv::Services::SetFullScreenHandler({});
        RunSceneTest::TearDown();
        cv::AdvertPresenter::Set({});
        cv::Services::Reset();
    }

    static void UseEdition(const char* appId) {
        cv::Settings::Set("app.id", appId);
        ConsentCompleted("");
        cv::Services::ClearJournal();
    }
};

} // namespace corvane::test
