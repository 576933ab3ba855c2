// The palette's buttons, the size slider and window 290 (see palette_actions.h).
#include "designer/palette_actions.h"

#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/design_state.h"
#include "common/front_window.h"
#include "common/numbers.h"
#include "common/tab_numbers.h"
#include "common/toolbar_state.h"
#include "common/upcalls.h"
#include "common/window_numbers.h"
#include "designer/cell_selection.h"
#include "designer/field_selector.h"
#include "designer/layout_mode.h"
#include "designer/layout_palette.h"
#include "layout/layout_scaling.h"
#include "layout/layout_state.h"
#include "layout/window_placement.h"
#include "platform/controls.h"
#include "platform/controls_common.h"
#include "platform/menus.h"
#include "platform/screens.h"
#include "platform/windows.h"
#include "storage/cell_tables.h"
#include "storage/field_grid.h"
#include "storage/layout_records.h"
#include "touchkeys/picture_cache.h"

namespace {

enum PaletteButton {
    kBottomArrows = 4317,
    kRightArrows = 4318,
    kSizeSlider = 4319,
    kSaveButton = 4320,
    kDoneButton = 4321,
    kRevertButton = 4322,
    kFieldsButton = 4323,
    kWindowButton = 4324,
    kExitButton = 4325,
};

// rescale_layout ignores smaller percentages, leaving the layout and its undo copy as they are.
constexpr int kSmallestScale = 21;
constexpr int kOrderLayoutCopy = 70; // the order layout as last scaled
// The cells the palette may edit. g_lastcell is checked against this range before it indexes the
// cell tables.
constexpr int kFirstCell = 1;
constexpr int kLastCell = 100;
// The same edit fields show_cell_in_palette fills; here they are read back after typing or
// refreshed after an arrow press.
constexpr int kEditFieldTop = 4302, kEditFieldLeft = 4304;
constexpr int kEditFieldBottom = 4307, kEditFieldRight = 4308;
constexpr int kHeightField = 4309, kWidthField = 4310;

// The size window, built here: its slider over 50-200 % at 100.
constexpr int kSizeWindowWidth = 300, kSizeWindowHeight = 80;
constexpr int kSizeSliderMin = 50, kSizeSliderMax = 200, kSizeSliderStart = 100;

// Writes the layout, then its field names. The second step does not depend on the first one's
// result.
void write_and_name(int data_layer) {
    (void)write_layout(0, data_layer); // a failed save is reported there
    (void)save_field_names(data_layer);
}

// What Done writes, by the window in front.
void done_writes(int front) {
    // The selling and touch pad windows save the tab now in gAT; the other windows have a fixed
    // tab of their own. The document and home layouts are written without field names. A window
    // not listed writes nothing.
    switch (front) {
    case kSellingWindow:
    case kTouchPadWindow:
        write_and_name(gAT);
        break;
    case kItemsWindow:
        write_and_name(kItemsTab);
        break;
    case kContactsWindow:
        write_and_name(kContactsTab);
        break;
    case kDocumentLayoutWindow:
        (void)write_layout(0, kDocumentLayoutTab);
        break;
    case kPaymentsWindow:
        write_and_name(kPaymentsTab);
        break;
    case kHomeWindow: {
        // Written only while layer 7 stands for its own record (the save refuses otherwise).
        const int16_t tab = gAT;
        // gAT is changed only for the length of the save and then put back, so the current tab is
        // the same afterwards.
        gAT = int16_t(kHomeWindow);
        (void)write_layout(0, kHomeWindow);
        gAT = tab;
        break;
    }
    case kReportWindow:
        (void)SaveReportLayout();
        break;
    default:
        break;
    }
}

// An edge arrow: the clicked cell's bottom or right edge moves one point the way it was pressed.
void edge_arrow(int button) {
    const int w = kLayoutPaletteWindow;
    const int layer = g_controlrect_clicked == 1 ? gAT + kControlLayerOffset : gAT;
    const int c = g_lastcell;
    if (c < kFirstCell || c > kLastCell || layer < 0 || layer >= kLayoutLayers) return;
    platform::select_window(w);
    const bool bottom = button == kBottomArrows;
    // Rows 0 to 3 of the cell table hold top, left, bottom and right; an arrow changes only row 2
    // or 3.
    const int row = bottom ? 2 : 3;
    const int pressed = platform::control_value(w, button);
    const int edge = cell_at(c, row, layer);
    const int step = pressed > edge ? 1 : pressed < edge ? -1 : 0;
    if (step == 0) return;
    cell_at(c, row, layer) = int16_t(edge + step);
    platform::set_control_value(w, button, edge + step);
    // Read back after the change, so the height or width shown below already includes the step.
    const platform::Rect r = platform::make_rect(cell_at(c, 0, layer), cell_at(c, 1, layer),
                                                 cell_at(c, 2, layer), cell_at(c, 3, layer));
    auto four = [](int v) { return format_number("####", v); };
    if (bottom) {
        // Only the vertical edge loses the toolbar offset, matching show_cell_in_palette.
        platform::set_control_text(w, kHeightField, four(r.height()));
        platform::set_control_text(w, kEditFieldBottom, four(r.bottom - g_toolbar_top));
    } else {
        platform::set_control_text(w, kWidthField, four(r.width()));
        platform::set_control_text(w, kEditFieldRight, four(r.right));
    }
    up::RefreshWindow();
}

// Makes Undo available in both the menu and the palette, then clears the picture cache before the
// cells change size. rescale_layout sets gAdjustSize to 1 for the work; it is cleared here when
// the work is done.
void size_slider() {
    platform::menu_item_set_title(kEditMenu, kEditUndo, "Undo Layout Change");
    platform::menu_item_enable(kEditMenu, kEditUndo, true);
    const int percent = platform::control_value(kLayoutPaletteWindow, kSizeSlider);
    platform::set_control_enabled(kLayoutPaletteWindow, kPaletteUndoButton, true);
    EraseAllPictures();
    rescale_layout(percent);
    gAdjustSize = 0;
}

} // namespace

