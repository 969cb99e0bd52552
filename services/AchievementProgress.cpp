/*
 * Compares a count with a group of thresholds and returns the achievements due, in the group's
 * order.
 */
#include "services/AchievementProgress.h"

namespace corvane {

// Marks nothing itself: until MarkSent is called for an achievement, each call with a sufficient
// count returns it again, so a report that failed can be repeated.
std::vector<Achievement> AchievementProgress::DueOnce(std::span<const Threshold> group, int count) const {
    std::vector<Achievement> due;
    for (const Threshold& t : group)
        if (count >= t.required && !IsSent(t.achievement))
            due.push_back(t.achievement);
    return due;
}

std::vector<Achievement> AchievementProgress::Equal(std::span<const Threshold> group, int count) {
    std::vector<Achievement> due;
    for (const Threshold& t : group)
        if (count == t.required)
            due.push_back(t.achievement);
    return due;
}

std::vector<Achievement> AchievementProgress::AtLeast(std::span<const Threshold> group, int count) {
    std::vector<Achievement> due;
    for (const Threshold& t : group)
        if (count >= t.required)
            due.push_back(t.achievement);
    return due;
}

} // namespace corvane
