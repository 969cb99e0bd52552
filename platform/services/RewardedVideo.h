#pragma once
// The rewarded-video advert service: load a video for a unit, show it, and hear through listeners whether it
// was watched to the end (rewarded) and when it was closed.
#include <string>

#include "platform/services/LocalService.h"
#include "platform/services/ServiceTypes.h"

namespace cv {

struct RewardedVideoListener {
    std::function<void()> loaded;
    std::function<void(ServiceStatus)> failedToLoad;
    std::function<void()> opened;
    std::function<void()> rewarded; // before closed, and only for a video watched to the end
    std::function<void()> closed;
    std::function<void(ServiceStatus)> failedToShow;
};

class RewardedVideo {
public:
    virtual ~RewardedVideo() = default;
    virtual void Initialize(const std::string& appId) = 0;
    virtual void Load(const std::string& unit) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0; // uses up the loaded video
    virtual int AddListener(RewardedVideoListener listener) = 0;
    virtual void RemoveListener(int id) = 0;
};

class LocalRewardedVideo : public RewardedVideo, public LocalService {
public:
    LocalRewardedVideo();

    void Initialize(const std::string& appId) override;
    void Load(const std::string& unit) override;
    bool IsLoaded() const override { return loaded; }
    void Show() override;
    int AddListener(RewardedVideoListener listener) override { return listeners.Add(std::move(listener)); }
    void RemoveListener(int id) override { listeners.Remove(id); }

    const std::string& AppId() const { return appId; }
    const std::string& LoadedUnit() const { return loadedUnit; }
    std::size_t ListenerCount() const { return listeners.Size(); }

    // How long the desktop's video overlay runs before it can be finished.
    static constexpr double kVideoSeconds = 5.0;

private:
    void Finish(bool watched); // rewarded (when watched), closed, the screen given back

    std::string appId;
    std::string loadedUnit;
    bool loaded = false;
    ListenerList<RewardedVideoListener> listeners;
};

} // namespace cv
