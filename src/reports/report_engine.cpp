// The report engine's driver, its group tables, and the item, contact and order reports.
#include "reports/report_engine.h"

#include "common/app_resources.h"
#include "common/dates.h"
#include "common/field_buffer.h"
#include "common/folder_numbers.h"
#include "common/list_state.h"
#include "common/numbers.h"
#include "common/platform_wrappers.h"
#include "common/report_state.h"
#include "common/text_rules.h"
#include "common/window_numbers.h"
#include "drawer/session_files.h"
#include "orders/order_entry.h"
#include "platform/controls.h"
#include "platform/draw.h"
#include "platform/windows.h"
#include "reports/order_adding.h"
#include "reports/report_browser.h"
#include "reports/report_columns.h"
#include "reports/report_dates.h"
#include "reports/report_journal.h"
#include "reports/report_printing.h"
#include "reports/report_rows.h"
#include "reports/report_totals.h"
#include "storage/day_totals.h"
#include "storage/field_grid.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"
#include "storage/row_readers.h"

#include <cmath>
#include <unordered_map>
#include <vector>

namespace {

// Fills the report browser from the item, contact, order, journal and history tables. InitBrowser
// clears the state of the last run, walks the source rows once, and either writes a browser row
// for each one kept or adds it to a group; groups are laid out as rows after the walk, and the
// totals come last. An item or contact is loaded into list 4, where the filter and calculation
// helpers read and change it, so it must be opened before they are called. Summaries of journal
// lines pass through g_array_A in the same way, and the group tables live until the next run
// empties them.
constexpr int kStoredRecordList = 4;
constexpr int kHistoryList = 9;
constexpr int kReportNameList = 3200;
constexpr int kPollEvery = 200;
constexpr int kMapFirst = 1001; // found-row map: entry 1001 + n is report row n's item row
constexpr int kMapRows = 999;
constexpr int kStatusControl = 29;
constexpr int kTitleLine = 27;
constexpr int kSubtitleLine = 28;
constexpr int kHistoryFields = 20;

// Groups stand in the order their keys were first met, and the map gives each key its position in
// the vector. The two must be filled and emptied together, or a key would lead to the wrong group.
std::vector<ReportGroup> g_groups;
std::unordered_map<std::string, int32_t> g_group_index;
std::vector<ClerkTips> g_clerks;
std::unordered_map<std::string, int32_t> g_clerk_index;

// Item fields the report rules read.
constexpr int kFieldId = 1, kFieldDescription = 2, kFieldStock = 9, kFieldCost = 10,
              kFieldCost2 = 11, kFieldType = 15, kFieldReorder = 19, kFieldB = 28, kFieldA = 27,
              kFieldUnits = 31, kFieldComputed = 81, kFieldDepartment = 13;
constexpr int kContactType = 13;

std::string record_field(int f) {
    return CFIndexGet(kStoredRecordList, f);
}

// Decides whether the record now in list 4 belongs in the report; a report number not named here
// keeps every record. Stock reports ask for a type that begins with INV, in upper or lower case,
// while reports 4 and 5 split the items of all types by whether field 28 is zero.
bool record_kept(int report, int table) {
    const std::string prefix = upper_text(record_field(kFieldType).substr(0, 3));
    const bool inv = prefix == "INV";
    const double stock = text_value(record_field(kFieldStock));
    if (table == kTableContacts) {
        const std::string type = upper_text(record_field(kContactType).substr(0, 4));
        switch (report) {
        case 22:
            return type == "CUST";
        case 23:
            return type == "VEND";
        case 24:
        case 29:
            return type == "EMPL";
        default:
            return true;
        }
    }
    switch (report) {
    case 2:
        // With g_doVUSK set, negative stock is listed too; without it, only stock above zero.
        return inv && (g_doVUSK != 0 ? stock != 0 : stock > 0);
    case 3: {
        const double reorder = text_value(record_field(kFieldReorder));
        // The reorder level itself counts as low: with a level of 5, a stock of 5 is kept and 6 is
        // not. Items with no level are left out, even at zero stock.
        return inv && reorder > 0 && stock <= reorder;
    }
    case 4:
        return text_value(record_field(kFieldB)) != 0;
    case 5:
        return text_value(record_field(kFieldB)) == 0;
    case 6:
        return inv && stock > 0 && text_value(record_field(kFieldB)) == 0;
    case 12:
        return inv;
    default:
        return true;
    }
}

// Report 8: the item's stock value into the group of its grouping field.
void stock_group() {
    if (upper_text(record_field(kFieldType).substr(0, 3)) != "INV") return;
    const double stock = text_value(record_field(kFieldStock));
    if (stock <= 0) return;
    if (g_profit_field == 0) g_profit_field = kFieldDepartment;
    // Field 10 stands in when field 11 is empty or zero. It is written into the loaded record, so
    // the read below finds it; an item with neither cost adds nothing.
    if (text_value(record_field(kFieldCost2)) == 0)
        CFIndexSet(kStoredRecordList, kFieldCost2, record_field(kFieldCost));
    const double cost = text_value(record_field(kFieldCost2));
    if (cost <= 0) return;
    // The group's key is also its text, so grouping by id widens the id field to "id :
    // description" before the key is read from it below.
    if (g_profit_field == kFieldId)
        CFIndexSet(kStoredRecordList, kFieldId,
                   record_field(kFieldId) + " : " + record_field(kFieldDescription).substr(0, 30));
    ReportGroup& g = report_group_of(record_field(g_profit_field));
    // A stock of 4 at a cost of 2.50 adds 10.00 to the group.
    g.amount.add(stock * cost);
    // The count is kept whole: 3 plus a stock of 2.5 becomes 5. The amount above still uses the
    // full stock.
    g.count = int32_t(std::trunc(double(g.count) + stock));
}

// Report 9: field 81 from fields 27, 28 and the unit cost.
void computed_field() {
    // A value already in field 81 wins over the calculation.
    if (text_value(record_field(kFieldComputed)) != 0) return;
    const double b = text_value(record_field(kFieldB));
    double cost = text_value(record_field(kFieldCost2));
    if (b == 0 || cost <= 0) return;
    const double units = text_value(record_field(kFieldUnits));
    // The cost is taken as the price of a pack and divided down to one unit. With field 27 at 20,
    // field 28 at 3, a cost of 12 and 6 units, the unit cost is 2 and field 81 becomes 20 - 3 * 2
    // = 14.
    if (units > 1) cost = RoundDecimalPlaces(cost / units, g_round_decimals);
    CFIndexSet(kStoredRecordList, kFieldComputed,
               format_number(g_dollar, text_value(record_field(kFieldA)) - b * cost));
}

// Order-list row texts in the scratch table (see addOrderList).
constexpr int kOrderListCustomer = 3, kOrderListBalance = 5, kOrderListStamp = 7,
              kOrderListStatus = 8;

} // namespace

