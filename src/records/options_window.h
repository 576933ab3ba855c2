// The Options window 68: the options of the record in front, chosen by the active tab gAT.
//
// For an item (tab 1) it shows and writes the item option string (field 403, parsed by
// common/item_options.h), the item's kind and unit (29, 30), kind of stock (15), tax code (8),
// component quantities and ids (301-320), option texts (321-323) and the auto-pricing settings,
// and Save re-prices the item. For a contact (tab 2): tax status, discount level, class, type and
// password. For the open order (tab 3): tax level, discount level, quick discount and order type.
//
// Every record change goes through the one record save (records/record_save.h) and only in edit
// mode; outside it the controls are inactive. In defaults mode (g_preferenceset) the item
// variant edits the default option string, preference string 134, and writes no record.
//
// Two guards keep stored data whole:
//   - an item whose entries 300-350 hold kit lines keeps them: its component and option fields
//     are inactive and Save leaves 301-323 alone;
//   - the contact password field opens empty: left untouched the stored hash stays, edited (even
//     emptied) the field's text replaces it as a hash (or empty for none). Nothing shows or keeps
//     the stored password.
#pragma once

#include <cstdint>

// Pop-up menus of window 68 (item numbers are what the handlers act on; the texts name them).
constexpr int16_t kPricePercentMenu = 506;  // 1-16: 0 % ... 75 % in steps of 5, 17 typed
constexpr int16_t kSpecialKindMenu = 515;   // 1 unchanged, 2-10 the item kinds
constexpr int16_t kTaxStatusMenu = 516;     // item n: tax status n - 1
constexpr int16_t kDiscountLevelMenu = 517; // 1 none, 2-5 levels 1-4
constexpr int16_t kContactClassMenu = 518;  // 1 none, 2-11 the classes (7 a separator)
constexpr int16_t kContactTypeMenu = 519;   // 1 none, 2-4 customer, vendor, employee
constexpr int16_t kOrderTypeMenu = 525;     // 1 unchanged, 2-9 the order types (8 a separator)
constexpr int16_t kOrderDiscountMenu = 526; // 1 none, 2-5 levels 1-4, 6-15 5 % ... 50 %
constexpr int16_t kOrderTaxLevelMenu = 527; // item n: tax level n - 1
constexpr int16_t kOrderTermsMenu = 528;    // the hidden terms pop-up

// Controls of window 68.
enum OptionsControl : int {
    kOptionsSave = 6800,
    kOptionsDone = 6801,
    kOptionsUpperTabs = 6802,
    kOptionsLowerTabs = 6805,
    // Item variant.
    kOptUnavailable = 6808,
    kOptNoDiscounts = 6809,
    kOptSpecial = 6810,
    kOptInventory = 6811,
    kOptGiftCard = 6812,
    kOptChoice = 6813,
    kOptRequestInfo = 6814,
    kOptBundle = 6815,
    kOptAutoPricing = 6816,
    kOptTaxable = 6817,
    kOptTaxCode = 6818,
    kOptFirstPricePopup = 6819, // 6819-6822: prices 1-4
    kOptMarkup = 6823,
    kOptMargin = 6824,
    kOptDiscountPrice1 = 6825,
    kOptSetPrices = 6826,
    kOptFirstPercent = 6827, // 6827-6830: the percentages of prices 1-4
    kOptComponents = 6831,
    kOptSetToDefault = 6832,
    kOptFirstComponentQty = 6833, // 6833-6842: quantities of components 1-10
    kOptFirstComponentId = 6843,  // 6843-6852: item ids of components 1-10
    kOptFirstOptionText = 6853,   // 6853-6855: option texts 1-3
    kOptLastItemControl = 6855,   // the shell passes item controls up to here
    kOptComponentHead = 6880,
    kOptClearAll = 6889,
    // Contact variant.
    kOptTaxStatus = 6856,
    kOptDiscountLevel = 6857,
    kOptClass = 6858,
    kOptType = 6859,
    kOptPassword = 6890,
    kOptPasswordLabel = 6891,
    // Order variant.
    kOptTaxLevel = 6860,
    kOptOrderDiscount = 6861,
    kOptOrderType = 6862,
    kOptTerms = 6863,
    kOptNoDiscount = 6864,
    kOptFirstQuickDiscount = 6865, // 6865-6879: 5 % ... 75 %
    kOptLastQuickDiscount = 6879,
};

// Builds window 68 for the current gAT when it is not open (or was built for another tab),
// brings it forward, fills it from the current record and sets which controls are active. For a
// gAT other than 1, 2 or 3 only the frame, titled " Options". Result 0.
int BuildItemOptionsWnd();
// A click on control `n` of window 68 for the item shown (string list 1), the contact shown
// (string list 2) or the open order (field grid table 3). Result 0.
int button_itemoptions(int n);
int button_contactoptions(int n);
int button_orderoptions(int n);
