// Window toolbars built from the toolbar store, used as a person would: default items in order,
// an item disabled by identifier, commands sent by clicks, a custom search field within its
// sizes, the customisation dialog, and help tags beside their buttons.
#include "common/toolbar_helpers.h"
#include "platform/browser.h" // four-character codes
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/testing_gui.h"
#include "platform/toolbar.h"
#include "platform/windows.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

using Ids = std::vector<std::string>;

// Toolbars are described item by item in a store under a number, then created and attached to
// window 2, which SetUp opens. The tests click, type or rearrange through the toolbar's ref and
// look at what the two recorders put into these vectors. Both vectors and the command handler
// outlive a single test, so SetUp clears the former and TearDown removes the latter. The help tag
// and width filter tests build nothing from the store and work on controls and bare toolbars.
std::vector<std::pair<int, uint32_t>> g_commands; // (window, command) as the toolbar sent them
std::vector<std::pair<int, std::string>> g_search; // search field events

void record_command(int window, uint32_t command) {
    g_commands.emplace_back(window, command);
}

void record_search(ToolbarViewRef, int event, const std::string& text) {
    g_search.emplace_back(event, text);
}

// Passed to the store as the maker of the custom item's view. The 100 is the id by which
// toolbar_find_view later finds the field in its window.
ToolbarViewRef make_search_field() {
    return toolbar_view_search_field("Enter search ", 100, record_search);
}

class ToolbarGuiTest : public TempHome {
protected:
    void SetUp() override {
        TempHome::SetUp();
        g_commands.clear();
        g_search.clear();
        set_toolbar_command_handler(record_command);
        ASSERT_EQ(create_window(2, WindowKind::Document, make_rect(40, 40, 540, 840), "Items"),
                  0);
        select_window(2);
    }
    void TearDown() override {
        set_toolbar_command_handler(nullptr);
        for (int n : window_order())
            close_window(n);
        TempHome::TearDown();
    }

    // The items toolbar, described as the items window describes it.
    void build_items_toolbar(int tb) {
        // The four numbers are the least width and height, then the greatest: 150 to 200 wide and
        // a fixed height of 20.
        ToolbarCustomItem(tb, "SearchField", "com.MySearchFieldClass", make_search_field, 150,
                          20, 200, 20);
        // The order of these calls is the order of the default items. A custom item, a space or a
        // separator joins the defaults through this call, while ToolbarItem does it itself when
        // its last argument is 1.
        ToolbarItemSetDefault(tb, "SearchField");
        ToolbarItem(tb, "list", "", "List", four_char_code("Cant"), kToolbarItemCantBeRemoved,
                    1);
        ToolbarItemSetDefault(tb, kToolbarSpaceIdentifier);
        ToolbarItem(tb, "print", "", "Print", four_char_code("Prnt"), kToolbarItemCantBeRemoved,
                    1);
        ToolbarItemSetHelp(tb, "print", "Print an item, contact or order ");
        ToolbarItemSetDefault(tb, kToolbarSeparatorIdentifier);
        ToolbarItem(tb, "add", "", "Add", four_char_code("Add1"), 0, 1);
        ToolbarItem(tb, "delete", "", "Delete", four_char_code("Dele"), 0, 1);
        ToolbarItemSetDefault(tb, kToolbarFlexibleSpaceIdentifier);
        ToolbarItem(tb, "edit", "", "Edit", four_char_code("Edit"), kToolbarItemCantBeRemoved,
                    1);
        ToolbarItem(tb, "extra", "", "Extra", four_char_code("Xtra"), 0, 0); // allowed only
        ToolbarCreate(tb, "com.lorvik.toolbar", kToolbarIsConfigurable);
        // The toolbar's number and the window's are separate: the tests pass 2, 3 and 4 as tb, yet
        // the bar goes on window 2 in each case.
        ToolbarAttachToWindow(tb, 2, 1);
        ToolbarSetDisplayMode(tb, kToolbarDisplayIconAndLabel);
        test_pump_events();
    }

    // Gives the item's index in the toolbar as it stands, or -1 if it is not shown. Rearranging
    // moves items, so look the index up again after a change instead of keeping it.
    int position(ToolbarRef ref, const std::string& id) {
        Ids ids = toolbar_item_identifiers(ref);
        auto it = std::find(ids.begin(), ids.end(), id);
        return it == ids.end() ? -1 : int(it - ids.begin());
    }
};

// Must match the order of the calls in build_items_toolbar; "extra" is missing because it is
// allowed but not a default.
const Ids kDefaults = {"SearchField", "list",   kToolbarSpaceIdentifier,
                       "print",       kToolbarSeparatorIdentifier,
                       "add",         "delete", kToolbarFlexibleSpaceIdentifier,
                       "edit"};

