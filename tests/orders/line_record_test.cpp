// The order line record: the 20 fields made from the current item and the order header, the
// transaction code, the date-time stamp, and the join that never loses a field.
#include "common/dates.h"
#include "common/open_order.h"
#include "orders/order_fixture.h"

namespace {

// Checks the tab-separated text an order line is stored as. The fixture puts the order header into
// table cells and the item into globals. line() then runs transaction_data(), which works out the
// fields from that shared state, and join_order_line(), which turns them into one text ending in a
// carriage return. The tests change a few globals, build the line and read single fields back by
// number. One test calls join_record() directly to see how it cuts when the limit is very tight.
class LineRecord : public OrderTest {
protected:
    void SetUp() override {
        OrderTest::SetUp();
        set_field_cell(1, 3, "C-LEVEL3");
        set_field_cell(30, 3, "S00042");
        // Only the part before the \x01 reaches the line: the clerk field must come out as "Ann".
        set_field_cell(31, 3, "Ann\x01hidden");
        g_orderfolderpath = "Sales 2026-351";
        g_sales_order_file = "Sale-00042";
        set_item();
    }
    // Puts the item back to two apples at 2.50, with 5.00 as the extended price. It leaves the
    // gift card and one-item return flags alone, so a test that uses them sets them itself.
    void set_item() {
        g_salesaccount.clear();
        g_department.clear();
        g_itemdiscount.clear();
        g_useritemdescription.clear();
        g_customer_tax_level = 1;
        gSM = 0;
        g_itemid = "APPLE";
        g_itemdescription = "Apple";
        g_itemunitprice = "   2.50";
        g_itemextprice = "   5.00";
        g_original_price = "   2.50";
        g_itemqty = "2";
        g_tax_item_rate = "1";
    }
    // The order matters: join_order_line() takes no arguments and joins what transaction_data()
    // has just left behind.
    std::string line() {
        transaction_data();
        return join_order_line();
    }
};

} // namespace

TEST_F(LineRecord, FieldsOfASalesLine) {
    std::string record = line();
    // Entry 0 is a filler so that the index equals the field number. A null entry is skipped:
    // field 14 is the date-time stamp, which has its own test, and field 20 has no initializer
    // here and so is null too.
    const char* expected[21] = {"",
                                "APPLE",
                                "Apple",
                                " 2.5",
                                " 5",
                                "   2.50",
                                "C-LEVEL3",
                                "Unassigned",
                                "1",
                                " 2",
                                "Ann",
                                "Drawer 1",
                                "10-Sell",
                                "",
                                nullptr,
                                "S00042",
                                "Unassigned",
                                "",
                                "Sales 2026-351",
                                "Sale-00042"};
    for (int k = 1; k <= 20; ++k) {
        if (expected[k]) {
            EXPECT_EQ(record_field(record, k), expected[k]) << "field " << k;
        }
    }
    // Each of the 20 fields is followed by a tab, the last one included, so there are 20 tabs and
    // not 19 before the carriage return.
    EXPECT_EQ(count_tabs(record), 20);
    EXPECT_EQ(record.back(), '\r');
    // Building the line also leaves values outside the record. The last sale amount is the unit
    // price 2.5, not the extended price 5.
    EXPECT_EQ(field_cell(98, 3), "1");
    EXPECT_DOUBLE_EQ(g_lastqtysold, 2);
    EXPECT_DOUBLE_EQ(g_lastsaleamount, 2.5);
}

