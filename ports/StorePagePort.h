#pragma once
// The game's own page in the system's store, for the edition being played. Its address is a setting of the
// build; nothing the player or a service hands in reaches it.
namespace corvane {

class StorePagePort {
public:
    virtual ~StorePagePort() = default;
    virtual void OpenStorePage() = 0;
};

} // namespace corvane
