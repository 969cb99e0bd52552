#pragma once
// A preference store that lives only as long as the process: the default store, the fallback when the
// database cannot be used, and the store of unit tests.
#include "platform/prefs/PrefStore.h"

namespace cv {

class MemoryPrefStore : public PrefStore {
public:
    bool Commit() override { return true; }
    bool IsPersistent() const override { return false; }
};

} // namespace cv
