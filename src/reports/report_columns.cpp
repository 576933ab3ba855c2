// Report columns: the default sets, the per-report changes and the column set-up. See
// report_columns.h.
#include "reports/report_columns.h"

#include "common/dates.h"
#include "common/front_window.h"
#include "common/preference_numbers.h"
#include "common/report_state.h"
#include "common/tab_numbers.h"
#include "common/upcalls.h"
#include "platform/controls.h"
#include "platform/windows.h"
#include "reports/report_browser.h"
#include "storage/cell_tables.h"
#include "storage/field_grid.h"
#include "storage/layout_records.h"
#include "storage/layout_saves.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"
#include "tender/gift_cards.h"

#include <algorithm>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

namespace {

using platform::BrowserRef;

// Marks a value the change leaves alone. Zero can't serve, because 0 is a real setting: reports 4
// to 6 use .total = 0 to switch off the total that the item set gives column 5.
constexpr int16_t kKeep = -1;
// Columns 13 to 20 start at this width, since the default sets describe just the first twelve. For
// those twelve a default set normally replaces it at once.
constexpr int16_t kResetWidth = 150;
// The column arrays have 21 slots and slot 0 is unused, so 1 to 20 is the full usable range.
constexpr int kLastSetColumn = 20;
// A report numbered above this gets no default set: BrowserDefaults returns at once and the reset
// columns stay, together with anything read from the report's custom layout.
constexpr int kLastDefaultedReport = 299;
constexpr int kCustomMarker = 999;
constexpr int kCustomRow = 5;      // row 5 of layer 31's cells 0-12: the custom column block
constexpr int kEntryFormatRow = 3; // row of g_wfield_A holding a cell's entry format
constexpr int kReportLayoutLayer = 31;
constexpr int kMinWidth = 100; // a width of 9 or less reads this
constexpr int kSmallestWidth = 9;
constexpr int kMaxWidth = 500; // a width of 1001 or more reads this
constexpr int kLargestWidth = 1001;
// Limits the result of the font scaling and is also the largest width handed to the report
// browser's columns. It is a different limit from kMaxWidth, which applies to widths that a report
// change or a custom layout sets.
constexpr int kMaxScaledWidth = 400;
constexpr int16_t kDateColumnWidth = 130; // C014 when column 7 is a date
constexpr int16_t kReferenceWidth = 100;
constexpr int kLabelListEntries = 25;
constexpr int kHeaderLabels = 20;
constexpr int kSecretContactFields[] = {95, 99}; // the card and the password hash
// Put in place of a hidden field number. Real fields count from 1, so the column stays in its
// place but refers to no field.
constexpr int kNotAField = 0;

// Report numbers with a rule of their own.
constexpr int kStockValueReport = 8;
constexpr int kMonthlyContactReport = 26;
constexpr int kJournalReport = 41;
constexpr int kReportControls[] = {5004, 20, 19, 21, 22};

// One column of a default set.
struct Column {
    // The sets fill this by position. {9, 75, W, 1} in the journal set means field 9, 75 wide,
    // shown as a whole number and totalled.
    int16_t field, width, format, total;
};

// A change a report makes to columns `col` .. `col_last` (0: `col` alone); kKeep leaves a value.
// A title comes from `title`, or from the label of order field `order_label`.
struct Change {
    // Both ends are included, so one entry can serve a run of reports: from 4 to 6 applies to
    // reports 4, 5 and 6.
    int16_t from, to;
    int16_t col, col_last = 0;
    int16_t field = kKeep, width = kKeep, format = kKeep, total = kKeep;
    const char* title = nullptr;
    // Applied after `title`, so it wins if an entry gives both. 0 means no order label.
    int16_t order_label = 0;
};

constexpr int16_t T = kColumnText, M = kColumnMoney, W = kColumnWhole, D = kColumnDate;

// --- default sets ------------------------------------------------------------------------------

// Item set (table 1). Column 4's format is the entry format of the item layout's cell 9.
constexpr Column kItemSet[kDataColumns] = {
    {1, 160, T, 0},  {2, 300, T, 0},  {3, 110, M, 0},  {9, 100, T, 0},
    {4, 110, M, 1},  {13, 180, T, 0}, {14, 150, T, 0}, {17, 150, T, 0},
    {12, 150, T, 0}, {24, 150, T, 0}, {25, 150, T, 0}, {18, 150, T, 0},
};
// Column 4 of the set shows field 9, so its format comes from the layout cell with the same
// number. The text format written in the set is a placeholder that BrowserDefaults overwrites. If
// the set's field here changes, the cell below must change with it.
constexpr int kItemLayoutFormatColumn = 4;
constexpr int kItemLayoutFormatCell = 9;

// Contact set (table 2).
constexpr Column kContactSet[kDataColumns] = {
    {1, 160, T, 0},  {2, 220, T, 0},  {3, 150, T, 0},  {4, 220, T, 0},
    {6, 150, T, 0},  {7, 100, T, 0},  {8, 110, T, 0},  {10, 150, T, 0},
    {11, 220, T, 0}, {12, 120, T, 0}, {13, 120, T, 0}, {9, 100, T, 0},
};

// Order set (table 3); column 2 is 140 wide in table-service mode.
constexpr Column kOrderSet[kDataColumns] = {
    {1, 140, T, 0}, {2, 220, T, 0},  {3, 170, T, 0},  {4, 120, M, 1},
    {5, 120, M, 1}, {6, 100, T, 0},  {7, 180, D, 0},  {8, 100, T, 0},
    {9, 140, T, 0}, {10, 150, T, 0}, {11, 150, T, 0}, {12, 150, T, 0},
};
// Set before the font scaling, so it shrinks or grows like the widths in the set itself.
constexpr int16_t kOrderSetServiceWidth = 140;

// Journal set (table 7 and the journal date reports).
constexpr Column kJournalSet[kDataColumns] = {
    {1, 180, T, 0},  {2, 220, T, 0},  {9, 75, W, 1},   {3, 120, M, 0},
    {4, 120, M, 1},  {6, 150, T, 0},  {14, 175, D, 0}, {15, 120, T, 0},
    {10, 120, T, 0}, {16, 150, T, 0}, {19, 150, T, 0}, {12, 150, T, 0},
};

// History sets (tables 4 and 9): an item's recent sales and the gift-card list, a contact's lines.
constexpr Column kItemHistorySet[kDataColumns] = {
    {1, 120, T, 0}, {2, 200, T, 0},  {3, 90, M, 1},   {4, 120, M, 1},
    {5, 120, M, 1}, {6, 150, T, 0},  {7, 160, D, 0},  {8, 150, T, 0},
    {9, 100, T, 0}, {10, 150, T, 0}, {11, 150, T, 0}, {12, 150, T, 0},
};
// Columns 5 and 6 both show field 6. Column 6 is 1000 wide here, which ends at 400 whatever the
// font size, because even the smallest factor of 0.6 gives about 600 and the scaling caps at 400.
// Its title is blanked later by set_browser_dimensions.
constexpr Column kGiftCardListSet[kDataColumns] = {
    {1, 120, T, 0}, {2, 200, T, 0},  {3, 120, M, 1},  {4, 120, M, 1},
    {6, 120, T, 1}, {6, 1000, T, 0}, {7, 160, D, 0},  {8, 150, T, 0},
    {9, 100, T, 0}, {10, 150, T, 0}, {11, 150, T, 0}, {12, 150, T, 0},
};
// Used when g_browser_history is 2. That test comes before the gift-card test, so a contact's
// history wins when both states are set.
constexpr Column kContactHistorySet[kDataColumns] = {
    {1, 150, T, 0}, {2, 150, T, 0},  {3, 120, M, 1},  {4, 120, M, 1},
    {5, 120, M, 1}, {6, 120, T, 0},  {7, 160, D, 0},  {8, 120, T, 0},
    {9, 120, T, 0}, {10, 150, T, 0}, {11, 150, T, 0}, {12, 150, T, 0},
};

// --- per-report changes, by report number whatever the table -----------------------------------

constexpr Change kChanges[] = {
    // Item reports.
    {.from = 2, .to = 2, .col = 5, .field = 9, .width = 100, .format = W, .total = 1},
    {.from = 2, .to = 2, .col = 6, .field = 10, .width = 110, .format = M, .total = 1},
    {.from = 3, .to = 3, .col = 3, .field = 19, .width = 115, .format = W},
    {.from = 3, .to = 3, .col = 4, .field = 20, .width = 115, .format = W},
    {.from = 3, .to = 3, .col = 5, .field = 9, .width = 110, .format = W, .total = 0},
    {.from = 3, .to = 3, .col = 6, .field = 16},
    {.from = 3, .to = 3, .col = 7, .format = W, .total = 1, .title = "Reorder"},
    {.from = 3, .to = 3, .col = 8, .format = M, .total = 1, .title = "Reord Cost"},
    {.from = 3,
     .to = 3,
     .col = 9,
     .field = 21,
     .width = 110,
     .format = W,
     .total = 1,
     .title = "On order"},
    {.from = 3, .to = 3, .col = 10, .field = 18},
    {.from = 3, .to = 3, .col = 11, .field = 13, .title = "Department"},
    {.from = 4, .to = 6, .col = 3, .field = 27, .format = M, .total = 1},
    {.from = 4, .to = 6, .col = 4, .field = 28, .format = W, .total = 1},
    {.from = 4, .to = 6, .col = 5, .total = 0},
    {.from = 7, .to = 7, .col = 3, .field = 3, .width = 120, .format = M},
    {.from = 7, .to = 7, .col = 4, .field = 4, .width = 120, .format = M},
    {.from = 7, .to = 7, .col = 5, .field = 5, .width = 120, .format = M, .total = 0},
    {.from = 7, .to = 7, .col = 6, .field = 6, .width = 120, .format = M},
    {.from = 7, .to = 7, .col = 7, .field = 10, .width = 120, .format = M},
    {.from = 7, .to = 7, .col = 8, .field = 11, .width = 120, .format = M},
    {.from = 7, .to = 7, .col = 9, .field = 16, .width = 140},
    {.from = 7, .to = 7, .col = 10, .field = 17, .width = 140},
    {.from = 7, .to = 7, .col = 11, .field = 8, .width = 90, .format = W},
    {.from = 7, .to = 7, .col = 12, .field = 15, .width = 120},
    // Report 8's second title is the label of g_profit_field (set in code).
    {.from = 8, .to = 8, .col = 1, .width = 100, .title = "  "},
    {.from = 8, .to = 8, .col = 2, .width = 400},
    {.from = 8, .to = 8, .col = 3, .width = 120, .format = W, .total = 1, .title = "Quantity"},
    {.from = 8, .to = 8, .col = 4, .width = 150, .format = M, .total = 1, .title = "Stock Value"},
    {.from = 8, .to = 8, .col = 5, .col_last = 12, .title = " "},
    {.from = 9, .to = 9, .col = 1, .width = 130},
    {.from = 9, .to = 9, .col = 2, .width = 180},
    {.from = 9, .to = 9, .col = 3, .field = 28, .width = 120, .format = W, .total = 1},
    {.from = 9, .to = 9, .col = 4, .field = 27, .width = 120, .format = M, .total = 1},
    {.from = 9, .to = 9, .col = 5, .field = 81, .width = 120, .format = M, .total = 1},
    {.from = 9, .to = 9, .col = 6, .field = 12, .width = 120},
    {.from = 9, .to = 9, .col = 7, .field = 16, .width = 120},
    {.from = 9, .to = 9, .col = 8, .field = 13, .width = 120},
    {.from = 9, .to = 9, .col = 9, .field = 14, .width = 90},
    {.from = 9, .to = 9, .col = 10, .field = 24, .width = 90},
    {.from = 9, .to = 9, .col = 11, .field = 25, .width = 90},
    {.from = 9, .to = 9, .col = 12, .field = 18, .width = 120},
    // Contact reports (26's month columns are set in code).
    {.from = 26, .to = 27, .col = 1, .col_last = 2, .width = 150},
    {.from = 26, .to = 26, .col = 3, .field = 31, .width = 100, .format = M, .total = 1},
    {.from = 26, .to = 26, .col = 4, .field = 30, .width = 100, .format = M, .total = 1},
    {.from = 27, .to = 27, .col = 3, .field = 14, .width = 100, .format = W},
    {.from = 27, .to = 27, .col = 4, .field = 15, .width = 100, .format = W},
    {.from = 27, .to = 27, .col = 5, .field = 24, .width = 120},
    {.from = 27, .to = 27, .col = 6, .field = 13, .width = 120},
    {.from = 27, .to = 27, .col = 7, .field = 8, .width = 80},
    {.from = 27, .to = 27, .col = 8, .field = 10, .width = 160},
    {.from = 27, .to = 27, .col = 9, .field = 11, .width = 140},
    {.from = 27, .to = 27, .col = 10, .field = 12, .width = 100},
    {.from = 27, .to = 27, .col = 11, .field = 13, .width = 100},
    {.from = 27, .to = 27, .col = 12, .field = 9, .width = 100},
    {.from = 29, .to = 29, .col = 1, .col_last = 2, .width = 150},
    {.from = 29, .to = 29, .col = 3, .field = 93, .width = 130, .format = W},
    {.from = 29, .to = 29, .col = 4, .field = 13, .width = 120},
    {.from = 29, .to = 29, .col = 5, .field = 12, .width = 120},
    {.from = 29, .to = 29, .col = 6, .field = 94, .width = 100, .format = M},
    {.from = 29, .to = 29, .col = 7, .field = 91, .width = 150, .format = D},
    {.from = 29, .to = 29, .col = 8, .field = 92, .width = 150, .format = D},
    {.from = 29, .to = 29, .col = 9, .field = 11, .width = 100},
    {.from = 29, .to = 29, .col = 10, .field = 4, .width = 100},
    {.from = 29, .to = 29, .col = 11, .field = 6, .width = 100},
    {.from = 29, .to = 29, .col = 12, .field = 7, .width = 100},
    // Journal reports.
    {.from = 42, .to = 42, .col = 10, .field = 13, .title = "Trans. Info"},
    {.from = 43, .to = 43, .col = 1, .width = 160, .title = "Status"},
    {.from = 43, .to = 43, .col = 2, .width = 160, .title = "Payment Type"},
    {.from = 43,
     .to = 43,
     .col = 3,
     .field = 5,
     .width = 160,
     .format = T,
     .total = 0,
     .title = "Payment Info "},
    {.from = 43, .to = 43, .col = 4, .title = "Amount"},
    {.from = 43,
     .to = 43,
     .col = 5,
     .field = 7,
     .width = 180,
     .format = T,
     .total = 0,
     .title = "CC Trans ID "},
    {.from = 43, .to = 43, .col = 7, .title = "Date"},
    {.from = 43, .to = 43, .col = 8, .title = "Order Number "},
    {.from = 43, .to = 43, .col = 9, .title = "Clerk"},
    {.from = 43, .to = 43, .col = 10, .field = 13, .title = "Info Collected"},
    {.from = 43, .to = 43, .col = 11, .title = "Transaction File "},
    {.from = 44, .to = 44, .col = 1, .width = 100, .title = "Tax Type"},
    {.from = 44, .to = 44, .col = 2, .width = 150, .title = "Tax Description"},
    {.from = 44, .to = 44, .col = 3, .width = 30, .title = " "},
    {.from = 44, .to = 44, .col = 4, .width = 130, .title = "Taxable Amt."},
    {.from = 44, .to = 44, .col = 5, .width = 130, .title = "Tax Collected"},
    {.from = 44, .to = 44, .col = 6, .width = 150, .title = "Acct ID "},
    {.from = 44, .to = 44, .col = 7, .title = "Date"},
    {.from = 44, .to = 44, .col = 8, .title = "Order # "},
    {.from = 44, .to = 44, .col = 9, .title = "Clerk"},
    {.from = 44, .to = 44, .col = 10, .width = 120, .title = "Tax Type"},
    {.from = 44, .to = 44, .col = 11, .width = 110, .title = "Trans File"},
    {.from = 44, .to = 44, .col = 12, .title = "Tax Account"},
    {.from = 45, .to = 45, .col = 1, .width = 200, .title = "Type"},
    {.from = 45, .to = 45, .col = 2, .width = 200, .title = "Category"},
    {.from = 45, .to = 45, .col = 3, .width = 150},
    {.from = 45, .to = 45, .col = 4, .width = 150, .title = "Amount"},
    {.from = 45, .to = 45, .col = 5, .width = 150, .title = "Total"},
    {.from = 45, .to = 45, .col = 6, .width = 200},
    {.from = 45, .to = 45, .col = 7, .format = T},
    {.from = 45, .to = 45, .col = 6, .col_last = 12, .title = " "},
    {.from = 47, .to = 47, .col = 1, .width = 200, .title = "Type"},
    {.from = 47, .to = 47, .col = 2, .width = 200, .title = "Category"},
    {.from = 47, .to = 47, .col = 3, .width = 150},
    {.from = 47, .to = 47, .col = 4, .width = 150, .title = "Amount"},
    {.from = 47, .to = 47, .col = 5, .width = 150, .title = "Total"},
    {.from = 47, .to = 47, .col = 6, .width = 200},
    {.from = 47, .to = 47, .col = 7, .format = T},
    {.from = 47, .to = 47, .col = 6, .col_last = 12, .title = " "},
    {.from = 46, .to = 46, .col = 1, .width = 90, .title = " "},
    {.from = 46, .to = 46, .col = 2, .width = 120, .title = "Clerk Name"},
    {.from = 46, .to = 46, .col = 3, .width = 70, .title = "Qty "},
    {.from = 46, .to = 46, .col = 4, .title = "Amount"},
    {.from = 46, .to = 46, .col = 5, .width = 30},
    {.from = 46, .to = 46, .col = 5, .col_last = 12, .title = " "},
    {.from = 48, .to = 48, .col = 9, .field = 13, .width = 150, .title = "Reason"},
    {.from = 49, .to = 49, .col = 1, .title = "Item ID"},
    {.from = 49, .to = 49, .col = 2, .title = "Description"},
    {.from = 49, .to = 49, .col = 4, .total = 1, .title = "Total Amt"},
    {.from = 49, .to = 49, .col = 5, .col_last = 12, .title = " "},
    {.from = 51, .to = 51, .col = 1, .title = "Item ID"},
    {.from = 51, .to = 51, .col = 2, .title = "Description"},
    {.from = 51, .to = 51, .col = 4, .total = 1, .title = "Total Amt"},
    {.from = 51, .to = 51, .col = 5, .col_last = 12, .title = " "},
    {.from = 56, .to = 56, .col = 1, .title = "Item ID"},
    {.from = 56, .to = 56, .col = 2, .title = "Description"},
    {.from = 56, .to = 56, .col = 4, .total = 1, .title = "Total Amt"},
    {.from = 56, .to = 56, .col = 5, .col_last = 12, .title = " "},
    {.from = 50, .to = 50, .col = 6, .width = 100, .format = M, .total = 1, .title = "Profit"},
    {.from = 50, .to = 50, .col = 4, .total = 0},
    {.from = 52, .to = 52, .col = 1, .title = "Hour "},
    {.from = 52,
     .to = 52,
     .col = 2,
     .width = 150,
     .format = M,
     .total = 1,
     .title = "Dollar Sales"},
    {.from = 52, .to = 52, .col = 3, .width = 100, .format = W, .total = 1, .title = "Quantity"},
    {.from = 52, .to = 52, .col = 4, .col_last = 12, .title = " "},
    {.from = 53, .to = 53, .col = 6, .width = 90, .format = M, .total = 1, .title = "Cost "},
    {.from = 53, .to = 53, .col = 4, .total = 0},
    {.from = 54, .to = 54, .col = 1, .width = 100, .title = "Item ID"},
    {.from = 54, .to = 54, .col = 2, .width = 180, .title = "Description"},
    {.from = 54,
     .to = 54,
     .col = 3,
     .field = 3,
     .width = 105,
     .format = M,
     .total = 1,
     .title = "Non-Taxable"},
    {.from = 54, .to = 54, .col = 4, .field = 4, .width = 100, .total = 1, .title = "Taxable 1 "},
    {.from = 54, .to = 54, .col = 5, .field = 5, .width = 100, .total = 1, .title = "Taxable 2"},
    {.from = 54, .to = 54, .col = 6, .field = 8, .width = 85, .format = M, .title = "Tax Code"},
    {.from = 54, .to = 54, .col = 7, .title = "Date"},
    {.from = 54, .to = 54, .col = 8, .field = 6, .title = "Acct ID "},
    {.from = 54, .to = 54, .col = 9, .field = 15, .width = 110, .title = "Order #"},
    {.from = 54, .to = 54, .col = 10, .width = 120, .title = "Department"},
    {.from = 54, .to = 54, .col = 11, .width = 110, .title = "Trans File"},
    {.from = 54, .to = 54, .col = 12, .title = "Transaction Type"},
    {.from = 55, .to = 55, .col = 4, .field = 3, .total = 0, .title = "Sold at "},
    {.from = 55, .to = 55, .col = 5, .field = 5, .total = 0, .title = "Price 1"},
    {.from = 55,
     .to = 55,
     .col = 6,
     .field = 5,
     .width = 100,
     .format = M,
     .total = 1,
     .title = "Disc. Amt."},
    {.from = 55, .to = 55, .col = 8, .field = 17, .width = 100, .title = "Disc. Type"},
    {.from = 55, .to = 55, .col = 9, .field = 13, .width = 150, .title = "Trans. Info"},
    {.from = 55, .to = 55, .col = 10, .field = 6, .title = "Account ID"},
    // Order reports (60 also as a journal report).
    {.from = 60, .to = 60, .col = 1, .title = "Hour"},
    {.from = 60, .to = 60, .col = 2, .width = 150, .format = M, .total = 1, .title = "Sales $$  "},
    {.from = 60, .to = 60, .col = 3, .width = 100, .format = W, .total = 1, .title = "Orders"},
    {.from = 60, .to = 60, .col = 4, .width = 150, .format = W},
    {.from = 65, .to = 65, .col = 1, .width = 120, .title = "Account ID "},
    {.from = 65, .to = 65, .col = 2, .width = 120, .title = "Item ID"},
    {.from = 65, .to = 65, .col = 3, .width = 200, .title = "Description"},
    {.from = 65, .to = 65, .col = 4, .width = 100, .title = "Amount "},
    {.from = 65, .to = 65, .col = 5, .width = 120, .format = T, .title = "User Info"},
    {.from = 65, .to = 65, .col = 6, .width = 180, .format = T, .order_label = 33},
    {.from = 65, .to = 65, .col = 7, .width = 70, .order_label = 29},
    {.from = 65, .to = 65, .col = 8, .width = 100, .format = T, .order_label = 25},
    {.from = 65, .to = 65, .col = 9, .field = 9, .width = 180, .order_label = 34},
    {.from = 65, .to = 65, .col = 10, .width = 100, .title = "File Name"},
    {.from = 65, .to = 65, .col = 11, .width = 100, .title = "Trans.Folder"},
    {.from = 65, .to = 65, .col = 12, .title = " "},
};

// --- the transaction tables' labels (string lists 4002-4006) -----------------------------------

using LabelList = std::array<const char*, kLabelListEntries>;

// 4002: an item's recent sales and the gift-card list.
constexpr LabelList kItemHistoryLabels = {
    "Item ID",  "Description", "Unit Price", "Amount", "Orig. Price", "Account ID", "Sales Acct.",
    "Tax Code", "Qty",         "Clerk",      "Drawer", "Trans. Code", "Info",       "Date",
    "Order #",  "Department",  "Disc./Note", "Cost",   "Trans. File", "Station",    "Extra 1",
    "Extra 2",  "Extra 3",     "Extra 4",    "Extra 5"};
// 4003: a contact's history lines.
constexpr LabelList kContactHistoryLabels = {
    "Order #", "Date",       "Item ID", "Amount", "Paid",        "Type",      "Order Date",
    "Clerk",   "Info",       "Time",    "Drawer", "Location",    "Reference", "Date/Time",
    "Status",  "Department", "Note",    "Cost",   "Trans. File", "Station",   "Extra 1",
    "Extra 2", "Extra 3",    "Extra 4", "Extra 5"};
// 4004: the transaction journal.
constexpr LabelList kJournalLabels = {
    "Item ID",    "Description", "Unit Price",  "Ext. Price",  "Orig. Price",
    "Account ID", "Sales Acct.", "Tax Code",    "Qty",         "Clerk",
    "Drawer",     "Trans. Code", "Trans. Info", "Date",        "Order #",
    "Department", "Disc./Note",  "Cost",        "Trans. File", "Location",
    "Serial #",   "Station",     "Reference",   "Extra 1",     "Extra 2"};
// 4005: the order list's row columns (one row per order file), which title the order list and
// the order reports; 4006 the same in table-service mode.
constexpr LabelList kOrderListLabels = {
    "Order #", "Name", "Account ID", "Total", "Balance", "Location", "Date", "Status", "Type",
    "Clerk",   "Info", "File",       "",      "",        "",         "",     "",       "",
    "",        "",     "",           "",      "",        "",         ""};
// Differs from the list above in two entries: 6 reads "Table" instead of "Location" and 10 reads
// "Server" instead of "Clerk". Keep the positions equal in both lists, because the order set
// refers to entries by number.
constexpr LabelList kServiceOrderListLabels = {
    "Order #", "Name", "Account ID", "Total", "Balance", "Table", "Date", "Status", "Type",
    "Server",  "Info", "File",       "",      "",        "",      "",     "",       "",
    "",        "",     "",           "",      "",        "",      ""};

// The numbers are keys for transaction_label. 0 is used elsewhere in this file to mean no list and
// yields empty labels.
constexpr int kItemHistoryList = 4002, kContactHistoryList = 4003, kJournalList = 4004,
              kOrderListList = 4005, kServiceOrderListList = 4006;

// --- helpers ---------------------------------------------------------------------------------

bool journal_date_report(int report) {
    // These reports take the journal set whatever table is asked for, unless a history is shown,
    // and their column 7 is a date. Journal reports left out here, such as 45 to 47, 49, 51 and
    // 52, get the journal set only when the table passed is the journal.
    return (report >= 41 && report <= 44) || report == 48 || report == 50 ||
           (report >= 53 && report <= 59) || report == 84;
}
bool order_line_report(int report) {
    // These reports take their titles from the labels of table 0, and their column 8 starts as a
    // date until a report change says otherwise.
    return report >= 61 && report <= 68;
}
bool valid_report(int report) {
    // Guards every index into g_applycustombrowser_A. Report 0 passes here, so code that reads a
    // saved report layout also tests for a number above 0.
    return report >= 0 && report < kReportNumbers;
}

int16_t& dbfield(int column, int table) {
    // Stands in for a slot outside the grid: a read gives 0 and a write is lost, so callers can
    // pass a column or table without testing it first. It is one shared variable, cleared on each
    // such call, so don't hold on to the reference.
    static int16_t scratch = 0;
    if (column < 0 || column >= kColumnSlots || table < 0 || table >= kDbFieldTables) {
        scratch = 0;
        return scratch;
    }
    // The grid is stored flat, column by column, with one entry per table inside each column.
    return g_dbfield_A[size_t(column * kDbFieldTables + table)];
}

void use_set(const Column (&set)[kDataColumns]) {
    // Columns count from 1 and the set from 0. Columns past the set keep what the reset in
    // set_browser_dimensions gave them.
    for (int k = 1; k <= kDataColumns; ++k) {
        const Column& c = set[k - 1];
        g_dbarray_A[size_t(k)] = c.field;
        g_dbcolumn_width_A[size_t(k)] = c.width;
        g_dbformat_A[size_t(k)] = c.format;
        g_dbtotal_column_A[size_t(k)] = c.total;
    }
}

// The format a column takes over from a layout cell's entry format.
int16_t format_of_entry(int entry_format) {
    // Entry formats other than 3 and 4 all become text, so a date cell also shows as text when its
    // column's format is derived this way.
    return entry_format == 4 ? kColumnWhole : entry_format == 3 ? kColumnMoney : kColumnText;
}

// The table whose labels title the columns of a report.
int title_table(int report) {
    // Reports 1 and 10 are not in these ranges and fall through to g_browser_header. Because of
    // that last case, BrowserDefaults must set g_browser_header before it asks for the title
    // table.
    if ((report >= 2 && report <= 9) || (report >= 11 && report <= 19)) return kItemsTab;
    if (order_line_report(report)) return 0;
    if (report == kJournalReport) return kSalesJournalTab;
    return g_browser_header;
}

void apply_changes(int report) {
    // The whole table is scanned and entries apply in the order written, so a later entry for the
    // same report and column overrides an earlier one. Report 45, for example, sets the width of
    // column 6 first and then blanks the titles of columns 6 to 12 in a separate entry.
    for (const Change& c : kChanges) {
        if (report < c.from || report > c.to) continue;
        const int last = c.col_last > 0 ? c.col_last : c.col;
        for (int k = c.col; k <= last; ++k) {
            if (c.field != kKeep) {
                // The title follows the field: a column keeps no title of the field it showed.
                g_dbarray_A[size_t(k)] = c.field;
                // Set before the explicit title below, which can then replace it. In report 55,
                // columns 5 and 6 both show field 5 and are told apart by their titles "Price 1"
                // and "Disc. Amt.".
                gcBrowserlabel_A[k] = field_label(c.field, title_table(report));
            }
            // This width is used as written. The font scaling has already run in BrowserDefaults,
            // so report 8's second column stays 400 wide at every list font size, unless a custom
            // layout sets its own width afterwards.
            if (c.width != kKeep) g_dbcolumn_width_A[size_t(k)] = c.width;
            if (c.format != kKeep) g_dbformat_A[size_t(k)] = c.format;
            if (c.total != kKeep) g_dbtotal_column_A[size_t(k)] = c.total;
            if (c.title) gcBrowserlabel_A[k] = c.title;
            if (c.order_label > 0) gcBrowserlabel_A[k] = field_label(c.order_label, kSalesOrderTab);
        }
    }
    if (report == kStockValueReport) {
        // The fallback to field 13 is stored in the global, so it remains after this call.
        // KeptColumnModel does not put it back.
        if (g_profit_field == 0) g_profit_field = 13;
        gcBrowserlabel_A[2] = field_label(g_profit_field, kItemsTab);
    }
    if (report == kMonthlyContactReport) {
        // Eight months back from this one, each a month field 101-112 and its name; a count from
        // field 100 downwards would reach the password hash (99) and the card (95).
        const int month = std::clamp<int>(g_Month, 1, 12);
        for (int i = 0; i <= 7; ++i) {
            // Adding 12 is needed because % keeps the sign of a negative number. In March (3), i =
            // 0 gives 3, i = 2 gives 1, i = 3 gives (-1 + 12) % 12 + 1 = 12, and i = 7 gives 8.
            // The columns so run from field 103 to 101 and then from 112 to 108.
            const int m = ((month - i - 1) % 12 + 12) % 12 + 1;
            // The eight months fill columns 5 to 12; columns 1 to 4 come from the table of
            // changes.
            const int k = 5 + i;
            g_dbarray_A[size_t(k)] = int16_t(100 + m);
            g_dbcolumn_width_A[size_t(k)] = 100;
            g_dbformat_A[size_t(k)] = kColumnMoney;
            g_dbtotal_column_A[size_t(k)] = 1;
            gcBrowserlabel_A[k] = g_month_A[size_t(m)];
        }
    }
}

// Contact fields 95 and 99 never fill a column: such a column shows nothing.
void hide_secret_fields(int table) {
    // Either test is enough, because a contact report may show contact fields while the table
    // passed is a different one. Elsewhere 95 and 99 are ordinary numbers and must not be touched.
    if (table != kContactsTab && g_browser_header != kContactsTab) return;
    // Runs over all 20 columns, since a custom layout can place a field beyond the twelve of the
    // default set.
    for (int k = 1; k <= kLastSetColumn; ++k)
        for (int secret : kSecretContactFields)
            if (g_dbarray_A[size_t(k)] == secret) g_dbarray_A[size_t(k)] = kNotAField;
    for (int k = 1; k <= kDataColumns; ++k)
        for (int secret : kSecretContactFields)
            if (dbfield(k, kContactsTab) == secret) dbfield(k, kContactsTab) = kNotAField;
}

uint32_t report_column_property(int column) {
    // Builds the id as "C" and three digits: column 7 gives C007 and column 12 gives C012. Two
    // digits are computed, so the column must be between 0 and 99.
    char id[5] = {'C', '0', char('0' + column / 10), char('0' + column % 10), 0};
    return platform::four_char_value(id);
}
uint32_t list_column_property(int column) {
    // The item and contact lists use a different id scheme from the report browser, with a letter
    // after 9: column 10 is Cola and column 12 is Colc. The index is not checked, so the column
    // must be 0 to 12.
    static constexpr const char* kIds[] = {"",     "Col1", "Col2", "Col3", "Col4", "Col5", "Col6",
                                           "Col7", "Col8", "Col9", "Cola", "Colb", "Colc"};
    return platform::four_char_value(kIds[column]);
}
// Continues the numbering of report_column_property after C012. The two ids are kept for the
// reference column and the date twin, so no ordinary data column may take them.
constexpr uint32_t kReferenceProperty = platform::four_char_code("C013");
constexpr uint32_t kDateProperty = platform::four_char_code("C014");

bool browser_ok(BrowserRef b) {
    // The handle is tested for 0 first, then the platform is asked, because a stored handle can
    // outlive its browser window.
    return b != 0 && platform::browser_exists(b);
}

// Report numbers that list_row_columns puts in g_browser_report for the time of its call, so the
// set-up reads the layout and custom flag stored under the list's own number.
constexpr int16_t kItemListReport = 1; // the column sets of the item and contact lists
constexpr int16_t kContactListReport = 21;

// A layout layer's cells as they stand, to be put back.
struct LayerCells {
    int layer = 0;
    std::vector<int16_t> cells, fonts, attributes;
    std::vector<int32_t> colours;
    LayerSource source;
    std::vector<uint16_t> base;

