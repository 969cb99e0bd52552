/*
 * Stores preference values together with a hash and hands back a value only when its hash still
 * matches. A setter writes the value and passes its text to SaveEncryption; a Try getter reads the
 * value, builds the same text and asks CheckEncryption, and the plain getters put the default in
 * place of a missing result. Both directions must produce identical text for a value, or it cannot
 * be read back. The secrets are static state shared by all calls, loaded by InitKeys or on first
 * need.
 */
#include "persistence/EncryptedPlayerPrefs.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/core/Log.h"
#include "platform/core/ParseNumber.h"
#include "platform/core/Random.h"
#include "platform/core/Settings.h"
#include "platform/prefs/PrefStore.h"
#include "platform/services/Crypto.h"

namespace corvane {
namespace {

struct Secrets {
    std::string privateKey;
    std::array<std::string, EncryptedPlayerPrefs::KEY_COUNT> keys;
    bool ready = false;
    bool failureReported = false; // the lazy path logs a missing secret once, not on every read
};

// Built on first use, so even a call made during static initialization finds it constructed.
Secrets& State() {
    static Secrets secrets;
    return secrets;
}

// The settings are the only source; the values are checked but never echoed.
bool LoadSecrets(bool report) {
    Secrets& s = State();
    // Clears ready even if an earlier load had succeeded, so after a failed InitKeys reads and
    // writes stop until a later load succeeds.
    auto fail = [&](const std::string& setting, const char* problem) {
        if (report)
            cv::Log::Error("store secret " + setting + " " + problem + ": stored values cannot be used");
        s.failureReported = true;
        s.ready = false;
        return false;
    };
    std::optional<std::string> privateKey = cv::Settings::Find("store.privateKey");
    if (!privateKey)
        return fail("store.privateKey", "is missing");
    if (privateKey->size() != EncryptedPlayerPrefs::PRIVATE_KEY_LENGTH)
        return fail("store.privateKey", "must be 20 characters");
    std::array<std::string, EncryptedPlayerPrefs::KEY_COUNT> keys;
    for (int i = 0; i < EncryptedPlayerPrefs::KEY_COUNT; ++i) {
        std::string setting = "store.key" + std::to_string(i);
        std::optional<std::string> key = cv::Settings::Find(setting);
        if (!key)
            return fail(setting, "is missing");
        if (key->size() != EncryptedPlayerPrefs::KEY_LENGTH)
            return fail(setting, "must be 8 characters");
        keys[i] = std::move(*key);
    }
    // Nothing is stored before all the strings have passed, so the state never mixes an old set
    // with a new one.
    s.privateKey = std::move(*privateKey);
    s.keys = std::move(keys);
    s.ready = true;
    s.failureReported = false;
    return true;
}

// Tries again on each call until a load succeeds, so settings that arrive late are still picked
// up; retries after a failure are silent.
bool EnsureSecrets() {
    Secrets& s = State();
    return s.ready || LoadSecrets(!s.failureReported);
}

// An int 5 is hashed as "int_", the private key, "_", the key string and "_5". Changing this
// layout would make existing checks fail. The secrets must be loaded and index must be within the
// key array, as neither is tested here.
std::string IntegrityText(std::string_view type, int index, std::string_view value) {
    const Secrets& s = State();
    std::string text;
    text.reserve(type.size() + s.privateKey.size() + EncryptedPlayerPrefs::KEY_LENGTH + value.size() + 3);
    text.append(type).append("_").append(s.privateKey).append("_");
    text.append(s.keys[static_cast<std::size_t>(index)]).append("_").append(value);
    return EncryptedPlayerPrefs::Md5(text);
}

std::optional<int64_t> ParseDecimalInt64(std::string_view text) { return cv::ParseDecimal<int64_t>(text); }

// Writes at least two exponent digits: 7 gives "E+07", -12 gives "E-12".
std::string ExponentText(int exponent) {
    std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
    if (digits.size() < 2)
        digits.insert(0, 1, '0');
    return std::string(exponent < 0 ? "E-" : "E+") + digits;
}

} // namespace

std::string FormatGeneral7(float value) {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0 ? "-Infinity" : "Infinity";
    // signbit instead of a comparison with 0, so negative zero gives "-0".
    std::string out = std::signbit(value) ? "-" : "";
    const double magnitude = std::fabs(static_cast<double>(value));
    if (magnitude == 0.0)
        return out + "0";

    // Every float is a finite binary fraction, so 160 digits are its exact decimal value; rounding that
    // half up keeps the text independent of the C library's own rounding.
    char buffer[200];
    auto result =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 160);
    std::string_view exact(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t e = exact.find('e');
    int exponent = cv::ParseDecimal<int>(exact.substr(e + 1)).value_or(0);
    std::string digits;
    // In the scientific text index 0 is the leading digit and index 1 the point, so the fraction
    // starts at index 2.
    digits += exact[0];
    digits.append(exact.substr(2, 7)); // 1 + 7 digits: seven kept, one to round on
    const bool roundUp = digits[7] >= '5';
    digits.resize(7);
    if (roundUp) {
        // The carry runs left over nines. The float nearest 0.00001 is 9.9999997...e-06: its seven
        // nines all turn to 0, a 1 goes in front, the length is cut back to seven and the exponent
        // rises from -6 to -5, giving "1E-05".
        int i = 6;
        while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9')
            digits[static_cast<std::size_t>(i--)] = '0';
        if (i < 0) {
            digits.insert(0, 1, '1');
            digits.resize(7);
            ++exponent;
        } else {
            ++digits[static_cast<std::size_t>(i)];
        }
    }
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    // Plain notation: exponent -3 with digits "5" gives "0.005", exponent 2 with "15" gives "150",
    // and exponent 1 with "1234" gives "12.34".
    if (exponent > -5 && exponent < 7) {
        if (exponent < 0)
            return out + "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= whole)
            return out + digits + std::string(whole - digits.size(), '0');
        return out + digits.substr(0, whole) + "." + digits.substr(whole);
    }
    out += digits[0];
    if (digits.size() > 1)
        out += "." + digits.substr(1);
    return out + ExponentText(exponent);
}

bool EncryptedPlayerPrefs::InitKeys() { return LoadSecrets(true); }

bool EncryptedPlayerPrefs::HasKeys() { return State().ready; }

void EncryptedPlayerPrefs::SetInt(const std::string& key, int32_t value) {
    if (!EnsureSecrets())
        return;
    cv::PrefStore::Current().SetInt(key, value);
    // A changed value without a new check would fail CheckEncryption on its next read.
    SaveEncryption(key, "int", std::to_string(value));
}

void EncryptedPlayerPrefs::SetLong(const std::string& key, int64_t value) {
    if (!EnsureSecrets())
        return;
    const std::string text = std::to_string(value);
    cv::PrefStore::Current().SetString(key, text);
    SaveEncryption(key, "long", text);
}

void EncryptedPlayerPrefs::SetFloat(const std::string& key, float value) {
    if (!EnsureSecrets())
        return;
    cv::PrefStore::Current().SetFloat(key, value);
    SaveEncryption(key, "float", FloatValueText(value));
}

void EncryptedPlayerPrefs::SetString(const std::string& key, const std::string& value) {
    if (!EnsureSecrets())
        return;
    cv::PrefStore::Current().SetString(key, value);
    SaveEncryption(key, "string", value);
}

int32_t EncryptedPlayerPrefs::GetInt(const std::string& key, int32_t defaultValue) {
    return TryGetInt(key).value_or(defaultValue);
}

int64_t EncryptedPlayerPrefs::GetLong(const std::string& key, int64_t defaultValue) {
    return TryGetLong(key).value_or(defaultValue);
}

float EncryptedPlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    return TryGetFloat(key).value_or(defaultValue);
}

