// Label sheet printing (see label_printing.h).
#include "layout/label_printing.h"

#include "common/design_state.h"
#include "common/folder_numbers.h"
#include "common/lookup.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/order_lines.h"
#include "common/preference_numbers.h"
#include "common/print_state.h"
#include "common/report_state.h"
#include "common/text_rules.h"
#include "common/window_numbers.h"
#include "layout/barcodes.h"
#include "layout/field_labels.h"
#include "layout/layout_state.h"
#include "layout/print_filter.h"
#include "platform/draw.h"
#include "platform/windows.h"
#include "reports/report_printing.h"
#include "reports/report_rows.h"
#include "storage/cell_tables.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/layout_records.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "touchkeys/picture_cache.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int kScratchList = 0; // a label's record is read here
constexpr int kLabelIdChars = 63;
constexpr int kReportIdChars = 60;
// PrintLabel shifts the layer by this pair before print_barcodes and by its negative afterwards,
// so both calls must use the same values.
constexpr int kDesignShiftUp = 115; // design coordinates to sheet coordinates
constexpr int kDesignShiftLeft = 85;
constexpr int kLabelTextGap = 4; // between a label's text and the edge it must not pass
constexpr int kLabelDesignFormat = 3; // gLayoutFormat while window 4 shows a label design
constexpr int kContactLabels = 2;
// The label format is added to this base to find the design's record: format 4 is record 35 for
// contacts and record 5 for items.
constexpr int kContactDesignRecord = 31;
constexpr int kItemDesignRecord = 1;
constexpr int16_t kLogoCell = 37;
constexpr int16_t kPictureCell = 39;
// Cell 1 and the two pictures compare their top with this value, the text cells their left edge.
constexpr int kHiddenTop = -99; // a design cell above this is not on the label
constexpr int kBarcodeFormat = 8;
constexpr int kPictureFormat = 2;
constexpr double kA4RowUnit = 2 * 2.8346; // millimetres to page units at 50 %

bool a4_region() {
    return g_pref_A[kPrefRegion] == 3 || g_pref_A[kPrefRegion] == 4;
}

// Adds `quantity` labels of an id (none for 0 or less); false once the list is full.
bool add_labels(const std::string& id, double quantity) {
    // The fraction is dropped, so 2.7 adds two labels and 0.5 adds none.
    const int n = quantity >= 1 ? int(std::floor(quantity)) : 0;
    for (int k = 0; k < n; ++k) {
        // The limit is tested before each label, so a quantity that does not fit is cut short and
        // the labels already added stay. The count goes up before the store, which makes entry 1
        // the first one used.
        if (g_label_copies >= kMaxLabels) return false;
        ++g_label_copies;
        g_bar_label_A[size_t(g_label_copies)] = id.substr(0, kLabelIdChars);
    }
    return true;
}

// Reads a record into the scratch list; fields 1-70 into table 5, or table 5 cleared.
void load_label_record(const std::string& id) {
    const int folder = g_labeldatabase == kContactLabels ? kContactFolder : kItemFolder;
    CFIndexClear(kScratchList);
    const bool read = !id.empty() && open_list(folder, kScratchList, id) == 0;
    // An empty id or a failed read blanks the cells, so the record of the label before does not
    // print again on this one.
    if (!read) {
        for (int k = 1; k <= 100; ++k)
            set_field_cell(k, kLabelLayer, "");
        return;
    }
    for (int k = 1; k <= kLabelDesignCells; ++k)
        set_field_cell(k, kLabelLayer, CFIndexGet(kScratchList, k));
    CFIndexClear(kScratchList);
}