TEST_F(ToolbarGuiTest, BuiltFromTheStoreWithItsDefaultItemsAndOneDisabledByIdentifier) {
    build_items_toolbar(2);
    ToolbarRef ref = ToolbarGetRef(2);
    ASSERT_NE(ref, 0);
    EXPECT_EQ(toolbar_window(ref), 2);
    EXPECT_TRUE(toolbar_visible(ref));
    EXPECT_GT(window_toolbar_height(2), 0);
    EXPECT_EQ(toolbar_item_identifiers(ref), kDefaults);
    EXPECT_EQ(toolbar_display_mode(ref), kToolbarDisplayIconAndLabel);
    EXPECT_EQ(toolbar_item_label(ref, position(ref, "print")), "Print");
    EXPECT_EQ(toolbar_item_help(ref, position(ref, "print")), "Print an item, contact or order ");

    ToolbarItemSet(2, "delete", false);
    // Checks the neighbours too, so that disabling one identifier is seen to leave the others
    // enabled.
    for (std::string id : {"list", "print", "add", "delete", "edit"})
        EXPECT_EQ(toolbar_item_enabled(ref, position(ref, id)), id != "delete")
            << id;
    ToolbarItemSet(2, "delete", true);
    EXPECT_TRUE(toolbar_item_enabled(ref, position(ref, "delete")));
    ToolbarItemSet(2, "no such item", false); // nothing happens
    ToolbarItemSet(77, "delete", false);      // no such toolbar: nothing happens

    toolbar_click_item(ref, position(ref, "add"));
    ToolbarItemSet(2, "delete", false);
    toolbar_click_item(ref, position(ref, "delete")); // disabled: sends nothing
    // Two clicks but one command: the enabled item's click was sent, the disabled one's was not.
    ASSERT_EQ(g_commands.size(), 1u);
    EXPECT_EQ(g_commands[0], std::make_pair(2, four_char_code("Add1")));

    // Without a command handler the command reaches the window as a command event.
    set_toolbar_command_handler(nullptr);
    std::vector<uint32_t> got;
    // The command code travels in the event's part, and returning 0 marks the event as handled.
    // The handler refers to the local vector and is removed before that goes.
    long h = install_event_handler({TargetKind::Window, 2},
                                   {{kEventClassCommand, kToolbarCommandEventKind}},
                                   [&got](const Event& e, void*) {
                                       got.push_back(uint32_t(e.part));
                                       return 0;
                                   });
    toolbar_click_item(ref, position(ref, "print"));
    remove_event_handler(h);
    EXPECT_EQ(got, std::vector<uint32_t>{four_char_code("Prnt")});
}

TEST_F(ToolbarGuiTest, CustomSearchFieldKeepsItsSizesAndReportsTyping) {
    build_items_toolbar(3);
    ToolbarRef ref = ToolbarGetRef(3);
    int at = position(ref, "SearchField");
    ASSERT_GE(at, 0);
    ToolbarViewRef field = toolbar_item_view(ref, at);
    ASSERT_NE(field, 0);
    EXPECT_EQ(toolbar_find_view(2, 100), field);
    int w = 0, h = 0;
    toolbar_item_size(ref, at, w, h);
    // The width may fall anywhere between the item's limits, depending on the room in the bar, so
    // a range is checked.
    EXPECT_GE(w, 150);
    EXPECT_LE(w, 200);
    EXPECT_EQ(h, 20);
    EXPECT_TRUE(ToolbarGetItemDataDict(3, "SearchField")->registered);

    toolbar_type_search(field, "tea", true);
    // Three changes, for "t", "te" and "tea", then one acceptance asked for by the true argument.
    ASSERT_EQ(g_search.size(), 4u);
    EXPECT_EQ(g_search[2], std::make_pair(kSearchTextChanged, std::string("tea")));
    EXPECT_EQ(g_search[3], std::make_pair(kSearchAccepted, std::string("tea")));
    EXPECT_EQ(toolbar_view_text(field), "tea");
    toolbar_cancel_search(field);
    EXPECT_EQ(g_search.back().first, kSearchCancelled);
    EXPECT_EQ(toolbar_view_text(field), "");
}

TEST_F(ToolbarGuiTest, CustomisationDialogRearrangesTheToolbarFromTheStore) {
    build_items_toolbar(4);
    ToolbarRef ref = ToolbarGetRef(4);
    // Disabled before the dialog opens, so that the check after Done shows whether the state
    // outlives the rebuilding.
    ToolbarItemSet(4, "delete", false);

    toolbar_customize(ref);
    ASSERT_TRUE(toolbar_customizing(ref));
    EXPECT_TRUE(toolbar_dialog_add(ref, "extra"));
    EXPECT_FALSE(toolbar_dialog_add(ref, "extra")); // an item appears once
    EXPECT_TRUE(toolbar_dialog_add(ref, kToolbarSpaceIdentifier)); // gaps may repeat
    EXPECT_TRUE(toolbar_dialog_remove(ref, "add"));
    EXPECT_FALSE(toolbar_dialog_remove(ref, "edit")); // cannot be removed
    ASSERT_TRUE(toolbar_dialog_done(ref));
    EXPECT_FALSE(toolbar_customizing(ref));

    Ids shown = toolbar_item_identifiers(ref);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "extra"), 1);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "add"), 0);
    // One space from the defaults and one added in the dialog.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), kToolbarSpaceIdentifier), 2);
    // Rebuilt from the store: the disabled item stays disabled.
    EXPECT_FALSE(toolbar_item_enabled(ref, position(ref, "delete")));

    // Going back to the defaults brings "add" back and drops "extra" and the second space.
    toolbar_customize(ref);
    toolbar_dialog_use_defaults(ref);
    toolbar_dialog_done(ref);
    EXPECT_EQ(toolbar_item_identifiers(ref), kDefaults);

    toolbar_customize(ref);
    toolbar_dialog_remove(ref, "add");
    toolbar_dialog_done(ref, false); // Cancel changes nothing
    EXPECT_EQ(toolbar_item_identifiers(ref), kDefaults);
}

