#pragma once
// The one table of stored values' domains (every key of SaveKeys.h), and the reads through it. A reader
// asks SaveDomains instead of EncryptedPlayerPrefs and gets either the stored value, if it lies inside its
// key's domain, or what the domain says an odd value reads as, with one warning naming the key:
//
//     const int slot = SaveDomains::GetInt(SaveKeys::SlotPos);          // 0..2, the catalogue's default 0
//     gem = SaveDomains::GetInt(prefix + SaveKeys::gem, gem);            // 0..999999999, clamped
//     gold = SaveDomains::GetLong(prefix + SaveKeys::gold, gold);        // 0..2^63-1, clamped
//     playTime = SaveDomains::GetFloat(prefix + SaveKeys::playTime);    // finite, 0..1e9, else the default
//
// A value that is missing or fails its integrity check reads as the default without a word, as it always
// has. The store's format is not touched: this only decides what a verified value may mean.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "persistence/SaveDomain.h"

namespace corvane {

class SaveDomains {
public:
    // Counts the design leaves unbounded stay within nine digits (the widest counter label), so that adding
    // to one never nears the end of an int.
    static constexpr int64_t kMaxCount = 999999999;
    static constexpr int64_t kMaxItemId = 99999;
    static constexpr int64_t kMaxOptionValue = 1000;
    static constexpr int64_t kMaxMonsterLevel = 999;
    // Seconds of play and units of distance: finite, and small enough for any whole-number conversion.
    static constexpr float kMaxSeconds = 1e9f;
    static constexpr float kMaxDistance = 1e9f;

    // The domain of a key as stored: global keys by name, slot keys ("Slot1_gold", slots 0..2) by the name
    // after the prefix, stage keys ("Slot0_3retryCount", "Slot2_12highscore") by the name after the stage;
    // nullptr for a key the catalogue does not have.
    static const SaveDomain* Find(std::string_view key);
    static std::span<const SaveDomain> All();

    // Reads through the key's domain; the default is the reader's (the value in memory, for "current").
    static int32_t GetInt(const std::string& key, int32_t defaultValue);
    static int64_t GetLong(const std::string& key, int64_t defaultValue);
    static float GetFloat(const std::string& key, float defaultValue);
    static std::string GetString(const std::string& key, const std::string& defaultValue);
    // The same with the catalogue's default.
    static int32_t GetInt(const std::string& key);
    static int64_t GetLong(const std::string& key);
    static float GetFloat(const std::string& key);
    static std::string GetString(const std::string& key);
};

} // namespace corvane
