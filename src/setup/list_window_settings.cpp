// List window settings (see list_window_settings.h).
#include "setup/list_window_settings.h"

#include "common/design_state.h"
#include "common/drawing.h"
#include "common/front_window.h"
#include "common/window_numbers.h"
#include "designer/color_picker.h"
#include "platform/controls.h"
#include "platform/controls_common.h"
#include "platform/draw.h"
#include "platform/windows.h"
#include "reports/printed_report.h"
#include "setup/font_panel_handlers.h"
#include "storage/cell_tables.h"

#include <algorithm>
#include <string>

namespace {

constexpr int W = kListSettingsWindow;
constexpr int kWidth = 710, kHeight = 84;

// Cells of the list window's layer.
constexpr int16_t kSelectedCell = 74; // selected field: background and text
constexpr int16_t kWindowCell = 75;   // background: window colour; text: rows that do not match
constexpr int16_t kHeaderCell = 76;   // background: the header
constexpr int16_t kLine1Cell = 77;    // background: odd rows; font: the header's
constexpr int16_t kMatchCell = 78;    // background: rows that match
constexpr int16_t kGridCell = 79;     // background: grid lines; text: the header's text
constexpr int16_t kLine2Cell = 80;    // background: even rows

// What a colour well shows and sets.
struct Well {
    // Two wells can share a cell and differ only in the text flag: 315 sets the background of cell
    // 74 and 316 its text.
    int control;
    int16_t cell;
    bool text; // the text colour (rows 3-5), else the background (rows 0-2)
};
// The table serves both directions: buildlistwindow6 paints the wells from it, and
// set_listwindow_defaults finds the cell a pressed well changes.
constexpr Well kWells[] = {
    {312, kGridCell, false},     {313, kMatchCell, false},   {314, kWindowCell, false},
    {315, kSelectedCell, false}, {316, kSelectedCell, true}, {317, kLine1Cell, false},
    {318, kLine2Cell, false},    {319, kWindowCell, true},   {324, kHeaderCell, false},
    {325, kGridCell, true},
};

// Gives null for a control outside the table. That includes 323, which is drawn as a well but
// leads to the font panel.
const Well* well_of(int control) {
    for (const Well& w : kWells)
        if (w.control == control) return &w;
    return nullptr;
}

platform::Rect ltrb(int left, int top, int right, int bottom) {
    return platform::make_rect(top, left, bottom, right);
}

// The layer of the list window in front: the window's own number.
int16_t list_layer() {
    const int front = platform::front_window();
    if (front == kListWindow || front == kReportWindow) return int16_t(front);
    // With neither list window in front, the layer number held in g_activelistwindow is used
    // instead.
    return g_activelistwindow;
}

platform::RGBColor cell_color(int16_t cell, int layer, bool text) {
    // The three colour components lie in consecutive rows, so a text colour is read from rows 3, 4
    // and 5 and a background from 0, 1 and 2.
    const int row = text ? 3 : 0;
    return {uint16_t(color_at(cell, row, layer)), uint16_t(color_at(cell, row + 1, layer)),
            uint16_t(color_at(cell, row + 2, layer))};
}

void text(int control, const platform::Rect& r, const std::string& title) {
    platform::create_control(W, control, platform::ControlKind::StaticText, r, title);
    platform::ControlFont f;
    f.size = 11;
    f.just = platform::TextJust::Left;
    platform::set_control_font(W, control, f);
}

void well(int control, const platform::Rect& r) {
    platform::create_control(W, control, platform::ControlKind::ColorWell, r);
}

void build() {
    using platform::create_group_box;
    create_group_box(W, 301, ltrb(9, 4, 427, 74), "List colors");
    create_group_box(W, 303, ltrb(439, 4, 560, 74), "List row colors");
    create_group_box(W, 302, ltrb(568, 4, 698, 74), "Selected field colors");
    well(314, ltrb(20, 25, 54, 43));
    text(306, ltrb(59, 27, 139, 42), "Window color");
    well(312, ltrb(20, 50, 54, 68));
    text(304, ltrb(59, 51, 129, 68), "Grid Lines");
    well(313, ltrb(142, 24, 176, 42));
    text(305, ltrb(181, 27, 234, 45), "Matches");
    well(319, ltrb(142, 50, 176, 68));
    text(311, ltrb(181, 52, 244, 67), "No match");
    well(324, ltrb(242, 25, 276, 43));
    text(326, ltrb(282, 27, 356, 40), "Header Back");
    well(325, ltrb(242, 50, 276, 68));
    text(327, ltrb(282, 51, 356, 67), "Header Text");
    well(323, ltrb(371, 25, 401, 43)); // a button: opens the font panel on the header's font
    text(328, ltrb(364, 50, 422, 66), "Hdr Font");
    well(317, ltrb(445, 25, 479, 43));
    text(309, ltrb(484, 27, 558, 40), "Line color 1");
    well(318, ltrb(445, 48, 479, 66));
    text(310, ltrb(484, 49, 551, 67), "Line color 2");
    well(315, ltrb(574, 25, 608, 43));
    text(307, ltrb(611, 27, 682, 45), "Back Color");
    well(316, ltrb(574, 48, 608, 66));
    text(308, ltrb(611, 50, 672, 61), "Text Color");
}

} // namespace

