#pragma once
// The player's six options and the pad cursor over the panel's rows: what is chosen, what a row's left or
// right press switches, where the cursor moves. No store inside: the panel reads and writes the values.
#include <array>

namespace corvane {

struct OptionValues {
    int optionBGM = 1;     // music on 1, off 0
    int optionSFX = 1;     // sound effects
    int optionMove = 0;    // move type: 1 press, 0 toggle; stored only
    int optionWeather = 1; // rain and snow
    int optionButton = 1;  // action buttons: 1 layout one, 0 layout two
    int optionVibrate = 1;
};

// The rows the pad cursor walks, top to bottom.
enum class OptionRow { Music = 0, Sound = 1, Weather = 2, Vibrate = 3 };

class OptionSet {
public:
    static constexpr int kRows = 4;
    // Each row's label object, whose child "Texture" marks the cursor, and the option it switches.
    struct RowInfo {
        const char* label;
        int OptionValues::*field;
    };
    static const std::array<RowInfo, kRows>& Rows();

    OptionValues& Values() { return values_; }
    const OptionValues& Values() const { return values_; }

    int PosOption() const { return posOption_; }
    void SetPosOption(int pos);
    void DownMenu(); // one row down, stopping at the last
    void UpMenu();   // one row up, stopping at the first
    OptionRow Row() const { return static_cast<OptionRow>(posOption_); }

    // The colour an on/off pair shows: the On button is lit when the option is 1, the Off button otherwise.
    static bool LightsOnButton(int option) { return option == 1; }

private:
    OptionValues values_;
    int posOption_ = 0;
};

} // namespace corvane
