// The print settings every printing subsystem reads: the page, the scale and spacing, the pen,
// the label sheet, and whether printing is possible at all. Start-up and the preferences set
// them; the layout engine's print jobs, the reports and the labels use them.
#pragma once

#include <array>
#include <cstdint>

inline std::array<int16_t, 4> g_pageRect = {0, 0, 783, 594}; // top, left, bottom, right (points)
inline int16_t g_label_copies = 1;                           // copies of a label to print
inline int16_t g_printersinstalled = 1;   // 0 once the printer set-up is found missing
inline int16_t g_oktoprint = 1;           // 1 while the order may be printed
inline int16_t g_penwidth = 1;            // pen width of printed frames
inline int16_t g_starting_label = 0;      // first label position on a sheet
inline int16_t g_last_label_position = 0; // last label position printed
inline int16_t g_scale = 100;             // print scale in percent
inline int16_t g_vspacing = 15;           // vertical spacing of report rows
inline int16_t g_hspacing = 20;           // horizontal spacing of report columns
inline int16_t gprintRoutine = 0;         // what the next print job draws (4 a drawer kick)

// Sets every global above back to its value at program start.
inline void reset_print_state() {
    g_pageRect = {0, 0, 783, 594};
    g_label_copies = 1;
    g_printersinstalled = 1;
    g_oktoprint = 1;
    g_penwidth = 1;
    g_starting_label = 0;
    g_last_label_position = 0;
    g_scale = 100;
    g_vspacing = 15;
    g_hspacing = 20;
    gprintRoutine = 0;
}
