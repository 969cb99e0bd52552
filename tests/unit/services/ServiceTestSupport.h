#pragma once
// A clean slate for each service test and a frame step that delivers answers the way the engine does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Settings.h"
#include "platform/services/Services.h"

namespace cv::test {

class ServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
        Settings::Clear();
        MainThreadQueue::Clear();
        Services::Reset();
        Services::UseDataFolder({});
        Services::SetFullScreenHandler(
            [this](bool covered) { answers.push_back(covered ? "covered" : "uncovered"); });
    }
    void TearDown() override {
        Services::SetFullScreenHandler({});
        MainThreadQueue::Clear();
        Services::Reset();
    }

    // One frame: the clock moves, then the queue is drained.
    void Frame(double realDelta = 1.0 / 60.0) {
        Services::Tick(realDelta);
        MainThreadQueue::Drain();
    }

    std::string Answers() const {
        std::string joined;
        for (const std::string& a : answers)
            joined += (joined.empty() ? "" : ",") + a;
        return joined;
    }

    std::vector<std::string> answers;
};

} // namespace cv::test
