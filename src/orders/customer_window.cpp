// The customer-facing order window (see customer_window.h).
#include "orders/customer_window.h"

#include "common/design_state.h"
#include "common/drawing.h"
#include "common/front_window.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/platform_wrappers.h"
#include "common/preference_numbers.h"
#include "common/tab_numbers.h"
#include "common/toolbar_state.h"
#include "common/upcalls.h"
#include "common/window_numbers.h"
#include "layout/command_buttons.h"
#include "layout/document_pages.h"
#include "layout/field_drawing.h"
#include "layout/layout_state.h"
#include "layout/window_placement.h"
#include "orders/order_lines_area.h"
#include "orders/payment_list.h"
#include "platform/draw.h"
#include "platform/screens.h"
#include "platform/windows.h"
#include "storage/cell_tables.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/layout_records.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "touchkeys/picture_cache.h"

#include <algorithm>

using platform::Rect;
using platform::RGBColor;

namespace {

// Draws the open sale into window 42 from layout tables instead of fixed positions. Opening and
// drawing are separate: ghost_window reads the layout record, places and creates the window if
// needed, makes it the current port and hands over to print_ghost_window, which repaints
// everything. A draw works on two layers, L for the fields and L + 10 for captions, buttons and
// icons. The order's fields are first copied into L's table, and the later passes read and blank
// that copy. Later passes paint over earlier ones, so their order matters.
constexpr int kDefaultHeight = 600;
constexpr int kDefaultWidth = 800;
constexpr int kCustomerLayoutRecord = 3;
constexpr int kCustomerLayoutFile = 2; // "DB Layout2"
constexpr int kCaptionBoxFormat = 100;
constexpr int kPictureFormat = 2;
constexpr int kBarcodeFormat = 8;
constexpr int kRoundedShape = 4;
constexpr int kCorner = 12;
constexpr int kShadowCell = 78;
constexpr int kCompanyLogoCell = 37;
constexpr int kCustomerPictureCell = 39;
constexpr int kItemPictureCell = 74;
constexpr int kPaymentListCell = 92;
constexpr int kEntryCardMark = 363;
constexpr int kTipReceiptForm = 8;
constexpr size_t kLabelNameChars = 60;
constexpr RGBColor kLayoutRed{65535, 0, 0};

// Three consecutive colour rows from first_row give red, green and blue. Callers pass 0 for the
// background colour and 3 for the foreground.
RGBColor cell_rgb(int cell, int layer, int first_row) {
    auto comp = [&](int row) { return uint16_t(color_at(cell, first_row + row, layer)); };
    return RGBColor{comp(0), comp(1), comp(2)};
}

// Position rows 0 to 3 are top, left, bottom and right, the order make_rect takes.
Rect cell_rect(int cell, int layer) {
    return platform::make_rect(cell_at(cell, 0, layer), cell_at(cell, 1, layer),
                               cell_at(cell, 2, layer), cell_at(cell, 3, layer));
}

std::string trim_right(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r'))
        text.pop_back();
    return text;
}

// Where window 42 opens: a stored place on a screen that still exists; else, with a second
// screen, the default size fitted to and centred on the first screen that does not hold window 1;
// else the window-size rule's place.
Rect customer_window_rect() {
    const auto stored = g_windowrect_A[kCustomerOrderWindow];
    // Built before SetWindowSize runs, so the test below judges the place as it was stored before
    // that call.
    const Rect saved = platform::make_rect(stored[0], stored[1], stored[2], stored[3]);
    Rect r;
    SetWindowSize(0, kCustomerOrderWindow, r, kDefaultHeight, kDefaultWidth);
    if (!saved.empty() && platform::screen_of_rect(saved) >= 0) return r;
    const int count = platform::screen_count();
    if (count < 2) return r;
    // Without a selling window, screen 0 counts as the main one and is skipped.
    const int main_screen =
        platform::window_exists(kSellingWindow) ? platform::window_screen(kSellingWindow) : 0;
    for (int s = 0; s < count; ++s) {
        if (s == main_screen) continue;
        const Rect area = platform::screen_available(s);
        if (area.empty()) continue;
        // A screen smaller than 800 by 600 shrinks the window to its available area. For an area
        // 1920 by 1080 starting at left 1920 and top 0, w is 800 and h is 600, so left is 1920 +
        // 560 = 2480 and top is 240.
        const int w = std::min(kDefaultWidth, area.width());
        const int h = std::min(kDefaultHeight, area.height());
        const int left = area.left + (area.width() - w) / 2;
        const int top = area.top + (area.height() - h) / 2;
        return platform::make_rect(top, left, top + h, left + w);
    }
    // Reached when no other screen has a usable area.
    return r;
}

// Step 2's picture control name: "icon" + cell + "-" + tab + ".pdf", or the control's label.
std::string control_picture_name(int c, int controls) {
    if (c >= 70) return field_label(c, controls).substr(0, kLabelNameChars);
    // The condition covers both tests before the "?", so tabs 1 to 3 share one icon set and cells
    // 10 to 19 use it on any tab. With gAT 5, cell 25 gives "icon25-5.pdf" but cell 12 gives
    // "icon12-1.pdf"; with gAT 2, cell 25 gives "icon25-1.pdf".
    const int tab = (gAT >= 1 && gAT <= 3) || (c >= 10 && c <= 19) ? 1 : gAT;
    return "icon" + std::to_string(c) + "-" + std::to_string(tab) + ".pdf";
}

void caption_box(int c, int controls) {
    const Rect r = cell_rect(c, controls);
    const int box = wfield_at(c, 4, controls);
    // The shadow has to come first, because the erase further down covers all but its lower and
    // right edges. A box of 100, 50, 140, 150 (top, left, bottom, right) has its shadow at 105,
    // 52, 143, 153, which leaves 3 pixels showing on those two sides.
    if (wfield_at(c, 1, controls) == kRoundedShape) {
        const Rect shadow = platform::make_rect(r.top + 5, r.left + 2, r.bottom + 3, r.right + 3);
        if (box == 4) {
            platform::set_fore_color(cell_rgb(c, controls, 3));
            platform::frame_round_rect(shadow, kCorner, kCorner);
        } else if (box == 1) {
            platform::set_fore_color(cell_rgb(kShadowCell, gAT, 0));
            platform::paint_round_rect(shadow, kCorner, kCorner);
        }
    }
    platform::set_back_color(cell_rgb(c, controls, 0));
    // Erasing fills with the back colour just set, so this paints the body of the box.
    platform::erase_round_rect(r, kCorner, kCorner);
    platform::set_fore_color(cell_rgb(c, controls, 3));
    if (box == 4) platform::frame_round_rect(r, kCorner, kCorner);
    if (gLM != 0) {
        platform::set_fore_color(kLayoutRed);
        platform::frame_rect(r);
    }
}

// Tests the top and left edges alone, so a picture may run past the right or bottom of the window.
// A top of 0 or less means the cell is not drawn.
bool picture_cell_fits(int cell, int layer, int W, int H) {
    return wfield_at(cell, 3, layer) == kPictureFormat && cell_at(cell, 0, layer) > 0 &&
           cell_at(cell, 0, layer) < H && cell_at(cell, 1, layer) < W;
}

} // namespace

