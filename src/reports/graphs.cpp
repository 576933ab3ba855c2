// Bar graphs: the engine, the Graph window and the feeders. See graphs.h.
#include "reports/graphs.h"

#include "common/dates.h"
#include "common/drawing.h"
#include "common/front_window.h"
#include "common/numbers.h"
#include "common/preference_numbers.h"
#include "common/tab_numbers.h"
#include "common/window_numbers.h"
#include "layout/window_placement.h"
#include "platform/draw.h"
#include "platform/fonts.h"
#include "platform/windows.h"
#include "storage/cell_tables.h"
#include "storage/field_grid.h"
#include "storage/journal.h"
#include "storage/list_files.h"
#include "storage/preferences.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using platform::Rect;
using platform::RGBColor;

constexpr int16_t kGraphXMargin = 40;
constexpr int16_t kGraphYMargin = 25;
constexpr int16_t kLabelFont = 3;
constexpr int16_t kLabelSize = 10;
constexpr int kAxisLabelSize = 9;
constexpr int kMaxValueTicks = 10;
constexpr int kLowPlot = 151;     // below this height the value ticks follow the height
constexpr int kNarrowPlot = 101;  // below this width the period ticks follow the width
constexpr int kShortMonths = 310; // below this width months show their first letter
constexpr int kTickLength = 5;

// The Graph window's own colour and title cell, on the item layer.
constexpr int16_t kWindowGraphCell = 35;
constexpr int kWindowWidth = 800;
constexpr int kWindowHeight = 600;
constexpr int kTitleRuleY = 25; // the line under the window's title

constexpr int kMonthlyPeriods = 36;
constexpr int kHourlyPeriods = 24;
constexpr int kCellPeriods = 12;
constexpr int kHistoryFirstEntry = 100; // entry 100 + k holds month k
constexpr int kCellValues = 30;
constexpr int kShortestValue = 3; // a monthly text shorter than this counts as 0

// Takes the edges in left, top, right, bottom order, while make_rect wants top, left, bottom,
// right; mixing the two up compiles without a warning.
Rect ltrb(int left, int top, int right, int bottom) {
    return platform::make_rect(top, left, bottom, right);
}

// The cell whose colours the graph takes, and its layer: the Graph window's own cell while it is
// drawn there, else the cell being graphed on the active tab.
void colour_cell(int& cell, int& layer) {
    if (platform::port_window() == kGraphWindow) {
        cell = kWindowGraphCell;
        layer = kItemsLayer;
    } else {
        cell = g_graph_field;
        layer = gAT;
    }
}

// Three rows in sequence hold red, green and blue, cut to their low 16 bits. The background starts
// at row 0 and the text colour at row 3.
RGBColor cell_colour(int first_row) {
    int cell = 0, layer = 0;
    colour_cell(cell, layer);
    auto c = [&](int row) { return uint16_t(color_at(cell, row, layer) & 0xFFFF); };
    return RGBColor{c(first_row), c(first_row + 1), c(first_row + 2)};
}

RGBColor text_colour() {
    return cell_colour(3);
}
RGBColor background_colour() {
    return cell_colour(0);
}

int plot_left(const GraphRecord& g) {
    return g.bounds.left + g.x_margin;
}
int plot_bottom(const GraphRecord& g) {
    return g.bounds.bottom - g.y_margin;
}
// The margin comes off at both ends. In an 800 by 600 port FormatWnd sets bounds of 10, 30, 810,
// 590, which leaves a plot 510 high and 720 wide, from x 50 to 770 and y 55 to 565.
int plot_height(const GraphRecord& g) {
    return (g.bounds.bottom - g.bounds.top) - 2 * g.y_margin;
}
int plot_width(const GraphRecord& g) {
    return (g.bounds.right - g.bounds.left) - 2 * g.x_margin;
}