// A typed 0 stays 0 on a sale and also zeroes both price fields, but becomes 1 on a purchase. The
// one-item return flag overrides a typed 3 with -1. A negative quantity is coded as a return
// unless the gift card flag is set. The extended price follows g_itemextprice, not the stored
// quantity: it stays 5 even when the quantity becomes -1. A customer at tax level 0 overrides the
// item's own rate of 1.
TEST_F(LineRecord, QuantityRulesAndTransactionCodes) {
    struct Case {
        const char* what;
        int16_t mode;
        const char* quantity;
        int16_t gift_card;
        int16_t return_one;
        int16_t tax_level;
        const char* stored_quantity;
        const char* code;
        const char* ext;
        const char* original;
        const char* tax;
    } cases[] = {
        {"sale of 0", 0, "0", 0, 0, 1, " 0", "10-Sell", " 0", "0", "1"},
        {"purchase of 0", 1, "0", 0, 0, 1, " 1", "20-Buy", " 5", "   2.50", "1"},
        {"return of 2", 0, "-2", 0, 0, 1, "-2", "10-Sell [Return]", " 5", "   2.50", "1"},
        {"gift card", 0, "-2", 1, 0, 1, "-2", "10-Sell Gift Card", " 5", "   2.50", "1"},
        {"one-item return", 0, "3", 0, 1, 1, "-1", "10-Sell [Return]", " 5", "   2.50", "1"},
        {"untaxed customer", 0, "2", 0, 0, 0, " 2", "10-Sell", " 5", "   2.50", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set_item();
        gSM = c.mode;
        g_itemqty = c.quantity;
        g_valid_GC = c.gift_card;
        g_return_one_item = c.return_one;
        g_customer_tax_level = c.tax_level;
        std::string record = line();
        EXPECT_EQ(record_field(record, kLineQuantity), c.stored_quantity);
        EXPECT_EQ(record_field(record, kLineCode), c.code);
        EXPECT_EQ(record_field(record, kLineExtPrice), c.ext);
        EXPECT_EQ(record_field(record, kLineOriginalPrice), c.original);
        EXPECT_EQ(record_field(record, kLineTaxRate), c.tax);
        // Purchases do not take the folder set in g_orderfolderpath; they name a purchases folder
        // instead.
        EXPECT_EQ(record_field(record, kLineFolder),
                  c.mode == 1 ? "Purchases 2026" : "Sales 2026-351");
        // One-line flags last for one line.
        EXPECT_EQ(g_valid_GC, 0);
        EXPECT_EQ(g_return_one_item, 0);
    }
}

// The stamp is the time kept in header cell 25, or the clock when that cell is empty or starts
// with 0. With table service on, 02:30 on 17 December still belongs to the evening before, so the
// stamp goes back one day, 86400 seconds, to 02:30 on the 16th.
TEST_F(LineRecord, DateTimeIsTheOrdersTimeOrNowOnTheBusinessDay) {
    int64_t order_time = moment(2026, 12, 16, 18, 5);
    int64_t now = moment(2026, 12, 17, 2, 30);
    platform::test_set_now_1904(now);
    struct Case {
        const char* what;
        std::string field25;
        // The cell holds a date text first and the seconds after it; only the seconds end up in
        // the line.
        int16_t table_service;
        int64_t expected;
    } cases[] = {
        {"the order's time", "12/16/26    " + seconds_text(order_time), 0, order_time},
        {"empty: now", "", 0, now},
        {"a leading 0: now", "0", 0, now},
        {"table service at 02:30", "", 1, now - 86400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set_field_cell(25, 3, c.field25);
        g_bistal = c.table_service;
        std::string stamp = record_field(line(), kLineDateTime);
        EXPECT_EQ(stamp, seconds_text(c.expected));
    }
    // A moment past 2040 is written whole.
    platform::test_set_now_1904(moment(2041, 3, 1, 12, 0));
    // The last case left table service on, which could move the stamp by a day. Counted from 1904,
    // seconds outgrow an unsigned 32-bit number in February 2040, so a stamp from 2041 shows that
    // nothing wraps.
    g_bistal = 0;
    set_field_cell(25, 3, "");
    EXPECT_EQ(record_field(line(), kLineDateTime), seconds_text(moment(2041, 3, 1, 12, 0)));
}

TEST_F(LineRecord, TextsAreCutTo100AndLongLinesKeepEveryField) {
    g_itemdescription = std::string(150, 'D');
    EXPECT_EQ(record_field(line(), kLineDescription), std::string(100, 'D'));
    g_itemdescription = "Apple";
    g_useritemdescription = std::string(150, 'U');
    EXPECT_EQ(record_field(line(), kLineUserText), std::string(100, 'U'));
    // The cut is also written back to the global, so later users of the text see the short form.
    EXPECT_EQ(g_useritemdescription.size(), 100u);

    // Texts that would pass 250 characters are cut, longest first; no field moves.
    g_itemdescription = std::string(100, 'D');
    // Two texts of 100 and a note of 40 are too much once the other fields and the tabs are added.
    // Cutting the longest first brings both texts down to the note's length before the note itself
    // loses anything.
    g_useritemdescription = std::string(100, 'U');
    g_itemdiscount = std::string(40, 'N');
    g_department = "Fruit and vegetables";
    std::string record = line();
    ASSERT_EQ(record.back(), '\r');
    // The limit counts the fields and their tabs but not the closing carriage return.
    EXPECT_EQ(record.size() - 1, kMaxRecordChars);
    EXPECT_EQ(count_tabs(record), 20);
    EXPECT_EQ(record_field(record, kLineDepartment), "Fruit and vegetables");
    EXPECT_EQ(record_field(record, kLineOrderFile), "Sale-00042");
    EXPECT_EQ(record_field(record, kLineVersion), "v9");
    size_t d = record_field(record, kLineDescription).size();
    size_t u = record_field(record, kLineUserText).size();
    size_t n = record_field(record, kLineNote).size();
    EXPECT_EQ(record_field(record, kLineDescription), std::string(d, 'D'));
    // The three lengths may differ by one, since the excess need not divide evenly by three.
    EXPECT_LE(std::max({d, u, n}) - std::min({d, u, n}), 1u); // cut down to even lengths
}

// Five fields of 80 characters and 5 tabs make 405 against a limit of 100. Emptying the free text,
// field 2, still leaves 325, so the other four must be cut as well, yet the tabs stay and each
// field keeps its number.
TEST_F(LineRecord, JoinCutsOtherFieldsOnlyWhenTheFreeTextsAreGone) {
    std::array<std::string, kLineFields + 1> fields;
    for (int k = 1; k <= 5; ++k)
        fields[size_t(k)] = std::string(80, char('a' + k));
    std::string record = join_record(fields, 5, {2}, 100, "\r");
    EXPECT_EQ(count_tabs(record), 5);
    EXPECT_LE(record.size() - 1, 100u);
    EXPECT_EQ(record_field(record, 2), ""); // the free text went first
    EXPECT_GT(record_field(record, 1).size(), 0u);
}