int ghost_window(int16_t L) {
    // Both the recorded state and the real window must agree; if either says closed, the window is
    // set up again.
    if (window_state(kCustomerOrderWindow) != kWindowOpen ||
        !platform::window_exists(kCustomerOrderWindow)) {
        // Must precede the window's creation, since the background colour set below is looked up
        // in the layout tables.
        get_layout_record(kCustomerOrderLayer, kCustomerLayoutRecord,
                          gDBLayout_A[kCustomerLayoutFile], 0);
        const Rect r = customer_window_rect();
        // On failure the state is not yet marked open, so the next call tries again.
        if (platform::create_window(kCustomerOrderWindow, platform::WindowKind::Document, r,
                                    "Order") != 0)
            return 0;
        up::InstallMyWindowHandler(kCustomerOrderWindow);
        platform::set_window_background(kCustomerOrderWindow,
                                        cell_rgb(g_background, kItemsLayer, 0));
        g_windowopen_A[kCustomerOrderWindow] = kWindowOpen;
        platform::show_window(kCustomerOrderWindow);
    }
    // print_ghost_window takes its size from the current port and draws there, so nothing may be
    // drawn if this fails.
    if (!platform::set_port_window(kCustomerOrderWindow)) return 0;
    print_ghost_window(L);
    return 0;
}

int open_customer_window_on_second_screen() {
    if (platform::screen_count() < 2 || window_state(kCustomerOrderWindow) == kWindowOpen) return 0;
    return ghost_window(kCustomerOrderLayer);
}

