// The program's use of the game's tamper-evident store: the start options and the scenario runner.
#include <charconv>
#include <cmath>

#include "app/GameHost.h"
#include "persistence/EncryptedPlayerPrefs.h"
#include "persistence/SaveKeys.h"
#include "platform/core/Value.h"

namespace corvane {
namespace {

template <class T> bool ParseWhole(const std::string& text, T& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size() && !text.empty();
}

bool ParseFloat(const std::string& text, float& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size() && !text.empty();
}

} // namespace

void GameHost::HandOverRun(int slot, int stageIndex, const std::string& mode) {
    EncryptedPlayerPrefs::InitKeys();
    EncryptedPlayerPrefs::SetInt(SaveKeys::SlotPos, slot);
    EncryptedPlayerPrefs::SetInt(SaveKeys::StagePos, stageIndex);
    EncryptedPlayerPrefs::SetString(SaveKeys::GameMode, mode);
}

void GameHost::AddStoreHooks(ScenarioHooks& hooks) {
    hooks.prefSet = [](const std::string& type, const std::string& key, const std::string& value,
                       std::string& error) {
        EncryptedPlayerPrefs::InitKeys();
        if (type == "int") {
            int32_t v = 0;
            if (!ParseWhole(value, v))
                return error = "not a 32-bit integer: " + value, false;
            EncryptedPlayerPrefs::SetInt(key, v);
        } else if (type == "long") {
            int64_t v = 0;
            if (!ParseWhole(value, v))
                return error = "not a 64-bit integer: " + value, false;
            EncryptedPlayerPrefs::SetLong(key, v);
        } else if (type == "float") {
            float v = 0;
            if (!ParseFloat(value, v))
                return error = "not a number: " + value, false;
            EncryptedPlayerPrefs::SetFloat(key, v);
        } else {
            EncryptedPlayerPrefs::SetString(key, value);
        }
        return true;
    };
    hooks.prefGet = [](const std::string& type, const std::string& key, const std::string& fallback,
                       std::string& out, std::string& error) {
        EncryptedPlayerPrefs::InitKeys();
        if (type == "int") {
            int32_t v = 0;
            if (!ParseWhole(fallback, v))
                return error = "the default is not a 32-bit integer", false;
            out = std::to_string(EncryptedPlayerPrefs::GetInt(key, v));
        } else if (type == "long") {
            int64_t v = 0;
            if (!ParseWhole(fallback, v))
                return error = "the default is not a 64-bit integer", false;
            out = std::to_string(EncryptedPlayerPrefs::GetLong(key, v));
        } else if (type == "float") {
            float v = 0;
            if (!ParseFloat(fallback, v))
                return error = "the default is not a number", false;
            out = cv::FormatFloatShortest(EncryptedPlayerPrefs::GetFloat(key, v));
        } else {
            out = EncryptedPlayerPrefs::GetString(key, fallback);
        }
        return true;
    };
    hooks.prefDelete = [](const std::string& key) { EncryptedPlayerPrefs::DeleteKey(key); };
}

} // namespace corvane
