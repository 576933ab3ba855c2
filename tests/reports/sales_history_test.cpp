// Sales histories: an item's sales over the year up to today from the day files, a contact's (or a
// gift card's) history lines, and the gift-card list, with card numbers masked.
#include "reports_fixture.h"

#include "common/field_buffer.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/numbers.h"
#include "common/report_state.h"
#include "common/tab_numbers.h"
#include "platform/geometry.h"
#include "reports/report_browser.h"
#include "reports/sales_history.h"
#include "storage/dynamic_arrays.h"
#include "storage/folders.h"
#include "storage/journal.h"
#include "storage/list_files.h"
#include "storage/record_cache.h"
#include "storage/row_readers.h"
#include "tender/gift_cards.h"

#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;
// write_day_session is given no array number, so day_file has to build its rows in this one.
constexpr int kDayArray = 9;

// One sold line of a day file: journal slot -> text.
using Sale = std::vector<std::pair<int, std::string>>;

// Each test writes its own day files or list entries, runs one history command and reads back the
// order list rows or list 9.
class SalesHistory : public ReportsTest {
protected:
    // Finds the slot in kJournalFields and writes the text at that field's offset, within its
    // width. A slot number the table lacks writes nothing and raises no failure.
    static void put_slot(uint8_t* e, int slot, const std::string& text) {
        for (const JournalField& f : kJournalFields)
            if (f.slot == slot) put_fixed_text(e + f.offset, f.width, text);
    }
    // Builds the day in kDayArray and saves it as a session file. The ASSERT at the end leaves
    // only this helper, so a failed write does not stop the calling test.
    static void day_file(int year, int day, const std::vector<Sale>& sales) {
        dyn_empty(kDayArray);
        put_fixed_text(dyn_element(kDayArray, 0), kJournalFields[0].width, "New");
        // Row 0 holds the "New" row, so k is raised before use and the first sale lands in row 1.
        int k = 0;
        for (const Sale& sale : sales) {
            uint8_t* e = dyn_element(kDayArray, ++k);
            for (const auto& [slot, text] : sale)
                put_slot(e, slot, text);
        }
        char name[32];
        // The day is the day of the year, padded to three digits: day 5 of 2026 gives
        // "_session_2026_005".
        std::snprintf(name, sizeof name, "_session_%04d_%03d", year, day);
        ASSERT_EQ(write_day_session(name, kSessionsFolder), 0);
    }
    // Slots 4 and 5 hold different amounts and slot 19 repeats the invoice, so a column filled
    // from the wrong slot or the wrong sale shows up.
    static Sale sale(const std::string& id, const std::string& invoice) {
        return {{1, id},
                {2, "Blue shirt"},
                {4, "12.5"},
                {5, "15"},
                {9, "2"},
                {10, "Ann"},
                {12, "10-Sell"},
                {13, "note"},
                {14, "12/17/26 10:15 AM"},
                {15, invoice},
                {19, "Sale-" + invoice}};
    }
    // Column k (1-12) of order list rows 1 .. n.
    static Texts column(int k, int32_t n) {
        Texts out;
        // Columns count from 1 but the field table from 0: column 1 is kOrderListFields[0].
        const OrderListField& f = kOrderListFields[size_t(k - 1)];
        for (int32_t r = 1; r <= n; ++r)
            out.push_back(get_fixed_text(dyn_peek(kOrderListArray, r) + f.offset, f.width));
        return out;
    }
};

// Days 352 to 365 of 2025 are 14 days and days 1 to 351 of 2026 are 351, so the span is 365 days
// with today included. "SHIRT" differs only in case and must stay out.
TEST_F(SalesHistory, ItemHistoryCoversTheYearUpToTodayExactCase) {
    // Today is 17 December 2026, day 351: the span starts on day 352 of 2025.
    day_file(2026, 351, {sale("Shirt", "900"), sale("SHIRT", "901"), sale("Hat", "902")});
    day_file(2026, 151, {sale("Shirt", "800")}); // 200 days ago
    day_file(2025, 352, {sale("Shirt", "700")}); // the first day of the span
    day_file(2025, 351, {sale("Shirt", "600")}); // one day too old
    gAT = kItemsTab;
    ItemSales("Shirt");
    EXPECT_EQ(dyn_rows(kOrderListArray), 3);
    // The oldest sale comes first, although the newest day file was written first.
    EXPECT_EQ(column(1, 3), (Texts{"700", "800", "900"}));
    // The amount comes from slot 4 (12.5), not slot 5 (15), and is compared in the form
    // stored_number gives it.
    EXPECT_EQ(column(4, 1)[0], stored_number(g_dollar, 12.5));
    EXPECT_EQ(column(10, 1)[0], "Blue shirt");
    EXPECT_EQ(column(12, 1)[0], "Sale-700");
    // The text put in has 17 characters. The expected value is characters 4 to 15, which are the
    // last 12 once the final "AM" is cut off.
    EXPECT_EQ(column(7, 1)[0], "17/26 10:15 "); // the last 12 characters the journal kept
    EXPECT_EQ(gAT, kSalesOrderTab);             // the order list shows the history on the order tab
    EXPECT_EQ(g_active_tab_in_browser, kItemsTab);
    EXPECT_EQ(g_browser_history, 0);
}

// 1 March 2025 is day 60, so the span runs from day 62 of 2024, a leap year, to day 60 of 2025. A
// loop ending each year at day 365 would miss this sale.
TEST_F(SalesHistory, LeapDay366IsWithinTheYearBack) {
    set_now(2025, 3, 1);
    day_file(2024, 366, {sale("Shirt", "366")});
    // One matching sale gives 2, so the result is not the plain number of sales found.
    EXPECT_EQ(GetItemSales(62, 60, 2024, 2025, "Shirt"), 2);
    ItemSales("Shirt");
    EXPECT_EQ(column(1, 1), (Texts{"366"}));
}

