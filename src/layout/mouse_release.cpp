// The release of a press and the field tab order (see mouse_release.h).
#include "layout/mouse_release.h"

#include "common/alerts.h"
#include "common/command_numbers.h"
#include "common/design_state.h"
#include "common/front_window.h"
#include "common/loop_requests.h"
#include "common/tab_numbers.h"
#include "designer/designer_state.h"
#include "layout/control_clicks.h"
#include "layout/hit_testing.h"
#include "platform/draw.h"
#include "platform/menus.h"
#include "platform/windows.h"
#include "storage/cell_tables.h"
#include "storage/layout_records.h"

namespace {

constexpr int kLastNumberedCell = 198; // cells and layers above this take no tab position
constexpr int kTabOrderRow = 5;        // row of g_font_A holding a field's tab position
constexpr int kPressCorner = 12;

} // namespace

int handle_mouse_up() {
    g_point = 0;
    const int w = platform::front_window();
    platform::set_port_window(w);
    if (g_assign_field_order != 0 && g_last_clicked != g_lastassigned) {
        ++g_incfield;
        const int cell = g_last_clicked, layer = g_assign_field_order;
        if (cell <= kLastNumberedCell && layer <= kLastNumberedCell) {
            font_at(cell, kTabOrderRow, layer) = g_incfield;
            g_lastassigned = int16_t(cell);
            wfield_at(0, kTabOrderRow, layer) = kTabOrderMark;
        }
    }
    const int pressed = g_pressed_control;
    if (g_control_cell_inverted >= 1 && g_control_cell_inverted <= 99) {
        // The shape the press inverted (a touch key's is rounded, on a layer of its own).
        if (g_pressed_rounded)
            platform::invert_round_rect(gt3, kPressCorner, kPressCorner);
        else
            platform::invert_rect(gt3);
        platform::flush_window(w);
        g_control_cell_inverted = 0;
    }
    int h = 0, v = 0;
    read_pointer(w, h, v);
    const platform::Rect pressed_rect = gt3;
    // The pressed state ends here, so a later release inside the same rectangle runs nothing.
    gt3 = {};
    g_pressed_control = 0;
    if (pressed != 0 && point_in(pressed_rect, h, v)) {
        g_point = 1;
        ClickControl(pressed);
    }
    g_mouse_click = 0;
    return 0;
}

int set_field_tab_order() {
    if (g_assign_field_order == 0) {
        g_lastassigned = 0;
        g_incfield = 0;
        setparamtext_yesno();
        const int16_t answer = EZCautionAlert(
            "Do you want to assign the database field order?",
            "Click 'Yes' and then click on each field in the order you want to tab through them. "
            "Select 'Exit Assign Field Order' when completed.");
        setparamtext();
        if (answer != 1) return 0;
        platform::menu_item_set_title(kLayoutMenu, kLayoutSetFieldTabOrder,
                                      "Exit Assign Field Order");
        platform::menu_item_check(kLayoutMenu, kLayoutSetFieldTabOrder, true);
        gEM = 0;
        g_assign_field_order = gAT;
        for (int c = 1; c <= 100; ++c)
            font_at(c, kTabOrderRow, gAT) = 0;
        return 0;
    }
    (void)write_layout(0, g_assign_field_order); // a failed write is reported by the storage
    platform::menu_item_set_title(kLayoutMenu, kLayoutSetFieldTabOrder, "Set Field Tab Sequence");
    platform::menu_item_check(kLayoutMenu, kLayoutSetFieldTabOrder, false);
    g_assign_field_order = 0;
    gEM = 1;
    gWR = 1;
    return 0;
}