// Tells whether the chosen range needs a date test on each row. Codes 9 and 10 are left to the
// caller; the session, whole-journal and all-dates codes answer false, which callers take as "keep
// the row".
bool dated_range(bool with_nine, bool with_ten) {
    switch (g_date_range) {
    case kRangeToday:
    case kRangeLastMonth:
    case kRangeThisMonth:
    case kRangeThisYear:
    case kRangeDates:
        return true;
    case kRangeOneDay:
        return with_nine;
    case kRangeDatesLive:
        return with_ten;
    default:
        return false;
    }
}

// Both ends belong to the span. The converted moment also stays in g_order_seconds, whether or not
// the row is in range.
bool in_span(std::string_view stamp) {
    const int64_t s = convert_orderdate_seconds(stamp);
    g_order_seconds = s;
    return s >= g_start_seconds && s <= g_end_seconds;
}

// Keeps everyone unless g_clerkonly is 1; then the name must equal the clerk id in g_array_A once
// both have gone through UpStrip.
bool clerk_kept(std::string_view clerk) {
    if (g_clerkonly != 1) return true;
    return UpStrip(rtrim(clerk)) == UpStrip(g_array_A[kClerkIdSlot]);
}

void journal_line_to_buffer(int32_t r) {
    for (const JournalField& f : kJournalFields)
        g_array_A[size_t(f.slot)] = std::string(report_journal_field(r, f.slot));
}

