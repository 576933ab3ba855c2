// The payment window (see payment_window.h).
#include "orders/payment_window.h"

#include "common/design_state.h"
#include "common/drawing.h"
#include "common/front_window.h"
#include "common/lookup.h"
#include "common/open_order.h"
#include "common/order_lines.h"
#include "common/preference_numbers.h"
#include "common/tab_numbers.h"
#include "common/toolbar_state.h"
#include "common/window_numbers.h"
#include "designer/palette_choices.h"
#include "layout/command_buttons.h"
#include "layout/field_drawing.h"
#include "layout/layout_scaling.h"
#include "layout/layout_state.h"
#include "layout/window_placement.h"
#include "orders/order_lines_area.h"
#include "orders/order_numbers.h"
#include "platform/controls.h"
#include "platform/draw.h"
#include "platform/windows.h"
#include "storage/cell_tables.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/preferences.h"
#include "touchkeys/picture_cache.h"
#include "touchkeys/record_pictures.h"

#include <algorithm>

namespace {

// The buttons live in their own layer at a fixed offset from the layer that holds the window's
// fields.
constexpr int kPaymentsControlLayer = kPaymentsLayer + kControlLayerOffset;
constexpr int kDefaultHeight = 600;
constexpr int kDefaultWidth = 800;
constexpr int kCenteredWithPreference = 2;
constexpr int kInCellEditControl = 99;
constexpr int kListedPayments = 50;
constexpr int kCompanyLogoCell = 37;
constexpr int kRecordPictureCell = 39;
constexpr int kPictureFormat = 2;
constexpr int kBarcodeFormat = 8;
constexpr int kLastKeypadPage = 120;

platform::RGBColor background_of_layer(int layer) {
    auto comp = [&](int row) { return uint16_t(color_at(g_background, row, layer)); };
    return platform::RGBColor{comp(0), comp(1), comp(2)};
}

// The bottom edge is not tested: a cell that starts inside the window but runs out below it is
// still accepted.
bool inside(int cell, int layer, int W, int H) {
    return cell_at(cell, 0, layer) < H && cell_at(cell, 1, layer) < W &&
           cell_at(cell, 3, layer) < W;
}

// A picture name made up of blanks and returns becomes empty, so no picture is looked for.
std::string trim_right(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r'))
        text.pop_back();
    return text;
}

} // namespace

// Makes the window if needed, brings it to the front and draws it. A window already open is reused
// and just redrawn.
int MakePaymentWindow() {
    // A post hides the window (state 9) rather than closing it; the next sale makes it anew, so
    // it shows that sale's figures, not what the hidden one last drew.
    if (window_state(kPaymentsWindow) == kWindowHidden) {
        platform::close_window(kPaymentsWindow);
        g_windowopen_A[kPaymentsWindow] = kWindowClosed;
    }
    // Both the state table and the platform must know the window; if either does not, it is made
    // again.
    if (window_state(kPaymentsWindow) != kWindowOpen || !platform::window_exists(kPaymentsWindow)) {
        platform::Rect r;
        // The size is settled first and then scaled, as scaling works on the rectangle filled in
        // here.
        SetWindowSize(kCenteredWithPreference, kPaymentsWindow, r, kDefaultHeight, kDefaultWidth);
        scaled_window_rect(kPaymentsWindow, r); // its layouts scaled to this screen
        // On failure the state, active window and tab are left as they were, so the previous
        // window stays in charge. The result is 0 here too.
        if (platform::create_window(kPaymentsWindow, platform::WindowKind::Document, r,
                                    "Payments") != 0)
            return 0;
        platform::set_window_background(kPaymentsWindow, background_of_layer(kPaymentsLayer));
        // The common window handler is not installed on window 5 yet: with it a Return typed in
        // the amount field reaches the tender twice.
        g_windowopen_A[kPaymentsWindow] = kWindowOpen;
    }
    // Window and tab are switched before drawing, after the state was set to open, without which
    // print_payment_window would return at once.
    gactiveWnd = kPaymentsWindow;
    gAT = kPaymentsTab;
    platform::select_window(kPaymentsWindow);
    print_payment_window(kPaymentsWindow);
    gMT = 0;
    return 0;
}

