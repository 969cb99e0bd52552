/*
 * Keeps the flags as a text whose length is fixed from construction on, so a range check is enough
 * before indexing it.
 */
#include "services/AchievementFlags.h"

#include <algorithm>

namespace corvane {

AchievementFlags::AchievementFlags(std::string text) {
    const bool shaped = text.size() == static_cast<std::size_t>(kCount) &&
                        std::all_of(text.begin(), text.end(), [](char c) { return c == '0' || c == '1'; });
    if (shaped)
        text_ = std::move(text);
}

bool AchievementFlags::IsSet(int position) const {
    return position >= 0 && position < kCount && text_[static_cast<std::size_t>(position)] == '1';
}

bool AchievementFlags::Set(int position) {
    // Out of range and already set both give false, so true alone means the text has changed.
    if (position < 0 || position >= kCount || IsSet(position))
        return false;
    text_[static_cast<std::size_t>(position)] = '1';
    return true;
}

} // namespace corvane