void journal_line_to_grid(int table, int32_t r) {
    if (table == kTableHistory) {
        // A history line: its TAB-separated fields 1-20.
        const std::string line = CFIndexGet(kHistoryList, r);
        size_t at = 0;
        for (int f = 1; f <= kHistoryFields; ++f) {
            const size_t tab = at == std::string::npos ? std::string::npos : line.find('\t', at);
            // A line with fewer than 20 fields fills the rest with empty text: "a", TAB, "b" gives
            // fields 1 and 2, and 3 to 20 are blanked. Without that, the cells would keep the text
            // of the line read before.
            set_field_cell(f, table,
                           at == std::string::npos
                               ? std::string_view()
                               : std::string_view(line).substr(
                                     at, tab == std::string::npos ? std::string::npos : tab - at));
            at = tab == std::string::npos ? std::string::npos : tab + 1;
        }
        for (int f = 30; f <= 32; ++f)
            set_field_cell(f, table, "");
        return;
    }
    for (const JournalField& f : kJournalFields)
        set_field_cell(f.slot, table, report_journal_field(r, f.slot));
}

namespace {

// The order row's date filter; range 1 names the session in the second title.
bool order_row_in_range() {
    if (g_date_range == kRangeSessionOrLog)
        g_report_title2 = g_current_clerk + " - " + g_active_drawer + " - " + format_session(0, 0);
    // Ranges without dates keep the order unseen; the single-day range is tested like the other
    // dated ones.
    if (!dated_range(true, false)) return true;
    return in_span(gFD_A[kOrderListStamp][kOrderListTable]);
}

} // namespace

// --- group tables ----------------------------------------------------------------------------

int32_t report_group_count() {
    return int32_t(g_groups.size());
}
// Groups are numbered from 1 here, though the vector starts at 0. A number out of range gives a
// shared empty group, so callers can read the result without a check.
const ReportGroup& report_group(int32_t k) {
    static const ReportGroup none;
    return k >= 1 && k <= report_group_count() ? g_groups[size_t(k - 1)] : none;
}
// Finds the group of a key or adds an empty one. Keys are cut to 255 bytes, so longer ones that
// agree that far share a group, and case matters. The reference holds only until another group is
// added, because the vector may then move.
ReportGroup& report_group_of(std::string_view key) {
    const std::string k(key.substr(0, 255));
    auto [it, added] = g_group_index.try_emplace(k, int32_t(g_groups.size()));
    if (added) {
        g_groups.emplace_back();
        g_groups.back().key = k;
    }
    return g_groups[size_t(it->second)];
}
int32_t clerk_tip_count() {
    return int32_t(g_clerks.size());
}
const ClerkTips& clerk_tip(int32_t k) {
    static const ClerkTips none;
    return k >= 1 && k <= clerk_tip_count() ? g_clerks[size_t(k - 1)] : none;
}
ClerkTips& clerk_tips_of(std::string_view clerk) {
    const std::string k(clerk.substr(0, 255));
    // Clerks are looked up in upper case but keep the spelling first met: "Ann" followed by "ANN"
    // is one entry with the key "Ann". As with the groups, adding a clerk can make earlier
    // references invalid.
    auto [it, added] = g_clerk_index.try_emplace(upper_text(k), int32_t(g_clerks.size()));
    if (added) {
        g_clerks.emplace_back();
        g_clerks.back().key = k;
    }
    return g_clerks[size_t(it->second)];
}
void empty_report_groups() {
    g_groups.clear();
    g_group_index.clear();
    g_clerks.clear();
    g_clerk_index.clear();
}

std::string report_name(int report) {
    return report >= 0 ? app_resource_string(kReportNameList, int16_t(report)) : std::string();
}

int add_browser_line(int32_t first, int32_t count, std::string_view text) {
    if (count < 0) return 0;
    ReportRow row;
    // A count of 0 still writes one line; only a negative count writes none.
    for (int32_t k = 0; k < std::max<int32_t>(count, 1); ++k) {
        const int32_t at = first + k;
        // Starts from the row as it stands and clears just its column texts, so whatever else the
        // row holds is kept.
        ReportRow r = report_row(kReportRowsArray, at);
        for (int c = 1; c <= kReportColumnCount; ++c)
            r.text[size_t(c)].clear();
        r.text[1] = std::string(text.substr(0, 255));
        put_report_row(kReportRowsArray, at, r);
    }
    return 0;
}

// --- items, contacts and orders --------------------------------------------------------------