    // Copies the layer into flat vectors, cell by cell and row by row. put_back must walk in
    // exactly the same order, since nothing in the vectors records which cell a value came from.
    explicit LayerCells(int l) : layer(l) {
        for (int c = 0; c < kLayoutCells; ++c) {
            for (int r = 0; r < kCellRows; ++r) {
                cells.push_back(cell_at(c, r, l));
                fonts.push_back(font_at(c, r, l));
                colours.push_back(color_at(c, r, l));
            }
            for (int r = 0; r < kWfieldRows; ++r)
                attributes.push_back(wfield_at(c, r, l));
        }
        // The layer's source and base are kept along with its cells, so that after the restore
        // they again describe the cells that are really there.
        source = g_layer_source_A[size_t(l)];
        base = g_layer_base_A[size_t(l)];
    }
    void put_back() const {
        // Two running positions are needed because the cell, font and colour vectors hold
        // kCellRows entries per cell while the attributes hold kWfieldRows.
        size_t i = 0, j = 0;
        for (int c = 0; c < kLayoutCells; ++c) {
            for (int r = 0; r < kCellRows; ++r, ++i) {
                cell_at(c, r, layer) = cells[i];
                font_at(c, r, layer) = fonts[i];
                color_at(c, r, layer) = colours[i];
            }
            for (int r = 0; r < kWfieldRows; ++r, ++j)
                wfield_at(c, r, layer) = attributes[j];
        }
        g_layer_source_A[size_t(layer)] = source;
        g_layer_base_A[size_t(layer)] = base;
    }
};

// The column model shown and everything a set-up for another report changes besides the row
// columns, put back when it goes out of scope.
class KeptColumnModel {
public:
    // Takes the snapshot, so it must be created before the first change to g_browser_report or the
    // column arrays. Layer 31 and its control layer are both copied, because setting up another
    // report reads that report's layout record into layer 31.
    KeptColumnModel()
        : report_(g_browser_report), header_(g_browser_header), last_header_(g_last_browser_header),
          last_report_(g_last_browser_report), record_(g_report_record), tab_(gAT),
          columns_(g_dbarray_A), formats_(g_dbformat_A), widths_(g_dbcolumn_width_A),
          totals_(g_dbtotal_column_A), shown_(g_browser_columns_A),
          custom_widths_(g_browser_column_width_A), custom_columns_(g_dbarray_custom_A),
          custom_(g_applycustombrowser_A), layout_(kReportLayoutLayer),
          controls_(kReportLayoutLayer + kControlRecordOffset) {
        std::copy(std::begin(gcBrowserlabel_A), std::end(gcBrowserlabel_A), labels_.begin());
    }
    // Running this in the destructor restores the state on every way out of the scope, including
    // an exception. The fields written to g_dbfield_A are deliberately not part of it, so they
    // remain for the caller's table.
    ~KeptColumnModel() {
        g_browser_report = report_;
        g_browser_header = header_;
        g_last_browser_header = last_header_;
        g_last_browser_report = last_report_;
        g_report_record = record_;
        gAT = tab_;
        g_dbarray_A = columns_;
        g_dbformat_A = formats_;
        g_dbcolumn_width_A = widths_;
        g_dbtotal_column_A = totals_;
        g_browser_columns_A = shown_;
        g_browser_column_width_A = custom_widths_;
        g_dbarray_custom_A = custom_columns_;
        g_applycustombrowser_A = custom_;
        layout_.put_back();
        controls_.put_back();
        std::copy(labels_.begin(), labels_.end(), std::begin(gcBrowserlabel_A));
        // Has to come after the titles are back. The nested set-up built the menu from the other
        // report's titles, and this builds it again from the restored ones.
        up::build_browser_menu(); // the search menu follows the titles shown
    }
    // A copy would put the old state back a second time when it is destroyed, undoing changes made
    // in between.
    KeptColumnModel(const KeptColumnModel&) = delete;
    KeptColumnModel& operator=(const KeptColumnModel&) = delete;

private:
    int16_t report_, header_, last_header_, last_report_, record_, tab_;
    std::array<int16_t, 21> columns_, formats_, widths_, totals_, shown_;
    std::array<int16_t, kColumnSlots> custom_widths_;
    std::array<int16_t, 21> custom_columns_;
    std::array<int16_t, kReportNumbers> custom_;
    LayerCells layout_, controls_;
    std::array<std::string, 21> labels_;
};

} // namespace

