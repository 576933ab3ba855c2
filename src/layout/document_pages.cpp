// Document layout pages (see document_pages.h).
#include "layout/document_pages.h"

#include "common/design_state.h"
#include "common/front_window.h"
#include "common/loop_requests.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/order_lines.h"
#include "common/platform_wrappers.h"
#include "common/preference_numbers.h"
#include "common/print_state.h"
#include "common/text_rules.h"
#include "layout/barcodes.h"
#include "layout/field_drawing.h"
#include "layout/layout_state.h"
#include "layout/print_jobs.h"
#include "orders/order_lines_area.h"
#include "orders/payment_list.h"
#include "platform/draw.h"
#include "reports/graphs.h"
#include "reports/report_window.h"
#include "storage/cell_tables.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/layout_records.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "tender/tender_entry.h"
#include "touchkeys/picture_cache.h"

#include <algorithm>
#include <string>

namespace {

constexpr int16_t kLogoCell = 37;
constexpr int16_t kNeverDrawnCell = 38;
constexpr int16_t kPictureCell = 39;
constexpr int16_t kRecordNumberCell = 59;
constexpr int16_t kMoneyCell = 68;
constexpr int16_t kTotalCell = 71;
constexpr int16_t kLinesReferenceCell = 72;
constexpr int16_t kPageNumberCell = 79;
constexpr int16_t kLinesAreaCell = 80;
constexpr int16_t kPointsCell = 87;
constexpr int16_t kPaymentListCell = 92;
constexpr int16_t kSignatureCell = 93;
constexpr int16_t kTipReceiptForm = 8;
constexpr int kPreAuthorisationEntry = 363;
constexpr int kPictureFormat = 2;
constexpr int kBarcodeFormat = 8;
constexpr int kLineGapAfterPage = 20;

// Rows 0 to 3 of a cell hold its top, left, bottom and right edge. A top of 0 or less means the
// cell is not placed on the layout, which is how the tests below use it.
int16_t top_of(int cell, int layer) {
    return cell_at(cell, 0, layer);
}
int16_t left_of(int cell, int layer) {
    return cell_at(cell, 1, layer);
}
int16_t bottom_of(int cell, int layer) {
    return cell_at(cell, 2, layer);
}

int page_bottom() {
    return g_pageRect[2];
}
int page_right() {
    return g_pageRect[3];
}

// Draws a cell's value as blank (the stored value stays).
void draw_blank(int16_t cell, int16_t layer) {
    // print_field reads the value from the table itself, so the only way to draw a blank is to
    // empty the stored value for the call. The copy must be taken first, or the value would be
    // lost.
    const std::string kept = field_cell(cell, layer);
    set_field_cell(cell, layer, "");
    print_field(cell, 1, layer);
    set_field_cell(cell, layer, kept);
}

// Cell 39 needs this separate path because print_field leaves its picture out. A cell that starts
// beyond the page's bottom or right edge, or has no picture name, is passed over.
void draw_picture_cell(int16_t cell, int16_t layer, const std::string& name, int folder) {
    if (wfield_at(cell, 3, layer) != kPictureFormat) return;
    const int top = top_of(cell, layer);
    if (top <= 0 || top >= page_bottom() || left_of(cell, layer) >= page_right()) return;
    if (name.empty()) return;
    ShowPicture(0, 0, name, int16_t(folder), cell, layer);
}

// Draws cell k by the page's own rules (step 6e); true when it was drawn.
bool draw_page_cell(int16_t k, int16_t layer, int16_t tracker) {
    // The result tells printer_window whether to let g_highprint_position raise its tracker; false
    // leaves the tracker as it was.
    switch (k) {
    case kMoneyCell:
        if (left_of(k, layer) >= page_right()) return false;
        print_field(k, 1, layer);
        return true;
    case kTotalCell:
        if (g_invoice_print_form == kTipReceiptForm ||
            CFIndexGet(g_invoice_array, kPreAuthorisationEntry) == "AUTH")
            draw_blank(k, layer);
        else
            print_field(k, 1, layer);
        return true;
    case kPointsCell:
        // The name is looked for in both the printed layer and the order's own table. A match
        // empties the stored value in this layer, not just its drawing. Otherwise the points
        // follow the rule of cells 82 and 83: a value of zero is not printed.
        if (upper_text(field_cell(1, layer)) == "_SALES" ||
            upper_text(field_cell(1, kSalesOrderTab)) == "_SALES") {
            set_field_cell(k, layer, "");
            return false;
        }
        [[fallthrough]];
    case 82:
    case 83:
        if (text_value(field_cell(k, layer)) == 0) return false;
        print_field(k, 1, layer);
        return true;
    case kPaymentListCell:
        if (left_of(k, layer) >= page_right()) return false;
        print_payment_list(layer, tracker);
        return true;
    case kSignatureCell:
        if (left_of(k, layer) >= page_right()) return false;
        print_signature(layer, tracker);
        return true;
    default:
        // print_field draws only the label of a barcode cell, so the bars have to come from
        // printer_a_barcode.
        if (wfield_at(k, 3, layer) == kBarcodeFormat)
            printer_a_barcode(k, layer);
        else
            print_field(k, 1, layer);
        return true;
    }
}

} // namespace