// Scales from the undo copy and not from the cells on screen, so slider moves do not add up: 120
// followed by 150 gives 150 % of the copied size, not 180 %.
void rescale_layout(int percent) {
    if (percent < kSmallestScale) return;
    // Only the undo copy of the layout shown may be rescaled; else take it now.
    if (!undo_copy_shows(gAT)) up::savebackup();
    gAdjustSize = 1;
    adjust_size(kUndoLayer, gAT, percent);
    BindAll();
    // Comes after scaling and BindAll, so the copy holds the order layout in its final place.
    save_layoutmode(kSalesOrderLayer, kOrderLayoutCopy);
}

// Save, Window and Exit only queue a command, while Revert, Fields, the arrows and the slider act
// at once.
void buttonsLayout(int button) {
    switch (button) {
    case kSaveButton:
        queue_command(kFileMenu, kFileSave);
        break;
    case kDoneButton:
        // Done writes before it queues the command that Exit also queues, while the edited window
        // is still in front and gAT still names its tab.
        done_writes(platform::front_window());
        queue_command(kLayoutMenu, kLayoutViewMode);
        break;
    case kRevertButton:
        revert_layout_change();
        break;
    case kFieldsButton:
        BuildLayoutWnd();
        break;
    case kWindowButton:
        queue_command(kDocumentMenu, kDocumentWindowSettings);
        break;
    case kExitButton:
        queue_command(kLayoutMenu, kLayoutViewMode);
        break;
    case kBottomArrows:
    case kRightArrows:
        edge_arrow(button);
        break;
    case kSizeSlider:
        size_slider();
        break;
    default:
        break; // 4300-4316: the edit fields are read by the Tab key
    }
}

// Top and left are taken as typed; bottom and right are checked against them. With the toolbar at
// 40, typing top 60 and bottom 50 gives 100 and 90: the top becomes 100, and the old bottom stays
// because 90 is not below it.
int palette_typed_coordinates() {
    const int w = kLayoutPaletteWindow;
    const int layer = g_controlrect_clicked == 1 ? gAT + kControlLayerOffset : gAT;
    const int c = g_lastcell;
    // Without a clicked cell the fields show no cell: typing there changes nothing.
    if (c < kFirstCell || c > kLastCell || layer < 0 || layer >= kLayoutLayers) return 0;
    auto typed = [](int field) {
        return text_int(platform::control_text(kLayoutPaletteWindow, field));
    };
    const int top = g_toolbar_top + typed(kEditFieldTop);
    const int left = typed(kEditFieldLeft);
    const int bottom = g_toolbar_top + typed(kEditFieldBottom);
    const int right = typed(kEditFieldRight);
    cell_at(c, 0, layer) = int16_t(top);
    cell_at(c, 1, layer) = int16_t(left);
    if (bottom > top) cell_at(c, 2, layer) = int16_t(bottom);
    if (right > left) cell_at(c, 3, layer) = int16_t(right);
    auto four = [](int v) { return format_number("####", v); };
    // Height and width come from the stored edges, since a typed bottom or right may have been
    // refused.
    platform::set_control_text(w, kHeightField, four(cell_at(c, 2, layer) - top));
    platform::set_control_text(w, kWidthField, four(cell_at(c, 3, layer) - left));
    gWR = 1;
    g_change_field_size = 1; // the line-list follow-up skips its next call
    return 1;
}

// The window is built once and reused later, with its slider set back to 100. If it cannot be
// created, its open state stays unchanged.
int LayoutEditor() {
    const int w = kLayoutScaleWindow;
    if (!platform::window_exists(w)) {
        const platform::Rect screen = platform::screen_available(0);
        const int top = screen.top + 80, left = screen.left + 80;
        if (platform::create_window(
                w, platform::WindowKind::Dialog,
                platform::make_rect(top, left, top + kSizeWindowHeight, left + kSizeWindowWidth),
                "Layout Size") != 0)
            return 0; // nothing opens
        platform::create_control(w, 4398, platform::ControlKind::StaticText,
                                 platform::make_rect(12, 20, 28, 280), "Layout size in percent");
        platform::create_slider(w, kLayoutSizeSlider, platform::make_rect(36, 20, 60, 280),
                                kSizeSliderMin, kSizeSliderMax, kSizeSliderStart, true);
    } else {
        platform::set_control_value(w, kLayoutSizeSlider, kSizeSliderStart);
    }
    g_windowopen_A[w] = 1;
    platform::show_window(w);
    platform::select_window(w);
    // Focus is given last, once the window is shown and selected.
    platform::set_keyboard_focus(w, kLayoutSizeSlider);
    return 0;
}
