// The Add to Order window: its controls and places, the small entry of one asked field, where the
// focus goes, its titles, reopening, and every button.
#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/folder_numbers.h"
#include "common/open_order.h"
#include "orders/entry_fixture.h"

#include "common/design_state.h"
#include "common/front_window.h"
#include "common/preference_numbers.h"
#include "drawer/authorisation.h"
#include "platform/controls_common.h"
#include "platform/sound.h"

#include <algorithm>
#include <filesystem>

namespace {

// Tests the window that takes one item for the order. A test opens it, fills fields and calls
// button_additem as a press would, then reads the results from the controls and from globals such
// as g_menuNum, where a press leaves work for later. What is set before opening decides the form:
// g_askquantity_once picks the small entry with one field, and gSM the title. Opening notes the
// window in front, and closing goes back to it. Expected places are given in the 480 square the
// window was drawn in and scaled to its real size.
class AddItemWindow : public EntryTest {};

// One control as it should be on opening. The edges run left, top, right, bottom, unlike
// make_rect, which starts with the top, and are in drawn pixels rather than screen ones.
struct Place {
    int control;
    const char* title; // nullptr: not checked
    int left, top, right, bottom;
    bool visible;
};

constexpr int kDrawnSize = 480; // the window as drawn, 480 pixels square
constexpr int kFinger = 44;

// The control stands where it was drawn (left, top, right, bottom in the window as drawn), spread
// as far as the window is across and down; a field, box or button is at least a finger high.
void shown_as_drawn(int control, int left, int top, int right, int bottom) {
    const platform::Rect port = platform::window_port_rect(kAddToOrderWindow);
    const platform::Rect r = platform::control_bounds(kAddToOrderWindow, control);
    // Centres are compared rather than edges, since a control may be made larger than drawn. In a
    // port 960 across, Add Item, drawn from 308 to 403, should have its centre at 355.5 x 2 = 711,
    // give or take 1.5 for rounding.
    EXPECT_NEAR((r.left + r.right) / 2.0, (left + right) / 2.0 * port.width() / kDrawnSize, 1.5);
    EXPECT_NEAR((r.top + r.bottom) / 2.0, (top + bottom) / 2.0 * port.height() / kDrawnSize, 1.5);
    EXPECT_GE(r.width(), (right - left) * port.width() / kDrawnSize - 1);
    const auto kind = platform::control_kind(kAddToOrderWindow, control);
    // Labels and group boxes are not pressed or typed into, so they may stay lower than a finger,
    // as a label drawn 18 high does.
    if (kind != platform::ControlKind::StaticText && kind != platform::ControlKind::GroupBox) {
        EXPECT_GE(r.height(), kFinger);
    }
}

} // namespace