// Finds the id by where the job came from: the label list for the open order and browser report 2,
// column 1 of the browser row for other reports, and otherwise field 1 of the current record,
// which repeats on the whole job. print_barcodes raises g_starting_label first, so the first label
// asks for entry or row 1.
std::string label_record_id() {
    switch (g_print_from_where) {
    case 20:
        // The clamp keeps the index inside the 10001 entries of the list.
        return g_bar_label_A[size_t(std::clamp<int>(g_starting_label, 0, 10000))];
    case 1:
        if (g_browser_report == 2)
            return g_bar_label_A[size_t(std::clamp<int>(g_starting_label, 0, 10000))];
        return browser_cell(g_starting_label, 1);
    default:
        return field_cell(1, g_labeldatabase);
    }
}

// The vertical shift is the first argument, then the horizontal one.
platform::Rect moved(const platform::Rect& r, int y, int x) {
    return platform::make_rect(r.top + y, r.left + x, r.bottom + y, r.right + x);
}

} // namespace

LabelSheet label_sheet(int16_t format) {
    LabelSheet s;
    // Only formats 1 and 4 have A4 tables; for the other formats the region makes no difference.
    if (a4_region() && (format == 1 || format == 4)) {
        s.columns = 4;
        s.column_left = {48, 323, 600, 878};
        if (format == 1) {
            s.rows = 10;
            s.first_row = 0;
            // Once row_top is filled the pitch no longer places the rows, but print_barcodes still
            // uses it to limit a barcode's bottom.
            s.pitch = 192;
            s.row_top = {119.0532, 260.7832, 408.1824,  555.5816,  697.3116, 844.7108,
                         992.11,   1133.84,  1281.2392, 1422.9692, 1570.3684};
        } else {
            s.rows = 20;
            // This is added to each row top: 16 mm is about 90.7 units, less 40 leaves 50.7, and
            // print_barcodes cuts that to 50.
            s.first_row = -40;
            s.pitch = 72;
            for (int mm : {16,  30,  44,  58,  72,  87,  101, 115, 129, 143,
                           157, 171, 186, 200, 214, 228, 242, 256, 270, 284})
                s.row_top.push_back(kA4RowUnit * mm);
        }
        return s;
    }
    switch (format) {
    case 0:
        s = {2, 5, 18, 144, {72, 306}, {}};
        break;
    case 1:
        // The values follow the member order of LabelSheet: 3 columns, 10 rows, and row 2 starts
        // at 50 + 2 x 144 = 338.
        s = {3, 10, 50, 144, {20, 412, 805}, {}};
        break;
    case 2:
        s = {2, 3, 50, 480, {20, 622}, {}};
        break;
    case 4:
        s = {4, 20, 50, 72, {20, 310, 600, 890}, {}};
        break;
    case 6:
    case 7:
    case 8: {
        // The limits here and below give a blank custom sheet one column, one row and a pitch of
        // 1, so labels per sheet cannot become 0.
        s.columns = std::clamp<int>(g_customlabel_columns, 1, 10);
        s.rows = std::max<int>(g_customlabel_rows, 1);
        s.first_row = 0;
        s.pitch = std::max(1, int(g_customlabel_height + g_customlabel_vspacing));
        // The whole offset is truncated, not each step, so fractions do not add up across the
        // columns. A width of 576 with a spacing of 10 gives 0, 586 and 1172.
        for (int k = 0; k < s.columns; ++k)
            s.column_left.push_back(
                k == 0 ? 0 : int(k * (g_customlabel_width + g_customlabel_hspacing)));
        break;
    }
    default: // 3, and formats without a sheet
        s = {1, 1, 50, 1580, {20}, {}};
        break;
    }
    return s;
}