void record_report_row(int table, int32_t r, int32_t& count) {
    const int report = g_browser_report;
    if (table == kTableItems || table == kTableContacts) {
        const int folder = table == kTableItems ? kItemFolder : kContactFolder;
        std::string file = row_file_name(table, r);
        // A row without a file name is opened by its key; one that has neither, or does not open,
        // is passed over.
        if (file.empty()) file = row_key(table, r);
        if (file.empty() || open_list(folder, kStoredRecordList, file) != 0) return;
        // Report 8 writes no rows during the walk. Its items only feed the groups, which
        // InitBrowser lays out afterwards.
        if (table == kTableItems && report == 8) {
            stock_group();
            return;
        }
        if (!record_kept(report, table)) return;
        if (table == kTableItems && report == 9) computed_field();
        if (record_field(kFieldId).empty()) return;
        const int32_t n = count + 1;
        update_browser_from_file(n, int16_t(table), file);
        // The last column carries the source row number after a space, such as " 17", which ties
        // the report row to its record.
        set_report_text(kReportRowsArray, n, kReportColumnCount, " " + std::to_string(r));
        // The map has room for the first 999 report rows; later rows are shown but get no entry.
        if (table == kTableItems && n <= kMapRows) gStack_A[size_t(kMapFirst + n)] = r;
        count = n;
        return;
    }
    // Orders: the row through the order-list scratch table.
    if (parseGListOrders(r) != 0) return;
    // Reads the scratch cells that parsing this order has just filled; they hold one order at a
    // time.
    auto F = [](int f) -> const std::string& { return gFD_A[size_t(f)][kOrderListTable]; };
    if (!order_row_in_range()) return;
    const std::string status = rtrim(F(kOrderListStatus));
    const double balance = text_value(F(kOrderListBalance));
    bool kept = false;
    // Each report number picks orders by status, compared with exact case after trailing blanks
    // are cut. Numbers 66 to 68 filter just as 61 to 63 do, and a number not listed keeps no
    // orders.
    switch (report) {
    case 61:
    case 66:
        kept = true;
        break;
    case 62:
    case 67:
        kept = status == "Active" || status == "Logged";
        break;
    case 63:
    case 68:
        kept = status == "Posted";
        break;
    case 64:
        // Posted orders with money still open; a balance that money_is_zero takes as zero is left
        // out.
        kept = status == "Posted" && !money_is_zero(balance);
        break;
    case 65:
        kept = status == "Active" || rtrim(F(kOrderListCustomer)) == g_dash;
        break;
    default:
        break;
    }
    if (!kept) return;
    update_browser(count + 1, kOrderListTable, r);
    ++count;
}

// --- the run ---------------------------------------------------------------------------------

namespace {

int32_t source_rows(int table) {
    switch (table) {
    case kTableItems:
    case kTableContacts:
    case kTableOrders:
        return DBCount(table);
    case kTableJournal:
        return std::max<int32_t>(report_journal_count() - 1, 0); // index 0: the opening record
    default:
        // Other tables take their stored count, and a table number outside the array counts as
        // empty.
        return table >= 0 && table < int(gDBCount_A.size()) ? gDBCount_A[size_t(table)] : 0;
    }
}

} // namespace

