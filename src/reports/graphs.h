// Bar graphs of sales: an item's or contact's monthly history and the hourly sales totals, drawn
// in the Graph window (window 40), inside the graph cells of the item and contact windows, and on
// a printed record page.
//
// The engine draws into the current port, so one set of routines serves a window, a cell and a
// page. One graph record and two series are shared by every graph: drawing an in-cell graph
// replaces the series, and the Graph window redraws from whatever they hold.
//
// Invariants:
//   - element 0 of gToGraph_A is the scale sentinel (largest value plus one fifth) and is never a
//     bar;
//   - nothing divides by a scale of zero width: an axis with y maximum = y minimum (all-negative
//     data gives that) or x maximum = x minimum draws no axis and no bars;
//   - the engine only reads the series and the layout tables; it stores nothing.
#pragma once

#include "platform/geometry.h"

#include <array>
#include <cstdint>
#include <string>

// One graph: where it is drawn, its scales, its look and its title.
struct GraphRecord {
    platform::Rect bounds;   // area the graph is drawn in
    int32_t last_index = 0;  // index of the last data element drawn
    double y_min = 0;        // bottom of the value scale
    double x_min = 0;        // left end of the period scale (0)
    double y_max = 0;        // top of the value scale
    double x_max = 0;        // right end of the period scale
    double x_origin = 0;     // where the vertical axis stands
    double y_origin = 0;     // where the horizontal axis stands
    double data_max = -1e32; // running maximum of the data
    double data_min = 1e32;  // running minimum of the data
    int16_t y_ticks = 0;     // value intervals (at most 10)
    int16_t x_ticks = 0;     // period intervals
    int16_t frame = 0;       // 1: a frame around the plot area
    int16_t grid = 0;        // 1: grid lines
    int16_t x_margin = 0;    // space left and right of the plot area
    int16_t y_margin = 0;    // space above and below the plot area
    int16_t title_font = 0;  // font and size of the title
    int16_t title_size = 0;
    int16_t label_font = 0; // font and size of the bar labels
    int16_t label_size = 0;
    std::string title; // drawn centred above the plot
};

constexpr int kGraphElements = 501; // elements 0-500 of each series

// The graph record every graph uses.
inline GraphRecord gGr;
// The plotted series: element 0 the scale sentinel, 1..n the periods.
inline std::array<double, kGraphElements> gToGraph_A{};
// A second series drawn over the first on the same scale.
inline std::array<double, kGraphElements> gToGraph2_A{};
// Number of periods: 12 in-cell, 36 monthly history, 24 hourly sales.
inline int32_t gDataCount = 0;
// Today's month, day and year (four digits) as the feeders last recorded them; the year labels
// of the monthly history count back from it.
inline int16_t g_graph_month = 0;
inline int16_t g_graph_day = 0;
inline int16_t g_graph_year = 0;
// The record field the sales graph plots (35: the sales of the item or contact in front).
inline int16_t g_graph_field = 0;

// The engine.
int GraphDefaults(GraphRecord& graph, const std::string& title);
int GraphSetupRange(int32_t last, const std::array<double, kGraphElements>& data,
                    GraphRecord& graph);
int GraphDraw(const std::array<double, kGraphElements>& data, GraphRecord& graph);
int GraphDrawAxis(int plot_height, int plot_width, GraphRecord& graph);
int GraphPlotData(const std::array<double, kGraphElements>& data, const GraphRecord& graph,
                  const platform::RGBColor& colour);

// The Graph command: the record's monthly history on the item and contact tabs, the hourly sales
// totals on the order, payment and home tabs; nothing elsewhere.
int show_graph();
// Loads the current record's 36 monthly values and shows the Graph window.
int graph_item_data();
// Titles, ranges and shows the Graph window for the loaded series.
int graph_data();
// Redraws the Graph window from the current graph record; other windows: nothing.
int FormatWnd(int window);
// Draws a record's history (kind 0-3: entries from 101, 201, 141, 241) inside layout cell `cell`
// of the active tab's layer, into the current port.
int graph_item_data_in_cell(int16_t cell, int16_t kind);
// Sets up and draws the graph in a layout cell of the active tab's layer.
int format_graph(int16_t cell);

// Sets every global above back to its value at program start.
inline void reset_graphs() {
    gGr = GraphRecord{};
    gToGraph_A = {};
    gToGraph2_A = {};
    gDataCount = 0;
    g_graph_month = 0;
    g_graph_day = 0;
    g_graph_year = 0;
    g_graph_field = 0;
}
