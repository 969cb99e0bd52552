#pragma once
// What the adverts ask of the run controller: whether a video may be shown now, the rewards a watched video
// grants, the notices of the rewarded video, and the artifact panel the banner stays off for.
#include <cstdint>
#include <string>

namespace corvane {

class AdvertRewardPort {
public:
    virtual ~AdvertRewardPort() = default;

    // In the shop, while the game-over or break-time panel's clip plays, or under the rebirth dialog.
    virtual bool IsVideoRefused() const = 0;
    // Half the run's gold gain at game over, in 64 bits; zero or below offers and grants nothing.
    virtual int64_t GetRewardGold() const = 0;
    // Added, stored with the acquired-gold statistic.
    virtual void GrantRewardGold(int64_t gold) = 0;
    // Added to the hero and stored under the slot.
    virtual void GrantRewardGems(int gems) = 0;
    // A localized notice by its key, in the language's text font, for two seconds.
    virtual void ShowAdvertMessage(const std::string& key) = 0;
    virtual bool IsArtifactPanelShown() const = 0;
};

} // namespace corvane
