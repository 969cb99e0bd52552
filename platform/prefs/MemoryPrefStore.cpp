/*
 * Reads and changes the `entries` table directly, with no other storage behind it.
 */
#include "platform/prefs/MemoryPrefStore.h"

namespace cv {

const PrefEntry* MemoryPrefStore::Find(const std::string& key) const {
    // Uses find because operator[] would insert an empty entry for an absent key.
    auto it = entries.find(key);
    return it == entries.end() ? nullptr : &it->second;
}

void MemoryPrefStore::Put(const std::string& key, PrefEntry entry) { entries[key] = std::move(entry); }
void MemoryPrefStore::Erase(const std::string& key) { entries.erase(key); }
void MemoryPrefStore::EraseAll() { entries.clear(); }

// Returns copies in the table's own iteration order, without sorting them.
std::vector<std::string> MemoryPrefStore::AllKeys() const {
    std::vector<std::string> keys;
    keys.reserve(entries.size());
    for (const auto& [key, entry] : entries)
        keys.push_back(key);
    return keys;
}

} // namespace cv