std::string transaction_label(int list, int entry) {
    // Entries count from 1. A number outside 1 to 25, or an unknown list, gives an empty label
    // instead of an error; entry 9 of list 4004 gives "Qty".
    if (entry < 1 || entry > kLabelListEntries) return {};
    const LabelList* l = nullptr;
    switch (list) {
    case kItemHistoryList:
        l = &kItemHistoryLabels;
        break;
    case kContactHistoryList:
        l = &kContactHistoryLabels;
        break;
    case kJournalList:
        l = &kJournalLabels;
        break;
    case kOrderListList:
        l = &kOrderListLabels;
        break;
    case kServiceOrderListList:
        l = &kServiceOrderListLabels;
        break;
    default:
        return {};
    }
    // Each list must spell out all 25 entries. One left out would be a null pointer, and building
    // a std::string from that is undefined.
    return (*l)[size_t(entry - 1)];
}

int scaled_column_width(int width, int font_size) {
    // Sizes not named below keep the width unchanged: under 9, exactly 16, and over 24.
    double factor = 1.0;
    if (font_size == 9 || font_size == 10)
        factor = 0.6;
    else if (font_size == 11 || font_size == 12)
        factor = 0.7;
    else if (font_size == 13 || font_size == 14)
        factor = 0.8;
    else if (font_size == 15)
        factor = 0.9;
    else if (font_size == 17 || font_size == 18)
        factor = 1.1;
    else if (font_size == 19 || font_size == 20)
        factor = 1.2;
    else if (font_size == 21 || font_size == 22)
        factor = 1.3;
    else if (font_size == 23 || font_size == 24)
        factor = 1.4;
    const int scaled = int(width * factor); // truncated: 180 x 0.7 reads 125
    // A width of 300 at size 24 comes to about 420 and is cut to 400.
    return std::clamp(scaled, 0, kMaxScaledWidth);
}

