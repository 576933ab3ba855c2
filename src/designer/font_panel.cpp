// The Font panel's choices on cells (see font_panel.h).
#include "designer/font_panel.h"

#include "common/design_state.h"
#include "common/front_window.h"
#include "common/tab_numbers.h"
#include "common/window_numbers.h"
#include "designer/cell_selection.h"
#include "designer/cell_styles.h"
#include "designer/color_picker.h"
#include "designer/palette_choices.h"
#include "orders/order_window_redraw.h"
#include "orders/payment_window.h"
#include "platform/font_panel.h"
#include "platform/windows.h"
#include "records/record_windows.h"
#include "reports/printed_report.h"
#include "storage/cell_tables.h"
#include "touchkeys/touch_pad.h"
#include "touchkeys/touchkey_editor.h"
#include "touchkeys/touchkeys_state.h"
#include "touchkeys/touchpad_window.h"

namespace {

// Rows of font_at(cell, row, layer). A 1 in kGridColumnRow marks a cell whose height a size choice
// leaves alone, cell 80 excepted.
constexpr int kFamilyRow = 0, kSizeRow = 1, kStyleRow = 2, kGridColumnRow = 3;
constexpr int kLineListRow = 80;        // always takes the line height
constexpr int kKeepHeight[] = {35, 36}; // cells whose height a size never changes
constexpr int16_t kTouchPadTab = 8;

// The range test takes each window number from kSellingWindow to kPaymentsWindow, so it relies on
// the order of those constants.
bool designed(int w) {
    return (w >= kSellingWindow && w <= kPaymentsWindow) || w == kTouchPadWindow ||
           w == kWindowSettingsWindow || w == kListSettingsWindow;
}

// The tab of the window in front; other windows keep gAT.
int16_t tab_of(int w) {
    switch (w) {
    case kItemsWindow:
        return kItemsTab;
    case kContactsWindow:
        return kContactsTab;
    case kDocumentLayoutWindow:
        return kDocumentLayoutTab;
    case kPaymentsWindow:
        return kPaymentsTab;
    case kTouchPadWindow:
        return kTouchPadTab;
    default:
        return gAT;
    }
}

// The layer of the clicked cell's kind (data 0, control 1; another kind keeps the layer).
void choose_layer() {
    // Reads gAT, so set_font must have set it to the front window's tab first.
    if (g_controlrect_clicked == 0)
        g_the_layer = gAT;
    else if (g_controlrect_clicked == 1)
        g_the_layer = int16_t(gAT + kControlLayerOffset);
}

// A face row (family or style) on the clicked cell and, in select-all mode, the selection.
void face_row(int front, int row, int16_t value, int16_t& remembered, bool touch_key) {
    // The layer is chosen before designable and font_at, since both work on g_the_layer. Only the
    // family row passes touch_key, so a style never changes gKfont.
    if (designed(front)) {
        choose_layer();
        // The choice is remembered even when the clicked cell is not designable and nothing is
        // written to it.
        remembered = value;
        if (designable(g_lastcell, g_the_layer)) font_at(g_lastcell, row, g_the_layer) = value;
        if (touch_key) gKfont = gTK != 0 ? value : 0;
        g_updatewindow = 1;
        if (g_Select_all == 1)
            for_each_selected(gAT, [&](int n, int l) { font_at(n, row, l) = value; });
    } else if (front == g_activelistwindow) {
        // In a list window the layer stays as it was set before: there is no choice by cell kind,
        // no touch key and no selection.
        remembered = value;
        if (designable(g_lastcell, g_the_layer)) font_at(g_lastcell, row, g_the_layer) = value;
        g_updatewindow = 1;
    }
}

// Writes the size into the clicked cell and adjusts its bottom edge, keeping the top edge fixed.
// Designed windows work with the line height, list windows with the size itself.
void size_row(int front, int16_t size) {
    const int c = g_lastcell;
    if (designed(front)) {
        const int kind = g_controlrect_clicked;
        choose_layer();
        // Size 12 gives a line height of 18, and 18 is what g_fontsizeselected remembers here; the
        // list window branch remembers 12.
        const int lh = line_height(size);
        g_fontsizeselected = int16_t(lh);
        const int L = g_the_layer;
        if (designable(c, L)) {
            font_at(c, kSizeRow, L) = size;
            const bool keeps = c == kKeepHeight[0] || c == kKeepHeight[1];
            // With size 12, a data cell from 100 to 110 is 10 high, under 18, so its bottom moves
            // to 118; one already 30 high stays. A grid column keeps its height, but cell 80 is
            // set to 18 even when it was taller or is a grid column.
            const bool grid = font_at(c, kGridColumnRow, L) == 1;
            const int height = cell_at(c, 2, L) - cell_at(c, 0, L);
            if (kind == 0 && !keeps && ((!grid && height < lh) || c == kLineListRow))
                cell_at(c, 2, L) = int16_t(cell_at(c, 0, L) + lh);
        }
        gKfontsize = gTK != 0 ? size : 0;
        g_updatewindow = 1;
        if (g_Select_all == 1)
            for_each_selected(gAT, [&](int n, int l) {
                font_at(n, kSizeRow, l) = size;
                if (l == gAT) cell_at(n, 2, l) = int16_t(cell_at(n, 0, l) + 2 * lh);
            });
    } else if (front == g_activelistwindow) {
        g_fontsizeselected = size;
        // A data cell in a list becomes exactly as high as the size, taller or shorter than
        // before: size 12 with top 40 puts the bottom at 52.
        if (designable(c, g_the_layer)) {
            font_at(c, kSizeRow, g_the_layer) = size;
            if (g_controlrect_clicked == 0)
                cell_at(c, 2, g_the_layer) = int16_t(cell_at(c, 0, g_the_layer) + size);
        }
        g_updatewindow = 1;
    }
}

// Each window has its own drawing routine. The report window is not a designed one, but a colour
// choice alone sets g_updatewindow and so brings it here; windows not named are left undrawn.
void redraw(int front) {
    switch (front) {
    case kSellingWindow:
        // The touch key contents are fetched before the window that shows them is printed.
        if (gTK != 0) get_tp_contents(1);
        print_window(int16_t(front));
        break;
    case kItemsWindow:
        print_item_window(int16_t(front));
        break;
    case kContactsWindow:
        print_contact_window(int16_t(front));
        break;
    case kDocumentLayoutWindow:
        print_layout_window(int16_t(front));
        break;
    case kPaymentsWindow:
        print_payment_window(int16_t(front));
        break;
    case kTouchPadWindow:
        drawnewkeypad(1);
        break;
    case kReportWindow:
        ReportWindow();
        PrintReport(0);
        break;
    default:
        break;
    }
}

} // namespace