// The axes' offsets from the plot's edges when an origin is not its scale's minimum.
int x_origin_offset(const GraphRecord& g, int W) {
    return int((g.x_origin - g.x_min) * W / (g.x_max - g.x_min));
}
int y_origin_offset(const GraphRecord& g, int H) {
    return int((g.y_origin - g.y_min) * H / (g.y_max - g.y_min));
}

void line(int h1, int v1, int h2, int v2) {
    platform::move_to(h1, v1);
    platform::line_to(h2, v2);
}

// Drops the fraction and gives an empty label for anything that becomes 0. The mask widens with
// the size: 250.7 becomes 250 and uses four places, 25000 uses five. From a million up number_text
// is used instead, and its first character is kept just for negative values.
std::string value_label(double v) {
    const double whole = std::trunc(v);
    if (whole == 0) return {};
    const double size = std::fabs(whole);
    const char* mask = size < 1000 ? "####" : size < 100000 ? "#####" : "######";
    if (size >= 1000000) return number_text(whole).substr(whole < 0 ? 0 : 1);
    std::string s = format_number(mask, whole);
    s.erase(0, s.find_first_not_of(' '));
    return s;
}

// Today from the "MM/dd/yy" date, the year as four digits.
void record_today() {
    const std::string d = short_date(stamp_now());
    // Text that is too short leaves the earlier date in place. From "03/15/24" come month 3, day
    // 15 and year 2024.
    if (d.size() < 8) return;
    g_graph_month = int16_t(text_int(d.substr(0, 2)));
    g_graph_day = int16_t(text_int(d.substr(3, 2)));
    g_graph_year = int16_t(text_int(d.substr(6, 2)) + 2000);
}

// Both series are cleared because the feeders fill different lengths, and the second series is
// filled by the hourly graph alone; without this its visits would still be drawn over the next
// item graph. Element 0 is left for the feeder to set.
void clear_periods() {
    for (int k = 1; k <= kMonthlyPeriods; ++k) {
        gToGraph_A[size_t(k)] = 0;
        gToGraph2_A[size_t(k)] = 0;
    }
}

// Element 0: the largest whole value plus one fifth of it.
double sentinel_of(int first, int last) {
    double largest = gToGraph_A[size_t(first)];
    for (int k = first + 1; k <= last; ++k)
        largest = std::max(largest, gToGraph_A[size_t(k)]);
    largest = std::trunc(largest);
    return std::trunc(largest / 5) + largest;
}

} // namespace

// Must run before GraphSetupRange, which widens the extremes but does not reset them; skipping it
// would carry the previous graph's range into the next one.
int GraphDefaults(GraphRecord& graph, const std::string& title) {
    graph.x_margin = kGraphXMargin;
    graph.y_margin = kGraphYMargin;
    // The extremes start the wrong way round, so the first value looked at replaces both.
    graph.data_max = -1e32;
    graph.data_min = 1e32;
    graph.frame = 1;
    graph.grid = 1;
    graph.label_font = kLabelFont;
    graph.label_size = kLabelSize;
    graph.title = title.substr(0, 255);
    // On the items and contacts tabs the title font comes from the cell in g_graph_field, so that
    // must be set beforehand; other tabs use cell 1.
    const int cell = gAT == kItemsTab || gAT == kContactsTab ? g_graph_field : 1;
    graph.title_font = font_at(cell, 0, gAT);
    graph.title_size = font_at(cell, 1, gAT);
    return 0;
}