void build_transactionheader(int table) {
    // List 0 produces empty labels. A table with no case below, or the history table while
    // g_browser_history is neither 1 nor 2, therefore has its 25 labels overwritten with blanks.
    // Add a case here before calling this for another table.
    int list = 0;
    if (table == kLocationsTable)
        list = g_browser_history == 1   ? kItemHistoryList
               : g_browser_history == 2 ? kContactHistoryList
                                        : 0;
    else if (table == kSalesJournalTab)
        list = kJournalList;
    else if (table == 0)
        list = g_bistal == 1 ? kServiceOrderListList : kOrderListList;
    std::string header;
    for (int k = 1; k <= kLabelListEntries; ++k) {
        const std::string label = transaction_label(list, k);
        set_field_label(k, table, label);
        // All 25 labels are stored, but the header line takes just the first 20, separated by tabs
        // and ended by a carriage return.
        if (k <= kHeaderLabels) header += label + (k < kHeaderLabels ? "\t" : "\r");
    }
    // Tables above 9 share index 0 with the order list.
    CFIndexSet(table > 9 ? 0 : table, 0, header);
}

// Loads the default set for the report or table, titles it, scales its widths and publishes its
// fields for the table's rows; a custom layout then goes over the top. It expects
// set_browser_dimensions to have reset the columns and read the custom layout. Mode 1 differs in
// one point: for items and contacts the custom fields are published too.
void BrowserDefaults(int mode, int table, int font_size) {
    const int report = g_browser_report;
    if (report > kLastDefaultedReport) return;
    const bool journal_dates = journal_date_report(report);
    // The scaling below runs over the data columns alone, so the reference column does not follow
    // the list font.
    g_dbcolumn_width_A[kReferenceColumn] = kReferenceWidth;
    bool item_or_contact_set = false;
    // Tested before the table, so report 41 gets the journal set even if another table is passed.
    // While a history is shown, the table decides instead.
    if (journal_dates && g_browser_history == 0) {
        use_set(kJournalSet);
        build_transactionheader(kSalesJournalTab);
    } else if (table == kItemsTab) {
        g_browser_header = kItemsTab;
        use_set(kItemSet);
        // Replaces the text format use_set has just written, so it must follow that call.
        g_dbformat_A[kItemLayoutFormatColumn] =
            wfield_at(kItemLayoutFormatCell, kEntryFormatRow, kItemsLayer);
        item_or_contact_set = true;
    } else if (table == kContactsTab) {
        g_browser_header = kContactsTab;
        use_set(kContactSet);
        item_or_contact_set = true;
    } else if (table == kSalesOrderTab) {
        use_set(kOrderSet);
        if (g_bistal == 1) g_dbcolumn_width_A[2] = kOrderSetServiceWidth;
        build_transactionheader(0);
    } else if (table == kSalesJournalTab) {
        use_set(kJournalSet);
        build_transactionheader(kSalesJournalTab);
    } else if (table == kPaymentsTab || table == kLocationsTable) {
        gAT = kLocationsTable;
        g_browser_header = kLocationsTable;
        // The history tables have fixed columns. Clearing the flag makes the test near the end of
        // this function return before custom columns are applied, and set_browser_dimensions then
        // ignores custom widths as well.
        if (valid_report(report)) g_applycustombrowser_A[size_t(report)] = 0;
        if (g_browser_history == 2)
            use_set(kContactHistorySet);
        else if (g_giftcardhistory == 2)
            use_set(kGiftCardListSet);
        else
            use_set(kItemHistorySet);
        build_transactionheader(kLocationsTable);
    }
    // Matters when a history is shown and another set was loaded above. The journal set already
    // has a date there.
    if (journal_dates) g_dbformat_A[7] = kColumnDate;

    // Asked for after the branches above, because they may have changed g_browser_header.
    const int titles = title_table(report);
    // Column 9 of the journal set normally shows field 10, the clerk. Outside table-service mode
    // report 41 shows field 13, the transaction info, in its place. The swap comes before the
    // titles are read, so the heading follows.
    if (report == kJournalReport && g_bistal == 0) g_dbarray_A[9] = 13;
    for (int k = 1; k <= kDataColumns; ++k)
        gcBrowserlabel_A[k] = field_label(g_dbarray_A[size_t(k)], titles);

    for (int k = 1; k <= kDataColumns; ++k) {
        g_dbcolumn_width_A[size_t(k)] =
            int16_t(scaled_column_width(g_dbcolumn_width_A[size_t(k)], font_size));
        // Publishes the field of each column for this table. A table number outside the grid is
        // ignored by dbfield.
        dbfield(k, table) = g_dbarray_A[size_t(k)];
    }

    // From here on the custom layout replaces the defaults. It has to come after them, because
    // use_set and the scaling would overwrite its fields, formats and widths.
    if (!valid_report(report) || g_applycustombrowser_A[size_t(report)] != 1) return;
    for (int k = 1; k <= kLastSetColumn; ++k) {
        const int field = g_dbarray_custom_A[size_t(k)];
        g_dbarray_A[size_t(k)] = int16_t(field);
        gcBrowserlabel_A[k] = field_label(field, titles);
        // Custom widths are used as saved, without the font scaling applied to the default ones.
        g_dbcolumn_width_A[size_t(k)] = g_browser_column_width_A[size_t(k)];
        if (item_or_contact_set) {
            // The field number doubles as the layout cell and the table as the layer, so an item
            // or contact column takes its format from the cell that edits the field.
            g_dbformat_A[size_t(k)] = format_of_entry(wfield_at(field, kEntryFormatRow, table));
            // In mode 0 the published fields stay those of the default set, and the custom choice
            // lives in g_dbarray_A alone.
            if (mode == 1) dbfield(k, table) = int16_t(field);
        } else if (k <= kDataColumns) {
            // The format is kept in the low 16 bits of the cell's colour value. It is read again
            // here because use_set replaced the one that set_browser_dimensions had loaded.
            g_dbformat_A[size_t(k)] = int16_t(color_at(k, kCustomRow, kReportLayoutLayer) & 0xFFFF);
        }
    }
}

