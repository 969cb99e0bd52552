// Hostile stored values that pass the integrity check (any number, float bits or text under any key of the
// catalogue), read back through their domains: every read must land inside the domain or on the default.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/EncryptedPlayerPrefs.h"
#include "persistence/SaveDomains.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/prefs/PrefStore.h"

namespace {

using namespace corvane;

// A stored key of the domain: the name itself, or behind a slot prefix and a stage number.
std::string KeyOf(const SaveDomain& d, uint8_t pick) {
    const std::string slot = "Slot" + std::to_string(pick % 3) + "_";
    switch (d.scope) {
    case SaveDomain::Scope::GLOBAL:
        return d.name;
    case SaveDomain::Scope::SLOT:
        return slot + d.name;
    case SaveDomain::Scope::STAGE_INDEX:
        return slot + std::to_string(pick % 12) + d.name;
    default:
        return slot + std::to_string(pick % 12 + 1) + d.name;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const bool keyed = [] {
        cv::Log::SetEcho(false);
        cv::Settings::Set("store.privateKey", "fuzz-private-key-020");
        for (int i = 0; i < 5; ++i)
            cv::Settings::Set("store.key" + std::to_string(i), "fuzzkey" + std::to_string(i));
        return EncryptedPlayerPrefs::InitKeys();
    }();
    if (!keyed)
        __builtin_trap();
    cv::PrefStore::SetCurrent(nullptr);
    const auto domains = SaveDomains::All();
    std::vector<std::string> written;
    std::size_t i = 0;
    // Entries of 11 bytes: which domain, which slot or stage, what kind of write, 8 bytes of value.
    while (i + 11 <= size) {
        const SaveDomain& d = domains[data[i] % domains.size()];
        const std::string key = KeyOf(d, data[i + 1]);
        int64_t bits = 0;
        std::memcpy(&bits, data + i + 3, sizeof bits);
        switch (data[i + 2] % 4) {
        case 0:
            EncryptedPlayerPrefs::SetInt(key, static_cast<int32_t>(bits));
            break;
        case 1:
            EncryptedPlayerPrefs::SetLong(key, bits);
            break;
        case 2: {
            float f;
            const uint32_t low = static_cast<uint32_t>(bits);
            std::memcpy(&f, &low, sizeof f);
            EncryptedPlayerPrefs::SetFloat(key, f);
            break;
        }
        default: {
            // The rest of the input as a text, up to a zero byte.
            const std::size_t start = i + 3;
            std::size_t end = start;
            while (end < size && data[end] != 0)
                ++end;
            EncryptedPlayerPrefs::SetString(
                key, std::string(reinterpret_cast<const char*>(data + start), end - start));
            break;
        }
        }
        written.push_back(key);
        i += 11;
    }
    for (const std::string& key : written) {
        const SaveDomain* d = SaveDomains::Find(key);
        if (!d)
            __builtin_trap();
        switch (d->type) {
        case SaveDomain::Type::INT: {
            const int32_t v = SaveDomains::GetInt(key, static_cast<int32_t>(d->defaultNumber));
            if (!d->Holds(static_cast<int64_t>(v)))
                __builtin_trap();
            break;
        }
        case SaveDomain::Type::LONG:
            if (!d->Holds(SaveDomains::GetLong(key)))
                __builtin_trap();
            break;
        case SaveDomain::Type::FLOAT:
            if (!d->Holds(SaveDomains::GetFloat(key)))
                __builtin_trap();
            break;
        case SaveDomain::Type::STRING: {
            const std::string text = SaveDomains::GetString(key);
            if (!d->Holds(text) && text != d->defaultText)
                __builtin_trap();
            break;
        }
        }
    }
    cv::Log::Clear();
    return 0;
}
