// Adding a contact at the counter in window 32: the proposed account ID, the fields typed, the
// Return walk, the refusals, and where the new contact goes (a new order or the open one).
#include "records/records_fixture.h"

#include "common/command_queue.h"
#include "common/design_state.h"
#include "common/field_buffer.h"
#include "common/front_window.h"
#include "common/preference_numbers.h"
#include "orders/order_numbers.h"
#include "platform/controls.h"
#include "platform/testing.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "records/add_contact.h"
#include "records/record_ids.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"

#include <cerrno>

namespace {

constexpr int W = kAddContactWindow;
constexpr int kOk = 1;
// These are the control numbers of window 32. The entry fields from kId to kEmail run without a
// gap from 4 to 12, and the Return walk below counts through them, so renumbering one breaks that
// loop.
constexpr int kId = 4;
constexpr int kName = 5;
constexpr int kCity = 8;
constexpr int kEmail = 12;
constexpr int kTaxable = 21;
constexpr int kReturn = 13;

// The button and key handlers report through globals as well as through the window, so SetUp and
// TearDown both clear the ones these tests change. A test can then read a 0 in g_windowtoclose or
// g_customer_tax_level as "not touched".
class AddContact : public RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        g_prefstring_A[kPrefContactPrefix] = "C";
        g_start_new_order_new_customer = 0;
        g_customer_tax_level = 0;
        g_windowtoclose = 0;
        // With the prefix C, a last number of 41 makes C00042 the proposed ID that most tests
        // below look for.
        counter(41);
    }
    void TearDown() override {
        // Tests that end in a refusal or a failed save leave the window open, while others may
        // not, hence the check before closing.
        if (platform::window_exists(W)) platform::close_window(W);
        // Disarms the write failure that the failed-save test sets up, so that it cannot reach the
        // next test's files.
        platform::test_reset_durable_steps();
        g_start_new_order_new_customer = 0;
        g_windowtoclose = 0;
        RecordsTest::TearDown();
    }
    // "DB Counter" with the last contact number given out.
    void counter(int last) {
        // The counter file is written by way of a borrowed list. It is cleared first so that no
        // older rows are saved along with the two set here, and again afterwards so that the
        // numbers do not stay behind in memory.
        constexpr int kScratch = 8;
        CFIndexClear(kScratch);
        CFIndexSet(kScratch, 1, " 0");
        // The second row is the number last given out, not the next one: 41 here proposes 42.
        CFIndexSet(kScratch, 2, " " + std::to_string(last));
        ASSERT_EQ(save_list(kScratch, "DB Counter", kDefaultFolder), 0);
        CFIndexClear(kScratch);
    }
    // Replaces the whole text of the control instead of adding to it, and leaves the focus there.
    // A test that depends on the focus has to set it again afterwards.
    void type(int control, const std::string& text) {
        platform::set_keyboard_focus(W, control);
        platform::set_control_text(W, control, text);
    }
    std::string text(int control) { return platform::control_text(W, control); }
};

