#pragma once
// The report's pictures, drawn with cairo: tries and game time per stage, gold over the session's game
// time, and the hero's attack and health over it.
#include <string>
#include <vector>

#include "bot/TryRecord.h"

namespace corvane {

struct PlotSeries {
    std::string name;
    std::vector<double> x, y;
    bool bars = false;
};

struct PlotPanel {
    std::string title, xLabel, yLabel;
    bool wholeY = false; // counts: ticks on whole numbers
    std::vector<PlotSeries> series;
};

class BotPlots {
public:
    // Writes the three pictures into dir; false with a reason when one cannot be written.
    static bool WriteAll(const std::vector<TryRecord>& tries, const std::string& dir, std::string& error);
    // Panels side by side in one PNG of width × height.
    static bool WritePanels(const std::vector<PlotPanel>& panels, const std::string& file, int width,
                            int height, std::string& error);
    // A step of 1, 2 or 5 times a power of ten giving about `count` ticks over span.
    static double TickStep(double span, int count);
};

} // namespace corvane