// Starts a new list and repeats each item's id as often as its quantity says. Callers read the
// count from g_label_copies, which stays 0 for a source other than 2 or 20.
int fill_label_array(int16_t source) {
    g_label_copies = 0;
    if (source == 2) {
        for (int32_t row = 1; row <= gTotalLabels; ++row) {
            const std::string id = browser_cell(row, 1).substr(0, kReportIdChars);
            CFIndexClear(kScratchList);
            // A row without an id, or whose item cannot be opened, gets no labels and the loop
            // goes on.
            if (id.empty() || open_list(kItemFolder, kScratchList, id) != 0) continue;
            if (!add_labels(id, text_value(CFIndexGet(kScratchList, 9)))) break;
        }
        CFIndexClear(kScratchList);
    } else if (source == 20) {
        for (int n = 1; n < std::max<int32_t>(g_next_item_to_add, 1) && n <= 200; ++n) {
            const std::string record = CFIndexGet(g_invoice_array, n);
            if (record.empty()) continue;
            const std::string id = tab_field(record, 1);
            const double quantity = text_value(tab_field(record, 9));
            if (id.empty() || findit(1, 1, id) <= 0) continue;
            CFIndexClear(kScratchList);
            // The item is opened only to see that it exists; the quantity comes from the order
            // line, not from the item's record.
            if (open_list(kItemFolder, kScratchList, id) != 0) continue;
            if (!add_labels(id, quantity)) break;
        }
        CFIndexClear(kScratchList);
    }
    return 0;
}

int PrintLabel(int32_t copies) {
    const int record =
        (g_labeldatabase == kContactLabels ? kContactDesignRecord : kItemDesignRecord) +
        g_label_format;
    get_layout_record(kLabelLayer, record, kLabelLayoutFile, 0);
    // The shift has to come before print_barcodes, which copies the cell rectangles when it
    // starts.
    celloffset(kDesignShiftUp, kDesignShiftLeft, kLabelLayer);
    print_barcodes(g_label_format, copies);
    celloffset(-kDesignShiftUp, -kDesignShiftLeft, kLabelLayer);
    // The design was read afresh: shown again where the document layout window shows labels.
    if (gLayoutFormat == kLabelDesignFormat && platform::window_exists(kDocumentLayoutWindow))
        celloffset(kLabelShownUp, kLabelShownLeft, kLabelLayer);
    return 0;
}

