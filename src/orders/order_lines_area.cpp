// The order lines area (see order_lines_area.h).
#include "orders/order_lines_area.h"

#include "common/design_state.h"
#include "common/drawing.h"
#include "common/front_window.h"
#include "common/lookup.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/order_lines.h"
#include "common/preference_numbers.h"
#include "common/tab_numbers.h"
#include "layout/layout_state.h"
#include "layout/order_columns.h"
#include "layout/print_filter.h"
#include "orders/add_item.h"
#include "orders/order_list_cells.h"
#include "platform/card_masking.h"
#include "platform/draw.h"
#include "reports/report_window.h"
#include "storage/cell_tables.h"
#include "storage/preferences.h"

#include <algorithm>

using platform::Rect;
using platform::RGBColor;

namespace {

constexpr int kFrameCell = 79;     // control layer: the frame; data layer: its box style
constexpr int kListRectCell = 101; // the list's rectangle, for hit testing
constexpr int kFormTopCell = 72;   // a printed form's cell whose top ends a purchase form's rows
constexpr int kFormCellReread = 119;
constexpr int kLinesPerPageCell = 90;
constexpr int kFirstColumn = 40;
constexpr int kLastColumn = 57;
constexpr int kDescriptionColumn = 42;
// Form n is drawn on layer n + 90, so form 1 has layer 91, and layers from here up take their
// frame height from the order.
constexpr int kFirstFormLayer = 91;
constexpr int kMinRowHeight = 10;
constexpr int kMinNumberWidth = 18;
constexpr int kMinRowSpan = 6;
constexpr int kMaxHeadingBand = 20;
constexpr int kBottomMargin = 20;
// The box style for which the screen background is neither erased nor drawn.
constexpr int kNoFrame = 10;
constexpr int kRoundedShape = 4;
constexpr int kPaperWidth = 1000;
constexpr int kTallReceipt = 5005;
constexpr int kPreAuthorisationMode = 4;
constexpr size_t kPaymentDateChars = 8;
constexpr int16_t kInvoiceFormView = 1;
constexpr int16_t kPrintingForm = 1;

// Whether line n has data, by the record marks of the active tab.
bool line_has_data(int n) {
    // A number outside 1-200 counts as a line without data and is not looked up in the marks.
    if (n < 1 || n > kLastOrderLine) return false;
    if (gAT == kPaymentsTab) return payment_record_A[size_t(n)] == 1;
    if (gAT == kSalesOrderTab || gAT == kDocumentLayoutTab) return logical_record_A[size_t(n)] == 1;
    return false;
}

// Payments are left out on purpose: the print filter and the second description row apply to order
// lines only.
bool printing_lines() {
    return g_print != 0 && (gAT == kSalesOrderTab || gAT == kDocumentLayoutTab);
}

// The status note under the lines of an order that is not open.
void print_status_note(int16_t L) {
    // print_repeating_list sets g_last_print_line to 0 before the rows, so with no row printed the
    // note starts at the top of the list. That is also why the list rectangle must be stored
    // before this runs.
    const int16_t t = std::max(g_last_print_line, cell_at(kListRectCell, 0, L));
    g_last_print_line = t;
    const int16_t bottom = cell_at(kListRectCell, 2, L);
    const Rect note =
        platform::make_rect(t + 1, g_left_invoice + 2, bottom - 1, g_right_invoice - 1);
    if (L == kSalesOrderLayer || L == kPaymentsLayer) DrawGradient(0, note);
    SetRGColor(1, g_repeat_field, L, 0);
    const Rect text =
        platform::make_rect(t + 5, g_left_invoice + 1, bottom - 1, g_right_invoice - 2);
    if (gAA == 1) {
        MyThemeTextBox(g_orderstatus == 2 ? "\r\rThis order is Finished and Posted"
                                          : " Ready to Start a New Order ",
                       0, text, 0, 2);
    } else {
        platform::text_box("Posted", text, platform::TextJust::Center);
    }
}

// Whether printed line n's description takes a second row.
bool wraps(int16_t L, int n) {
    // The same test decides in print_repeating_list whether a second row is printed. If the two
    // differ, the measured height no longer matches the rows drawn.
    return font_at(kDescriptionColumn, 3, L) == 1 &&
           description_wrap(L, g_list_data_A[size_t(n)][kDescriptionColumn]) != 0;
}

} // namespace