ListRowColumns list_row_columns(int table) {
    ListRowColumns list;
    // Must stand before the assignment to g_browser_report. The results are copied into `list`
    // while the borrowed set-up is still in force, and the globals return to the shown report when
    // the function ends.
    const KeptColumnModel kept;
    // Any table other than 1 is handled as the contact list.
    g_browser_report = table == 1 ? kItemListReport : kContactListReport;
    // Mode 1 also sends widths and titles to the list's own browser when that exists, and the
    // fields published for the table stay after the restore.
    set_browser_dimensions(1, table);
    list.columns = g_dbarray_A;
    list.formats = g_dbformat_A;
    return list;
}

// Rebuilds the whole column model for g_browser_report in a fixed order, each step overriding the
// one before: reset, saved layout, default set, dates, report changes, gift-card titles, custom
// widths, limits, hidden fields. The result then goes to the report browser in mode 0, or to the
// item or contact list in mode 1. Moving a step changes which setting wins.
void set_browser_dimensions(int mode, int table) {
    const int report = g_browser_report;
    // 1. The reset columns.
    g_last_browser_header = g_browser_header;
    for (int k = 1; k <= kLastSetColumn; ++k) {
        g_dbarray_A[size_t(k)] = int16_t(k);
        g_dbcolumn_width_A[size_t(k)] = kResetWidth;
        g_dbformat_A[size_t(k)] = kColumnText;
        g_dbtotal_column_A[size_t(k)] = 0;
        // Puts the columns back in their natural order: position k shows column k. AddColumns
        // reads this array to decide the sequence.
        g_browser_columns_A[size_t(k)] = int16_t(k);
    }

    // 2. The report's custom layout, when its record carries the marker.
    wfield_at(0, kCustomRow, kReportLayoutLayer) = 0;
    if (valid_report(report) && report > 0) {
        g_report_record = int16_t(report);
        ReadWindowPosition(4, kReportLayoutLayer, report);
        // The marker cell was cleared just before the read, so a marker left in the layer by the
        // previous report cannot count for this one.
        if (wfield_at(0, kCustomRow, kReportLayoutLayer) == kCustomMarker) {
            g_applycustombrowser_A[size_t(report)] = 1;
            for (int k = 1; k <= kDataColumns; ++k) {
                // Row 5 of cells 1 to 12 holds one column each, spread over three stores: the
                // width in the font value, the field in the attribute value and the format in the
                // low half of the colour value.
                g_browser_column_width_A[size_t(k)] = font_at(k, kCustomRow, kReportLayoutLayer);
                g_dbarray_custom_A[size_t(k)] = wfield_at(k, kCustomRow, kReportLayoutLayer);
                // For a report above 299 this is what stays, as BrowserDefaults returns early. For
                // lower numbers the default set overwrites these and the custom values are applied
                // again there.
                g_dbarray_A[size_t(k)] = g_dbarray_custom_A[size_t(k)];
                g_dbformat_A[size_t(k)] =
                    int16_t(color_at(k, kCustomRow, kReportLayoutLayer) & 0xFFFF);
            }
        }
    }

    // 3. The default set.
    BrowserDefaults(mode, table, int(g_pref_A[kPrefListFontSize] & 0xFFFF));
    g_last_browser_report = int16_t(report);

    // 4. Date columns.
    if (journal_date_report(report)) g_dbformat_A[7] = kColumnDate;
    if (order_line_report(report)) g_dbformat_A[8] = kColumnDate;

    // 5. The report's own changes.
    apply_changes(report);

    // 6. Gift-card titles.
    if (g_giftcardhistory == 2) {
        // Comes after the title steps above, which would otherwise replace these headings with the
        // field labels.
        gcBrowserlabel_A[1] = "Card Number";
        gcBrowserlabel_A[3] = "Card Amount";
        gcBrowserlabel_A[4] = "Balance";
        gcBrowserlabel_A[5] = "Account ID";
        gcBrowserlabel_A[6] = "";
    }

    // 7, 8. Custom widths, then the limits.
    const bool custom = valid_report(report) && g_applycustombrowser_A[size_t(report)] == 1;
    for (int k = 1; k <= kLastSetColumn; ++k) {
        int16_t& w = g_dbcolumn_width_A[size_t(k)];
        // Overrides the width a report change may have set.
        if (custom) w = g_browser_column_width_A[size_t(k)];
        // Both limits are inclusive: 0 and 9 become 100 and 10 stays 10, while 1000 stays 1000 and
        // 1001 becomes 500. A missing width thus never hides a column at this stage; hiding is
        // done further down by passing 0 to the browser.
        if (w <= kSmallestWidth) w = kMinWidth;
        if (w >= kLargestWidth) w = kMaxWidth;
    }
    // Runs after every step that can place a field and before the titles and widths reach a
    // browser.
    hide_secret_fields(table);

    // 9. The browser.
    if (mode == 0 && browser_ok(gHIBrowser_A[kReportBrowserHandle])) {
        const BrowserRef b = gHIBrowser_A[kReportBrowserHandle];
        const bool date7 = g_dbformat_A[7] == kColumnDate;
        for (int k = 1; k <= kDataColumns; ++k) {
            // Column 7 exists twice in the browser, as C007 and as the date column C014. The one
            // not in use gets width 0, so a single column is visible in that place.
            const int16_t width = k == 7 && date7 ? 0 : g_dbcolumn_width_A[size_t(k)];
            platform::browser_set_column_width(b, report_column_property(k), width);
            // Item and contact headings are read again from the fields as they now stand, after
            // the secret ones were taken out. The other tables use the titles prepared above.
            const std::string title = table == kItemsTab || table == kContactsTab
                                          ? field_label(g_dbarray_A[size_t(k)], table)
                                          : gcBrowserlabel_A[k];
            SetColumnTitle(b, report_column_property(k), title);
        }
        platform::browser_set_column_width(b, kDateProperty, date7 ? kDateColumnWidth : 0);
        SetColumnTitle(b, kDateProperty, "Date");
    } else if (mode == 1 && (table == kItemsTab || table == kContactsTab) &&
               browser_ok(gHIBrowser_A[size_t(table)])) {
        // The list browsers are stored under their table number.
        const BrowserRef b = gHIBrowser_A[size_t(table)];
        for (int k = 1; k <= kDataColumns; ++k) {
            // The twelfth column of a list always carries this fixed heading, whatever field it
            // holds.
            const std::string title = k < kDataColumns
                                          ? field_label(g_dbarray_A[size_t(k)], table)
                                          : std::string("Reference #");
            // A field the database gives no name is no column of the list: it would stand
            // there without a heading.
            platform::browser_set_column_width(
                b, list_column_property(k), title.empty() ? 0 : g_dbcolumn_width_A[size_t(k)]);
            SetColumnTitle(b, list_column_property(k), title);
        }
    }

    // 10. The search-field menu follows the titles.
    up::build_browser_menu();
}

