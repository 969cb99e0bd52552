#pragma once
// The typed key/value preference store: one flat namespace of int, float and string entries. The game reaches
// it through Current(); the engine calls Commit() at the end of every frame, at scene change and at quit, so
// all writes of one frame land together. Reads always see the latest writes, committed or not: every entry
// is held here in memory, and a store that keeps them somewhere hears of each change.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace cv {

enum class PrefType : int32_t { MISSING, INT, FLOAT, STRING };

const char* PrefTypeName(PrefType type); // "missing", "int", "float", "string"

struct PrefEntry {
    PrefType type = PrefType::MISSING;
    int32_t intValue = 0;
    uint32_t floatBits = 0; // floats travel as their bit pattern: NaN payloads and -0 survive
    std::string stringValue;

    static PrefEntry Int(int32_t value);
    static PrefEntry Float(float value);
    static PrefEntry String(std::string value);
    bool operator==(const PrefEntry&) const = default;
};

class PrefStore {
public:
    virtual ~PrefStore() = default;

    void SetInt(const std::string& key, int32_t value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, std::string value);

    // An entry of another type reads as missing: the default comes back.
    int32_t GetInt(const std::string& key, int32_t def = 0) const;
    float GetFloat(const std::string& key, float def = 0.0f) const;
    std::string GetString(const std::string& key, std::string def = {}) const;

    bool HasKey(const std::string& key) const;
    PrefType TypeOf(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    std::vector<std::string> Keys() const; // sorted, for debugging and the scenario runner

    // Makes every write since the last commit durable in one step. False when the writes could not be stored;
    // they stay pending and the next commit tries again.
    virtual bool Commit() = 0;
    // False for a store that forgets everything when the process ends.
    virtual bool IsPersistent() const = 0;
    // True for a store read from a file it cannot write: what was saved is there, but this run's writes
    // stay in memory and every commit fails, so the game can tell the player progress will not be saved.
    virtual bool IsReadOnly() const { return false; }

    static PrefStore& Current();
    // nullptr puts back a fresh in-memory store. The store being replaced commits what it still holds.
    static void SetCurrent(std::unique_ptr<PrefStore> store);

protected:
    // After the key was written, or deleted while it was there.
    virtual void OnKeyChanged(const std::string&) {}
    // After DeleteAll.
    virtual void OnAllDeleted() {}

    const PrefEntry* Find(const std::string& key) const;
    // An entry read back from where the store keeps them: not a change.
    void Load(std::string key, PrefEntry entry);

private:
    void Put(const std::string& key, PrefEntry entry);

    std::unordered_map<std::string, PrefEntry> entries;
};

} // namespace cv
