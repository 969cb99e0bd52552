#pragma once
// A stored value copied onto another key together with its two check entries, the way anyone with the file
// can: the check covers a value and its type, not its key, so the copy passes it.
#include <string>

#include "persistence/EncryptedPlayerPrefs.h"
#include "platform/prefs/PrefStore.h"

namespace corvane::test {

inline void CopyWithChecks(const std::string& from, const std::string& to) {
    cv::PrefStore& store = cv::PrefStore::Current();
    for (const char* suffix :
         {"", EncryptedPlayerPrefs::CHECK_SUFFIX, EncryptedPlayerPrefs::USED_KEY_SUFFIX}) {
        const std::string source = from + suffix, target = to + suffix;
        if (store.TypeOf(source) == cv::PrefType::INT)
            store.SetInt(target, store.GetInt(source));
        else
            store.SetString(target, store.GetString(source));
    }
}

} // namespace corvane::test