// Element 0, the feeder's sentinel, counts towards the range and so lifts the top of the scale.
// gDataCount must already be final, because the period scale is taken from it and not from last.
int GraphSetupRange(int32_t last, const std::array<double, kGraphElements>& data,
                    GraphRecord& graph) {
    graph.last_index = last;
    for (int32_t i = 0; i <= last && i < kGraphElements; ++i) {
        graph.data_max = std::max(graph.data_max, data[size_t(i)]);
        graph.data_min = std::min(graph.data_min, data[size_t(i)]);
    }
    graph.y_min = std::trunc(graph.data_min / 10) * 10;
    // The added 1 puts the top above the largest value even when that is a multiple of ten: 300
    // gives 310, and so does 305.
    graph.y_max = std::trunc(graph.data_max / 10 + 1) * 10;
    graph.x_min = 0;
    // Two slots more than there are periods: slot 0 belongs to the sentinel, which gets no bar,
    // and one stays free at the right. With 36 periods the scale is 38 long and the last bar spans
    // 36 to 37.
    graph.x_max = gDataCount + 2;
    graph.x_origin = graph.x_min;
    graph.y_origin = graph.y_min;
    // One tick per ten units plus one, at most ten: a scale from 0 to 40 gets 5, one from 0 to 310
    // gets 10.
    graph.y_ticks =
        int16_t(std::min<double>(kMaxValueTicks, std::trunc((graph.y_max - graph.y_min) / 10 + 1)));
    graph.x_ticks = int16_t(gDataCount + 2);
    return 0;
}

// Draws the title, the axes and one series. Fonts and colours are set on the current port, so the
// caller must have chosen the port and filled in the bounds and ranges.
int GraphDraw(const std::array<double, kGraphElements>& data, GraphRecord& graph) {
    const int H = plot_height(graph), W = plot_width(graph);
    platform::text_font(graph.title_font);
    platform::text_size(graph.title_size);
    platform::text_face(0);
    platform::set_back_color(background_colour());
    platform::set_fore_color(text_colour());
    platform::text_box(graph.title,
                       ltrb(graph.bounds.left + graph.x_margin, graph.bounds.top + 2,
                            graph.bounds.right - graph.x_margin,
                            graph.bounds.top + graph.y_margin - 2),
                       platform::TextJust::Center);
    GraphDrawAxis(H, W, graph);
    GraphPlotData(data, graph, platform::kWhite);
    return 0;
}