int print_invoice() {
    // Without the posting preference or an explicit g_print, the request is dropped, and clearing
    // the flag keeps it from staying pending.
    if (g_pref_A[kPrefReceiptWhenPosting] != 1 && g_print != 1) {
        g_print_invoice = 0;
        return 0;
    }
    if (g_pref_A[kPrefReceiptPrinter] != 3) { // 3: the serial receipt printer prints elsewhere
        const int16_t form = g_invoice_print_form;
        transfer_fielddata(kSalesOrderTab, kFirstFormLayer + form);
        g_print_layout = 1;
        g_print_form = 1;
        // This is the same layer number that was handed to transfer_fielddata, so both must change
        // together.
        g_formprint = int16_t(kFirstFormLayer + form);
        gprintRoutine = kPrintForm;
        g_start_print_line = 0;
        // The receipt a posting asks for goes straight to its printer when preference 52 says
        // so; a held modifier key still brings the dialog.
        if (g_print_invoice == 1 && g_pref_A[kPrefAutoPrintWhenPosting] == 1 && CheckKeys() == 0)
            g_autoprint_post = 1;
        newPrint(" Receipt " + field_cell(30, kSalesOrderTab), 1);
    }
    g_print_invoice = 0;
    return 0;
}

int printer_window(int16_t page, int16_t layer) {
    // 1.
    gAA = 0;
    set_field_label(kRecordNumberCell, layer, "Record # ");
    set_field_cell(kPageNumberCell, layer, format_number(" ### ", page));
    g_windowheight = int16_t(page_bottom());
    g_windowwidth = int16_t(platform::port_rect().width());
    platform::set_fore_color(platform::kBlack);
    platform::set_back_color(platform::kWhite);
    // 2. The order lines as they are now.
    const bool has_lines = top_of(kLinesAreaCell, layer) > 0;
    if (has_lines)
        for (int n = 1; n <= kLastOrderLine; ++n)
            parse_list_data(n, 0);
    // 3.
    draw_picture_cell(kPictureCell, layer, field_cell(kPictureCell, layer), g_picturefolder);
    // The receipt logo wins and the company logo stands in when it is empty. If both are empty,
    // draw_picture_cell draws nothing.
    const std::string& logo = g_prefstring_A[kPrefReceiptLogo].empty()
                                  ? g_prefstring_A[kPrefCompanyLogo]
                                  : g_prefstring_A[kPrefReceiptLogo];
    draw_picture_cell(kLogoCell, layer, logo, g_iconfolder);
    // 4.
    if (has_lines && left_of(kLinesAreaCell, layer) < page_right()) {
        g_print = 1;
        print_repeating_list(layer);
    }
    // 5.
    const int16_t reference_top = top_of(kLinesReferenceCell, layer);
    const int16_t reference_bottom = bottom_of(kLinesReferenceCell, layer);
    // The last printed line is first raised to at least the bottom of cell 72. With gSM at 1,
    // g_bottom_of_invoice then replaces it even if smaller, so the order of these two steps
    // matters.
    g_highprint_position = reference_bottom;
    if (g_last_print_line < reference_bottom) g_last_print_line = reference_bottom;
    if (gSM == 1) g_last_print_line = g_bottom_of_invoice;
    int16_t tracker = reference_bottom;
    // 6.
    const bool moves = g_pref_A[kPrefReceiptPrinter] == 4 && reference_top > 0;
    for (int16_t k = 1; k <= 100; ++k) {
        // Cell 79 waits for step 7 and cell 80 was drawn in step 4, so drawing them here would
        // print them twice.
        if (k == kNeverDrawnCell || (k >= kLinesReferenceCell && k <= kLinesAreaCell)) continue;
        // The shift below is written into the layout table because the drawing routines read their
        // positions there. Both edges are put back at the end of the pass; without that, each page
        // would push the cells further down. No path may leave the pass between saving and
        // restoring.
        const int16_t saved_top = cell_at(k, 0, layer);
        const int16_t saved_bottom = cell_at(k, 2, layer);
        // With the top of cell 72 at 300 and the last printed line at 520, a cell from 340 to 360
        // moves to 560 to 580: it keeps its distance of 40 and its height of 20. Cells at or above
        // 300 stay where they are, and so does cell 1.
        if (k >= 2 && moves && saved_top > 0 && saved_top > reference_top) {
            const int height = saved_bottom - saved_top;
            cell_at(k, 0, layer) = int16_t(saved_top - reference_top + g_last_print_line);
            cell_at(k, 2, layer) = int16_t(cell_at(k, 0, layer) + height);
            tracker = std::max(tracker, cell_at(k, 2, layer));
        }
        // Picture cells above 80 keep their picture name in the label, so it replaces the stored
        // value.
        if (k > 80 && wfield_at(k, 3, layer) == kPictureFormat)
            set_field_cell(k, layer, field_label(k, layer));
        // Clearing this entry keeps the check below from skipping the payment list. The tracker is
        // set to the list's top, after any shift, and this is the one place where it can move back
        // up.
        if (k == kPaymentListCell) {
            font_at(k, 3, layer) = 0;
            if (left_of(k, layer) > 0 && left_of(k, layer) < page_right())
                tracker = cell_at(k, 0, layer);
        }
        // A 1 in row 3 of the font table keeps a cell off the page, as does a top of 0 or less.
        if (font_at(k, 3, layer) != 1 && cell_at(k, 0, layer) > 0) {
            if (draw_page_cell(k, layer, tracker))
                tracker = std::max(tracker, g_highprint_position);
        }
        cell_at(k, 0, layer) = saved_top;
        cell_at(k, 2, layer) = saved_bottom;
    }
    // 7.
    if (g_total_pages_to_print >= 2 && top_of(kPageNumberCell, layer) > 0)
        print_field(kPageNumberCell, 1, layer);
    // 8.
    g_last_print_line = int16_t(g_last_print_line + kLineGapAfterPage);
    // 9. Graphs of the item or contact record.
    if (layer == 1 || layer == 2) {
        // Each pair is a cell and the graph number passed for it. Layer 2 has only the first two,
        // and the break depends on the rows staying in ascending cell order.
        const int16_t graphs[][2] = {{35, 0}, {36, 1}, {41, 2}, {42, 3}};
        for (const auto& g : graphs) {
            const int16_t cell = g[0];
            if (layer == 2 && cell > 36) break;
            if (top_of(cell, layer) <= 0 || top_of(cell, layer) >= page_bottom() ||
                left_of(cell, layer) >= page_right())
                continue;
            // The mask keeps the low 16 bits, so a stored -1 reads as the full intensity 65535.
            auto c = [&](int row) { return uint16_t(color_at(cell, row, layer) & 0xFFFF); };
            platform::set_back_color(platform::RGBColor{c(0), c(1), c(2)});
            graph_item_data_in_cell(cell, g[1]);
            platform::set_back_color(platform::kWhite);
        }
    }
    return 0;
}

int printer_a_barcode(int16_t cell, int16_t layer) {
    gAA = 0;
    // A cell that is not placed gets no bars, and the barcode globals keep their earlier values.
    if (top_of(cell, layer) < 1) return 0;
    g_barcodestring = rtrim(field_cell(cell, layer));
    // The position globals are filled before barcode() is called, while the outline below reads
    // g_bctop and g_bcbottom after it has returned.
    g_barstart = left_of(cell, layer);
    g_bctop = top_of(cell, layer);
    g_bcbottom = bottom_of(cell, layer);
    barcode(g_barcodestring, cell, layer);
    if (gLM != 0) {
        platform::set_fore_color(platform::RGBColor{65535, 0, 0}); // colour 6
        platform::frame_rect(platform::make_rect(g_bctop, left_of(cell, layer), g_bcbottom + 2,
                                                 cell_at(cell, 3, layer)));
        platform::set_fore_color(platform::kBlack); // colour 7
    }
    return 0;
}