std::string EncryptedPlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return TryGetString(key).value_or(defaultValue);
}

std::optional<int32_t> EncryptedPlayerPrefs::TryGetInt(const std::string& key) {
    // A missing entry gives 0 just as a stored 0 does; the check tells them apart.
    const int32_t value = cv::PrefStore::Current().GetInt(key, 0);
    if (!CheckEncryption(key, "int", std::to_string(value)))
        return std::nullopt;
    return value;
}

std::optional<int64_t> EncryptedPlayerPrefs::TryGetLong(const std::string& key) {
    cv::PrefStore& store = cv::PrefStore::Current();
    const std::string text = store.GetString(key, "");
    int64_t value = 0;
    if (text.empty()) {
        // An int entry is found too, but it was hashed as "int", so it still reads as the default.
        value = store.GetInt(key, 0);
    } else {
        std::optional<int64_t> parsed = ParseDecimalInt64(text);
        if (!parsed)
            return std::nullopt;
        value = *parsed;
    }
    // Hashes the parsed number written out again, not the stored characters, to match the text
    // SetLong hashed.
    if (!CheckEncryption(key, "long", std::to_string(value)))
        return std::nullopt;
    return value;
}

std::optional<float> EncryptedPlayerPrefs::TryGetFloat(const std::string& key) {
    const float value = cv::PrefStore::Current().GetFloat(key, 0.0f);
    if (!CheckEncryption(key, "float", FloatValueText(value)))
        return std::nullopt;
    return value;
}

