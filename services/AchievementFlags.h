#pragma once
// A slot's achievement flags: twenty-five characters "0"/"1", one per flag position. A text of any other
// shape reads as none earned.
#include <string>

namespace corvane {

class AchievementFlags {
public:
    static constexpr int kCount = 25;

    AchievementFlags() = default;
    explicit AchievementFlags(std::string text);

    bool IsSet(int position) const;
    // False when the flag was already set (nothing to store).
    bool Set(int position);
    const std::string& Text() const { return text_; }

private:
    std::string text_ = std::string(kCount, '0');
};

} // namespace corvane