int print_payment_window(int16_t w) {
    if (window_state(w) != kWindowOpen || !platform::set_port_window(w)) return 0;
    // Leaves the window alone while a cell is being edited, so the drawing does not go over the
    // entry field. g_updatewindow then stays set.
    if (platform::control_exists(w, kInCellEditControl)) return 0;
    gAT = kPaymentsTab;
    g_last_rect = {};
    gAA = 1;
    g_layout_format = 0;
    g_toolbar_top = 1;
    g_showtouchpadonly = 0;
    g_suppresslist = 0;
    g_itemjustadded = 0;
    const platform::Rect port = platform::port_rect();
    const int W = port.width(), H = port.height();
    // Any other open window gets only the resets above and no drawing.
    if (w != kPaymentsWindow) return 0;

    platform::DrawingBatch batch;
    const int L = kPaymentsLayer;
    const int16_t lines = g_repeat_field;
    // The payment rows are counted apart: the order's own next line stays where it is.
    const int32_t order_next_line = g_next_item_to_add;
    // A top edge of 0 means that the layout has no payment list, so nothing is parsed. Otherwise
    // counting starts again at 1 for the payment rows.
    if (cell_at(lines, 0, L) > 0) {
        g_next_item_to_add = 1;
        for (int n = 1; n <= kListedPayments; ++n)
            parse_list_data(n, 0);
    }

    // Sets the background colour first, because the erase below fills with it.
    SetRGColor(2, int16_t(g_background), int16_t(L), 0);
    if (g_pref_A[kPrefGradientBackgrounds] == 1)
        ShadeWindowBounds();
    else
        platform::erase_rect(port);
    // Page 120 is still kept; 121 and above go back to page 0.
    if (g_keypad_page > kLastKeypadPage) g_keypad_page = 0;

    print_commands(kPaymentsControlLayer);
    // Runs from 100 down to 1, so where icons overlap the lower-numbered cell is drawn last and
    // lies on top.
    for (int c = 100; c >= 1; --c)
        if (wfield_at(c, 3, kPaymentsControlLayer) == kPictureFormat &&
            cell_at(c, 0, kPaymentsControlLayer) >= 2 && inside(c, kPaymentsControlLayer, W, H))
            IconDisplay(0, 0, "", int16_t(g_iconfolder), int16_t(c), kPaymentsControlLayer);

    if (wfield_at(kCompanyLogoCell, 3, L) == kPictureFormat &&
        cell_at(kCompanyLogoCell, 0, L) >= 2 && inside(kCompanyLogoCell, L, W, H))
        ShowPicture(0, 0, g_prefstring_A[kPrefCompanyLogo], int16_t(g_iconfolder), kCompanyLogoCell,
                    L);
    g_payment_total = 0;
    const std::string picture = trim_right(field_cell(kRecordPictureCell, kPaymentsTab));
    if (!picture.empty() && wfield_at(kRecordPictureCell, 3, L) == kPictureFormat &&
        cell_at(kRecordPictureCell, 0, L) > 0 && inside(kRecordPictureCell, L, W, H))
        ShowPicture(0, 0, picture, int16_t(g_picturefolder), kRecordPictureCell, L);

    if (cell_at(lines, 0, L) > 0 && cell_at(lines, 0, L) < H && cell_at(lines, 1, L) < W)
        print_repeating_list(int16_t(L));
    // Put back only after the list is drawn, so parsing and drawing both work with the payment
    // count. Leaving it out would make the order's next line follow the payments.
    g_next_item_to_add = order_next_line;

    // Fields come last and so lie over pictures and the list. The margins keep out fields that
    // start too near the edge: in a window 600 high and 800 wide, a top of 574 is drawn and 575 is
    // not, and a left of 749 is drawn and 750 is not.
    for (int c = 1; c <= g_totalfields; ++c) {
        if (cell_at(c, 0, L) > 0 && cell_at(c, 0, L) < H - 25 && cell_at(c, 1, L) < W - 50 &&
            font_at(c, 3, L) != 1 && wfield_at(c, 3, L) != kBarcodeFormat)
            print_field(int16_t(c), 1, int16_t(L));
    }
    // Cleared only by a complete redraw; the early returns above leave the request standing.
    g_updatewindow = 0;
    return 0;
}