int print_barcodes(int16_t format, int32_t copies) {
    // 1.
    gAA = 0;
    // Kept so that the mask can be put back after the labels are drawn.
    const std::string money_mask = g_dollar;
    // 2, 3.
    const LabelSheet sheet = label_sheet(format);
    const int per_sheet = sheet.columns * sheet.rows;
    if (g_last_label_position >= per_sheet) g_last_label_position = 0;
    // After a full sheet of 3 x 10 labels the row is 10, so the next call starts again at the top
    // left. The test also catches a place left by a sheet with more rows or columns.
    if (g_last_label >= sheet.rows || g_last_label_line >= sheet.columns) {
        g_last_label = 0;
        g_last_label_line = 0;
        g_last_label_position = 0;
    }
    // 4.
    for (int c = 1; c <= kLabelDesignCells; ++c)
        g_label_pos_A[size_t(c)] =
            platform::make_rect(cell_at(c, 0, kLabelLayer), cell_at(c, 1, kLabelLayer),
                                cell_at(c, 2, kLabelLayer), cell_at(c, 3, kLabelLayer));
    // A one-column standard sheet (format 3) places its label without the left margin.
    const bool custom = format >= 6 && format <= 8;
    const bool margin = custom || sheet.columns > 1;
    // 5.
    while (copies > 0 && g_total_labels_printed > 0 && g_last_label < sheet.rows) {
        // The job is counted down here and not in copies, which only has to be above 0. The loop
        // therefore ends with the job's last label or with the sheet's last row.
        --g_total_labels_printed;
        ++g_starting_label;
        ++g_last_label_position;
        const int row = g_last_label, column = g_last_label_line;
        // Row 2 of the A4 format 1 sheet is 408.1824, which becomes 408 before the top margin is
        // added.
        const double row_start = sheet.row_top.empty()
                                     ? sheet.first_row + double(row) * sheet.pitch
                                     : sheet.row_top[size_t(row)] + sheet.first_row;
        const int y = int(row_start) + g_label_top_margin;
        const int column_left = sheet.column_left[size_t(column)];
        const int x = margin ? column_left + g_label_margin : column_left;
        // A label's text stays on its label and inside the printable area: the cells end before
        // the next column's label and the page's right edge.
        const int next_label = size_t(column + 1) < sheet.column_left.size()
                                   ? sheet.column_left[size_t(column + 1)] + x - column_left
                                   : std::numeric_limits<int16_t>::max();
        // For standard format 1, column 0 and a left margin of 10, x is 30 and the next label
        // starts at 412 + 30 - 20 = 422, so text ends at 418 unless the page ends sooner.
        const int text_right =
            std::min<int>(platform::port_rect().right, next_label) - kLabelTextGap;
        // A cell that starts beyond the limit gets a width of 0, not a right edge to the left of
        // its left edge.
        auto kept = [text_right](platform::Rect r) {
            r.right = int16_t(std::max<int>(r.left, std::min<int>(r.right, text_right)));
            return r;
        };
        // The place moves on before the drawing, so when the loop ends the globals already name
        // the next free label. The drawing uses the row and column copied above.
        if (++g_last_label_line >= sheet.columns) {
            g_last_label_line = 0;
            ++g_last_label;
        }
        load_label_record(label_record_id());
        const platform::Rect& picture = g_label_pos_A[kPictureCell];
        if (picture.top >= kHiddenTop) {
            gRect = moved(picture, y, x);
            // A contact's picture is named after field 1 of the record just loaded; item labels
            // share one picture file.
            const std::string name = g_labeldatabase == kContactLabels
                                         ? field_cell(1, kLabelLayer) + ".jpg"
                                         : std::string("_label.pdf");
            ShowPicture(2, 0, name, int16_t(g_picturefolder), kPictureCell, kLabelLayer);
        }
        const platform::Rect& logo = g_label_pos_A[kLogoCell];
        if (logo.top >= kHiddenTop && wfield_at(kLogoCell, 3, kLabelLayer) == kPictureFormat) {
            gRect = moved(logo, y, x);
            ShowPicture(2, 0, g_prefstring_A[kPrefCompanyLogo], int16_t(g_iconfolder), kLogoCell,
                        kLabelLayer);
        }
        // This must follow the loading of the record, which overwrites cells 1 to 70. The loop
        // below prints the name when the logo cell is not a picture.
        set_field_cell(kLogoCell, kLabelLayer, g_prefstring_A[kPrefCompanyName]);
        for (int16_t c = 1; c <= kLabelDesignCells; ++c) {
            if (c == kPictureCell) continue;
            const platform::Rect& design = g_label_pos_A[size_t(c)];
            if (c == 1) {
                if (design.top < kHiddenTop) continue;
                if (wfield_at(1, 3, kLabelLayer) == kBarcodeFormat) {
                    const std::string id = rtrim(field_cell(1, kLabelLayer));
                    if (id.empty()) continue;
                    // The barcode gets its place through these three globals, not through gRect.
                    g_barstart = int16_t(design.left + x);
                    g_bctop = int16_t(design.top + y);
                    // The bars end at most one pitch below the label's top: with y = 50 and a
                    // pitch of 72, at 122.
                    g_bcbottom = int16_t(std::min(design.bottom + y, y + sheet.pitch));
                    barcode(id, 1, kLabelLayer);
                    continue;
                }
            } else if (design.left < kHiddenTop) {
                continue;
            }
            if (c == kLogoCell && wfield_at(kLogoCell, 3, kLabelLayer) == kPictureFormat) continue;
            // Each label starts from the saved design rectangle, so the shifts do not add up from
            // label to label.
            gRect = kept(moved(design, y, x));
            print_one_field(c, 1, kLabelLayer);
        }
        g_last_label_left = int16_t(x);
    }
    // 6.
    g_dollar = money_mask;
    gAA = 1;
    // These two regions replace the mask that was just restored, so they leave with this mask and
    // no decimals.
    if (g_pref_A[kPrefRegion] == 6 || g_pref_A[kPrefRegion] == 8) {
        g_dollar = "##########";
        g_round_decimals = 0;
    }
    return 0;
}