// Works out the list's geometry for layer L in globals: it moves the row template onto the frame,
// counts the order's rows for its height, then divides the room below the frame's top into whole
// rows. The order of steps matters, since later ones read cells that earlier ones move.
// print_repeating_list calls it before drawing anything.
void print_grid_calcsize(int16_t L) {
    const int controls = L + kControlLayerOffset;
    const int repeat = g_repeat_field;
    Rect port = platform::port_rect();
    int W = port.width(), H = port.height();
    // A printed form is measured against the form or paper, not the port. These sizes hold only
    // while measuring, and the port's own width and height are stored again at the end.
    if (g_print_form == kPrintingForm) {
        if (gSM == 1) {
            H = cell_at(kFormTopCell, 0, g_formprint);
        } else if (g_pref_A[kPrefReceiptPrinter] == 1) {
            H = cell_at(kFormTopCell, 0, g_formprint);
            W = kPaperWidth;
        } else if (g_pref_A[kPrefReceiptPrinter] == 4) {
            H = kTallReceipt;
            W = kPaperWidth;
        }
    }
    g_windowwidth = int16_t(W);
    g_windowheight = int16_t(H);

    // The row template sits on top of the frame.
    const int h = cell_at(repeat, 2, L) - cell_at(repeat, 0, L);
    const int w = cell_at(repeat, 3, L) - cell_at(repeat, 1, L);
    const int frame_top = cell_at(kFrameCell, 0, controls);
    cell_at(repeat, 2, L) = int16_t(frame_top);
    // With the frame's top at 100, a template 14 high gets top 86 and bottom 100. One only 6 high
    // is raised to the minimum of 10 and gets top 90.
    cell_at(repeat, 0, L) = int16_t(frame_top - std::max(h, kMinRowHeight));
    cell_at(repeat, 1, L) = cell_at(kFrameCell, 1, controls);
    cell_at(repeat, 3, L) = int16_t(cell_at(repeat, 1, L) + std::max(w, kMinNumberWidth));

    g_left_invoice = int16_t(std::max(cell_at(repeat, 1, L) - g_fieldoffset, 1));
    int t = cell_at(repeat, 0, L);
    int b = std::max<int>(cell_at(repeat, 2, L), t + kMinRowSpan);
    g_line_height = int16_t(b - t);
    // Only the heading band is limited, not the rows: with a height of 30 and a bottom at 100 the
    // band starts at 80, while g_line_height stays 30.
    if (g_line_height > kMaxHeadingBand) t = b - kMaxHeadingBand;
    g_top_invoice = int16_t(t - 1);
    g_bottom_invoice = int16_t(b - 1);
    g_right_invoice = 0;
    g_first_column_line = 0;
    g_grid_col = 0;
    for (auto& record : g_row_A) {
        record[1] = 0;
        record[3] = 0;
    }
    g_invoice_area = 0;
    g_offsetlines = 0;
    g_xpos = g_line_height;

    // The order's height: up to the last line whose next line has no data. Line 200 is the last
    // line there is, so the walk ends there whatever follows it. A printed description too long
    // for its column (measured against the frame's right) takes a second row.
    g_right_invoice = cell_at(kFrameCell, 3, controls);
    for (int n = 1; n <= kLastOrderLine; ++n) {
        if (printing_lines() && line_has_data(n)) {
            const int16_t filter = filter_printline(int16_t(n));
            // The offset counts rows against lines: a line filtered out takes one away, a wrapped
            // description adds one. Five lines with one left out and two wrapped need 5 + 1 = 6
            // rows, or 84 at a row height of 14.
            if (filter == 1) --g_offsetlines;
            if (filter == 0 && wraps(L, n)) ++g_offsetlines; // its second row
        }
        // Only the next line is tested, so an order without lines still gets the height of one
        // row.
        if (n == kLastOrderLine || !line_has_data(n + 1)) {
            g_order_height = int16_t(g_line_height * (n + g_offsetlines));
            g_invoice_area = int16_t(g_order_height + b - 3);
            g_bottom_of_invoice = g_invoice_area;
            break;
        }
    }
    // A form's frame grows or shrinks to fit the order. It needs the height found above and must
    // come before the frame's bottom is read below.
    if (L >= kFirstFormLayer)
        cell_at(kFrameCell, 2, controls) =
            int16_t(cell_at(kFrameCell, 0, controls) + g_order_height);

    g_top_of_invoice = cell_at(repeat, 0, L);
    g_start_invoice_pos = cell_at(repeat, 2, L);
    g_right_invoice = cell_at(kFrameCell, 3, controls);
    const int frame_bottom = cell_at(kFrameCell, 2, controls);
    // A frame that ends inside the page sets the limit. Otherwise the list stops 20 above the
    // bottom edge: with a height of 600 and a frame bottom of 640 it ends at 580.
    const int end = (frame_bottom < H && frame_bottom >= 1) ? frame_bottom : H - kBottomMargin;
    g_total_height = int16_t(end - g_start_invoice_pos);
    // At most 200 rows: no row past the last line, and no read past g_position_A.
    g_line_fit =
        int16_t(std::clamp(g_total_height / g_line_height, -kLastOrderLine, kLastOrderLine));
    // Only whole rows count. From 100 to 580 there is room for 480, which at a row height of 14
    // gives 34 rows, and g_invoice_area below becomes 34 x 14 + 100 = 576.
    g_max_lines = g_line_fit;
    g_invoice_area = int16_t(g_line_fit * g_line_height + g_start_invoice_pos);
    // The fit is negative when the list ends a full row or more above its start. The area is then
    // set to one row below the start.
    if (g_invoice_area < g_start_invoice_pos)
        g_invoice_area = int16_t(g_start_invoice_pos + g_line_height);

    if (gLM != 0 && g_print_layout == kInvoiceFormView) {
        g_formprint = int16_t(g_invoice_print_form + 90);
        cell_at(kFormCellReread, 0, g_formprint) = 0; // the form is read again before its next use
        wfield_at(kLinesPerPageCell, 0, L) = g_line_fit;
    }

    // Row r ends r row heights below the start: 114, 128 and so on for a start of 100 and a height
    // of 14. All 200 entries are filled, not just those that fit, because the print loop also
    // compares rows beyond the page.
    for (int r = 1; r <= kLastOrderLine; ++r)
        g_position_A[size_t(r)] = int16_t(g_line_height * r + g_start_invoice_pos);
    port = platform::port_rect();
    g_windowwidth = int16_t(port.width());
    g_windowheight = int16_t(port.height());
}

