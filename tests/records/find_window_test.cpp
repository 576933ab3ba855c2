// The find window as the clerk uses it: a text typed, Find or Return pressed, the kind switched by
// Tab and the page keys; what opens, what is said and what stays selected.
#include "common/menu_command_state.h"
#include "records/records_fixture.h"

#include "common/command_queue.h"
#include "common/front_window.h"
#include "common/lookup.h"
#include "common/open_order.h"
#include "common/preference_numbers.h"
#include "common/tender_state.h"
#include "platform/controls.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "records/find_window.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"

namespace {

// Drives the find window through handle_find_window, which takes button numbers and key codes
// through the same argument. SetUp saves and scans three items and a contact; the find helper puts
// a text in the field and presses the button, and the tests then look at the loaded record, the
// title, the message and the selected text. The kind being searched lives in the globals gAT and
// g_find_database, so each key press builds on the one before it. The last test works with the
// buttons of the contact list instead.
constexpr int W = kFindWindow;
constexpr int kFind = 501;
constexpr int kField = 504;
constexpr int kTab = 9;
constexpr int kPageDown = 12;
constexpr int kEscape = 27;

class FindWindow : public RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        for (const char* id : {"KEY", "ABC", "MUG"})
            write_item(id, {{1, id}, {2, std::string("Item ") + id}});
        write_contact("C1", {{1, "C1"}, {2, "Harbour Cafe"}});
        scan();
    }
    // The globals for the search, the contact pick and g_keldaron outlive the fixture, so they are
    // reset here as well as the windows being closed.
    void TearDown() override {
        for (int w : {W, kContactListWindow})
            if (platform::window_exists(w)) platform::close_window(w);
        reset_find_window();
        g_select_newcustomer = 0;
        g_customerpicked = 0;
        g_keldaron = 0;
        g_cust_id.clear();
        RecordsTest::TearDown();
    }
    void find(const std::string& text) {
        platform::set_control_text(W, kField, text);
        handle_find_window(kFind);
    }
    std::string title() { return platform::window_title(W); }
};

TEST_F(FindWindow, FindsAnItemIgnoringCaseAndAgainByTheSameText) {
    build_findwindow();
    EXPECT_EQ(title(), "Enter the Item ID");
    gAE_A[kItemsWindow] = 1; // an edit open in the item window ends before the record loads
    find("abc");
    EXPECT_EQ(gAE_A[kItemsWindow], 0);
    EXPECT_EQ(title(), "Find an Item");
    ASSERT_TRUE(platform::window_exists(kItemsWindow));
    EXPECT_EQ(CFIndexGet(1, 1), "ABC");
    EXPECT_EQ(CFIndexGet(1, 2), "Item ABC");
    EXPECT_EQ(row_key(1, g_last_record_A[1]), "ABC");
    EXPECT_EQ(g_total_found, 1);
    EXPECT_EQ(g_last_found_string, "abc");
    // The text stays selected after a search, so the next one typed replaces it.
    EXPECT_EQ(platform::control_selected_text(W, kField), "abc");

    handle_find_window(kFind); // the same text again wraps to the same record
    // The total counts successful searches and not different records: ABC is found twice and
    // counts as 2.
    EXPECT_EQ(g_total_found, 2);
    EXPECT_EQ(CFIndexGet(1, 1), "ABC");
    EXPECT_EQ(said(), "");
}

TEST_F(FindWindow, FindsAnotherStationsNewItem) {
    build_findwindow();
    // The item is saved after the scan, so the search has to find it without a row. It also adds
    // the row, which the index lookup below checks.
    write_item("NEW-1", {{1, "NEW-1"}, {2, "Saved elsewhere"}}); // no row here yet
    find("new-1");
    EXPECT_EQ(CFIndexGet(1, 2), "Saved elsewhere");
    EXPECT_GE(record_index_find(1, 1, "NEW-1"), 1);
    EXPECT_EQ(said(), "");
}

TEST_F(FindWindow, ATextFoundNowhereIsSaidAndLeftSelected) {
    g_pref_A[kPrefVoiceFeedback] = 1;
    build_findwindow();
    find("nothing");
    EXPECT_EQ(said(), "' nothing ' was not found");
    // Calling back on an empty vector is undefined, so emptiness is tested first. An empty string
    // then fails the comparison instead of crashing the test.
    EXPECT_EQ(platform::test_spoken_texts().empty() ? "" : platform::test_spoken_texts().back(),
              "Cannot Find");
    EXPECT_EQ(g_total_found, 0);
    EXPECT_EQ(g_last_found_string, "");
    EXPECT_EQ(platform::control_selected_text(W, kField), "nothing");
    EXPECT_FALSE(platform::window_exists(kItemsWindow));
}

