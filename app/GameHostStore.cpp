// The program's use of the game's tamper-evident store: the start options and the scenario runner.
#include <cmath>

#include "app/GameHost.h"
#include "persistence/EncryptedPlayerPrefs.h"
#include "persistence/SaveKeys.h"
#include "platform/core/ParseNumber.h"
#include "platform/core/Value.h"

namespace corvane {
// The stage is stored counting from zero, while the command line counts from one:
// HandOverStartOptions passes 4 for --stage 5. It also fills in what was not given, so --slot 2
// alone arrives as slot 2, index 0 and Story.
void GameHost::HandOverRun(int slot, int stageIndex, const std::string& mode) {
    EncryptedPlayerPrefs::InitKeys();
    EncryptedPlayerPrefs::SetInt(SaveKeys::SlotPos, slot);
    EncryptedPlayerPrefs::SetInt(SaveKeys::StagePos, stageIndex);
    EncryptedPlayerPrefs::SetString(SaveKeys::GameMode, mode);
}

// The lambdas capture nothing, so unlike the beforeFrame hook they do not depend on this host
// staying alive.
void GameHost::AddStoreHooks(ScenarioHooks& hooks) {
    hooks.prefSet = [](const std::string& type, const std::string& key, const std::string& value,
                       std::string& error) {
        EncryptedPlayerPrefs::InitKeys();
        if (type == "int") {
            // The value is parsed before the store is touched, so a refused one leaves the key as
            // it was. 2147483648 is one past the int32_t maximum and needs the long type.
            const std::optional<int32_t> v = cv::ParseExact<int32_t>(value);
            // The comma operator stores the message, then yields false as the result.
            if (!v)
                return error = "not a 32-bit integer: " + value, false;
            EncryptedPlayerPrefs::SetInt(key, *v);
        } else if (type == "long") {
            const std::optional<int64_t> v = cv::ParseExact<int64_t>(value);
            if (!v)
                return error = "not a 64-bit integer: " + value, false;
            EncryptedPlayerPrefs::SetLong(key, *v);
        } else if (type == "float") {
            const std::optional<float> v = cv::ParseExact<float>(value);
            if (!v)
                return error = "not a number: " + value, false;
            EncryptedPlayerPrefs::SetFloat(key, *v);
        } else {
            // Any type other than int, long and float lands here and is stored as text, without an
            // error.
            EncryptedPlayerPrefs::SetString(key, value);
        }
        return true;
    };
    hooks.prefGet = [](const std::string& type, const std::string& key, const std::string& fallback,
                       std::string& out, std::string& error) {
        EncryptedPlayerPrefs::InitKeys();
        if (type == "int") {
            // The default is parsed even if the key exists, so a malformed one fails the command
            // and leaves out unchanged.
            const std::optional<int32_t> v = cv::ParseExact<int32_t>(fallback);
            if (!v)
                return error = "the default is not a 32-bit integer", false;
            out = std::to_string(EncryptedPlayerPrefs::GetInt(key, *v));
        } else if (type == "long") {
            const std::optional<int64_t> v = cv::ParseExact<int64_t>(fallback);
            if (!v)
                return error = "the default is not a 64-bit integer", false;
            out = std::to_string(EncryptedPlayerPrefs::GetLong(key, *v));
        } else if (type == "float") {
            const std::optional<float> v = cv::ParseExact<float>(fallback);
            if (!v)
                return error = "the default is not a number", false;
            // std::to_string would print six decimals, 0.5 as 0.500000, so floats have their own
            // formatter.
            out = cv::FormatFloatShortest(EncryptedPlayerPrefs::GetFloat(key, *v));
        } else {
            out = EncryptedPlayerPrefs::GetString(key, fallback);
        }
        return true;
    };
    hooks.prefDelete = [](const std::string& key) { EncryptedPlayerPrefs::DeleteKey(key); };
}

} // namespace corvane
