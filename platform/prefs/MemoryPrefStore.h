#pragma once
// A preference store that lives only as long as the process: the default store, the fallback when the
// database cannot be used, and the store of unit tests.
#include <unordered_map>

#include "platform/prefs/PrefStore.h"

namespace cv {

class MemoryPrefStore : public PrefStore {
public:
    bool Commit() override { return true; }
    bool IsPersistent() const override { return false; }

protected:
    const PrefEntry* Find(const std::string& key) const override;
    void Put(const std::string& key, PrefEntry entry) override;
    void Erase(const std::string& key) override;
    void EraseAll() override;
    std::vector<std::string> AllKeys() const override;

private:
    std::unordered_map<std::string, PrefEntry> entries;
};

} // namespace cv