TEST_F(AddItemWindow, OpensWithItsControlsInTheirPlaces) {
    open_entry();
    ASSERT_EQ(window_state(kAddToOrderWindow), kWindowOpen);
    EXPECT_EQ(platform::front_window(), kAddToOrderWindow);
    EXPECT_EQ(platform::window_title(kAddToOrderWindow), "Add to Order");
    const platform::Rect port = platform::window_port_rect(kAddToOrderWindow);
    EXPECT_GE(port.width(), kDrawnSize);
    EXPECT_GE(port.height(), kDrawnSize); // spread down for a finger
    EXPECT_EQ(g_build_callingwindow, kSellingWindow);

    const Place places[] = {
        {kEntryGroupBox, nullptr, 14, 50, 466, 375, true},
        {kFirstMessage, "Enter the Item ID to Add ", 40, 15, 420, 35, true},
        {kQuantityLabel, "Quantity", 50, 70, 130, 88, true},
        {kQuantityField, "1", 140, 70, 200, 88, true},
        {kPlusButton, "+", 265, 68, 325, 90, true},
        {kMinusButton, "-", 345, 68, 405, 90, true},
        {kIdField, "", 140, 108, 265, 126, true},
        {kPriceLabel, "Unit Price", 50, 146, 130, 164, true},
        {kPriceField, "", 140, 146, 200, 164, true},
        {kDiscountLabel, "Discount %", 50, 184, 130, 202, true},
        {kDescriptionLabel, "Description", 50, 222, 130, 258, true},
        {kDescriptionField, "", 140, 222, 400, 258, true},
        {kUserTextField, "", 140, 278, 400, 296, true},
        {kTaxableBox, "Taxable", 140, 328, 250, 346, true},
        {kTaxCodePopup, nullptr, 255, 328, 400, 346, true},
        {kExtPriceLabel, "Ext. Price", 50, 316, 130, 334, false},
        {kDiscPriceLabel, "Disc. Price", 50, 354, 130, 372, false},
        {kCloseEntryButton, "Close", 70, 440, 165, 466, true},
        {kFinishButton, "Finish", 189, 440, 284, 466, true},
        {kAddItemButton, "Add Item", 308, 440, 403, 466, true},
        {kLookupButton, "F2-Lookup", 70, 390, 165, 416, false},
        {kDeleteButton, "F3-Delete", 189, 390, 284, 416, false},
        {kViewItemButton, "F5-View Item", 308, 390, 403, 416, false},
        {kReturnItemButton, "Return Item", 427, 390, 522, 416, false},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(p.control);
        // A missing control ends the test, since the checks after it need one to read from.
        // Controls that start hidden must exist too, in their places.
        ASSERT_TRUE(platform::control_exists(kAddToOrderWindow, p.control));
        if (p.title) {
            EXPECT_EQ(text(p.control), p.title);
        }
        shown_as_drawn(p.control, p.left, p.top, p.right, p.bottom);
        EXPECT_EQ(platform::control_visible(kAddToOrderWindow, p.control), p.visible);
    }
    // Not merely hidden like Lookup or Delete: without the keyboard preference this button is not
    // made.
    EXPECT_FALSE(platform::control_exists(kAddToOrderWindow, kKeyboardButton));
    EXPECT_EQ(platform::control_value(kAddToOrderWindow, kTaxableBox), 1);
    EXPECT_FALSE(platform::control_enabled(kAddToOrderWindow, kAddItemButton));
    EXPECT_FALSE(platform::control_enabled(kAddToOrderWindow, kPriceField));
    EXPECT_FALSE(platform::control_enabled(kAddToOrderWindow, kDiscountField));
    EXPECT_EQ(platform::control_font(kAddToOrderWindow, kFirstMessage).color.red, 55000);
    EXPECT_EQ(platform::control_font(kAddToOrderWindow, kQuantityField).just,
              platform::TextJust::Right);
    EXPECT_EQ(focus(), kIdField);
    EXPECT_EQ(g_edit_tab_field, kIdField);
}

TEST_F(AddItemWindow, KeyboardButtonComesWithTheOnScreenKeyboard) {
    g_pref_A[kPrefVirtualKeyboard] = 1;
    open_entry();
    // The keyboard button takes the place at 427, and Return Item moves one button step of 119 to
    // the right, to 546.
    shown_as_drawn(kKeyboardButton, 427, 390, 522, 416);
    shown_as_drawn(kReturnItemButton, 546, 390, 641, 416);
}

TEST_F(AddItemWindow, SmallEntryShowsOnlyTheAskedField) {
    const struct {
        int16_t ask;
        int field;
    } cases[] = {{kAskAmount, kPriceField},
                 {kAskDescription, kDescriptionField},
                 {kAskPromoCode, kUserTextField}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ask);
        g_askquantity_once = c.ask;
        enter_itemtosell();
        EXPECT_EQ(g_smallentry, 1);
        const platform::Rect port = platform::window_port_rect(kAddToOrderWindow);
        EXPECT_EQ(port.width(), 460);
        EXPECT_EQ(port.height(), 250);
        const int seen[] = {c.field,           kFirstMessage,  kSecondMessage,
                            kCloseEntryButton, kAddItemButton, kEntryGroupBox};
        for (int control :
             {kQuantityField, kIdField,      kPriceField,    kDiscountField,    kDescriptionField,
              kUserTextField, kTaxableBox,   kTaxCodePopup,  kQuantityLabel,    kIdLabel,
              kPlusButton,    kMinusButton,  kFinishButton,  kLookupButton,     kViewItemButton,
              kDeleteButton,  kFirstMessage, kSecondMessage, kCloseEntryButton, kAddItemButton}) {
            const bool expected =
                std::find(std::begin(seen), std::end(seen), control) != std::end(seen);
            EXPECT_EQ(shows(control), expected) << "control " << control;
        }
        EXPECT_FALSE(platform::control_exists(kAddToOrderWindow, kPriceLabel));
        EXPECT_FALSE(platform::control_exists(kAddToOrderWindow, kDescriptionLabel));
        // Opening again while the window stands would reuse it, as the reopening test shows, so it
        // is closed before the next ask.
        close_additemwindow();
    }
}

