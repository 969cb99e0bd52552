#pragma once
// The game's only way into the preference store. Every logical key K is three platform entries: the value,
// K + "_encryption_check" (MD5 text over type, secrets and value) and K + "_used_key" (which of the five
// key strings went into that hash). A value whose check is missing or wrong reads as the caller's default,
// so a hand-edited store falls back to defaults key by key and nothing is ever reported to the caller.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace corvane {

// The general numeric text with at most seven significant digits, independent of the machine's locale:
// "." as separator, trailing zeros dropped, exponent form ("1.234568E+07", "1E-05") when the decimal
// exponent is below -4 or above 6; "NaN", "Infinity", "-Infinity" for the special values.
std::string FormatGeneral7(float value);

class EncryptedPlayerPrefs {
public:
    static constexpr int KEY_COUNT = 5;
    static constexpr std::size_t PRIVATE_KEY_LENGTH = 20;
    static constexpr std::size_t KEY_LENGTH = 8;
    static constexpr const char* CHECK_SUFFIX = "_encryption_check";
    static constexpr const char* USED_KEY_SUFFIX = "_used_key";

    // Reads privateKey and the five key strings from the settings "store.privateKey" and "store.key0" ..
    // "store.key4". Every operation below does this itself on first use, so none can run unkeyed; the boot
    // scene, the menu and the run controller call it as well. False, with an error line that names the
    // setting but never its value, when a secret is missing or has the wrong length. Until the secrets are
    // there, writes are dropped and reads give the caller's default.
    static bool InitKeys();
    static bool HasKeys();

    static void SetInt(const std::string& key, int32_t value);
    static void SetLong(const std::string& key, int64_t value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);

    static int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
    static int64_t GetLong(const std::string& key, int64_t defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");

    // The same reads without a default: nullopt where Get* would give the caller's default (missing value,
    // missing or wrong check, a long that is not a decimal number).
    static std::optional<int32_t> TryGetInt(const std::string& key);
    static std::optional<int64_t> TryGetLong(const std::string& key);
    static std::optional<float> TryGetFloat(const std::string& key);
    static std::optional<std::string> TryGetString(const std::string& key);

    // Only the value entry counts: a key whose check was removed by hand still "exists".
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);

    static std::string Md5(std::string_view text);
    static void SaveEncryption(const std::string& key, std::string_view type, std::string_view value);
    static bool CheckEncryption(const std::string& key, std::string_view type, std::string_view value);

    // The value text a float enters the hash with: floor(value × 1000) in the general format.
    static std::string FloatValueText(float value);
};

} // namespace corvane