int line_height(int size) {
    // Integer division drops the half: size 9 gives 13, size 12 gives 18.
    return size + size / 2;
}

int set_font(const platform::Event& event) {
    const auto* choice = static_cast<const platform::FontSelection*>(event.data);
    // An event without a choice returns before any shared state is touched.
    if (choice == nullptr) return 0;
    g_updatewindow = 0;
    gactiveWnd = platform::front_window();
    const int16_t tab = tab_of(gactiveWnd);
    // Set before the rows are applied, because the layer choice and the selection loop both start
    // from gAT.
    gAT = tab;
    if (choice->has_color) {
        // A colour counts as a change whichever window is in front, while a face or size counts
        // only in a designed or list window.
        ColorValues(choice->color);
        g_updatewindow = 1;
    }
    if (choice->has_face) {
        face_row(gactiveWnd, kFamilyRow, int16_t(choice->font), g_fontselected, true);
        face_row(gactiveWnd, kStyleRow, int16_t(choice->style), g_fontstyleselected, false);
    }
    if (choice->has_size) size_row(gactiveWnd, int16_t(choice->size));
    // Tab and front window are set again so that the redraw uses them even if a call above changed
    // either.
    gAT = tab;
    gactiveWnd = platform::front_window();
    if (g_updatewindow != 0) redraw(gactiveWnd);
    return 0;
}
