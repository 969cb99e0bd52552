/*
 * Draws a session's tries as three PNG images with cairo. The list of tries becomes series of
 * points, one point per stage for the bars and one per try for the lines, and these are handed on
 * as panels. Panels of one image stand side by side at equal width, and each works out its own
 * axis ranges before it draws its grid, ticks, series and legend. The drawing helpers share one
 * cairo context, so a colour or line width stays in force until the next call that sets it.
 */
#include "bot/BotPlots.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "bot/BotReport.h"

namespace corvane {

namespace {

struct Rgb {
    double r, g, b;
};
constexpr Rgb kColours[] = {{0.16, 0.40, 0.75}, {0.85, 0.33, 0.10}, {0.20, 0.60, 0.25}, {0.55, 0.25, 0.65}};

// Shortens by size: 1500000 reads "1.5M", 25000 reads "25k", 2500 stays whole and 0.5 keeps its
// fraction.
std::string TickText(double v) {
    char buf[32];
    const double a = std::fabs(v);
    if (a >= 1e6)
        std::snprintf(buf, sizeof buf, "%.1fM", v / 1e6);
    else if (a >= 1e4)
        std::snprintf(buf, sizeof buf, "%.0fk", v / 1e3);
    else if (a == std::floor(a))
        std::snprintf(buf, sizeof buf, "%.0f", v);
    else
        std::snprintf(buf, sizeof buf, "%.2g", v);
    return buf;
}

// Draws in the current colour with y as the baseline. alignX is the share of the text's width that
// lies left of x: 0 starts there, 0.5 centres, 1 ends there.
void Text(cairo_t* cr, const std::string& s, double x, double y, double size, double alignX,
          bool bold = false) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    cairo_move_to(cr, x - e.x_advance * alignX, y);
    cairo_show_text(cr, s.c_str());
}

void DrawPanel(cairo_t* cr, const PlotPanel& p, double left, double top, double w, double h) {
    const double ml = 70, mr = 20, mt = 40, mb = 50;
    const double x0 = left + ml, y0 = top + mt, pw = w - ml - mr, ph = h - mt - mb;

    double xmin = 0, xmax = 1, ymin = 0, ymax = 1;
    bool any = false, bars = false;
    for (const PlotSeries& s : p.series)
        for (std::size_t i = 0; i < s.x.size() && i < s.y.size(); ++i) {
            // The first point replaces the placeholder range, which would otherwise stretch the
            // axes to take in 0 and 1.
            if (!any) {
                xmin = xmax = s.x[i];
                ymax = s.y[i];
                any = true;
            }
            xmin = std::min(xmin, s.x[i]);
            xmax = std::max(xmax, s.x[i]);
            ymax = std::max(ymax, s.y[i]);
            bars = bars || s.bars;
        }
    ymin = 0;
    if (bars) {
        // Half a unit on each side gives the outer bars room: stages 1 to 12 span 0.5 to 12.5.
        xmin -= 0.5;
        xmax += 0.5;
    } else if (!any || xmax <= xmin) {
        xmax = xmin + 1;
    }
    // Time axes start at the session's start; a flat line stays clear of the frame's top edge.
    if (!bars)
        xmin = std::min(xmin, 0.0);
    ymax *= 1.05;
    if (ymax <= ymin)
        ymax = ymin + 1;
    // The top is rounded up to a whole step so that the last grid line meets the frame. A highest
    // value of 100 becomes 105, the step is 50 and the axis ends at 150. With wholeY the step
    // never drops below 1, so counts get no fractional ticks.
    const double ystep = std::max(p.wholeY ? 1.0 : 0.0, BotPlots::TickStep(ymax - ymin, 5));
    ymax = std::ceil(ymax / ystep) * ystep;
    auto X = [&](double v) { return x0 + (v - xmin) / (xmax - xmin) * pw; };
    // Cairo's y grows downward, so values are measured up from the bottom edge. Both mappings
    // divide by their range, which the checks above keep above zero.
    auto Y = [&](double v) { return y0 + ph - (v - ymin) / (ymax - ymin) * ph; };

    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    Text(cr, p.title, left + w / 2, top + 24, 16, 0.5, true);
    Text(cr, p.xLabel, x0 + pw / 2, top + h - 12, 13, 0.5);
    // The save and restore confine the rotation to this label; everything after it is placed in
    // unrotated coordinates.
    cairo_save(cr);
    cairo_translate(cr, left + 16, y0 + ph / 2);
    cairo_rotate(cr, -M_PI / 2);
    Text(cr, p.yLabel, 0, 0, 13, 0.5);
    cairo_restore(cr);

    // Grid and ticks.
    cairo_set_line_width(cr, 1);
    // The extra half step keeps the top line when repeated adding overshoots ymax by a rounding
    // error.
    for (double v = ymin; v <= ymax + ystep / 2; v += ystep) {
        cairo_set_source_rgb(cr, 0.88, 0.88, 0.88);
        cairo_move_to(cr, x0, Y(v) + 0.5);
        cairo_line_to(cr, x0 + pw, Y(v) + 0.5);
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
        Text(cr, TickText(v), x0 - 6, Y(v) + 4, 11, 1);
    }
    const double xstep = bars ? 1 : BotPlots::TickStep(xmax - xmin, 6);
    for (double v = bars ? std::ceil(xmin) : std::ceil(xmin / xstep) * xstep; v <= xmax + 1e-9; v += xstep) {
        cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
        cairo_move_to(cr, X(v) + 0.5, y0 + ph);
        cairo_line_to(cr, X(v) + 0.5, y0 + ph + 5);
        cairo_stroke(cr);
        Text(cr, TickText(v), X(v), y0 + ph + 18, 11, 0.5);
    }
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    cairo_rectangle(cr, x0 + 0.5, y0 + 0.5, pw, ph);
    cairo_stroke(cr);

    // The series, and a legend when there are several.
    const std::size_t barSeries =
        std::max<std::size_t>(1, static_cast<std::size_t>(std::count_if(p.series.begin(), p.series.end(),
                                                                        [](auto& s) { return s.bars; })));
    std::size_t barIndex = 0;
    for (std::size_t k = 0; k < p.series.size(); ++k) {
        const PlotSeries& s = p.series[k];
        const Rgb c = kColours[k % std::size(kColours)];
        cairo_set_source_rgb(cr, c.r, c.g, c.b);
        const std::size_t n = std::min(s.x.size(), s.y.size());
        if (s.bars) {
            // All bar series together fill 0.7 of one unit of x, centred on the value. With two
            // series the first bar ends at the centre and the second starts there.
            const double slot = pw / (xmax - xmin) * 0.7 / static_cast<double>(barSeries);
            for (std::size_t i = 0; i < n; ++i) {
                const double bx = X(s.x[i]) - slot * static_cast<double>(barSeries) / 2 +
                                  slot * static_cast<double>(barIndex);
                cairo_rectangle(cr, bx, Y(s.y[i]), slot, Y(0) - Y(s.y[i]));
                cairo_fill(cr);
            }
            // Counted apart from k, so a line series between two bar series leaves no gap in the
            // group.
            ++barIndex;
        } else {
            cairo_set_line_width(cr, 2);
            for (std::size_t i = 0; i < n; ++i)
                i == 0 ? cairo_move_to(cr, X(s.x[i]), Y(s.y[i])) : cairo_line_to(cr, X(s.x[i]), Y(s.y[i]));
            cairo_stroke(cr);
            for (std::size_t i = 0; i < n; ++i) {
                cairo_arc(cr, X(s.x[i]), Y(s.y[i]), 3, 0, 2 * M_PI);
                cairo_fill(cr);
            }
        }
        if (p.series.size() > 1) {
            const double ly = y0 + 14 + 18 * static_cast<double>(k);
            // The swatch relies on the series colour still being set, so it has to come before the
            // switch to the dark text colour.
            cairo_rectangle(cr, x0 + 10, ly - 9, 12, 10);
            cairo_fill(cr);
            cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
            Text(cr, s.name, x0 + 28, ly, 12, 0);
        }
    }
    if (!any) {
        cairo_set_source_rgb(cr, 0.4, 0.4, 0.4);
        Text(cr, "no tries", x0 + pw / 2, y0 + ph / 2, 14, 0.5);
    }
}

} // namespace