// Measures the list, prepares its background, stores the rectangle for clicks, settles the first
// line, prints the rows, and adds the headings and status note last. On paper the same routine
// serves page after page, with g_start_print_line carrying the next line from one call to the
// next.
void print_repeating_list(int16_t L) {
    const int controls = L + kControlLayerOffset;
    const int repeat = g_repeat_field;
    // A template whose left edge is below 2 means no list on this layer, and nothing has been
    // changed yet at this point.
    if (cell_at(repeat, 1, L) < 2) return;
    const bool screen = g_print == 0;
    platform::DrawingBatch batch;

    g_offsetlines = 0;
    g_last_print_line = 0;
    if (screen) AdjustOrderColumns(L);
    // Has to come before any drawing: the edges, g_invoice_area, g_line_fit and g_position_A used
    // below are all set here.
    print_grid_calcsize(L);

    platform::set_back_color(RGBColor{uint16_t(color_at(g_grid_color_rect, 0, L)),
                                      uint16_t(color_at(g_grid_color_rect, 1, L)),
                                      uint16_t(color_at(g_grid_color_rect, 2, L))});
    Rect R = platform::make_rect(g_top_invoice + 20, g_left_invoice + 1, g_invoice_area + 3,
                                 g_right_invoice);
    const int16_t frame_top = cell_at(kFrameCell, 0, controls);
    // Paper is erased whatever the box style. On screen, style 0 erases, style 10 leaves the
    // background alone, and other styles draw a box.
    if (!screen) {
        platform::erase_rect(R);
    } else if (L == kSalesOrderLayer || L == kPaymentsLayer) {
        R.top = frame_top;
        const int style = wfield_at(kFrameCell, 4, L);
        if (style == 0) {
            platform::erase_rect(R);
        } else if (style != kNoFrame) {
            gRGB = platform::back_color();
            DrawRect(R, int16_t(platform::port_window()), kRoundedShape, int16_t(style));
        }
    } else {
        R.top = int16_t(frame_top + 2);
    }

    // While gLM is set the rectangle is emptied, so hit testing finds no list on this layer.
    if (gLM != 0) {
        for (int row = 0; row < 4; ++row)
            cell_at(kListRectCell, row, L) = 0;
    } else {
        cell_at(kListRectCell, 0, L) = frame_top;
        cell_at(kListRectCell, 1, L) = int16_t(g_left_invoice + 1);
        cell_at(kListRectCell, 2, L) = int16_t(g_invoice_area + 3);
        cell_at(kListRectCell, 3, L) = g_right_invoice;
    }

    // The first line shown. While lines are being added the newest line stays in view at the
    // bottom of a full list.
    if (g_start_line < 0 || g_start_line >= kLastOrderLine) g_start_line = 0;
    // g_next_item_to_add is one past the last line, so 1 stands for an order without lines.
    if (g_next_item_to_add < 0) g_next_item_to_add = 1;
    if (g_addingitems != 0 && g_next_item_to_add - 1 > g_line_fit)
        g_start_line = int16_t(g_next_item_to_add - 1 - g_line_fit);
    if (g_start_line > g_next_item_to_add) g_start_line = 0;
    // Printing ignores the scroll position. The value must be taken before the loop, which moves
    // g_start_print_line on.
    if (!screen) g_start_line = g_start_print_line;

    int left_out = 0;
    g_wrapped_rows = 0;
    for (int r = 1; r <= kLastOrderLine; ++r) {
        const int n = g_start_line + r;
        if (n >= g_next_item_to_add || n > kLastOrderLine) break;
        const bool data = line_has_data(n);
        bool skip = false;
        if (printing_lines()) {
            const int16_t filter = filter_printline(int16_t(n));
            // Filter 1 drops the line and lets later ones move up. Any other nonzero value leaves
            // out the line's columns but keeps its row.
            if (filter == 1) g_subtractline = int16_t(++left_out);
            skip = filter != 0;
        }
        // While a row still lies above the end of the area, the next page is set to begin after
        // this line. The last such line decides, so printing goes on with the first one that did
        // not fit.
        if (!screen && g_position_A[size_t(std::min(r + g_wrapped_rows, int(kLastOrderLine)))] <
                           g_invoice_area)
            g_start_print_line = int16_t(n + 1);
        const int16_t selected = screen ? int16_t(g_line_selected_A[size_t(n)]) : int16_t(0);
        // A line without data leaves an empty row, because r has already counted it.
        if (!data) continue;

        auto row = g_list_data_A[size_t(n)];
        if (gAT == kPaymentsTab) {
            if (row[43].size() > kPaymentDateChars) row[43].resize(kPaymentDateChars);
            g_payment_total += text_value(row[41]);
            if (text_int(row[49]) == kPreAuthorisationMode) row[40] += "Authorize: ";
            // Runs after the text has been added and covers columns 40 to 57, the same ones the
            // drawing loop below goes through.
            for (int c = kFirstColumn; c <= kLastColumn; ++c)
                row[size_t(c)] = platform::mask_card_digits(row[size_t(c)]);
        }
        // Lines left out move the row up and second rows move it down: r = 5 with one left out and
        // two wrapped is printed on row 6.
        const int16_t shown_row = int16_t(r - left_out + g_wrapped_rows);
        if (wfield_at(repeat, 0, L) != 0)
            print_list(int16_t(repeat), L, shown_row, format_number(n >= 100 ? "###" : "##", n),
                       selected);
        if (skip) continue;
        // On paper a description too long for its column goes on to a second row.
        const size_t wrap = printing_lines() && font_at(kDescriptionColumn, 3, L) == 1
                                ? description_wrap(L, row[kDescriptionColumn])
                                : 0;
        for (int c = kFirstColumn; c <= kLastColumn; ++c) {
            if (font_at(c, 3, L) != 1) continue;
            if (c == kDescriptionColumn && wrap != 0) {
                const std::string& text = row[kDescriptionColumn];
                print_list(int16_t(c), L, shown_row, text.substr(0, wrap), selected);
                ++g_wrapped_rows; // the second row belongs to the same line
                // Blanks at the break are dropped, so "Long sleeve shirt" broken at 11 gives "Long
                // sleeve" and "shirt". If only blanks remain, the second row is printed empty.
                const size_t rest = text.find_first_not_of(' ', wrap);
                print_list(int16_t(c), L, int16_t(shown_row + 1),
                           rest == std::string::npos ? std::string() : text.substr(rest),
                           selected);
                // Put back so that the line's remaining columns print with the count of its first
                // row. The second row is counted for later lines only after all columns are done.
                --g_wrapped_rows;
            } else {
                print_list(int16_t(c), L, shown_row, row[size_t(c)], selected);
            }
        }
        if (wrap != 0) ++g_wrapped_rows;
    }
    // The count belongs to this pass alone and must not shift what is printed after the rows.
    g_wrapped_rows = 0;

    print_grid_title(L);
    if (g_orderstatus != 1 && gLM == 0) print_status_note(L);
    // The list's colours would otherwise carry over into whatever is drawn next.
    platform::set_fore_color(platform::kBlack);
    platform::set_back_color(platform::kWhite);
}
