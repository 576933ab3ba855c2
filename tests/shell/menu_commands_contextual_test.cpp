// The field's contextual menu and the history command through the dispatcher: what Show
// Matching Records hands on, where Open with sends a value, a file assigned to a field (and kept
// out when the record cannot be saved), the value-list names by tab, and the history browsers.
#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/design_state.h"
#include "common/field_buffer.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/report_state.h"
#include "common/tab_numbers.h"
#include "common/window_numbers.h"
#include "layout/field_links.h"
#include "menu_command_fixture.h"
#include "orders/price_shortcuts.h"
#include "reports/record_browsing.h"
#include "reports/report_printing.h"
#include "shell/internal_commands.h"
#include "storage/field_grid.h"
#include "storage/list_files.h"
#include "storage/tab_import.h"
#include "tender/gift_cards.h"

namespace {

// Sends contextual-menu, history and palette commands through the dispatcher and checks what they
// leave behind. A test first sets the active tab, the last cell and the cell's value, then calls
// run, which queues one pair and lets menu_actions handle it. The base class records the routines
// reached, and the tests compare their names and arguments along with the globals that were
// changed. Tables of cases clear that record on each pass, since it otherwise keeps growing within
// a test.
class ContextualCommands : public MenuCommandTest {
protected:
    void SetUp() override {
        MenuCommandTest::SetUp();
        // The base set-up must come first: it makes the fresh home and resets the program's state,
        // and the window is opened on top of that.
        open_window(kItemsWindow);
    }
    // Sets what the commands take from a click, without a real mouse event. Note the order: tab
    // before cell here, cell before tab in set_field_cell. The last call decides the current cell.
    static void click_field(int16_t tab, int16_t cell, const std::string& value) {
        gAT = tab;
        g_lastcell = cell;
        set_field_cell(cell, tab, value);
    }
    // Field k of a stored record, "" when it cannot be read.
    static std::string stored_field(int folder, const std::string& id, int k) {
        // Reads the record back through a list of its own, so the list being edited is not
        // disturbed. It is cleared first so that old fields cannot be taken for stored ones, and
        // again afterwards.
        constexpr int kScratch = 9;
        CFIndexClear(kScratch);
        const std::string text =
            open_list(folder, kScratch, id) == 0 ? CFIndexGet(kScratch, k) : "";
        CFIndexClear(kScratch);
        return text;
    }
};

TEST_F(ContextualCommands, ShowMatchingRecordsHandsTheValueToTheSearch) {
    click_field(kItemsTab, 5, "Red");
    set_field_label(5, kItemsTab, "Colour");
    // -1 is the first entry of the contextual menu, as its choices arrive two below their
    // position.
    run(kFieldValueMenu, -1);
    // The command does not search by itself: it queues 608 and fills these globals for it. run
    // dispatches once, so 608 is still waiting here.
    EXPECT_EQ(g_menuNum, 608);
    EXPECT_EQ(g_array_A[616], "Red");
    EXPECT_EQ(g_similar_fields, "Red");
    EXPECT_EQ(g_findsimilar_field, "Colour");
    EXPECT_EQ(g_findsimilar_from_db, 1);

    // Takes the waiting 608 out of the queue; otherwise the 0 expected below could not show that
    // nothing new was queued.
    queue_command(kNoCommand, 0);
    // No tab is active now, although cell 5 still holds "Red", so nothing may be handed on.
    gAT = 0;
    g_array_A[616].clear();
    run(kFieldValueMenu, -1);
    EXPECT_EQ(g_menuNum, 0);
    EXPECT_EQ(g_array_A[616], "");
}

TEST_F(ContextualCommands, OpenWithSendsAValueWhereItBelongs) {
    struct Case {
        int16_t tab, cell;
        const char* value;
        const char* routes;
        // The argument of the first routine reached, or -1 for a row that reaches none. For the
        // row with two calls it is the first of them.
        int first_argument;
    } cases[] = {
        {kContactsTab, 11, "ann@example.com", "doAppleScript", 12},
        {kContactsTab, 11, "http://shop.example", "doAppleScript doAppleScript", 12}, // both
        {kItemsTab, 11, "ann@example.com", "open_with_application", kPictureFolder},
        {kItemsTab, 5, "https://shop.example", "doAppleScript", 15},
        {kItemsTab, 5, "notes.rtfd", "open_with_application", kTextFolder},
        {kSalesOrderTab, 5, "menu.txt", "open_with_application", kTextFolder},
        {kItemsTab, 5, "mug.jpg", "open_with_application", kPictureFolder},
        {kItemsTab, 5, "x", "", -1},
    };
    // Tab and cell matter as well as the text: the same mail address in cell 11 goes to
    // doAppleScript for a contact but is opened as a picture for an item. A value like "x", which
    // fits no kind, goes nowhere.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        routes().clear();
        g_tempstring.clear();
        click_field(c.tab, c.cell, c.value);
        run(kFieldValueMenu, 2);
        EXPECT_EQ(route_names(), c.routes);
        EXPECT_EQ(routes().empty() ? -1 : routes().front().second, c.first_argument);
        if (c.first_argument == 12) {
            EXPECT_EQ(g_tempstring, std::string("mailto:") + c.value);
        }
    }
}