TEST_F(ToolbarGuiTest, HelpTagsShowBesideTheirButtons) {
    ASSERT_EQ(create_control(2, 201, ControlKind::PushButton, make_rect(200, 300, 230, 400), "OK"),
              0);
    show_control(2, 201);
    test_pump_events();
    const Rect b = control_bounds(2, 201);
    const Rect w = window_bounds(2);
    // Control bounds count from the window's corner, but the tag's position is given on the
    // screen. For a window at 40, 40 the button's top is 200 + 40 = 240 and its left 300 + 40 =
    // 340.
    const int top = w.top + b.top, bottom = w.top + b.bottom;
    const int left = w.left + b.left, right = w.left + b.right;

    // The code after the text, a backslash, @ and letters, picks the side and is cut from what is
    // shown.
    ButtonHelpSetText(201, "Bold\\@t");
    int x = 0, y = 0;
    EXPECT_EQ(help_tag_hover(2, 201, false, x, y), "Bold");
    EXPECT_LT(y, top); // above the button
    EXPECT_GT(x, left - 40);
    // x is the tag's left edge, so a centred tag starts left of the button's middle.
    EXPECT_LT(x, (left + right) / 2); // centred over it

    // The backslash, the byte A4 and the plus sign part the short text from the addition. The
    // longer tag, asked for with true, is the short text, a return and the addition.
    ButtonHelpSetText(201, "Short\\\xA4+more words\\@b");
    EXPECT_EQ(help_tag_hover(2, 201, false, x, y), "Short");
    EXPECT_GE(y, bottom); // below the button
    EXPECT_EQ(help_tag_hover(2, 201, true, x, y), "Short\rmore words");

    ButtonHelpSetText(201, "Right side\\@RT");
    help_tag_hover(2, 201, false, x, y);
    EXPECT_LT(y, top); // above, right-aligned: ends at the button's right edge
    EXPECT_LT(x, right);

    ButtonHelpSetText(201, "\\@R");
    EXPECT_EQ(help_tag_hover(2, 201, false, x, y), ""); // an empty tag shows nothing
    std::string s, e;
    HelpSide side;
    // The tag still exists with its side although its text is empty; just the hover has nothing to
    // show.
    ASSERT_TRUE(help_tag(2, 201, s, e, side));
    EXPECT_EQ(side, HelpSide::RightCenter);

    ButtonHelpSetText(9999, "nobody"); // no such button: nothing happens
    EXPECT_FALSE(help_tag(2, 9999, s, e, side));
}

TEST_F(ToolbarGuiTest, WidthFiltersGoWithTheirBarsAndNeverStack) {
    // Counts are compared with this starting value, so keepers that were alive before the test do
    // not matter.
    const int before = toolbar_live_width_keepers();
    ToolbarDelegate plain;
    // Windows 7 and 8 are closed at the end of a round and made again in the next, so a filter
    // left behind in one round would fail that round's last check.
    for (int round = 0; round < 30; ++round) {
        for (int w : {7, 8})
            ASSERT_EQ(create_window(w, WindowKind::Document, make_rect(40, 40, 300, 500), "L"), 0);
        ToolbarRef a = toolbar_create("a", 0, plain, 0);
        ToolbarRef b = toolbar_create("b", 0, plain, 0);
        toolbar_attach(a, 7, true);
        toolbar_attach(b, 7, true); // a's bar goes
        toolbar_attach(a, 7, true); // b's bar goes, a gets a new one
        toolbar_attach(a, 7, true); // the same bar again
        // Four attachments to window 7 leave one filter: replacing a bar takes its filter away,
        // and attaching the same bar again adds none.
        EXPECT_EQ(toolbar_live_width_keepers(), before + 1);
        toolbar_attach(a, 8, true); // the bar moves to another window, its filter with it
        toolbar_attach(b, 7, true);
        // Now a's bar is on window 8 and b's on window 7, one filter for each.
        EXPECT_EQ(toolbar_live_width_keepers(), before + 2);
        close_window(7);
        close_window(8);
        // Closing the windows is enough to end the filters; the toolbars themselves are not
        // destroyed here.
        EXPECT_EQ(toolbar_live_width_keepers(), before);
    }
}

} // namespace
