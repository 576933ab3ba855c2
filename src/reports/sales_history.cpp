// Sales histories in the list windows (see sales_history.h).
#include "reports/sales_history.h"

#include "common/report_state.h"
#include "reports/list_windows.h"

#include "common/card_tracks.h"
#include "common/dates.h"
#include "common/field_buffer.h"
#include "common/file_choosing.h"
#include "common/front_window.h"
#include "common/lookup.h"
#include "common/notices.h"
#include "common/numbers.h"
#include "common/platform_wrappers.h"
#include "common/window_numbers.h"
#include "platform/card_masking.h"
#include "reports/day_scan.h"
#include "reports/list_windows.h"
#include "reports/order_adding.h"
#include "reports/report_browser.h"
#include "reports/report_journal.h"
#include "reports/report_window.h"
#include "storage/dynamic_arrays.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/record_cache.h"
#include "storage/row_readers.h"
#include "tender/gift_cards.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

constexpr int kHistoryList = 9;      // string list 9: the histories' working list
constexpr int kCardNamesList = 0;    // string list 0: the gift card names (or a card's history)
constexpr int kCardRecordList = 4;   // string list 4: the gift card record read
constexpr int16_t kHistoryTable = 9; // the report table and active tab of a history
constexpr int16_t kItemHistory = 1;  // g_browser_history: an item's sales, the gift-card list
constexpr int16_t kContactHistory = 2;
constexpr int16_t kGiftCardTable = 1;       // the report table the gift-card list shows under
constexpr int16_t kTabAfterGiftCards = 3;   // the tab the report window returns to
constexpr int kHistoryReportButton = 106;   // the report window's history report
constexpr int kShowRowsButton = 13;         // ... and the step that shows its rows
constexpr int kFirstHistoryEntry = 500;     // contact history lines start here
constexpr size_t kShortestHistoryLine = 51; // shorter entries are no history lines
constexpr int32_t kMostGiftCards = 100000;
constexpr size_t kGiftCellChars = 60;
constexpr size_t kGiftLineChars = 254;
constexpr int kDaysShown = 365; // the item history: the days up to today
constexpr int16_t kNoticePlacementCode = 12345;
constexpr int kJournalDateKept = 12; // characters of the date-time a history shows

// The journal records gathered last, as indices into the report journal.
std::vector<int32_t>& gathered() {
    static std::vector<int32_t> records;
    return records;
}

// A text as a history may show it: card-number runs masked.
std::string shown(std::string_view text) {
    return platform::mask_card_digits(text);
}

std::string last_chars(const std::string& text, size_t n) {
    return text.size() > n ? text.substr(text.size() - n) : text;
}

// Writes order list row `row` from its columns 1-12 (each cut to its stored width).
void put_history_row(int32_t row, const std::array<std::string, 13>& columns) {
    uint8_t* r = dyn_element(kOrderListArray, row);
    if (!r) return;
    for (int k = 1; k <= 12; ++k) {
        const OrderListField& f = kOrderListFields[size_t(k - 1)];
        put_fixed_text(r + f.offset, f.width, shown(columns[size_t(k)]));
    }
    dyn_touch(kOrderListArray);
}

void enter_history_tab() {
    g_active_tab_in_browser = gAT;
    g_browser_header = kHistoryTable;
    gAT = kHistoryTable;
}

// The business day `days` before today, as (year, day of year).
BusinessDay days_before_today(int days) {
    const BusinessDay today = business_day_now();
    DateTime first_of_year;
    first_of_year.year = today.year;
    const int64_t at = seconds_of(first_of_year) + int64_t(today.day - 1 - days) * kSecondsPerDay;
    const DateTime then = date_time_of(at);
    BusinessDay d;
    d.year = then.year;
    d.day = GetDayOfYear(uint8_t(then.month), uint8_t(then.day), then.year);
    return d;
}

} // namespace

int32_t GetItemSales(int16_t first_day, int16_t last_day, int16_t first_year, int16_t last_year,
                     const std::string& id) {
    gathered().clear();
    get_sales(first_day, last_day, first_year, last_year);
    const int32_t n = report_journal_count();
    if (n == 0) return 0;
    for (int32_t k = 0; k < n; ++k)
        if (report_journal_field(k, 1) == id) gathered().push_back(k);
    return int32_t(gathered().size()) + 1;
}

std::string item_sale_field(int32_t k, int slot) {
    if (k < 0 || size_t(k) >= gathered().size()) return {};
    return std::string(report_journal_field(gathered()[size_t(k)], slot));
}

