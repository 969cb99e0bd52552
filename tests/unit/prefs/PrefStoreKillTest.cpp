// A writer process is killed at random instants; every reopen must find one whole frame, never a mix.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <thread>

#include "platform/core/Log.h"
#include "platform/prefs/SqlitePrefStore.h"
#include "tests/unit/prefs/TempFolder.h"

namespace cv {
namespace {

constexpr int KEYS_PER_FRAME = 40;
constexpr int WIPE_EVERY = 16; // frames that start with DeleteAll

std::string Key(int i) { return "Slot0_k" + std::to_string(i); }

// Large enough that one frame spans several database pages.
std::string Payload(int frame) {
    std::string text(6000, ' ');
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char>('a' + (frame + i) % 26);
    return text;
}

std::string Check(int frame) { return std::to_string(frame * 7919 + KEYS_PER_FRAME); }

// Tells the parent, through the pipe, the first frame it has committed.
[[noreturn]] void RunWriter(const std::string& dir, int reportFd) {
    Log::SetEcho(false);
    auto store = SqlitePrefStore::Open(dir);
    if (!store->IsPersistent())
        _exit(3);
    int frame = store->GetInt("frame", 0);
    for (;;) {
        ++frame;
        const bool wipe = frame % WIPE_EVERY == 0;
        if (wipe)
            store->DeleteAll();
        if (frame == 1)
            store->SetInt("early", 1);
        for (int i = 0; i < KEYS_PER_FRAME; ++i)
            store->SetInt(Key(i), frame);
        store->SetFloat("half", static_cast<float>(frame) * 0.5f);
        store->SetString("payload", Payload(frame));
        if (wipe)
            store->SetInt("wiped", frame);
        else
            store->DeleteKey("wiped");
        store->SetString("check", Check(frame));
        store->SetInt("frame", frame);
        if (!store->Commit())
            _exit(4);
        if (reportFd >= 0) {
            if (write(reportFd, &frame, sizeof frame) != sizeof frame)
                _exit(5);
            close(reportFd);
            reportFd = -1;
        }
    }
}

// Empty when the state is one whole frame, else what is wrong with it.
std::string FrameProblem(const PrefStore& s, int frame) {
    for (int i = 0; i < KEYS_PER_FRAME; ++i)
        if (s.GetInt(Key(i), -1) != frame)
            return Key(i) + " = " + std::to_string(s.GetInt(Key(i), -1));
    if (std::bit_cast<uint32_t>(s.GetFloat("half", -1.0f)) !=
        std::bit_cast<uint32_t>(static_cast<float>(frame) * 0.5f))
        return "half";
    if (s.GetString("payload") != Payload(frame))
        return "payload";
    if (s.GetString("check") != Check(frame))
        return "check";
    if (s.HasKey("wiped") != (frame % WIPE_EVERY == 0))
        return "wiped";
    if (s.HasKey("early") != (frame < WIPE_EVERY))
        return "early";
    return {};
}

// Most kills wait until the writer reports a committed frame and then strike within a few frames; the rest
// strike at once, while the writer may still be opening the database.
TEST(PrefStoreKillTest, EveryKillLeavesAWholeFrameAndNoCommittedFrameIsLost) {
    Log::SetEcho(false);
    test::TempFolder dir;
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> waitMicroseconds(0, 8000);
    const auto start = std::chrono::steady_clock::now();
    int lastFrame = 0;
    for (int kill = 0; kill < 200; ++kill) {
        const bool waitForCommit = kill % 5 != 0;
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            RunWriter(dir.path, fds[1]);
        }
        close(fds[1]);
        int reported = 0;
        if (waitForCommit) {
            pollfd ready = {fds[0], POLLIN, 0};
            ASSERT_EQ(poll(&ready, 1, 10000), 1) << "the writer did not commit within 10 s";
            ASSERT_EQ(read(fds[0], &reported, sizeof reported), static_cast<ssize_t>(sizeof reported));
            ASSERT_GT(reported, lastFrame);
        }
        std::this_thread::sleep_for(
            std::chrono::microseconds(waitMicroseconds(random) / (waitForCommit ? 1 : 4)));
        ASSERT_EQ(::kill(pid, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;

        Log::Clear();
        auto store = SqlitePrefStore::Open(dir.path);
        ASSERT_TRUE(store->IsPersistent());
        ASSERT_FALSE(Log::Contains("damaged")) << "after kill " << kill;
        const int frame = store->GetInt("frame", 0);
        ASSERT_GE(frame, std::max(lastFrame, reported)) << "a committed frame was lost at kill " << kill;
        if (frame > 0) {
            ASSERT_EQ(FrameProblem(*store, frame), "") << "frame " << frame << ", kill " << kill;
        }
        lastFrame = frame;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("200 kills in %.2f s, %d frames committed\n", seconds, lastFrame);
}

} // namespace
} // namespace cv