// Runs the report in g_browser_report over one table. Its steps depend on their order: old totals
// and groups go first, then rows or groups are collected, groups are laid out, and only then are
// totals added below the last row.
int InitBrowser(int table) {
    g_browser_id_selected = 0;
    if (table == kTableItems || table == kTableContacts) report_buttons(1);
    // Picking items for an order forces the plain item report unless g_bypass is set. The flag is
    // cleared further down, so it has to be set again for each run.
    if (g_additems_to_order != 0 && g_bypass == 0) {
        g_browser_report_base = 0;
        g_browser_report = 1;
        g_find_same = 0;
    }
    for (int k = 1; k < kReportTotalSlots; ++k) {
        g_double_total_A[size_t(k)].clear();
        g_integer_total_A[size_t(k)] = 0;
    }
    empty_report_groups();
    forget_item_costs();
    // During a web import only the totals, groups and remembered costs are reset; the rows and
    // titles on show stay as they are.
    if (g_import_webdata != 0) return 0;
    g_bypass = 0;
    if (table == kTableItems)
        for (size_t k = kMapFirst + 1; k < gStack_A.size(); ++k)
            gStack_A[k] = 0;
    g_cctips.clear();
    gTB = 0;
    g_report_title2.clear();
    g_report_title3.clear();
    g_total_salestrans = 0;
    g_total_blank_lines = 0;
    g_browser_items = 0;
    // When several reports share one browser, each starts below the rows of the one before; a
    // single report starts at 0.
    const int32_t base = g_multiple_reports == 1 ? g_report_counter : 0;
    int32_t count = base;
    g_report_totals_A = {};
    const int32_t n = source_rows(table);
    if (g_multiple_reports == 0) platform::set_port_window(kReportBrowserWindow);
    // With nothing to read, the title and a message are shown and no totals are added. The message
    // line is emptied right after it is drawn, so it does not linger into a later display.
    if (n < 1) {
        g_browserinfo_A[kTitleLine] = g_report_title = report_name(g_browser_report);
        g_browserinfo_A[kSubtitleLine] = " No Transactions for Date Range";
        display_browserinfo();
        g_browserinfo_A[kSubtitleLine].clear();
        return 0;
    }
    platform::set_control_text(kReportBrowserWindow, kStatusControl,
                               "Searching " + number_text(double(n)));
    g_department_sums = {};
    // Compares kinds by number, so the kinds summarised by group must stay together between these
    // two values.
    const bool summary = g_find_same >= kKindDepartments && g_find_same <= kKindStockGroups;
    const bool journal_dates = dated_range(false, false);
    // Makes room for one row per journal line at the start, the most this walk can produce, so the
    // row store need not grow bit by bit.
    if (table == kTableJournal && g_find_same == kKindLines)
        reserve_report_rows(kReportRowsArray, count + n + 1);
    int polled = 0;
    for (int32_t r = 1; r <= n; ++r) {
        if (++polled > kPollEvery) {
            polled = 0;
            // The keys are looked at on row 201 and every 201 rows after that. Shift ends the walk
            // early, but the rows and groups gathered so far are still laid out and totalled. A
            // function set in g_scan_key_poll takes the place of the keyboard.
            if ((g_scan_key_poll ? g_scan_key_poll() : CheckKeys()) == kKeysShift) break;
        }
        bool in_range = true;
        if (summary && table == kTableJournal) {
            journal_line_to_buffer(r);
            // Must follow the buffer load above, since slot 14 would otherwise still hold the
            // stamp of the previous line. A line out of range is not skipped here: the group
            // routines are called with the answer.
            if (journal_dates) in_range = in_span(g_array_A[14]);
        }
        switch (g_find_same) {
        case kKindLines:
            if (table == kTableJournal || table == kTableHistory)
                journal_report_row(table, r, count);
            else
                record_report_row(table, r, count);
            break;
        case kKindDepartments:
            department_line(in_range);
            break;
        case kKindClerks:
        case kKindItems:
        case kKindProfit:
            group_line(in_range);
            break;
        default:
            break;
        }
    }
    // Every line of a span's day files has been read into its row or group, and the next run
    // reads the files again: the lines go before the browser is filled, so they and the
    // browser's items are never held at once.
    if (table == kTableJournal && report_journal_of_span()) empty_report_journal();
    // Has to wait until the walk is over: report 8 reads its items as lines, and with the group
    // kind set earlier the switch above would have passed over them all.
    if (g_browser_report == 8) g_find_same = kKindStockGroups;
    int32_t handed = count;
    if (summary || g_find_same == kKindStockGroups) {
        const bool departments =
            g_find_same == kKindDepartments && (g_browser_report == 45 || g_browser_report == 47);
        // Reports 45 and 47 have a department layout of their own; other summaries share the
        // general one. Either returns the last row used, counted on from the base.
        handed = departments ? department_layout(base) : group_layout(base);
        count = handed;
    }
    if (g_multiple_reports != 0) {
        add_browser_line(count + 1, 3, "");
        // After 40 rows, the blank lines take 41 to 43 and the count moves to 44, so the next
        // report begins at row 45. A report of lines passes 44 on to the totals, a grouped one
        // still passes 40.
        count += 4;
        if (!summary && g_find_same != kKindStockGroups) handed = count;
    }
    g_browser_total = count;
    g_report_counter = count;
    if (g_multiple_reports == 0) platform::select_window(kReportBrowserWindow);
    g_browser_items = handed;
    add_browser_totals(handed);
    return 0;
}