TEST_F(AddContact, TheProposedIdComesFromTheCounter) {
    BuildAddCustomerWnd();
    ASSERT_TRUE(platform::window_visible(W));
    EXPECT_EQ(platform::window_title(W), "Add New Contact and Start Order");
    EXPECT_EQ(text(kId), "C00042");
    EXPECT_EQ(platform::keyboard_focus(W), kId);
    EXPECT_EQ(g_edit_tab_field, kId);
    EXPECT_EQ(platform::control_value(W, kTaxable), 1);

    struct Case {
        const char* prefix;
        const char* suffix;
        int64_t number;
        const char* id;
    };
    // Numbers are padded to five digits and longer ones are kept whole. A numeric suffix is added,
    // not appended: 100 + 5 = 105 gives C00105. In the last case the prefix has 30 letters and the
    // number 7 digits; the prefix gives way, and 23 letters plus 7 digits make an ID of 30
    // characters.
    const Case cases[] = {
        {"C", "", 42, "C00042"},
        {"C", "", 12345, "C12345"},
        {"C", "", 1000000, "C1000000"}, // written in full, never 00000
        {"C", "100", 5, "C00105"},
        {"", "", 7, "00007"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZABCD", "", 1000000, "ABCDEFGHIJKLMNOPQRSTUVW1000000"},
    };
    for (const Case& c : cases) {
        g_prefstring_A[kPrefContactPrefix] = c.prefix;
        g_prefstring_A[kPrefContactSuffix] = c.suffix;
        EXPECT_EQ(new_contact_id(c.number), c.id) << c.number;
    }
}

TEST_F(AddContact, OkStoresTheContactAndStartsItsOrder) {
    g_pref_A[kPrefContactDiscount] = 3;
    // This flag decides where the contact goes after OK. With 1 the handler leaves menu number 245
    // and the ID in g_array_A[1] to start an order; with 0 it fills in the open order instead.
    g_start_new_order_new_customer = 1;
    BuildAddCustomerWnd();
    type(kId, "%C77?"); // swiped: the card's sentinels go
    type(kName, "   "); // blanks are a name
    type(kCity, "Portsmouth");
    type(kEmail, "a@b.test");
    platform::set_control_value(W, kTaxable, 0);
    button_addcustomer(kOk);
    EXPECT_EQ(asked(), "");
    EXPECT_EQ(stored_field(2, "C77", 1), "C77");
    EXPECT_EQ(stored_field(2, "C77", 2), "   ");
    EXPECT_EQ(stored_field(2, "C77", 6), "Portsmouth");
    EXPECT_EQ(stored_field(2, "C77", 11), "a@b.test");
    EXPECT_EQ(stored_field(2, "C77", 14), "3");
    EXPECT_EQ(stored_field(2, "C77", 15), "0") << "Taxable unchecked";
    EXPECT_EQ(g_menuNum, 245);
    EXPECT_EQ(g_array_A[1], "C77");
    // The handler is called directly and no main loop pass follows, so the request to close the
    // window is still waiting in g_windowtoclose.
    EXPECT_EQ(g_windowtoclose, W);
    // No scan() runs after OK. Finding the row and counting one contact therefore shows that the
    // save itself entered the contact in the index.
    const int32_t row = record_index_find(2, 1, "C77");
    EXPECT_EQ(g_last_record_A[2], row);
    EXPECT_EQ(DBCount(2), 1);
}

TEST_F(AddContact, WithoutANewOrderTheOpenOrderTakesTheContact) {
    BuildAddCustomerWnd();
    type(kName, "Harbour Cafe");
    type(kCity, "Portsmouth");
    button_addcustomer(kOk);
    EXPECT_EQ(stored_field(2, "C00042", 15), "1");
    EXPECT_EQ(stored_field(2, "C00042", 14), "1");
    // The order's cells 1, 2 and 6 take the ID, name and city, the same field numbers as in the
    // contact record.
    EXPECT_EQ(field_cell(1, kSalesOrderTab), "C00042");
    EXPECT_EQ(field_cell(2, kSalesOrderTab), "Harbour Cafe");
    EXPECT_EQ(field_cell(6, kSalesOrderTab), "Portsmouth");
    EXPECT_EQ(g_customer_tax_level, 1);
    EXPECT_EQ(g_menuNum, 0);
}

TEST_F(AddContact, ATaxableCustomerTakesTheDefaultTaxLevel) {
    // The preference is one higher than the level it stands for, so 3 must give 2 both in field 15
    // and in g_customer_tax_level.
    g_pref_A[kPrefContactTaxLevel] = 3; // "Default Tax level": level 2
    BuildAddCustomerWnd();
    type(kName, "Harbour Cafe");
    button_addcustomer(kOk);
    EXPECT_EQ(stored_field(2, "C00042", 15), "2");
    EXPECT_EQ(g_customer_tax_level, 2);
}

TEST_F(AddContact, RefusalsKeepTheWindowAndWriteNothing) {
    write_contact("TAKEN", {{1, "TAKEN"}, {2, "Someone"}});
    // The ID must be in the index before the window is used, or the duplicate case would have
    // nothing to collide with. That case types it in lower case, so the match has to ignore case.
    scan();
    BuildAddCustomerWnd();
    struct Case {
        const char* id;
        const char* name;
        const char* sheet;
    };
    const Case cases[] = {
        {"", "Ann", " An Account ID must be entered "},
        {"C9", "", " A name must be entered "},
        {"taken", "Ann", " This Account ID already exists "},
    };
    for (const Case& c : cases) {
        // Earlier sheets are dropped so that asked() holds just the one raised by this case. All
        // cases run in the same window, which each refusal has to leave open for the next.
        platform::test_clear_asked_dialogs();
        type(kId, c.id);
        type(kName, c.name);
        button_addcustomer(kOk);
        EXPECT_EQ(asked(), c.sheet);
        EXPECT_TRUE(platform::window_exists(W));
        EXPECT_EQ(text(kName), c.name);
    }
    EXPECT_EQ(stored_field(2, "TAKEN", 2), "Someone");
    EXPECT_FALSE(file_exists(2, "C9"));
    EXPECT_EQ(DBCount(2), 1);
    EXPECT_EQ(g_windowtoclose, 0);
}

TEST_F(AddContact, AFailedSaveKeepsTheWindowAndPutsNothingOnTheOrder) {
    BuildAddCustomerWnd();
    type(kName, "Harbour Cafe");
    // A marker in the order's contact cell: it would be overwritten if the order were filled in
    // before the save had succeeded.
    set_field_cell(1, kSalesOrderTab, "_SALES");
    // The steps are reset before the failure is armed, so that step 1 means the first durable
    // write made by OK and not one made by SetUp when it saved the counter.
    platform::test_reset_durable_steps();
    platform::test_fail_at_durable_step(1, ENOSPC);
    button_addcustomer(kOk);
    EXPECT_FALSE(file_exists(2, "C00042"));
    EXPECT_TRUE(platform::window_exists(W));
    EXPECT_EQ(g_windowtoclose, 0);
    EXPECT_EQ(text(kName), "Harbour Cafe");
    EXPECT_EQ(field_cell(1, kSalesOrderTab), "_SALES");
    EXPECT_EQ(said(), "The contact was not saved");
}

TEST_F(AddContact, ReturnWalksTheFieldsAndSavesAfterTheLast) {
    BuildAddCustomerWnd();
    type(kName, "Ann");
    // type() has just moved the focus to the name, and the walk has to begin at the ID.
    platform::set_keyboard_focus(W, kId);
    // Eight Returns move the focus from control 5 to control 12 and store nothing on the way; the
    // ninth, pressed in the last field, saves.
    for (int next = kName; next <= kEmail; ++next) {
        keypress_add_customer(kReturn);
        EXPECT_EQ(platform::keyboard_focus(W), next);
        EXPECT_FALSE(file_exists(2, "C00042"));
    }
    keypress_add_customer(kReturn);
    EXPECT_EQ(stored_field(2, "C00042", 2), "Ann");

    // Escape cancels: nothing more is stored and no order starts.
    counter(50);
    // Set to 1 so that the check after Escape can see it being cleared. Left at 1, it would send
    // the next contact to a new order.
    g_start_new_order_new_customer = 1;
    BuildAddCustomerWnd();
    EXPECT_EQ(text(kId), "C00051");
    EXPECT_EQ(text(kName), "") << "a reopened window starts empty";
    keypress_add_customer(27);
    EXPECT_EQ(g_start_new_order_new_customer, 0);
    EXPECT_FALSE(file_exists(2, "C00051"));
}

} // namespace