// With add equal to 1 the columns are created; with any other value the existing ones get new
// widths, titles and flags. It reads the model that set_browser_dimensions prepared, so that must
// have run first. The result is 0 in every case, including a browser that doesn't exist, so it
// can't be used to detect failure.
int AddColumns(BrowserRef browser, int add) {
    if (!browser_ok(browser)) return 0;
    int16_t previous_alignment = 0;
    for (int position = 1; position <= kReferenceColumn; ++position) {
        // Positions are visited from left to right and the array names the column shown at each.
        // The index is held within the column slots, and a number that is not a column is skipped.
        const int k = g_browser_columns_A[size_t(std::min(position, kColumnSlots - 1))];
        if (k < 1 || k > kReferenceColumn) continue;
        platform::BrowserColumn c;
        if (k == kReferenceColumn) {
            c.property = kReferenceProperty;
            c.title = "Reference";
            c.width = g_dbcolumn_width_A[kReferenceColumn];
        } else {
            const int16_t format = g_dbformat_A[size_t(k)];
            c.property = report_column_property(k);
            // The type is given when the column is created and not changed by a later update.
            // Column 7 avoids the need for a change by having a date twin.
            c.type =
                k == 2 && format == kColumnDate ? platform::kBrowserDate : platform::kBrowserText;
            c.title = gcBrowserlabel_A[k];
            // Number formats get -1 and text gets 0. A format that is neither takes the alignment
            // of the column before it, or 0 if there is none, which is why the last alignment is
            // carried through the loop.
            c.header_alignment = format >= kColumnMoney && format <= kColumnLayoutWhole ? -1
                                 : format == kColumnText                                ? 0
                                                         : previous_alignment;
            // Column 7 does not inherit: text and dates get 0 and everything else gets -1.
            if (k == 7)
                c.header_alignment = format == kColumnText || format == kColumnDate ? 0 : -1;
            previous_alignment = c.header_alignment;
            c.max_width = kMaxScaledWidth;
            // Every data column can be sorted, but the movable flag goes to column 1 alone.
            c.flags =
                platform::kBrowserColumnSortable | (k == 1 ? platform::kBrowserColumnMovable : 0u);
            // The model keeps the real width of column 7 and the browser is given 0 while the date
            // twin stands in for it.
            c.width = k == 7 && format == kColumnDate ? 0 : g_dbcolumn_width_A[size_t(k)];
        }
        if (add == 1) {
            platform::browser_add_column(browser, c);
        } else {
            platform::browser_set_column_width(browser, c.property, c.width);
            platform::browser_set_column_title(browser, c.property, c.title);
            platform::browser_set_column_flags(browser, c.property, c.flags);
        }
        // Handled right after column 7, so the twin is added next to it and takes its place in the
        // row.
        if (k == 7) {
            // The date-typed twin of column 7.
            platform::BrowserColumn d;
            d.property = kDateProperty;
            d.type = platform::kBrowserDate;
            d.title = "Date";
            d.max_width = kMaxScaledWidth;
            // Uses the width of column 7 here; set_browser_dimensions in mode 0 gives the twin its
            // fixed 130 instead.
            d.width = g_dbformat_A[7] == kColumnDate ? g_dbcolumn_width_A[7] : 0;
            if (add == 1) {
                platform::browser_add_column(browser, d);
            } else {
                platform::browser_set_column_width(browser, d.property, d.width);
                platform::browser_set_column_title(browser, d.property, d.title);
            }
        }
    }
    return 0;
}

int SetColumnName(BrowserRef browser) {
    // Passes 1, so each call adds a full set of columns. Call it once for a new browser and use
    // AddColumns with another value to refresh it.
    return AddColumns(browser, 1);
}

int SetColumnTitle(BrowserRef browser, uint32_t property, const std::string& title) {
    // Without a browser the call returns -50 and changes nothing, so callers that set many titles
    // in a loop can ignore the result.
    if (!browser_ok(browser)) return -50;
    // Titles are cut to 255 bytes, the length the column titles are limited to.
    return platform::browser_set_column_title(browser, property, title.substr(0, 255));
}

void totalbrowserrecords() {
    g_total_browser_items = DBCount(9);
}

void report_buttons(int state) {
    // Takes the window being drawn into when there is one, otherwise the front window. The
    // controls are looked up by number in that window, so the report window should be one of the
    // two when this is called.
    const int window =
        platform::port_window() != 0 ? platform::port_window() : platform::front_window();
    // Just the value 1 enables the controls; any other state disables them.
    for (int control : kReportControls)
        platform::set_control_enabled(window, control, state == 1);
}
