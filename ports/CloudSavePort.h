#pragma once
// The cloud save as the menu asks for it: copy every slot to the games service's saved game, or back.
namespace corvane {

class CloudSavePort {
public:
    virtual ~CloudSavePort() = default;

    virtual void SaveToCloud() = 0;
    virtual void LoadFromCloud() = 0;
};

} // namespace corvane
