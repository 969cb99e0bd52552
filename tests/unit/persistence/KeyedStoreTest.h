#pragma once
// The store's tests start alike: a fresh engine, a quiet log, an empty store in memory and the test secrets.
#include <gtest/gtest.h>

#include <string>

#include "persistence/EncryptedPlayerPrefs.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/prefs/PrefStore.h"

namespace corvane::test {

inline const char* const TEST_PRIVATE_KEY = "pK4#tEst-Secret_0020";
inline const char* const TEST_KEYS[5] = {"aaaa1111", "bbbb2222", "cccc3333", "dddd4444", "eeee5555"};

// The test secrets in the settings; one setting can be replaced by another value or left out (nullptr).
inline void SetTestSecrets(const std::string& changed = "", const char* value = nullptr) {
    cv::Settings::Clear();
    auto put = [&](const std::string& setting, const char* secret) {
        if (setting != changed)
            cv::Settings::Set(setting, secret);
        else if (value)
            cv::Settings::Set(setting, value);
    };
    put("store.privateKey", TEST_PRIVATE_KEY);
    for (int i = 0; i < 5; ++i)
        put("store.key" + std::to_string(i), TEST_KEYS[i]);
}

class KeyedStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        cv::Engine::Reset();
        cv::Log::SetEcho(false);
        cv::Log::Clear();
        cv::PrefStore::SetCurrent(nullptr);
        SetTestSecrets();
        ASSERT_TRUE(EncryptedPlayerPrefs::InitKeys());
    }
    void TearDown() override { cv::PrefStore::SetCurrent(nullptr); }
};

} // namespace corvane::test