int GraphDrawAxis(int H, int W, GraphRecord& g) {
    // Must come before the origin offsets, which divide by these differences.
    if (g.x_max == g.x_min || g.y_max == g.y_min) return 0;
    const int left = plot_left(g), bottom = plot_bottom(g);
    const int top = g.bounds.top + g.y_margin, right = g.bounds.right - g.x_margin;
    const int axis_x = left + x_origin_offset(g, W);
    const int axis_y = bottom - y_origin_offset(g, H);

    platform::set_fore_color(text_colour());
    platform::set_back_color(background_colour());
    platform::pen_normal();
    platform::pen_size(2, 2);
    line(axis_x, top, axis_x, bottom);
    line(left, axis_y, right, axis_y);
    platform::pen_size(1, 1);
    platform::text_font(platform::kArialFont);
    platform::text_size(kAxisLabelSize);
    platform::text_face(0);

    // Value ticks, grid and labels.
    if (H < kLowPlot) g.y_ticks = int16_t(H / 15);
    const int n = g.y_ticks;
    // Below a height of 15 the count is 0. Leaving here avoids a division by zero, and the period
    // axis and frame are skipped as well.
    if (n < 1) return 0;
    for (int i = 0; i <= n; ++i) {
        // There are n intervals and so n + 1 ticks. On a scale from 0 to 310 with n at 10, tick 3
        // stands for 93. Position is worked out afresh from i, so rounding does not add up along
        // the axis.
        const double v = g.y_min + (g.y_max - g.y_min) * i / n;
        const int y = bottom - i * H / n;
        // No dotted line at the origin, where the solid axis already runs.
        if (g.grid == 1 && v != g.y_origin) {
            platform::pen_pattern(platform::PenPattern::Dots50);
            line(left, y, right, y);
            platform::pen_pattern(platform::PenPattern::Solid);
        }
        platform::text_box(value_label(v),
                           ltrb(g.bounds.left + 2, y, g.bounds.left + 35 - 4, y + 10),
                           platform::TextJust::Right);
        line(axis_x - kTickLength, y, axis_x, y);
    }

    // Period ticks, grid and labels.
    if (W < kNarrowPlot) g.x_ticks = int16_t(W / 30);
    const int m = g.x_ticks;
    const int periods = gDataCount;
    const bool months = periods == 12 || periods == 18 || periods == kMonthlyPeriods;
    // On a plot of normal width m equals the length of the period scale, so tick j stands where
    // GraphPlotData starts bar j. On a narrow plot W / 30 ticks are spread evenly instead.
    for (int j = 0; j < m; ++j) {
        const int x = left + j * W / m;
        if (j > 0 && g.grid == 1) {
            platform::pen_pattern(platform::PenPattern::Dots50);
            line(x, bottom, x, top);
            platform::pen_pattern(platform::PenPattern::Solid);
        }
        const int label_top = bottom + 10;
        // The size test keeps the blank slots at the right from reading past the month names.
        if (months && j < int(g_month_A.size())) {
            std::string name = g_month_A[size_t(j)];
            int box = 12;
            if (W < kShortMonths)
                name = name.substr(0, 1);
            else
                box = 36;
            platform::text_box(name, ltrb(x + 4, label_top, x + box, label_top + 12),
                               platform::TextJust::Left);
            // The year goes under the first slot of each twelve, newest first: with 2024 as
            // g_graph_year, slots 1, 13 and 25 show 2024, 2023 and 2022. A twelve-month graph
            // shows no year.
            if (periods != 12 && (j == 1 || j == 13 || j == 25)) {
                const int back = j == 1 ? 0 : j == 13 ? 1 : 2;
                platform::text_box(std::to_string(g_graph_year - back),
                                   ltrb(x + 4, label_top + 12, x + 36, label_top + 24),
                                   platform::TextJust::Left);
            }
        } else if (periods == kHourlyPeriods && j <= 23) {
            // Slots 0 to 23 get a number; the remaining two of the 26 stay without one.
            platform::text_box(std::to_string(j), ltrb(x + 4, label_top, x + 22, label_top + 12),
                               platform::TextJust::Left);
        }
        line(x, bottom, x, bottom + kTickLength);
    }

    if (g.frame == 1) platform::frame_rect(ltrb(left, top, right + 1, bottom + 1));
    return 0;
}

// The given colour is for the bar outlines; the fill is the cell's text colour. A second series is
// drawn on the scale made for the first, so its values above y_max are left out rather than
// clipped.
int GraphPlotData(const std::array<double, kGraphElements>& data, const GraphRecord& g,
                  const RGBColor& colour) {
    platform::text_font(g.label_font);
    platform::text_size(g.label_size);
    platform::pen_normal();
    // An empty scale (all-negative data rounds both ends to 0) has no bars to draw.
    if (g.y_max == g.y_min || g.x_max == g.x_min) {
        platform::set_fore_color(platform::kBlack);
        return 0;
    }
    const int H = plot_height(g), W = plot_width(g);
    const int left = plot_left(g), bottom = plot_bottom(g), right = g.bounds.right - g.x_margin;
    const int offset = x_origin_offset(g, W);
    auto y_of = [&](int k) {
        // The bottom of the scale falls on the plot's bottom edge, and larger values move up. On a
        // scale from 0 to 310 and a height of 510, the value 155 lies 255 pixels above the bottom.
        return int(bottom + (g.y_min - data[size_t(k)]) * H / (g.y_max - g.y_min));
    };
    // With a width of 720 and a scale of 38, bar 1 starts 18 pixels and bar 2 starts 37 pixels in
    // from the plot's left edge, fractions dropped.
    auto x_of = [&](int k) { return int(left + k * W / (g.x_max - g.x_min) - offset); };
    auto in_scale = [&](int k) { return data[size_t(k)] >= g.y_min && data[size_t(k)] <= g.y_max; };
    const RGBColor fill = text_colour();
    const int last = std::min<int32_t>(g.last_index, kGraphElements - 2);
    for (int k = 1; k <= last; ++k) {
        // A bar also needs its left neighbour within the scale, so one value off the scale hides
        // the bar after it too. For bar 1 the neighbour is element 0, which makes the sentinel
        // matter here as well.
        if (!in_scale(k) || !in_scale(k - 1)) continue;
        if (x_of(k - 1) < left || x_of(k) > right) continue;
        // The bar starts one pixel late, which leaves a gap to the bar before it.
        const Rect bar = ltrb(x_of(k) + 1, y_of(k), x_of(k + 1), bottom);
        platform::set_fore_color(fill);
        platform::paint_rect(bar);
        platform::set_fore_color(colour);
        platform::frame_rect(bar);
    }
    platform::set_fore_color(platform::kBlack);
    return 0;
}

