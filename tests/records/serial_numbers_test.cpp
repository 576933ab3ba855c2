// Window 67: serial numbers recorded as history lines of the item, as a person enters them.
#include "common/dates.h"
#include "common/front_window.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/session_state.h"
#include "common/tender_state.h"
#include "common/window_numbers.h"
#include "orders/line_record.h"
#include "records/records_fixture.h"
#include "records/serial_numbers.h"
#include "records/window_input.h"
#include "shell/dialog_routing.h"
#include "shell/main_loop.h"
#include "shell/startup.h"
#include "storage/field_grid.h"
#include "storage/order_files.h"

namespace {

// Enters serial numbers through simulated typing and clicks, then checks both the item's stored
// record and the window's own list. The fixture writes a PHONE record whose history begins at
// entry 500, and each added number becomes a TAB-separated line in the first free entry from there
// on. Tests open the window, call enter() and split the stored line into numbered fields. The
// window works with globals such as g_serialnumber_file and g_itemqty, so a test can redirect or
// observe it through them.
constexpr int W = kSerialNumberWindow;
constexpr int kDone = 1, kList = 3, kEntry = 5, kAdd = 6, kRemove = 7;

class SerialNumbers : public RecordsTest {
protected:
    // The base set-up comes first because the record written at the end needs its empty database.
    // Entry 500 counts as used, while 501, holding just "x", is still taken as free, so the first
    // added line lands there.
    void SetUp() override {
        RecordsTest::SetUp();
        install_vectors();
        install_dialog_event_sources();
        g_windowtoclose = 0; // no close left over from another test
        // Both names are longer than a history line keeps: the tests expect "DRAWER-ONE" and the
        // twelve characters "ANNABELLE-SM".
        g_active_drawer = "DRAWER-ONE-LONG";
        g_current_clerk = "ANNABELLE-SMITH";
        write_item("PHONE", {{1, "PHONE"}, {29, "S/N"}, {500, "old line\t"}, {501, "x"}});
        scan();
    }
    void TearDown() override {
        // Tests may end with the window still open, so it is closed before the base class takes
        // the shop down.
        if (platform::window_exists(W)) platform::close_window(W);
        RecordsTest::TearDown();
    }
    void enter(const std::string& serial) {
        type_into(W, kEntry, serial);
        click_control(W, kAdd);
    }
    std::vector<std::string> listed() {
        std::vector<std::string> rows;
        for (int r = 0; r < platform::list_rows(W, kList); ++r)
            rows.push_back(platform::list_cell(W, kList, r, 0));
        return rows;
    }
    // The TAB-ended fields of a stored line, from 1.
    std::vector<std::string> fields_of(const std::string& line) {
        // The empty first element makes f[k] field k, matching the numbering used in the tests.
        std::vector<std::string> f{""};
        size_t at = 0;
        // `at` moves past each TAB, so "A\tB\t" gives fields "A" and "B" and leaves `at` at 4, the
        // length of the line.
        for (size_t tab; (tab = line.find('\t', at)) != std::string::npos; at = tab + 1)
            f.push_back(line.substr(at, tab - at));
        EXPECT_EQ(at, line.size()) << "every field ends in a TAB, nothing follows";
        return f;
    }
};

using Rows = std::vector<std::string>;

TEST_F(SerialNumbers, BothLineKindsFieldByField) {
    const std::string when = localdate(0);
    g_itemunitprice = "   120.00";
    g_original_price = "150.00";
    g_salesaccount = "5000";
    g_department = "Phones";
    g_itemdiscount = "10";
    g_dailypurchasefolder = "_purchases";
    g_sales_order_file = "Buy-00042";
    // These two cells show up in the buying line alone, as field 6 ("V100") and field 15 ("42").
    set_field_cell(1, 3, "V100");
    set_field_cell(30, 3, "42");
    struct Case {
        int16_t from_po;
        Rows expected; // fields 1-20
    } cases[] = {
        {0,
         {"PHONE",      "Manual",          " 0", " 0", "", "Receive", "", "",  " 1", "ANNABELLE-SM",
          "DRAWER-ONE", "21-Receive Item", "A1", when, "", "",        "", "-", "-",  ""}},
        {1, {"PHONE", "Manual", "   120.00",    "",           "150.00",    "V100", "5000",
             "",      " 0",     "ANNABELLE-SM", "DRAWER-ONE", "20-Buy",    "A1",   when,
             "42",    "Phones", "10",           "_purchases", "Buy-00042", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from_po);
        // The record is written afresh so that 501 is free again; otherwise the second case's line
        // would go to 502.
        write_item("PHONE", {{1, "PHONE"}, {29, "S/N"}, {500, "old line\t"}, {501, "x"}});
        g_itemqty = "5";
        // The lower-case id finds PHONE: the title keeps the typed spelling, while field 1 of the
        // line holds the stored one.
        open_serial_numbers("phone", c.from_po);
        EXPECT_EQ(platform::window_title(W), "Serial Numbers : phone");
        enter("A1");
        const Rows f = fields_of(stored_field(1, "PHONE", 501));
        EXPECT_EQ(Rows(f.begin() + 1, f.end()), c.expected) << "the first free entry (501)";
        EXPECT_EQ(stored_field(1, "PHONE", 500), "old line\t");
        EXPECT_EQ(g_itemqty, c.from_po ? "1" : "5");
        click_control(W, kDone);
        main_loop_pass();
        EXPECT_FALSE(platform::window_exists(W));
        EXPECT_EQ(g_record_serialfromPO, 0) << "closing returns to receiving";
    }
}

TEST_F(SerialNumbers, TwiceRemoveNotFoundAndFull) {
    open_serial_numbers("PHONE", 0);
    enter("A1");
    // The first add filled 501, so this one goes to 502 and B2 below goes to 503.
    press_key(W, 13); // Return adds the same number again
    EXPECT_EQ(listed(), (Rows{"A1", "A1"}));
    EXPECT_EQ(fields_of(stored_field(1, "PHONE", 502))[13], "A1") << "no duplicate check";

    enter("B2");
    EXPECT_EQ(listed(), (Rows{"B2", "A1", "A1"})) << "newest first";
    EXPECT_FALSE(platform::control_enabled(W, kRemove));
    choose_list_row(W, kList, 0, 18);
    EXPECT_TRUE(platform::control_enabled(W, kRemove));
    click_control(W, kRemove);
    EXPECT_EQ(listed(), (Rows{"A1", "A1"}));
    EXPECT_EQ(fields_of(stored_field(1, "PHONE", 503))[13], "B2") << "its line stays";

    type_into(W, kEntry, "");
    click_control(W, kAdd);
    EXPECT_EQ(platform::list_rows(W, kList), 2) << "an empty entry adds nothing";

    // Changing the global redirects the open window to an item without a record, so the add fails
    // and the list must stay as it was.
    g_serialnumber_file = "GHOST";
    enter("C3");
    EXPECT_EQ(notice(), "Item not found");
    EXPECT_EQ(listed(), (Rows{"A1", "A1"})) << "only a stored number is listed";

    // History runs from entry 500 to 100000, so filling all of it leaves no free entry for D4.
    Fields full{{1, "FULL"}};
    for (int k = 500; k <= 100000; ++k)
        full[k] = "used";
    write_item("FULL", full);
    scan();
    g_serialnumber_file = "FULL";
    enter("D4");
    EXPECT_EQ(notice(), "The history of FULL is full; the serial number was not stored");
    EXPECT_EQ(listed(), (Rows{"A1", "A1"}));
}

} // namespace

namespace {

TEST_F(SerialNumbers, Picture) {
    open_serial_numbers("PHONE", 0);
    enter("SN-0001");
    enter("SN-0002");
    // The third number is typed but not added, so the picture shows a filled entry above or beside
    // two listed rows.
    type_into(W, kEntry, "SN-0003");
    EXPECT_TRUE(shoot_window(W, "serial_numbers_67.png"));
}

} // namespace