TEST_F(ContextualCommands, AssignAFileOnlyInEditModeAndOnlyWhenTheRecordTakesIt) {
    const std::string picture = home + "/mug photo.jpg";
    write_text_file(picture, "JPEG");
    // The ID is put in both the list and the field grid, because the record is saved under it.
    CFIndexSet(kItemsTab, 1, "MUG");
    click_field(kItemsTab, 1, "MUG");
    // The second click makes 40 the current cell, the one that is to receive the file.
    click_field(kItemsTab, 40, "old.jpg");
    CFIndexSet(kItemsTab, 40, "old.jpg");

    gEM = 0;
    run(kFieldValueMenu, 3);
    EXPECT_TRUE(platform::test_asked_dialogs().empty()) << "outside edit mode nothing is asked";

    gEM = 1;
    platform::test_push_panel_answer(""); // cancelled
    run(kFieldValueMenu, 3);
    EXPECT_EQ(field_cell(40, kItemsTab), "old.jpg");
    EXPECT_FALSE(reached("save_record"));

    // Cleared so that the 1 below shows that the assignment raised it.
    gWR = 0;
    platform::test_push_panel_answer(picture);
    run(kFieldValueMenu, 3);
    // save_record is recorded with its result, and 0 means that the record was saved.
    EXPECT_EQ(argument_of("save_record"), 0);
    // The name alone is kept: the folder in front of "mug photo.jpg" is dropped.
    EXPECT_EQ(field_cell(40, kItemsTab), "mug photo.jpg");
    // Read from the stored record, so the change is known to have reached the file and not just
    // the grid.
    EXPECT_EQ(stored_field(kItemFolder, "MUG", 40), "mug photo.jpg");
    EXPECT_EQ(gWR, 1);

    // A record without an ID cannot be saved: the field keeps its value and the user is told.
    routes().clear();
    // The ID has to go from the grid and the list alike to make a record that cannot be saved.
    set_field_cell(1, kItemsTab, "");
    CFIndexSet(kItemsTab, 1, "");
    gWR = 0;
    platform::test_push_panel_answer(picture);
    run(kFieldValueMenu, 3);
    EXPECT_NE(argument_of("save_record"), 0);
    EXPECT_EQ(field_cell(40, kItemsTab), "mug photo.jpg");
    EXPECT_EQ(gWR, 0);
    ASSERT_NE(last_asked(), nullptr);
    EXPECT_EQ(last_asked()->title, "The file was not assigned");

    // Another table: only the field grid changes.
    routes().clear();
    click_field(kSalesOrderTab, 40, "");
    platform::test_push_panel_answer(picture);
    run(kFieldValueMenu, 3);
    EXPECT_EQ(field_cell(40, kSalesOrderTab), "mug photo.jpg");
    EXPECT_FALSE(reached("save_record"));
}