TEST_F(SalesHistory, NoSaleShowsTheNoticeAndChangesNothing) {
    day_file(2026, 350, {sale("Shirt", "1")});
    dyn_empty(kOrderListArray);
    // A marker row: it must still be there afterwards, as a search without a match may not empty
    // the order list.
    put_fixed_text(dyn_element(kOrderListArray, 1), 64, "an order");
    gAT = kItemsTab;
    ItemSales("shirt"); // other case
    EXPECT_EQ(gAT, kItemsTab);
    EXPECT_EQ(column(1, 1), (Texts{"an order"}));
    EXPECT_EQ(GetItemSales(1, 365, 2030, 2030, "Shirt"), 0); // no day file read
}

TEST_F(SalesHistory, ContactHistoryShowsOnlyWholeLinesMasked) {
    // The padding makes a line long enough to count as whole. Entry 501 goes without it and is
    // dropped.
    const std::string pad(40, '.');
    CFIndexClear(kContactsTab);
    CFIndexSet(kContactsTab, 1, "C100");
    // fields: 1 invoice, 2 date, 3 qty, 4 price, 5 total, 7 code, 10, 11, 13 user text, 14
    CFIndexSet(kContactsTab, 500,
               "A-1\t12/01/2026\t1\t5.00\t5.00\t\t10-Sell Item\t\t\tTen\tEleven\t\t"
               "4111111111111111\tFourteen" +
                   pad);
    CFIndexSet(kContactsTab, 501, "too short\tline");
    CFIndexSet(kContactsTab, 502, "A-2\t11/02/2026\t3\t" + pad + "\t\t\t\t\t\t\t\t\t\tx");
    gAT = kContactsTab;
    show_sales_browser();
    // Entry 501 leaves no gap: A-2 moves up to row 2.
    EXPECT_EQ(gDBCount_A[9], 2);
    EXPECT_EQ(column(1, 2), (Texts{"A-1", "A-2"}));
    // These columns come from fields 3, 7, 2 and 11. The code "10-Sell Item" is cut to "10-Sell".
    const Texts first = {column(2, 1)[0], column(6, 1)[0], column(7, 1)[0], column(12, 1)[0]};
    EXPECT_EQ(first, (Texts{"1", "10-Sell", "12/01/2026", "Eleven"}));
    // The mask is ten x's and the last four digits, so 16 digits become 14 characters and the
    // length of the number is not shown.
    EXPECT_EQ(column(9, 1)[0], "xxxxxxxxxx1111");
    EXPECT_EQ(column(3, 1)[0], column(10, 1)[0]); // field 14 twice
    EXPECT_EQ(g_browser_history, 0);
}

TEST_F(SalesHistory, EmptyOrGiftCardHistory) {
    CFIndexClear(kContactsTab);
    CFIndexSet(kContactsTab, 1, "C100");
    gAT = kContactsTab;
    show_sales_browser();
    EXPECT_EQ(gDBCount_A[9], 0);
    EXPECT_EQ(dyn_rows(kOrderListArray), 0);

    // A gift card's history comes from list 0.
    CFIndexClear(0);
    // Only five fields, yet the line is shown: the 60 spaces give it the length that entry 501
    // lacked in the test above.
    CFIndexSet(0, 500, "G-9\t12/02/2026\t1\t25.00\t25.00" + std::string(60, ' '));
    // The tab is still the contacts tab, so this flag is what turns the history to list 0.
    g_giftcardhistory = 1;
    gAT = kContactsTab;
    show_sales_browser();
    EXPECT_EQ(column(1, 1), (Texts{"G-9"}));
}

TEST_F(SalesHistory, GiftCardListMasksEveryNumber) {
    for (auto [number, balance] : {std::pair{"6035550000001234", "20.00"}, {"GC-5678", "7.50"}}) {
        // List 0 is used again for each card, so it is cleared to keep the first card's entries
        // out of the second file.
        CFIndexClear(0);
        CFIndexSet(0, kGiftNumberEntry, number);
        CFIndexSet(0, kGiftLoadedEntry, "25.00");
        CFIndexSet(0, kGiftBalanceEntry, balance);
        CFIndexSet(0, kGiftContactEntry, "C100");
        CFIndexSet(0, kGiftCreatedEntry, "12/01/26  3900000000");
        ASSERT_EQ(save_list(0, number, g_giftcard_database_folder), 0);
    }
    show_giftcard_browser();
    ASSERT_EQ(gDBCount_A[9], 2);
    Texts lines = {CFIndexGet(9, 1), CFIndexGet(9, 2)};
    // The raw lines are searched, so an unmasked number is found in whichever field it stands.
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        EXPECT_EQ(line.find("6035550000001234"), std::string::npos);
        EXPECT_EQ(line.find("GC-5678"), std::string::npos);
        EXPECT_EQ(line.back(), '\r');
    }
    extract(1, 9);
    EXPECT_EQ(g_array_A[1], "xxxxxxxxxx1234");
    EXPECT_EQ(g_array_A[4], "20.00");
    // The number stands in fields 1 and 7, and both must be masked.
    EXPECT_EQ(g_array_A[7], "xxxxxxxxxx1234");
    // The created entry loses its date and one of the two spaces after it; the other space stays
    // in front of the digits.
    EXPECT_EQ(g_array_A[14], " 3900000000");
    extract(2, 9);
    EXPECT_EQ(g_array_A[1], "xxxxxxxxxx5678");
    EXPECT_EQ(g_browser_header, 9); // the report window's history view
    EXPECT_EQ(gAT, 9);
}

} // namespace