int ItemSales(const std::string& id) {
    CFIndexClear(kHistoryList);
    gDBCount_A[kHistoryList] = 0;
    const BusinessDay today = business_day_now();
    const BusinessDay first = days_before_today(kDaysShown - 1);
    const int32_t n =
        GetItemSales(first.day, today.day, int16_t(first.year), int16_t(today.year), id);
    if (n < 2) {
        // The tab and the order list stay as they were.
        message("No recent history ", 0, kNoticePlacementCode);
        return 0;
    }
    enter_history_tab();
    dyn_empty(kOrderListArray);
    for (int32_t k = 0; k + 1 < n; ++k) {
        auto f = [&](int slot) { return item_sale_field(k, slot); };
        std::array<std::string, 13> c;
        c[1] = f(15);
        c[2] = f(9);
        c[3] = f(10);
        c[4] = stored_number(g_dollar, text_value(f(4)));
        c[5] = stored_number(g_dollar, text_value(f(5)));
        c[6] = f(6);
        c[7] = last_chars(f(14), kJournalDateKept);
        c[8] = f(12);
        c[9] = shown_line_user_text(f(12), f(2), f(13));
        c[10] = f(2);
        c[11] = f(30);
        c[12] = f(19);
        put_history_row(k + 1, c);
    }
    g_browser_history = kItemHistory;
    database(0, 0, kOrderListKind);
    g_browser_history = 0;
    return 0;
}

int show_sales_browser() {
    g_find_same = 0;
    CFIndexClear(kHistoryList);
    const int source = g_giftcardhistory == 1 ? kCardNamesList : gAT;
    const long last = std::max<long>(CFIndexCount(source) - 1, kFirstHistoryEntry);
    int32_t n = 0;
    for (long k = kFirstHistoryEntry; k <= last; ++k) {
        const std::string line = CFIndexGet(source, k);
        if (line.size() >= kShortestHistoryLine) CFIndexSet(kHistoryList, ++n, line);
    }
    gDBCount_A[kHistoryList] = n;
    g_browser_history = kContactHistory;
    enter_history_tab();
    dyn_empty(kOrderListArray);
    for (int32_t i = 1; i <= n; ++i) {
        extract(i, kHistoryList);
        auto F = [](int k) { return g_array_A[size_t(k)]; };
        std::array<std::string, 13> c;
        c[1] = F(1);
        c[2] = F(3);
        c[3] = F(14);
        c[4] = F(4);
        c[5] = F(5);
        c[6] = F(7).substr(0, 7);
        c[7] = last_chars(F(2), 10);
        c[8] = F(10);
        c[9] = F(13);
        c[10] = F(14);
        c[12] = F(11);
        put_history_row(i, c);
    }
    database(0, 0, kOrderListKind);
    g_browser_history = 0;
    return 0;
}

int show_giftcard_browser() {
    g_find_same = 0;
    CFIndexClear(kHistoryList);
    folder_scan(int16_t(g_giftcard_database_folder), kHistoryList);
    CFIndexClear(kCardNamesList);
    for (int32_t k = 1; k <= kMostGiftCards; ++k) {
        const std::string name = CFIndexGet(kHistoryList, k);
        if (name.empty()) break;
        CFIndexSet(kCardNamesList, k, name);
    }
    CFIndexClear(kHistoryList);
    int32_t lines = 0;
    for (int32_t k = 1; k <= kMostGiftCards; ++k) {
        const std::string name = CFIndexGet(kCardNamesList, k);
        if (name.empty()) break;
        g_err = open_list(g_giftcard_database_folder, kCardRecordList, name);
        if (g_err != 0) continue; // an unreadable card is left out
        auto field = [](int e) { return CFIndexGet(kCardRecordList, e); };
        std::array<std::string, 21> e;
        const std::string number = field(kGiftNumberEntry);
        const std::string masked = number.empty() ? number : mask_card_number(number);
        e[1] = masked;
        e[3] = field(3);
        e[4] = field(4);
        e[5] = field(5);
        e[6] = field(6);
        e[7] = masked;
        for (int f = 8; f <= 11; ++f)
            e[size_t(f)] = field(f);
        e[14] = last_chars(field(kGiftCreatedEntry), 11);
        std::string line;
        for (int f = 1; f <= 20; ++f)
            line += (shown(e[size_t(f)]) + "\t").substr(0, kGiftCellChars);
        line = line.substr(0, kGiftLineChars) + "\r";
        CFIndexSet(kHistoryList, ++lines, line);
    }
    gDBCount_A[kHistoryList] = lines;
    g_browser_history = kItemHistory;
    g_active_tab_in_browser = kTabAfterGiftCards;
    g_browser_header = kGiftCardTable;
    gAT = kHistoryTable;
    database(0, 0, kReportListKind);
    button_browser(kHistoryReportButton);
    button_browser(kShowRowsButton);
    return 0;
}

void reset_sales_history() {
    gathered().clear();
}
