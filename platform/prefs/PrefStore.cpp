/*
 * Gives typed access to a table of preference entries and holds the store the process currently
 * uses. Setters build an entry and go through Put, while getters go through Find and fall back to
 * the caller's default. Changes reach the table before the matching hook is called, so a hook
 * finds the new state there.
 */
#include "platform/prefs/PrefStore.h"

#include <algorithm>
#include <bit>

#include "platform/prefs/MemoryPrefStore.h"

namespace cv {
namespace {

// A function-local static is built on first use, so it is ready even for calls made during static
// initialisation.
std::unique_ptr<PrefStore>& CurrentSlot() {
    static std::unique_ptr<PrefStore> store;
    return store;
}

} // namespace

const char* PrefTypeName(PrefType type) {
    switch (type) {
    case PrefType::INT:
        return "int";
    case PrefType::FLOAT:
        return "float";
    case PrefType::STRING:
        return "string";
    default:
        return "missing";
    }
}

PrefEntry PrefEntry::Int(int32_t value) {
    PrefEntry e;
    e.type = PrefType::INT;
    e.intValue = value;
    return e;
}

PrefEntry PrefEntry::Float(float value) {
    PrefEntry e;
    e.type = PrefType::FLOAT;
    // Storing the bit pattern brings back exactly the same float, negative zero included; 1.0f is
    // kept as 0x3F800000.
    e.floatBits = std::bit_cast<uint32_t>(value);
    return e;
}

PrefEntry PrefEntry::String(std::string value) {
    PrefEntry e;
    e.type = PrefType::STRING;
    e.stringValue = std::move(value);
    return e;
}

void PrefStore::SetInt(const std::string& key, int32_t value) { Put(key, PrefEntry::Int(value)); }
void PrefStore::SetFloat(const std::string& key, float value) { Put(key, PrefEntry::Float(value)); }
void PrefStore::SetString(const std::string& key, std::string value) {
    Put(key, PrefEntry::String(std::move(value)));
}

// There is no conversion between types: a key stored as a float yields `def` here, just as an
// absent key does.
int32_t PrefStore::GetInt(const std::string& key, int32_t def) const {
    const PrefEntry* e = Find(key);
    return e && e->type == PrefType::INT ? e->intValue : def;
}

float PrefStore::GetFloat(const std::string& key, float def) const {
    const PrefEntry* e = Find(key);
    return e && e->type == PrefType::FLOAT ? std::bit_cast<float>(e->floatBits) : def;
}

std::string PrefStore::GetString(const std::string& key, std::string def) const {
    const PrefEntry* e = Find(key);
    return e && e->type == PrefType::STRING ? e->stringValue : def;
}

bool PrefStore::HasKey(const std::string& key) const { return Find(key) != nullptr; }

PrefType PrefStore::TypeOf(const std::string& key) const {
    const PrefEntry* e = Find(key);
    return e ? e->type : PrefType::MISSING;
}

void PrefStore::DeleteKey(const std::string& key) {
    // The table mirrors what the store keeps plus its pending writes: a key it lacks is not kept either.
    if (entries.erase(key) > 0)
        OnKeyChanged(key);
}

void PrefStore::DeleteAll() {
    entries.clear();
    OnAllDeleted();
}

std::vector<std::string> PrefStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(entries.size());
    for (const auto& [key, entry] : entries)
        keys.push_back(key);
    // Sorted so that callers do not depend on the table's iteration order.
    std::sort(keys.begin(), keys.end());
    return keys;
}

// The result points into the table, so it must not be used after the key is deleted.
const PrefEntry* PrefStore::Find(const std::string& key) const {
    auto it = entries.find(key);
    return it == entries.end() ? nullptr : &it->second;
}

// Fills the table without calling OnKeyChanged, so a loaded entry is not reported as a change.
void PrefStore::Load(std::string key, PrefEntry entry) { entries[std::move(key)] = std::move(entry); }

void PrefStore::Put(const std::string& key, PrefEntry entry) {
    entries[key] = std::move(entry);
    OnKeyChanged(key);
}

// Creates a memory store on first use if none was set. The reference is good only until SetCurrent
// replaces the store.
PrefStore& PrefStore::Current() {
    std::unique_ptr<PrefStore>& slot = CurrentSlot();
    if (!slot)
        slot = std::make_unique<MemoryPrefStore>();
    return *slot;
}

void PrefStore::SetCurrent(std::unique_ptr<PrefStore> store) {
    std::unique_ptr<PrefStore>& slot = CurrentSlot();
    // The old store is destroyed by the assignment below, so it gets its Commit call while it
    // still exists.
    if (slot)
        slot->Commit();
    // Null selects a fresh, empty memory store, so the slot is filled either way.
    slot = store ? std::move(store) : std::make_unique<MemoryPrefStore>();
}

} // namespace cv