TEST_F(FindWindow, TabAndPageKeysSwitchTheKind) {
    build_findwindow();
    const char* titles[] = {"Find a Contact", "Find an Order", "Find an Item"};
    const int tabs[] = {kContactsTab, kSalesOrderTab, kItemsTab};
    // The window starts on items, and Tab goes round three kinds: contacts, orders and back to
    // items.
    for (int k = 0; k < 3; ++k) {
        handle_find_window(kTab);
        EXPECT_EQ(title(), titles[k]);
        EXPECT_EQ(gAT, tabs[k]);
    }
    handle_find_window(kTab);
    handle_find_window(kTab); // orders
    handle_find_window(kPageDown);
    // The page keys step through the kind numbers one by one, including kinds that Tab passes
    // over. Here the number has moved to 1 while the title and gAT still belong to orders.
    EXPECT_EQ(g_find_database, 1);
    EXPECT_EQ(title(), "Find an Order") << "kind 1 has no title";
    handle_find_window(kFind);
    EXPECT_EQ(gAT, kSalesOrderTab) << "the next search still uses the order tab";

    // The contact kind finds a contact.
    handle_find_window(11); // Page Up: 1 -> 0
    handle_find_window(11); // 0 -> 5
    handle_find_window(11); // 5 -> 4
    EXPECT_EQ(g_find_database, 4);
    find("c1");
    EXPECT_EQ(gAT, kContactsTab);
    EXPECT_EQ(CFIndexGet(2, 2), "Harbour Cafe");
}

TEST_F(FindWindow, EscapeClosesAndReturnsToTheCallingWindow) {
    platform::create_window(kContactsWindow, platform::WindowKind::Document,
                            platform::make_rect(40, 40, 400, 600), "Contacts");
    // The contacts window is in front before the find window is built, which gives Escape a window
    // to return to.
    platform::select_window(kContactsWindow);
    g_windowopen_A[kContactsWindow] = kWindowOpen;
    gAT = kContactsTab;
    build_findwindow();
    EXPECT_EQ(title(), "Enter the Contact ID");
    handle_find_window(kEscape);
    EXPECT_FALSE(platform::window_exists(W));
    EXPECT_EQ(platform::front_window(), kContactsWindow);
    EXPECT_EQ(gWR, 1);
    platform::close_window(kContactsWindow);
}

// KELDARON client mode: the photo-lab search (a recording stand-in here) takes six-digit numbers;
// anything else goes on to the order search.
TEST_F(FindWindow, PhotoLabOrderNumbersInTheKeldaronMode) {
    // Being static, the list can be used in the lambda without a capture. It also keeps its
    // contents if the test is repeated, hence the clear.
    static std::vector<std::string> asked_for;
    asked_for.clear();
    g_photo_lab_search = [](const std::string& text) {
        asked_for.push_back(text);
        // The result steers what follows. -1 sends the text on to the order search, which reports
        // 12345 as not found; 0 ends the search with no message; a positive number is a hit and is
        // kept in g_lastfound_index.
        if (text.size() != 6) return -1;
        return text == "123456" ? 7 : 0;
    };
    g_keldaron = 1;
    gAT = kSalesOrderTab;
    build_findwindow();
    EXPECT_EQ(title(), "Enter the Order Number to Locate");
    find("12345");
    EXPECT_EQ(said(), "' 12345 ' was not found");
    find("123456");
    EXPECT_EQ(g_total_found, 1);
    EXPECT_EQ(g_lastfound_index, 7);
    EXPECT_EQ(said(), "");
    find("654321"); // reported by the import itself
    EXPECT_EQ(said(), "");
    EXPECT_EQ(asked_for, (std::vector<std::string>{"12345", "123456", "654321"}));
}

TEST_F(FindWindow, TheWalkInContactIsPickedWhateverTheFieldHolds) {
    write_contact("_SALES", {{1, "_SALES"}, {2, "Walk-in"}});
    scan();
    platform::create_window(kContactListWindow, platform::WindowKind::Document,
                            platform::make_rect(40, 40, 400, 600), "Contacts");
    platform::create_control(kContactListWindow, 8101, platform::ControlKind::EditText,
                             platform::make_rect(10, 10, 30, 200), "C1");
    g_windowopen_A[kContactListWindow] = kWindowOpen;
    g_select_newcustomer = 1;
    // The field holds C1, an existing contact, yet button 5705 picks _SALES, so the field is not
    // consulted.
    button_scanid(5705);
    EXPECT_EQ(g_cust_id, "_SALES");
    EXPECT_EQ(g_customerpicked, 1);
    EXPECT_EQ(g_menuNum, 234) << "the contact goes on the open order";

    // A typed ID without a record is selected and nothing else happens.
    platform::create_window(kContactListWindow, platform::WindowKind::Document,
                            platform::make_rect(40, 40, 400, 600), "Contacts");
    platform::create_control(kContactListWindow, 8101, platform::ControlKind::EditText,
                             platform::make_rect(10, 10, 30, 200), "NOBODY");
    g_windowopen_A[kContactListWindow] = kWindowOpen;
    // Cleared again so that the 0 checked below shows that button 5700 picked nobody.
    g_customerpicked = 0;
    button_scanid(5700);
    EXPECT_EQ(g_customerpicked, 0);
    EXPECT_EQ(platform::control_selected_text(kContactListWindow, 8101), "NOBODY");
}

} // namespace