// --- the feeders and the Graph window ------------------------------------------------------------

int show_graph() {
    switch (gAT) {
    case kItemsTab:
    case kContactsTab:
        return graph_item_data();
    case kSalesOrderTab:
    case kPaymentsTab:
    case kHomeTab: {
        clear_periods();
        for (int k = 1; k <= kHourlyPeriods; ++k) {
            gToGraph_A[size_t(k)] = g_hourly_totals_A[size_t(k)];
            gToGraph2_A[size_t(k)] = g_hourly_visits_A[size_t(k)];
        }
        // Taken once the 24 values are in, and before graph_data, which builds the scale from
        // element 0 along with the rest.
        gToGraph_A[0] = sentinel_of(1, kHourlyPeriods);
        gDataCount = kHourlyPeriods;
        graph_data();
        return FormatWnd(kGraphWindow);
    }
    default:
        return 0;
    }
}

int graph_item_data() {
    record_today();
    clear_periods();
    for (int k = 1; k <= kMonthlyPeriods; ++k) {
        const std::string text = CFIndexGet(gAT, kHistoryFirstEntry + k);
        // The length test is on the text, not the amount: "45" counts as 0 while "45.00" counts as
        // 45.
        gToGraph_A[size_t(k)] = text.size() < size_t(kShortestValue) ? 0 : text_value(text);
    }
    gToGraph_A[0] = sentinel_of(1, kMonthlyPeriods);
    gDataCount = kMonthlyPeriods;
    graph_data();
    return FormatWnd(kGraphWindow);
}

// Turns the loaded arrays into a scaled graph, opens the window if needed and draws it. A feeder
// must have set gDataCount and gToGraph_A first.
int graph_data() {
    std::string title;
    if (gDataCount == 12 || gDataCount == 18 || gDataCount == kMonthlyPeriods) {
        title = "Sales for " + CFIndexGet(gAT, 1);
        // Counts of 12 and 18 are widened to 36 before GraphSetupRange reads the count, so monthly
        // graphs in the window share one layout.
        gDataCount = kMonthlyPeriods;
    } else if (gDataCount == kHourlyPeriods) {
        title = "Hourly Sales $";
    }
    GraphDefaults(gGr, title);
    GraphSetupRange(gDataCount, gToGraph_A, gGr);
    if (!platform::window_exists(kGraphWindow)) {
        Rect r;
        SetWindowSize(0, kGraphWindow, r, kWindowHeight, kWindowWidth);
        // If the window cannot be made, the open flag stays untouched and nothing is drawn.
        if (platform::create_window(kGraphWindow, platform::WindowKind::Document, r, "Graph") != 0)
            return 0;
        platform::show_window(kGraphWindow);
    }
    g_windowopen_A[kGraphWindow] = kWindowOpen;
    platform::set_port_window(kGraphWindow);
    const Rect port = platform::port_rect();
    gGr.bounds = ltrb(0, 0, port.width(), port.height());
    return FormatWnd(kGraphWindow);
}

