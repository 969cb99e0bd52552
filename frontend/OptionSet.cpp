/*
 * Ties each panel row to the option field it switches and moves the pad cursor; every move goes
 * through one clamp, so the cursor stays on a real row.
 */
#include "frontend/OptionSet.h"

#include <algorithm>

namespace corvane {

const std::array<OptionSet::RowInfo, OptionSet::kRows>& OptionSet::Rows() {
    static const std::array<RowInfo, kRows> rows = {{{"labelMusic", &OptionValues::optionBGM},
                                                     {"labelSound", &OptionValues::optionSFX},
                                                     {"labelWeather", &OptionValues::optionWeather},
                                                     {"labelVibrate", &OptionValues::optionVibrate}}};
    return rows;
}

// Stops at the ends instead of wrapping: DownMenu on row 3 asks for 4 and stays on 3.
void OptionSet::SetPosOption(int pos) { posOption_ = std::clamp(pos, 0, kRows - 1); }
void OptionSet::DownMenu() { SetPosOption(posOption_ + 1); }
void OptionSet::UpMenu() { SetPosOption(posOption_ - 1); }

} // namespace corvane