int print_ghost_window(int16_t L) {
    const int controls = L + kControlLayerOffset;
    const Rect port = platform::port_rect();
    const int W = port.width(), H = port.height();
    platform::DrawingBatch batch;

    platform::set_back_color(cell_rgb(g_background, L, 0));
    platform::erase_rect(platform::make_rect(g_toolbar_top, 0, H, W));
    platform::set_fore_color(cell_rgb(g_background, L, 3));
    // Stays 1 for the whole draw and is cleared at the end; an early return added in between would
    // leave it set.
    g_command_print = 1;

    // Counting down lets lower-numbered controls paint over higher ones where they overlap.
    for (int c = 100; c >= 1; --c) {
        // Comes before the position test so that fields without a visible control are copied too;
        // the field pass below needs the complete table.
        set_field_cell(c, L, field_cell(c, kSalesOrderTab));
        // With the toolbar top at 40, a control at 44 is skipped and one at 45 is drawn.
        if (cell_at(c, 0, controls) <= g_toolbar_top + 4) continue;
        const int format = wfield_at(c, 3, controls);
        if (format == kCaptionBoxFormat) {
            if (g_itemjustadded == 0 && g_showtouchpadonly == 0) caption_box(c, controls);
        } else if (format == kPictureFormat) {
            if (cell_at(c, 0, controls) > 0 && cell_at(c, 3, controls) < W &&
                cell_at(c, 0, controls) < H) {
                const std::string name = control_picture_name(c, controls);
                // The "icon" names are longer than this, so the test matters for labels from cell
                // 70 up: one under five characters draws no picture.
                if (name.size() >= 5)
                    ShowPicture(0, 0, name, int16_t(g_iconfolder), int16_t(c), int16_t(controls));
            }
        }
    }
    print_commands(int16_t(controls));

    if (picture_cell_fits(kCustomerPictureCell, L, W, H)) {
        // Field 1 of the fresh copy serves as the picture's name, so this has to follow the
        // copying loop.
        const std::string customer = trim_right(field_cell(1, L));
        if (!customer.empty())
            ShowPicture(0, 0, customer, int16_t(g_picturefolder), kCustomerPictureCell, L);
    }
    if (picture_cell_fits(kCompanyLogoCell, L, W, H))
        ShowPicture(0, 0, g_prefstring_A[kPrefCompanyLogo], int16_t(g_iconfolder), kCompanyLogoCell,
                    L);

    if (cell_at(g_repeat_field, 0, L) > 0 && cell_at(g_repeat_field, 1, L) < W) {
        print_repeating_list(L);
        if (gSM == 1) g_last_print_line = g_bottom_of_invoice;
    }

    for (int c = 1; c <= 100; ++c) {
        // Cell 74 lies in the skipped range; its picture is drawn after this loop.
        if (c == 38 || (c >= 72 && c <= 80)) continue;
        if (cell_at(c, 0, L) <= 0 || font_at(c, 3, L) == 1) continue;
        const double value = text_value(field_cell(c, L));
        // Inside this switch, "continue" moves on to the next field without drawing, while "break"
        // goes on to the drawing below.
        switch (c) {
        case 68:
            if (cell_at(c, 1, L) >= W) continue;
            // A zero amount becomes empty text but the field is still drawn, unlike fields 82 and
            // 83, which are skipped at zero.
            set_field_cell(c, L,
                           money_is_zero(value) ? std::string() : format_number(g_dollar, value));
            break;
        case 71:
            if (CFIndexGet(g_invoice_array, kEntryCardMark) == "AUTH" ||
                g_invoice_print_form == kTipReceiptForm)
                set_field_cell(c, L, "");
            break;
        case 82:
        case 83:
            if (money_is_zero(value)) continue;
            break;
        case 87: {
            // Upper-casing works on a local copy, so field 1 keeps its spelling; "_sales " with a
            // trailing blank matches too.
            std::string id = field_cell(1, L);
            for (char& ch : id)
                if (ch >= 'a' && ch <= 'z') ch = char(ch - 'a' + 'A');
            if (trim_right(id) == "_SALES") {
                set_field_cell(c, L, "");
                continue;
            }
            if (money_is_zero(value)) continue;
            break;
        }
        case kPaymentListCell:
            if (cell_at(c, 1, L) < W) print_payment_list(L, 0);
            continue;
        default:
            break;
        }
        if (wfield_at(c, 3, L) == kBarcodeFormat)
            printer_a_barcode(int16_t(c), L);
        else
            print_field(int16_t(c), 1, L);
    }

    // Placed by the controls layer and drawn last, so it covers any field beneath it.
    if (!g_picture_name.empty() && cell_at(kItemPictureCell, 0, controls) >= 1 &&
        cell_at(kItemPictureCell, 0, controls) < H && cell_at(kItemPictureCell, 1, controls) < W)
        g_err = ShowPicture(0, 0, trim_right(g_picture_name), int16_t(g_picturefolder),
                            kItemPictureCell, int16_t(controls));
    g_command_print = 0;
    // Leaves the port black on white, so later drawing does not inherit the last field's colours.
    platform::set_fore_color(platform::kBlack);
    platform::set_back_color(platform::kWhite);
    return 0;
}
