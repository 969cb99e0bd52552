#pragma once
// A slot's twelve stage flags as the stage map reads them: one "0" (locked) or "1" (open) per stage, stage 1
// first. Anything but exactly twelve such characters with one of them open (all locked, empty, missing,
// another length, other characters) reads as stage 1 open alone, as the run reads it: a map with nothing to
// play, or a flag read past the end of a short text, can never be shown.
#include <string>
#include <string_view>

namespace corvane {

class StageFlags {
public:
    static constexpr int kStageCount = 12;
    static constexpr const char* kFirstStageOnly = "100000000000";

    explicit StageFlags(std::string_view stored = {});

    const std::string& Text() const { return flags_; }
    // GetStageState: stage index 0..11 gives its flag digit; any other index reads as locked.
    int State(int index) const;
    bool IsOpen(int index) const { return State(index) == 1; }
    // IsUnlockedStage: stage number 1..12.
    bool IsUnlockedStage(int number) const { return IsOpen(number - 1); }

    static std::string Read(std::string_view stored);

private:
    std::string flags_;
};

} // namespace corvane
