#pragma once
// Which achievements a count has earned. The monster kills and the dragons are reported once per launch,
// the first time the count is at or above a threshold, and only once a report has actually gone out (a
// count reached while signed out is reported after the sign-in); the other counted groups report when a
// count equals a threshold (enchants, air combos, angel taps, danger heals) or is at or above it (artifacts).
#include <set>
#include <span>
#include <vector>

#include "services/AchievementTable.h"

namespace corvane {

class AchievementProgress {
public:
    // Thresholds of a once-per-launch group that the count reaches and that have not been sent.
    std::vector<Achievement> DueOnce(std::span<const Threshold> group, int count) const;
    void MarkSent(Achievement achievement) { sent_.insert(achievement); }
    bool IsSent(Achievement achievement) const { return sent_.count(achievement) > 0; }

    static std::vector<Achievement> Equal(std::span<const Threshold> group, int count);
    static std::vector<Achievement> AtLeast(std::span<const Threshold> group, int count);

private:
    std::set<Achievement> sent_;
};

} // namespace corvane