// Picks the smallest of 1, 2, 5 or 10 times a power of ten that splits the span into at most count
// steps. A span of 105 with count 5 needs at least 21, so 10 and 20 fail and 50 is returned.
double BotPlots::TickStep(double span, int count) {
    // Written as a negation so that a NaN span also gets the fallback step of 1.
    if (!(span > 0) || !std::isfinite(span) || count < 1)
        return 1;
    const double raw = span / count;
    const double p = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0})
        if (m * p >= raw)
            return m * p;
    return 10 * p;
}

bool BotPlots::WritePanels(const std::vector<PlotPanel>& panels, const std::string& file, int width,
                           int height, std::string& error) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    // The new surface starts out black, so the page is painted white before any panel.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    const double w = static_cast<double>(width) / std::max<std::size_t>(1, panels.size());
    for (std::size_t i = 0; i < panels.size(); ++i)
        DrawPanel(cr, panels[i], w * static_cast<double>(i), 0, w, height);
    cairo_destroy(cr);
    // The status is the one check on the whole drawing, and the surface is released before it is
    // looked at so that both outcomes free it.
    const cairo_status_t status = cairo_surface_write_to_png(surface, file.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        error = file + ": " + cairo_status_to_string(status);
        return false;
    }
    return true;
}

// The folder must already exist, as nothing here creates it. The images are written in order and
// the first failure ends the chain: error then names that file, and those written before it stay
// on disk.
bool BotPlots::WriteAll(const std::vector<TryRecord>& tries, const std::string& dir, std::string& error) {
    PlotSeries triesPerStage{"tries", {}, {}, true}, minutesPerTry{"game minutes per try", {}, {}, true};
    for (const StageSummary& s : BotReport::Summarize(tries)) {
        triesPerStage.x.push_back(s.stage);
        triesPerStage.y.push_back(s.tries);
        minutesPerTry.x.push_back(s.stage);
        minutesPerTry.y.push_back(s.meanGameSeconds / 60);
    }
    PlotSeries gold{"gold held", {}, {}}, attack{"attack", {}, {}}, health{"health", {}, {}};
    for (const TryRecord& r : tries) {
        // Points are joined in the order of the list, so the tries must come in the order played
        // for the lines to run left to right.
        const double minutes = r.totalGameSeconds / 60;
        gold.x.push_back(minutes);
        gold.y.push_back(static_cast<double>(r.goldHeld));
        attack.x.push_back(minutes);
        attack.y.push_back(static_cast<double>(r.attack));
        health.x.push_back(minutes);
        health.y.push_back(static_cast<double>(r.health));
    }
    const std::string x = "total game time (minutes)";
    return WritePanels({{"Tries per stage", "stage", "tries", true, {triesPerStage}},
                        {"Game time per try", "stage", "minutes", false, {minutesPerTry}}},
                       dir + "/stages.png", 1000, 400, error) &&
           WritePanels({{"Gold held after each try", x, "gold", false, {gold}}}, dir + "/gold.png", 800, 400,
                       error) &&
           WritePanels({{"Hero's attack", x, "attack", false, {attack}},
                        {"Hero's maximum health", x, "health", false, {health}}},
                       dir + "/hero.png", 1000, 400, error);
}

} // namespace corvane