// Redraws from the kept arrays and gGr without working out the ranges again, so it serves for a
// repaint too. Calls for another window are ignored.
int FormatWnd(int window) {
    if (window != kGraphWindow || !platform::window_exists(kGraphWindow)) return 0;
    const int saved_port = platform::current_port();
    platform::set_port_window(kGraphWindow);
    {
        // The enclosing block ends the batch while the Graph window is still the current port,
        // before the saved port is put back.
        platform::DrawingBatch batch;
        const Rect port = platform::port_rect();
        const int w = port.width(), h = port.height();
        gGr.bounds = ltrb(0, 0, w, h);
        g_graph_field = kWindowGraphCell;
        platform::set_back_color(platform::kWhite);
        platform::erase_rect(gGr.bounds);
        if (g_pref_A[kPrefGradientBackgrounds] == 1) DrawGradient(0, gGr.bounds);
        // The first bounds cover the whole port for erasing; these are for the graph. The top of
        // 30 keeps the title below the rule at 25, and the 10 added on both sides shifts the plot
        // right to make room for the value labels.
        gGr.bounds = ltrb(10, 30, w + 10, h - 10);
        GraphDraw(gToGraph_A, gGr);
        // Drawn second so that it lies over the first series; both have the same fill, and the
        // white outlines tell the bars apart.
        GraphPlotData(gToGraph2_A, gGr, platform::kWhite);
        platform::pen_normal();
        platform::set_fore_color(platform::kBlack);
        line(0, kTitleRuleY, w, kTitleRuleY);
        platform::set_back_color(platform::kWhite);
    }
    if (saved_port != 0 && saved_port != kGraphWindow) platform::set_port(saved_port);
    return 0;
}

int graph_item_data_in_cell(int16_t cell, int16_t kind) {
    static constexpr int kFirstEntry[] = {101, 201, 141, 241};
    // An unknown kind leaves before any shared state changes. The kind picks the first history
    // entry: kind 2 starts at 141, so k = 1 reads entry 141 and k = 12 reads 152.
    if (kind < 0 || kind > 3) return 0;
    record_today();
    gDataCount = kCellPeriods;
    clear_periods();
    for (int k = 1; k <= kCellValues; ++k)
        gToGraph_A[size_t(k)] = text_value(CFIndexGet(gAT, kFirstEntry[kind] + k - 1));
    gToGraph_A[0] = sentinel_of(1, kCellValues);
    // Set before drawing because GraphDefaults takes the title font from this cell and colour_cell
    // takes the colours from it.
    g_graph_field = cell;
    return format_graph(cell);
}

// Draws into whatever port is current and does not switch ports. Rows 0 to 3 of the cell hold its
// top, left, bottom and right.
int format_graph(int16_t cell) {
    const Rect port = platform::port_rect();
    const int top = cell_at(cell, 0, gAT), left = cell_at(cell, 1, gAT);
    const int bottom = cell_at(cell, 2, gAT), right = cell_at(cell, 3, gAT);
    // A cell that starts too near the edge is left out: in an 800 by 600 port, one with its left
    // beyond 750 or its top beyond 585.
    if (left > port.width() - 50 || top > port.height() - 15) return 0;
    // The label of a graph cell is its title.
    GraphDefaults(gGr, field_label(cell, gAT));
    GraphSetupRange(gDataCount, gToGraph_A, gGr);
    // The inset keeps the erase below off the cell's own edges.
    gGr.bounds = ltrb(left + 1, top + 2, right - 1, bottom - 1);
    platform::DrawingBatch batch;
    platform::erase_rect(gGr.bounds);
    GraphDraw(gToGraph_A, gGr);
    GraphPlotData(gToGraph2_A, gGr, platform::kWhite);
    platform::pen_normal();
    return 0;
}