std::optional<std::string> EncryptedPlayerPrefs::TryGetString(const std::string& key) {
    std::string value = cv::PrefStore::Current().GetString(key, "");
    if (!CheckEncryption(key, "string", value))
        return std::nullopt;
    return value;
}

bool EncryptedPlayerPrefs::HasKey(const std::string& key) { return cv::PrefStore::Current().HasKey(key); }

// Removes the check and its index as well, so neither outlives the value.
void EncryptedPlayerPrefs::DeleteKey(const std::string& key) {
    cv::PrefStore& store = cv::PrefStore::Current();
    store.DeleteKey(key);
    store.DeleteKey(key + CHECK_SUFFIX);
    store.DeleteKey(key + USED_KEY_SUFFIX);
}

std::string EncryptedPlayerPrefs::Md5(std::string_view text) {
    std::string hex = cv::Md5Hex(text);
    // Restores leading zeros, so the result has at least 32 digits.
    if (hex.size() < 32)
        hex.insert(0, 32 - hex.size(), '0');
    return hex;
}

void EncryptedPlayerPrefs::SaveEncryption(const std::string& key, std::string_view type,
                                          std::string_view value) {
    if (!EnsureSecrets())
        return;
    const int index = cv::Random::Range(0, KEY_COUNT - 1);
    cv::PrefStore& store = cv::PrefStore::Current();
    // The index is saved beside the check because CheckEncryption must rebuild the text with the
    // same key string.
    store.SetString(key + CHECK_SUFFIX, IntegrityText(type, index, value));
    store.SetInt(key + USED_KEY_SUFFIX, index);
}

bool EncryptedPlayerPrefs::CheckEncryption(const std::string& key, std::string_view type,
                                           std::string_view value) {
    if (!EnsureSecrets())
        return false;
    cv::PrefStore& store = cv::PrefStore::Current();
    // A missing index reads as 0 and the check then decides; the range test keeps a stored index
    // from reaching outside the key array.
    const int32_t index = store.GetInt(key + USED_KEY_SUFFIX, 0);
    if (index < 0 || index >= KEY_COUNT)
        return false;
    const std::string checkKey = key + CHECK_SUFFIX;
    if (!store.HasKey(checkKey))
        return false;
    return store.GetString(checkKey, "") == IntegrityText(type, index, value);
}

// 1.2345 becomes 1234.5, then 1234, and enters as "1234"; 12345.678 enters as "1.234568E+07".
// Differences below a thousandth, or beyond seven digits, therefore need not change the hash.
std::string EncryptedPlayerPrefs::FloatValueText(float value) {
    return FormatGeneral7(std::floor(value * 1000.0f));
}

} // namespace corvane