int print_list_attributes() {
    if (window_state(W) != kWindowOpen || !platform::window_exists(W)) {
        // A window that exists but is not marked open is closed and made anew. Otherwise
        // buildlistwindow6 would create the controls a second time in the old window.
        if (platform::window_exists(W)) platform::close_window(W);
        const platform::Rect s = platform::screen_available_bounds();
        // Half of the spare width goes to the left and a third of the spare height above: on an
        // area 1024 by 768 at the origin the window lands at 157, 228. The max keeps it at the
        // area's corner when the screen is smaller than the window.
        const int left = s.left + std::max(0, (s.width() - kWidth) / 2);
        const int top = s.top + std::max(0, (s.height() - kHeight) / 3); // the alert position
        platform::create_window(W, platform::WindowKind::FloatingPalette,
                                ltrb(left, top, left + kWidth, top + kHeight),
                                "List Window Settings");
    }
    platform::show_window(W);
    buildlistwindow6();
    return 0;
}

int buildlistwindow6() {
    if (!platform::window_exists(W)) return 0;
    // The open mark decides whether the controls are built. It is set here, so later calls only
    // repaint the wells.
    if (window_state(W) != kWindowOpen) {
        g_windowopen_A[W] = kWindowOpen;
        build();
    }
    // The layer is looked up on each call, so the wells follow whichever list window is in front
    // now.
    const int16_t layer = list_layer();
    for (const Well& w : kWells)
        SetControlContentRGB(w.control, cell_color(w.cell, layer, w.text), 2, int16_t(W));
    return 0;
}

int set_listwindow_defaults(int control) {
    platform::set_port_window(W);
    // The cell, the layer and the choice of text or background are left in globals before the
    // picker opens; the call itself passes only the layer.
    g_forecolor = 0;
    const int16_t layer = list_layer();
    g_the_layer = layer;
    if (const Well* w = well_of(control)) {
        g_lastcell = w->cell;
        g_forecolor = w->text ? 1 : 0;
        ColorPicker(layer);
        // Repaints the wells from the cells once the picker has returned.
        buildlistwindow6();
    } else if (control == 323) {
        // The header's font is kept in the cell of line colour 1, not in the header cell 76, which
        // holds the header's background.
        g_lastcell = kLine1Cell;
        font_panel_on_cell(kLine1Cell, layer);
    } else {
        return 0; // the texts, group boxes and spare numbers do nothing
    }
    // A report in front is built and printed to its window again, so the change shows at once. The
    // early return above spares this work for controls that change nothing.
    if (platform::front_window() == kReportWindow) {
        ReportWindow();
        PrintReport(1);
    }
    return 0;
}
