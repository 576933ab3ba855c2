// The Add to Order window (19): the one entry window through which the clerk adds items one at a
// time by typed or scanned id, and through which every other single-line entry of the order runs
// (a line's new quantity, price, discount, misprint, promo code or return, the amount or
// description of a touch-key item, a gift card's number and amount).
//
// What the window does is selected by the entry state below, which the caller sets before it
// opens the window; closing the window (close_additemwindow, layout/backdrop_and_palettes.h)
// clears that state again. The keys are handled by keypress_add_item (orders/item_entry.h), the
// clicks by button_additem here.
//
// The window never waits: opening, resetting and every button run to the end at once, so keys
// typed meanwhile (a scanner types a whole id within 50 ms) stay in the event queue in order.
#pragma once

#include <cstdint>

// Controls of window 19.
constexpr int kAddItemButton = 1;     // "Add Item": Return
constexpr int kCloseEntryButton = 2;  // "Close"
constexpr int kQuantityField = 4;     // the quantity
constexpr int kIdField = 5;           // the item id
constexpr int kPriceField = 6;        // the unit price, or the amount asked
constexpr int kDiscountField = 7;     // the discount percent
constexpr int kTaxableBox = 8;        // "Taxable"
constexpr int kQuantityLabel = 9;     // "Quantity"
constexpr int kIdLabel = 10;          // "Item ID"
constexpr int kPriceLabel = 11;       // "Unit Price"
constexpr int kDiscountLabel = 12;    // "Discount %"
constexpr int kDescriptionLabel = 13; // "Description"
constexpr int kTaxCodePopup = 14;     // the tax code (menu 511)
constexpr int kExtPriceText = 15;     // the extended price of a line being changed
constexpr int kExtPriceLabel = 16;    // "Ext. Price", hidden
constexpr int kReturnItemButton = 20; // "Return Item"
constexpr int kDeleteButton = 21;     // "F3-Delete"
constexpr int kDescriptionField = 22; // the description
constexpr int kDiscPriceText = 23;    // the discounted price
constexpr int kDiscPriceLabel = 24;   // "Disc. Price", hidden
constexpr int kUserTextField = 25;    // note, serial, gift-card number, promo code or reason
constexpr int kSecondMessage = 26;    // the second message line
constexpr int kFinishButton = 42;     // "Finish"
constexpr int kViewItemButton = 44;   // "F5-View Item"
constexpr int kFirstMessage = 45;     // the first message line
constexpr int kLookupButton = 46;     // "F2-Lookup"
constexpr int kPlusButton = 47;       // "+"
constexpr int kMinusButton = 48;      // "-"
constexpr int kKeyboardButton = 50;   // "Keyboard" (with the on-screen keyboard preference)
constexpr int kEntryGroupBox = 301;   // the untitled frame round the fields
constexpr int kRefreshOnly = 19;      // button_additem(19): the first steps alone

// The tax-code menu of the window's pop-up and of the items window: "Tax 1", "Tax 2",
// "Tax 1 + 2" for tax codes 1-3 (code 0 is the Taxable box off).
constexpr int16_t kTaxCodeMenu = 511;

// Values of g_askquantity_once (orders/add_item.h) that ask one single field.
constexpr int16_t kAskAmount = 6;
constexpr int16_t kAskDescription = 22;
constexpr int16_t kAskPromoCode = 1234;

// Line-change modes (g_trans_type_edit).
constexpr int16_t kChangeNone = 0;
constexpr int16_t kChangeQuantity = 1;
constexpr int16_t kChangePrice = 2;
constexpr int16_t kChangeDiscount = 3;
constexpr int16_t kChangeMisprint = 10;
constexpr int16_t kChangePromo = 11;
constexpr int16_t kChangeReturn = 12;

// g_return_to_main 101: after the line the selling window takes the keys again (command 606).
constexpr int16_t kReturnToSelling = 101;

// Commands the window queues.
constexpr int16_t kExpandKitCommand = 316;      // add a kit's components
constexpr int16_t kItemListSearchCommand = 608; // the item list searched by field-buffer slot 616

// --- the entry state (program-wide) ---
// Line-change mode: 0 adding; 1 quantity; 2 price; 3 discount; 10 misprint; 11 promo code;
// 12 return or exchange. Set by the callers that change a line.
inline int16_t g_trans_type_edit = 0;
// The item picked from the window's small list.
inline int16_t g_smallbrowser_item = 0;
// 1 while the window shows one single asked field (the small entry, 460 x 250).
inline int16_t g_smallentry = 0;
// Where to go after the line: 101 the selling window through command 606, or a window number
// (61 the report window, 1 the touch keys, 20 the list window).
inline int16_t g_return_to_main = 0;
// The window in front when window 19 was built (1 or 18); Close returns to it.
inline int32_t g_build_callingwindow = 0;
// 1 while the Command menu's adding of items runs; cleared once the window is open.
inline int16_t g_add_items = 0;
// The Taxable box of the line being made (1 taxable).
inline int16_t g_tax_item = 0;

// Opens window 19 for the open order (Command menu "Add Items to Order ", command 408).
int add_items_window();
// Builds window 19 when it is not open; brings it forward and resets it when it is.
int enter_itemtosell();
// Creates the controls of window 19 in the current output window; nothing unless n is 0.
int buildthebuttons(int n);
// A click on control `control` of window 19 (also 46 for F2, 44 for F5, 19 refresh only).
int button_additem(int control);
// Menu 511, made on first use.
int16_t tax_code_menu();

// Sets every global above back to its value at program start.
inline void reset_add_item_window() {
    g_trans_type_edit = 0;
    g_smallbrowser_item = 0;
    g_smallentry = 0;
    g_return_to_main = 0;
    g_build_callingwindow = 0;
    g_add_items = 0;
    g_tax_item = 0;
}