TEST_F(AddItemWindow, FocusByPreference36AndDiscountByCustomerLevel) {
    // Level 7 gives a discount of 7 padded to three characters, while level 2 leaves the field
    // blank as 0 does, so a level is not simply copied. The focus goes to the quantity in the row
    // with preference 36 on.
    const struct {
        int pref36;
        int16_t level;
        int focus;
        const char* discount;
    } cases[] = {{0, 0, kIdField, ""}, {1, 7, kQuantityField, "  7"}, {0, 2, kIdField, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        g_pref_A[kPrefAskQuantity] = c.pref36;
        g_customer_discount_level = c.level;
        open_entry();
        EXPECT_EQ(focus(), c.focus);
        EXPECT_EQ(text(kDiscountField), c.discount);
        EXPECT_EQ(g_itemdiscount, c.discount);
        close_additemwindow();
    }
}

TEST_F(AddItemWindow, PurchaseModeTitle) {
    gSM = 1;
    open_entry();
    EXPECT_EQ(platform::window_title(kAddToOrderWindow), "Enter the Item to Purchase");
}

TEST_F(AddItemWindow, ReopeningBlanksTheFieldsWhereTheWindowStands) {
    open_entry();
    // Moved away from where it opened, so that a window placed anew would show up when the bounds
    // are compared. The blanked fields come back as a single space, not as an empty string.
    platform::move_window(kAddToOrderWindow, 300, 200);
    const platform::Rect where = platform::window_bounds(kAddToOrderWindow);
    for (int field : {kIdField, kUserTextField, kDescriptionField, kPriceField})
        fill(field, "typed");
    enter_itemtosell();
    for (int field : {kIdField, kUserTextField, kDescriptionField, kPriceField})
        EXPECT_EQ(text(field), " ") << field;
    EXPECT_EQ(platform::window_bounds(kAddToOrderWindow), where);
}

TEST_F(AddItemWindow, PlusMinusAndReturnItemSetTheQuantity) {
    open_entry();
    fill(kQuantityField, "1");
    button_additem(kPlusButton);
    EXPECT_EQ(text_value(text(kQuantityField)), 2);
    fill(kQuantityField, "1.5");
    button_additem(kPlusButton);
    EXPECT_EQ(text_value(text(kQuantityField)), 2.5);
    fill(kQuantityField, "1");
    button_additem(kMinusButton);
    button_additem(kMinusButton);
    EXPECT_EQ(text_value(text(kQuantityField)), -1);

    fill(kQuantityField, "3");
    button_additem(kReturnItemButton);
    EXPECT_EQ(text(kQuantityField), format_number(g_qtyformat, -1));
    EXPECT_EQ(focus(), kIdField);
}

TEST_F(AddItemWindow, ReturnItemNeedsRightsWithSecurityOn) {
    g_security_enabled = 1;
    open_entry();
    button_additem(kReturnItemButton);
    EXPECT_EQ(text_value(text(kQuantityField)), 1);
    EXPECT_EQ(platform::control_text(kMessageWindow, 1), "Manager Approval Required");
    fill(kQuantityField, "1");
    // Without security two presses take 1 through 0 to -1, as in the test above. Here the quantity
    // ends at 1, so minus does not make a return where Return Item itself is refused.
    button_additem(kMinusButton);
    button_additem(kMinusButton);
    EXPECT_EQ(text_value(text(kQuantityField)), 1);

    g_authenticated = 1;
    button_additem(kReturnItemButton);
    EXPECT_EQ(text_value(text(kQuantityField)), -1);
}

TEST_F(AddItemWindow, TaxableTurnsTheTaxCodeOn) {
    open_entry();
    enter("NOPRICE", kTabKey); // an item without a tax code: box off, pop-up off
    EXPECT_EQ(platform::control_value(kAddToOrderWindow, kTaxableBox), 0);
    EXPECT_FALSE(platform::control_enabled(kAddToOrderWindow, kTaxCodePopup));
    button_additem(kTaxableBox);
    EXPECT_TRUE(platform::control_enabled(kAddToOrderWindow, kTaxCodePopup));
    EXPECT_EQ(platform::control_value(kAddToOrderWindow, kTaxCodePopup), 1);
    // This sets the pop-up's value, and the call that follows handles it as a press.
    // g_tax_item_rate then holds the chosen item's number, 3, as text.
    platform::test_choose_control_item(kAddToOrderWindow, kTaxCodePopup, 3);
    button_additem(kTaxCodePopup);
    EXPECT_EQ(text_value(g_tax_item_rate), 3);
    EXPECT_EQ(platform::menu_item_title(kTaxCodeMenu, 3), "Tax 1 + 2");
}

TEST_F(AddItemWindow, LookupSearchesTheListOnlyWhileAdding) {
    open_entry();
    fill(kIdField, " note ");
    button_additem(kLookupButton);
    EXPECT_EQ(g_menuNum, kItemListSearchCommand);
    EXPECT_EQ(g_array_A[616], "note");
    EXPECT_TRUE(platform::control_visible(kAddToOrderWindow, kLookupButton));

    g_menuNum = 0;
    // Both the command and the recorded sounds are cleared, so what is found below comes from the
    // second press. While a quantity is being changed, the press sounds an alert in place of
    // queuing a search.
    platform::test_clear_recorded_sounds();
    g_trans_type_edit = kChangeQuantity;
    button_additem(kLookupButton);
    EXPECT_EQ(g_menuNum, 0);
    // Calling back() on an empty list is undefined, so the test must stop here when no sound was
    // recorded.
    ASSERT_FALSE(platform::test_recorded_sounds().empty());
    EXPECT_EQ(platform::test_recorded_sounds().back().what, "alert");
}

TEST_F(AddItemWindow, ViewItemFindsTheItemOrSaysSo) {
    open_entry();
    // The id is matched without regard to case: apple finds the row of APPLE.
    fill(kIdField, "apple");
    button_additem(kViewItemButton);
    EXPECT_EQ(g_last_record_A[kItemsTab], item_row("APPLE"));

    fill(kIdField, "NOSUCH");
    button_additem(kViewItemButton);
    EXPECT_EQ(platform::control_text(kMessageWindow, 1), "Item not found");
}

TEST_F(AddItemWindow, CloseReturnsToTheCallingWindow) {
    open_entry();
    // With the file gone, finding it after the close shows that the close wrote it.
    std::filesystem::remove(path_in(kActiveOrdersFolder, "Sale-00001"));
    button_additem(kCloseEntryButton);
    EXPECT_EQ(window_state(kAddToOrderWindow), 0);
    EXPECT_FALSE(platform::window_exists(kAddToOrderWindow));
    EXPECT_EQ(platform::front_window(), kSellingWindow);
    EXPECT_EQ(gAT, kSalesOrderTab);
    EXPECT_TRUE(order_file(kActiveOrdersFolder, "Sale-00001")); // saved on the way out

    platform::create_window(kTouchPadWindow, platform::WindowKind::Document,
                            platform::make_rect(60, 60, 400, 400), "TouchPad");
    // The TouchPad must be in front and marked open before the entry opens, since that is when the
    // window to return to is noted.
    platform::select_window(kTouchPadWindow);
    g_windowopen_A[kTouchPadWindow] = kWindowOpen;
    open_entry();
    EXPECT_EQ(g_build_callingwindow, kTouchPadWindow);
    button_additem(kCloseEntryButton);
    EXPECT_EQ(platform::front_window(), kTouchPadWindow);
    EXPECT_EQ(gAT, 8);
    platform::close_window(kTouchPadWindow);
}

TEST_F(AddItemWindow, FinishClosesAndQueuesCheckOut) {
    open_entry();
    button_additem(kFinishButton);
    EXPECT_EQ(window_state(kAddToOrderWindow), 0);
    EXPECT_EQ(platform::front_window(), kSellingWindow);
    // Check-out is queued, not run: the menu and item numbers wait in the globals after the window
    // has gone.
    EXPECT_EQ(g_menuNum, kCommandMenu);
    EXPECT_EQ(g_menuItem, kCommandFinishOrder);
}

TEST_F(AddItemWindow, AddItemOnAnEmptyIdClosesTheWindow) {
    open_entry();
    // The button is disabled on opening, but this call reaches its code directly. With no id
    // typed, the press closes the window and adds no line.
    button_additem(kAddItemButton);
    EXPECT_EQ(window_state(kAddToOrderWindow), 0);
    EXPECT_EQ(platform::front_window(), kSellingWindow);
    EXPECT_EQ(line_count(), 0);
}

TEST_F(AddItemWindow, DeleteOnAPostedOrderSaysSo) {
    open_entry();
    // Posted after the window has opened, so the notice comes from the button and not from the
    // opening.
    g_orderstatus = 2;
    button_additem(kDeleteButton);
    EXPECT_NE(platform::control_text(kNoticeWindow, 1).find("This is a Completed Order"),
              std::string::npos);
}

TEST_F(AddItemWindow, NoButtonActsWhileTheWindowIsClosed) {
    // The same press on an open window queues kCommandMenu, so a 0 here shows that the press was
    // ignored.
    button_additem(kFinishButton);
    EXPECT_EQ(g_menuNum, 0);
}
