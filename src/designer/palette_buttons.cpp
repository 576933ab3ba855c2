// The palette's cell buttons (see palette_buttons.h).
#include "designer/palette_buttons.h"

#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/design_state.h"
#include "common/drawing.h"
#include "common/front_window.h"
#include "common/tab_numbers.h"
#include "common/window_numbers.h"
#include "designer/cell_attributes.h"
#include "designer/cell_selection.h"
#include "designer/cell_styles.h"
#include "designer/color_picker.h"
#include "designer/layout_palette.h"
#include "platform/controls.h"
#include "platform/windows.h"
#include "reports/printed_report.h"
#include "setup/font_panel_handlers.h"
#include "storage/cell_tables.h"

#include <utility>

namespace {

constexpr int kBackgroundTarget = 0;
constexpr int kTextTarget = 1;

// Buttons that run an item of the style menu (400-406) or of the attribute menu.
struct MenuButton {
    int button;
    int16_t item;
};
constexpr MenuButton kStyleButtons[] = {{400, 10}, {401, 11}, {402, 12}, {403, 1},
                                        {404, 2},  {405, 3},  {406, 4}};
constexpr MenuButton kAttributeButtons[] = {{411, 13}, {412, 15}, {413, 16}, {414, 12},
                                            {415, 10}, {420, 14}, {421, 19}};

enum Button {
    kFontButton = 407,
    kBackgroundButton = 409,
    kTextButton = 410,
    kSwapButton = 422,
    kCopyButton = 423,
    kPasteButton = kPalettePasteButton,
    kUndoButton = kPaletteUndoButton,
    kInitButton = 426,
};

// Leaves its answer in g_the_layer, which the actions below read. On the touch pad both kinds of
// click lead to the control layer. Any other front window, or another click value, keeps the
// previous layer.
void choose_layer(int front) {
    if (front >= kSellingWindow && front <= kPaymentsWindow) {
        if (g_controlrect_clicked == 1)
            g_the_layer = int16_t(gAT + kControlLayerOffset);
        else if (g_controlrect_clicked == 0)
            g_the_layer = gAT;
    } else if (front == kTouchPadWindow) {
        // Touch keys are control cells.
        if (g_controlrect_clicked == 0 || g_controlrect_clicked == 1)
            g_the_layer = int16_t(gAT + kControlLayerOffset);
    }
}

void pick_colour(int target) {
    if (g_lastcell < 1) return;
    // Set before the picker opens, because ColorPicker receives only the layer and not which of
    // the two colours is meant.
    g_forecolor = int16_t(target);
    ColorPicker(g_the_layer);
    gWR = 1;
}

// Rows 0 to 2 hold one colour of the cell and rows 3 to 5 the other. Each component changes places
// with the one three rows further on, so a second press restores the first state.
void swap_colours() {
    if (!designable(g_lastcell, g_the_layer)) return;
    for (int row = 0; row < 3; ++row)
        std::swap(color_at(g_lastcell, row, g_the_layer),
                  color_at(g_lastcell, row + 3, g_the_layer));
    color_cell_buttons();
    gWR = 1;
}

// Does nothing while the palette is closed or does not exist, so callers need not check first.
void palette_enable(int control, bool on) {
    if (window_state(kLayoutPaletteWindow) != 0 && platform::window_exists(kLayoutPaletteWindow))
        platform::set_control_enabled(kLayoutPaletteWindow, control, on);
}

} // namespace

// The layer is settled first, since all the actions work on g_the_layer. A style or attribute
// button is handled by the tables and then falls through to the switch's default; the others are
// handled in the switch. Copy, Paste and Undo are queued, so they have not yet run when this
// returns.
int set_cell_defaults(int button) {
    g_forecolor = kBackgroundTarget;
    choose_layer(platform::front_window());
    palette_enable(kUndoButton, true);

    for (const MenuButton& b : kStyleButtons)
        if (b.button == button) MenuStyle(b.item, g_the_layer);
    for (const MenuButton& b : kAttributeButtons)
        if (b.button == button) menu_attributes(b.item, g_the_layer);
    switch (button) {
    case kFontButton:
        if (designable(g_lastcell, g_the_layer)) font_panel_on_cell(g_lastcell, g_the_layer);
        break;
    case kBackgroundButton:
        pick_colour(kBackgroundTarget);
        break;
    case kTextButton:
        pick_colour(kTextTarget);
        break;
    case kSwapButton:
        swap_colours();
        break;
    case kCopyButton:
        queue_command(kEditMenu, kEditCopy);
        // Paste was disabled when the palette was built; the first Copy makes it usable.
        palette_enable(kPasteButton, true);
        break;
    case kPasteButton:
        queue_command(kEditMenu, kEditPaste);
        break;
    case kUndoButton:
        queue_command(kEditMenu, kEditUndo);
        // Reverses the enabling done above for every button, so Undo is disabled after its own
        // press.
        palette_enable(kUndoButton, false);
        break;
    case kInitButton:
        // Window positions are saved only from the sales order tab with the selling window in
        // front; elsewhere the button has no effect of its own.
        if (gAT == kSalesOrderTab && platform::front_window() == kSellingWindow)
            queue_command(kLayoutMenu, kLayoutSaveWindowPositions);
        break;
    default:
        break;
    }

    // The front window is asked for again after the action. The touch pad is redrawn through the
    // command queue, the report directly.
    const int front = platform::front_window();
    if (front == kTouchPadWindow) {
        queue_command(kRedrawTouchPadCommand);
    } else if (front == kReportWindow) {
        ReportWindow();
        PrintReport(0);
    }
    return 0;
}