TEST_F(ContextualCommands, RebuildFieldListNamesTheValueListByTab) {
    struct Case {
        int16_t tab, cell;
        const char* name;
    } cases[] = {
        {kItemsTab, 7, "Size.idx"},       {kContactsTab, 7, "Size.idx1"},
        {kSalesOrderTab, 7, "Size.idx3"}, {kSalesOrderTab, 0, "kept"}, // no cell: the name stays
        {kPaymentsTab, 7, "kept"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tab " << c.tab << " cell " << c.cell);
        routes().clear();
        // A marker: rows that expect "kept" prove that the name was left alone.
        g_comboboxfieldname = "kept";
        close_all();
        // The front window has to fit the tab, so the windows of the previous row are closed
        // first. Payments shares the selling window with sales orders.
        open_window(c.tab == kItemsTab      ? kItemsWindow
                    : c.tab == kContactsTab ? kContactsWindow
                                            : kSellingWindow);
        click_field(c.tab, c.cell, "Large");
        set_field_label(c.cell, c.tab, "Size");
        // Any value but 0 would do, as the command must bring it back to 0.
        g_editfield = 3;
        run(kFieldValueMenu, 4);
        // The name is the field's label with ".idx" and a tab ending: none for items, 1 for
        // contacts, 3 for sales orders. "Size" on the contacts tab gives "Size.idx1".
        EXPECT_EQ(g_comboboxfieldname, c.name);
        EXPECT_TRUE(reached("MakeFieldList"));
        EXPECT_TRUE(reached("MakeComboBox"));
        EXPECT_EQ(g_editfield, 0);
        EXPECT_EQ(g_combobox_name, "Large");
    }
}

TEST_F(ContextualCommands, HistoryListsTheRightBrowser) {
    struct Case {
        int16_t tab, giftcard;
        long contact_entries;
        const char* routes;
        const char* title;
        int16_t report, tab_after;
    } cases[] = {
        {kContactsTab, 0, 500, "", "", 0, kContactsTab}, // no history lines: a notice
        // A history shown in the order list makes the order tab active, the gift-card list in
        // the report window tab 9 (its history view: report 89); an item without sales leaves
        // the tab.
        {kContactsTab, 0, 501, "show_sales_browser", "Contact : C1", 57, kSalesOrderTab},
        {kSalesOrderTab, 0, 0, "show_sales_browser", "Contact : C1", 0, kSalesOrderTab},
        {kItemsTab, 0, 0, "ItemSales", "Item : MUG", 88, kItemsTab},
        {kItemsTab, 1, 0, "ItemSales", "Gift Card 6001", 88, kItemsTab},
        {kItemsTab, 2, 0, "show_giftcard_browser", "Gift Card Report", 89, 9},
    };
    // Stores contact C1 and then empties list 4, so that finding "C1" there later proves it was
    // read from the file.
    CFIndexClear(4);
    CFIndexSet(4, 1, "C1");
    ASSERT_EQ(save_list(4, "C1", kContactFolder), 0);
    CFIndexClear(4);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tab " << c.tab << " gift card " << c.giftcard);
        routes().clear();
        g_history_A = {};
        g_browser_report = 0;
        CFIndexClear(kContactsTab);
        // Writing field 499 gives 500 entries, which counts as no history; field 500 is the first
        // history line.
        if (c.contact_entries > 0) CFIndexSet(kContactsTab, c.contact_entries - 1, "x");
        set_field_cell(1, kContactsTab, "C1");
        set_field_cell(1, kSalesOrderTab, "C1");
        set_field_cell(1, kItemsTab, "MUG");
        g_array_A[601] = "6001";
        gAT = c.tab;
        g_giftcardhistory = c.giftcard;
        run(kRecordHistoryMenu, 2);
        EXPECT_EQ(route_names(), c.routes);
        EXPECT_EQ(g_history_A[1], c.title);
        EXPECT_EQ(g_browser_report, c.report);
        EXPECT_EQ(gAT, c.tab_after);
        // The gift-card switch is used up by the command: rows that start with 1 or 2 end with 0.
        EXPECT_EQ(g_giftcardhistory, c.contact_entries == 500 ? c.giftcard : 0);
        if (c.tab == kSalesOrderTab) {
            EXPECT_EQ(CFIndexGet(4, 1), "C1") << "the order's contact was read";
        }
    }
}

TEST_F(ContextualCommands, PalettePopUpsActOnTheDesignedLayer) {
    g_the_layer = 13;
    // The item number is handed on as the argument, as 7 is for MenuColor. The choice from 1101
    // reaches no recorded routine, so three names are expected for four commands.
    run(1102, 4);
    run(1103, 2);
    run(1104, 7);
    run(1101, 1);
    EXPECT_EQ(route_names(), "MenuSize MenuStyle MenuColor");
    EXPECT_EQ(argument_of("MenuColor"), 7);
}

} // namespace
