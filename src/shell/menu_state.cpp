// The menu-state rules. Items are written (menu, item); a step that names several items of a
// menu lists them in one call.
#include "common/command_numbers.h"
#include "common/front_window.h"
#include "common/open_order.h"
#include "common/session_state.h"
#include "shell/menu_state.h"

#include "common/tab_numbers.h"
#include "common/toolbar_state.h"
#include "common/window_numbers.h"
#include "designer/designer_state.h"
#include "drawer/authorisation_window.h"
#include "drawer/edit_mode.h"
#include "drawer/session_files.h"
#include "platform/controls.h"
#include "platform/menus.h"
#include "platform/toolbar.h"
#include "platform/windows.h"
#include "reports/report_browser.h"
#include "shell/layout_menu.h"
#include "shell/toolbars.h"
#include "storage/preferences.h"
#include "touchkeys/touchkeys_state.h"

#include "common/dates.h"

#include <initializer_list>
#include <string>

namespace {

using Items = std::initializer_list<int16_t>;

constexpr int16_t F = kFileMenu;
constexpr int16_t E = kEditMenu;
constexpr int16_t C = kCommandMenu;
constexpr int16_t D = kDocumentMenu;
constexpr int16_t DB = kDatabaseMenu;
constexpr int16_t L = kLayoutMenu;
constexpr int16_t U = kUtilitiesMenu;
constexpr int16_t S = kSpecialMenu;

// For one item the last call wins, so the order of the rules decides the result. Enabling also
// removes a check mark, so checked() has to come after on() for the same item.
void on(int16_t menu, Items items) {
    for (int16_t i : items)
        platform::menu_item_set(menu, i, platform::kItemOn);
}
void off(int16_t menu, Items items) {
    for (int16_t i : items)
        platform::menu_item_set(menu, i, platform::kItemOff);
}
void set(int16_t menu, int16_t item, bool enabled) {
    (enabled ? on : off)(menu, {item});
}
void checked(int16_t menu, int16_t item) {
    platform::menu_item_set(menu, item, platform::kItemChecked);
}
// Both ends are included: 21 to 24 enables four items.
void on_range(int16_t menu, int16_t first, int16_t last) {
    for (int16_t i = first; i <= last; ++i)
        platform::menu_item_set(menu, i, platform::kItemOn);
}
void off_range(int16_t menu, int16_t first, int16_t last) {
    for (int16_t i = first; i <= last; ++i)
        platform::menu_item_set(menu, i, platform::kItemOff);
}
// Title and state are set in one call, so giving an item a title also enables it unless false is
// passed. A rule that wants it off has to switch it off afterwards.
void titled(int16_t menu, int16_t item, const std::string& title, bool enabled = true) {
    platform::menu_item_set(menu, item, enabled ? platform::kItemOn : platform::kItemOff, title);
}

bool pref(int n) {
    return g_pref_A[size_t(n)] != 0;
}

// The current print form's item is checked; a form outside 1-8 falls back.
void print_form_check() {
    // An item number of 0 means that the form has no menu item. The fallback changes
    // g_invoice_print_form itself, so refreshing the menus can change the form in use and not just
    // the mark.
    if (const int16_t item = print_form_menu_item(g_invoice_print_form); item != 0) {
        checked(L, item);
    } else {
        g_invoice_print_form = g_so_print_layout;
        checked(L, 21);
    }
}

void main_window_rules() {
    on(D, {5, 7, 13});
    on(DB, {1, 2, 4, 5, 14, 18});
    off(L, {17, 18, 19});
    on(F, {3, 8, 12, 13});
    // The lines above serve the selling window on whatever tab it shows; the rest concerns an
    // order.
    if (gAT != kSalesOrderTab) return;
    titled(E, 11, "Delete this Order");
    titled(E, 15, "Duplicate this Order");
    off(DB, {11});
    titled(E, 17, "Return Order\xC9", false);
    off(E, {16});
    titled(C, 8, "Select New Contact for this Order");
    on(C, {9});
    titled(C, 10, "Quick Add Items to Order");
    titled(C, 12, "Scan Items and Add to Order");
    titled(C, 13, "Add Items from List to Order");
    on(C, {14, 15});
    on(D, {1});
    on(C, {5});
    titled(C, 7, "Start a New Order");
    // The status comes after the titles because setting a title enables the item. (C, 8), for
    // example, was just enabled and goes off again here for a posted order, while an active order
    // keeps it. Other status values leave the settings above unchanged.
    if (g_orderstatus == 2) { // posted
        on(E, {17});
        on(C, {7});
        off(C, {8, 9, 10, 12, 13});
        on(C, {14});
        off(C, {15});
        off(D, {1});
    } else if (g_orderstatus == 1) { // active
        // For an active order (F, 5) is enabled here only while g_update_order is nonzero, that
        // is, while there is a change to save.
        if (g_update_order) on(F, {5});
        on(C, {9, 12});
    }
    titled(C, 17, "Contact's Transaction History");
    on(C, {21, 23, 25});
    off(DB, {11});
    on(DB, {12});
    if (pref(190)) on(S, {11});
}

// Runs before second_window_rules, which can overrule it. The three list windows and kAnyWindow
// share one set, and windows not named here keep the base states.
void first_window_rules(int16_t w) {
    if (w == 161) {
        off(F, {5});
    } else if (w >= 172 && w <= 174) {
        on(F, {5});
        on(C, {5});
    } else if (w == 1) {
        main_window_rules();
    } else if (w == 21 || w == 22 || w == 33 || w == kAnyWindow) {
        on(E, {9});
        on(C, {1, 2, 4});
        on(DB, {1, 2, 4, 5, 12, 14, 18});
    }
}

void report_browser_rules() {
    off(F, {2});
    on(F, {3});
    off(F, {5, 6});
    on(F, {8, 9, 11, 12, 13});
    on(E, {9});
    off(E, {15, 17});
    on(C, {1, 2, 4});
    // While a contact is being chosen for an order, (C, 8) assigns the one selected in the
    // browser. At other times it is off.
    if (g_select_newcustomer)
        titled(C, 8, "Assign this Contact to Order");
    else
        off(C, {8});
    off(C, {15, 17});
    on(C, {19, 26});
    titled(L, 8, "Show Report View");
    on(D, {7, 10});
    on(DB, {1, 2, 4, 5});
    off(DB, {11});
    off(L, {1, 2});
    on(L, {4, 13, 14, 15});
    on(S, {13, 8});
    // Overrides the (L, 4) enabled above: with g_browser_header at 1 or 2 it follows edit mode,
    // with other values it stays enabled here.
    if (g_browser_header == 1 || g_browser_header == 2) {
        set(L, 4, gEM == 1);
        set(E, 11, gEM == 1);
    }
    // Customize and Save Layout change the report's layout: edit mode only. Choosing dates and
    // exporting the figures change nothing, so an owner has them out of edit mode too.
    for (int b : {1610, 1611})
        platform::set_control_enabled(kReportBrowserWindow, b, gEM == 1);
    for (int b : {1612, 19, 20, 21, 22, 5004})
        platform::set_control_enabled(kReportBrowserWindow, b, true);
}

// Step 4 of the record-window rules, layout mode off.
void record_tab_rules() {
    on(C, {1, 2, 4, 5});
    switch (gAT) {
    case 1:
    case 2:
        off(C, {25});
        on(L, {9});
        // Delete and Duplicate get their titles here but stay off. In edit mode
        // record_window_rules enables Delete later for both tabs, and Duplicate for tab 1 alone.
        if (gAT == kContactsTab) {
            titled(E, 11, "Delete this Contact", false);
            titled(E, 16, "Field Drop-down List");
            titled(E, 15, "Duplicate", false);
            titled(C, 7, "New Sale for this Contact");
            titled(C, 8, "Assign this Contact to Current Order");
            off(C, {13});
            titled(C, 17, "View Contact's Transaction History");
            off(C, {21});
            off(DB, {11});
            on(D, {1});
            on(DB, {7});
        } else {
            titled(E, 11, "Delete this Item", false);
            titled(E, 15, "Duplicate this Item", false);
            titled(E, 16, "Field Drop-down List");
            off(C, {8});
            titled(C, 13, "Add this Item to the Current Order");
            titled(C, 17, "View Item's Transaction History");
            on(C, {19, 21});
            if (g_snapback_item) on(C, {25});
            on(D, {1});
            on(DB, {7});
            off(DB, {11});
        }
        // Starting an order needs a started drawer. On the contact tab (C, 7) was enabled together
        // with its title above, and it goes off again here when the drawer is not started.
        if (g_drawer_started == 1) {
            on(C, {7});
            titled(C, 10, "Show Current Order");
            on(C, {13});
        } else {
            off(C, {7, 10});
        }
        break;
    case 3:
        titled(C, 10, "Quick Add Items to Order");
        titled(L, 8, gSM == 1 ? "View Printed PO Layout " : "View Printed Receipt Layout ");
        break;
    case 4:
    case 6:
        // Two tabs share these rules and differ in a few items. On the Payments tab with an active
        // order, (C, 14) and (C, 15) are on and (C, 7) is off; with a posted order (C, 15) goes
        // off too. The Home tab gets (C, 2), (C, 4) and (C, 7) instead.
        off(F, {5, 6, 8, 9, 12});
        off_range(E, 10, 15);
        off(C, {2, 4});
        set(C, 7, gAT != kPaymentsTab);
        if (gAT == kHomeTab) on(C, {2, 4});
        off(C, {8, 9});
        titled(C, 10, "Recall the Last Order Viewed");
        off(C, {12, 13});
        set(C, 14, gAT == kPaymentsTab);
        set(C, 15, gAT == kPaymentsTab && g_orderstatus == 1);
        off(C, {17});
        on(C, {19});
        off(C, {21, 23, 25, 26});
        off(D, {1});
        off(DB, {7, 9, 11});
        on(DB, {12});
        break;
    case 9:
        off(F, {5, 6, 8, 9, 12});
        off_range(E, 10, 15);
        off(C, {2, 4, 7, 8, 9});
        titled(C, 10, "View Last Order ");
        off(C, {12, 13, 14, 15, 17});
        on(C, {19});
        off(C, {21, 23, 25, 26});
        off(D, {1, 7});
        off(DB, {7, 9, 11, 12});
        break;
    default:
        break;
    }
}

void record_window_rules() {
    on(D, {5, 7});
    on(C, {26});
    if (gLM == 1) {
        off(F, {2});
        on(F, {5, 6});
        on(L, {18, 19, 33});
    } else {
        off(F, {2});
        on(F, {3, 8, 9, 11, 12, 13});
        on(D, {1});
        off(U, {5});
        on(U, {6});
    }
    on(C, {19});
    if (gLM != 1) record_tab_rules();
    // This follows the tab rules so that its settings win. In layout mode the Command menu is
    // cleared as a range and (C, 19) is then put back, so the order of those two calls matters.
    if (gLM == 1) {
        off(F, {8, 9});
        on(E, {8});
        off(E, {9});
        off_range(C, 1, 27);
        on(C, {19});
        off(kTouchKeyMenu, {1, 2, 3, 4, 6, 8, 10, 16});
        on(kTouchKeyMenu, {14, 11});
        off(kTouchKeyMenu, {17, 18, 19, 20});
        off(D, {1});
        on(D, {16});
        on(DB, {1, 2, 4, 5, 14});
        off(DB, {7, 16});
        on(L, {2, 6, 31, 32, 33});
        off(L, {8, 9});
    } else {
        off(E, {8});
        on(E, {9});
        on(DB, {1, 2, 4, 5, 7, 14, 16});
        on(kTouchKeyMenu, {16});
        on(S, {13});
        off(L, {2, 30, 31, 32, 33});
    }
    on(DB, {9, 18});
    // Has to follow the general lines, which enabled (F, 13) outside layout mode; placed earlier,
    // this would be undone.
    if (gAT == kPaymentsTab || gAT == kHomeTab || gAT == kSeatingTab) {
        off(L, {8, 9});
        off(F, {13});
    }
    // Edit mode is judged last in this function and overrules the tab. (E, 16), enabled with its
    // title for items and contacts, goes off here while gEM is not 1.
    if (gEM != 1) {
        off(E, {10, 16});
        off(kFieldValueMenu, {6});
        if (g_assign_field_order)
            checked(L, 11);
        else
            off(L, {11});
        off(C, {27});
        off(D, {16});
        off(kLayoutBackgroundMenu, {2});
        off(kTouchKeyMenu, {1, 2, 3, 4, 8, 10, 11, 17, 18, 19, 20});
        for (int16_t i : {6, 7, 8, 9, 10, 12})
            off(kInterfaceMenu, {i});
        off(U, {1, 2, 8, 9, 11});
        // Refreshing the menus also changes floating button 15, not just menu items.
        floating_button_enable(15, false);
        off(S, {13});
    } else {
        titled(E, 10, "Edit Last Selected Field ");
        on(L, {6});
        on(kLayoutBackgroundMenu, {2});
        on(kFieldValueMenu, {6});
        floating_button_enable(15, true);
        switch (gAT) {
        case 1:
            on(L, {11});
            on(E, {15, 16});
            on(C, {27});
            on(D, {2});
            break;
        case 2:
            on(E, {16});
            on(L, {11});
            off(E, {15});
            on(C, {27});
            on(D, {2, 5});
            break;
        case 3:
            on(E, {15});
            off(C, {27});
            on(D, {2});
            for (int16_t i : {6, 7, 8, 9, 10, 12})
                on(kInterfaceMenu, {i});
            break;
        case 4:
        case 5:
        case 6:
            on(D, {2});
            break;
        default:
            break;
        }
        on(L, {2});
        on(U, {1, 2, 8, 9, 11});
        on(E, {11, 14});
        on(D, {16});
        on(S, {13});
        // Layout mode has already chosen its touch-key items, with 11 enabled. Without this test
        // edit mode would switch 11 off again and enable others that layout mode turned off.
        if (gLM != 1) {
            on(kTouchKeyMenu, {1, 2, 3, 4, 6, 8, 10, 12, 17, 18, 19, 20});
            off(kTouchKeyMenu, {11});
        }
    }
}

// Each case returns, so one set applies per window. Windows 1, 2, 3 and 5 share the record rules,
// while window 4 has its own set although the File commands count it among the record windows.
void second_window_rules(int16_t w) {
    switch (w) {
    case 33: // order list
        on(F, {3});
        off(C, {2});
        titled(C, 10, "View Selected Order");
        return;
    case 4: // document layout
        on(L, {2});
        on_range(L, 21, 24);
        // The titles are put together from preference text. If the first of these filters reads
        // "Bar", item 25 becomes "5 - Remote Bar receipt ".
        if (g_bistal) {
            on(L, {28});
            titled(L, 25, "5 - Remote " + g_prefstring_A[kPrefPrinter3Filter] + " receipt ");
            titled(L, 26, "6 - Remote " + g_prefstring_A[kPrefPrinter4Filter] + " receipt ");
            titled(L, 27, "7 - Remote " + g_prefstring_A[kPrefPrinter5Filter] + " receipt ");
        }
        // Comes after on_range, which sets items 21 to 24 to plainly enabled and would drop a mark
        // made before it.
        print_form_check();
        return;
    case 22: // contact list
        on(F, {3});
        on(C, {1, 2, 4});
        titled(C, 8, "New order for Selected Contact ");
        on(C, {19});
        return;
    case 21: // item list
        on(F, {3});
        on(C, {1, 2, 4});
        // (C, 9) needs both a window state of 1 for the selling window and a started drawer.
        if (window_state(kSellingWindow) == 1 && g_drawer_started == 1) on(C, {9});
        on(C, {10, 13, 19});
        return;
    case 1:
    case 2:
    case 3:
    case 5:
        record_window_rules();
        return;
    case 89: // special item pricing
        on(F, {3});
        on(E, {1});
        on(C, {4, 5});
        on(DB, {1, 2, 4, 5});
        return;
    case 6: // preferences
        if (pref(49)) titled(F, 6, "Save Local Preferences file ");
        on(E, {1});
        on(F, {11});
        return;
    case 7: // home
        off(F, {2});
        on(F, {3, 8, 11});
        on(C, {26});
        on(D, {5});
        off(D, {7});
        on(D, {16});
        on(DB, {1, 2, 4, 5, 9});
        off(DB, {11});
        on(DB, {14, 18});
        off(U, {5, 6});
        off(L, {8, 9});
        return;
    // These windows keep the states set so far. They are listed so that they do not reach the
    // default, which would enable (F, 3) and several database items.
    case 9:
    case 34:
    case 39:
    case 43:
    case 55:
    case 56:
    case 57:
    case 163:
        return;
    case 11: // touch-key setup
        on(D, {12});
        return;
    case 18: // touch pad
        on(F, {3});
        on(E, {9});
        on(D, {10});
        on(DB, {1});
        return;
    case 19: // add item, line edit
        on(F, {3});
        on(E, {1});
        off(E, {9, 15});
        on(C, {4});
        titled(C, 8, "Lookup Item");
        on(C, {9});
        titled(C, 10, "View the Order");
        titled(C, 12, "View Item");
        on(C, {15});
        on(D, {16});
        on(DB, {1, 2, 4, 5});
        off(DB, {9});
        return;
    case 31: // printed report view
        on(F, {3, 12});
        on(E, {9});
        off(D, {7});
        on(D, {10, 16});
        set(L, 2, gEM == 1);
        return;
    case 32: // add contact and start order
        on(F, {3});
        on(E, {1});
        return;
    case 35: // drawer reconciliation
        on(F, {3, 11, 12});
        on(C, {1});
        return;
    case 36: // cash drawer
        on(F, {3});
        off(F, {5});
        off(E, {15});
        // The exact text "Closed" offers a new session. Other text, including an empty status,
        // offers to close the current one.
        titled(E, 17,
               g_sessionstatus == "Closed" ? "Start a New Session\xC9"
                                           : "Close the Current Session\xC9");
        titled(C, 10, "Log In to Orders");
        off(C, {15, 17});
        on(C, {19});
        return;
    case 40: // graph
        on(F, {3});
        on(C, {19});
        on(DB, {1, 2, 4, 5});
        return;
    case 52: // find
        on(F, {3});
        off(E, {9});
        on(C, {2, 4, 5});
        off(C, {8});
        on(C, {17});
        on(D, {1});
        on(DB, {1, 2, 4, 5, 7});
        off(DB, {9});
        return;
    case 53: // payment details
        on(F, {3});
        return;
    case 58: // adjust inventory
        on(F, {3});
        on(C, {1, 2, 4});
        return;
    case 61:
        report_browser_rules();
        return;
    case 63: // kit components and choices
        on(E, {4, 5, 6});
        on(C, {1});
        return;
    case 67: // serial numbers
        on(F, {3});
        on(E, {1});
        on(DB, {1, 2, 4, 5});
        return;
    default:
        on(F, {3});
        if (w == 15) { // gift-card maintenance
            on(F, {8});
            off(U, {1});
            on(U, {2});
            off(U, {4, 5, 6});
        }
        off(E, {15});
        on(DB, {1, 2, 4, 5});
        return;
    }
}

// Runs after the window's own rules whatever w is, so its settings for layout mode and edit mode
// overrule theirs.
void closing_rules(int16_t w) {
    const bool list_window = w == 21 || w == 22 || w == 33;
    if (gLM == 1) {
        on(F, {2, 5, 6});
        off(F, {11});
        off(E, {10, 11, 14, 15});
        off(D, {7});
        on(E, {12});
        on(D, {10, 12});
        if (gLockFields == 1)
            checked(D, 14);
        else
            on(D, {14});
        // In layout mode these end up off even where the window rules enabled them, (DB, 1) for
        // example.
        off(DB, {1, 2, 4, 5, 7, 9, 11, 12, 14, 18});
        on(L, {3});
        off(L, {4});
        on(L, {13, 14, 15});
        if (gAT == kSalesOrderTab) print_form_check();
    } else {
        if (gEM != 1) {
            // (E, 9) carries the mark for edit mode: enabling it here removes the mark, and the
            // other branch sets it.
            off(kFieldValueMenu, {1});
            on(E, {9});
            on(kLayoutBackgroundMenu, {1});
            on(D, {12});
            if (list_window) off(E, {11});
        } else {
            checked(E, 9);
            on(kLayoutBackgroundMenu, {1});
            on(kFieldValueMenu, {1, 6});
            on(D, {10});
            if (list_window) on(E, {11});
        }
        off(D, {14});
    }
    // Outline Fields shows its mark exactly while fields are outlined (the later "on" would
    // drop it).
    if (gOutineLayout == 1)
        checked(D, 15);
    else
        on(D, {15});
}

} // namespace

// Rebuilds the menus in layers: a reset, common items, two sets of rules for window w, then the
// layout and edit modes. Later layers overrule earlier ones, so a new rule has to go after those
// it should beat. The result is 0 on both ways out.
int update_menu(int16_t w) {
    // With w at 0 the old states stay as a base. The reset covers five menus, and the Document
    // menu only up to item 14, so rules for the Layout, Utilities and Special menus have to switch
    // items off explicitly.
    if (w != 0) {
        off_range(F, 1, 13);
        off_range(E, 1, 17);
        off_range(C, 1, 27);
        off_range(D, 1, 14);
        off_range(DB, 1, 18);
    }
    on(E, {4, 5, 6});
    // While keys are being assigned, the rules stop here. After a reset just (E, 4) to (E, 6) and
    // (F, 3) are on in those five menus, and g_last_window_menu keeps its earlier value.
    if (g_assign_keypad > 0) {
        on(F, {3});
        return 0;
    }
    on(D, {8});
    on(F, {8, 11});
    on(DB, {14});
    set(S, 9, gAT == kItemsTab);
    set(S, 8, gAT == kSalesOrderTab || gAT == kSalesJournalTab);
    g_last_window_menu = w;
    first_window_rules(w);
    on(L, {6});
    off(L, {31, 32});
    on(S, {13});
    off(F, {1});
    second_window_rules(w);
    closing_rules(w);
    // The reset switched Undo off, so it is enabled again while something is waiting to be
    // restored.
    if (g_restore_record) on(E, {1});
    // Repeated here because edit mode enables (L, 11) for tabs 1 and 2, which removes the mark set
    // earlier.
    if (g_assign_field_order) checked(L, 11);
    // The title is written for both settings, since a title set for one would otherwise remain
    // after a change to the other. Values other than 0 and 1 leave it alone.
    if (g_pref_A[kPrefHelpTags] == 1)
        platform::menu_item_set(D, 13, platform::kItemChecked, "Help Tags Enabled");
    else if (g_pref_A[kPrefHelpTags] == 0)
        titled(D, 13, "Enable Help Tags");
    on(D, {10});
    return 0;
}

namespace {

void buttons(Items ks, bool enabled) {
    for (int16_t k : ks)
        floating_button_enable(k, enabled);
}

// The edit items of the window toolbars follow edit mode.
void window_toolbar_edit_items(bool edit) {
    constexpr int16_t kDelete = 1, kAdd = 11, kSave = 12, kTouchKeys = 13;
    // Toolbars 1 to 3 have all three edit items switched, toolbar 9 just Delete. The touch-key
    // item of toolbar 3 stays enabled in either mode.
    for (int16_t n : {1, 2, 3}) {
        toolbar_item_enable(n, kDelete, edit);
        toolbar_item_enable(n, kAdd, edit);
        toolbar_item_enable(n, kSave, edit);
    }
    toolbar_item_enable(9, kDelete, edit);
    toolbar_item_enable(3, kTouchKeys, true);
}

} // namespace

int update_buttons(int16_t w) {
    // Layout mode has one fixed set of buttons for every window, so w is not looked at.
    if (gLM == 1) {
        buttons({1, 2, 3, 4, 5, 6, 7, 8}, false);
        buttons({9, 10}, true);
        buttons({11, 12, 13, 14}, false);
        buttons({15, 17}, true);
        buttons({16}, false);
        return 0;
    }
    if (w == kHomeWindow) {
        buttons({1, 2, 3, 6}, true);
        buttons({12, 8}, false);
        buttons({13}, true);
        buttons({11, 10, 9}, false);
        buttons({15}, false);
        return 0;
    }
    if (w == kAnyWindow) {
        // Buttons 1 to 17 go off first, and 1, 2, 3 and 6 then come back.
        for (int16_t k = 1; k <= 17; ++k)
            floating_button_enable(k, false);
        buttons({1, 2, 3, 6}, true);
        return 0;
    }
    // For windows outside 1 to 5 the buttons keep the states they had.
    if (w < 1 || w > 5) return 0;
    // The reset stops at 16; button 17 is enabled further down, both in and out of edit mode.
    for (int16_t k = 1; k <= 16; ++k)
        floating_button_enable(k, false);
    if (w == 1) {
        buttons({1, 2}, true);
        floating_button_enable(3, g_drawer_started == 1);
        buttons({12, 4, 7, 6, 8, 11, 13}, true);
        floating_button_enable(10, g_update_order == 1);
        if (g_orderstatus == 2) {
            buttons({9}, false);
        } else if (g_orderstatus == 1) {
            buttons({9}, true);
        } else {
            buttons({5, 7, 9}, false);
        }
    } else {
        buttons({1, 2, 3, 6, 12, 8, 13}, true);
    }
    // Runs after the window's own settings, so for the buttons named here edit mode decides.
    if (gEM == 1) {
        buttons({9, 11, 17, 15, 16}, true);
    } else if (gEM == 0) {
        buttons({9, 10, 11}, false);
        buttons({17}, true);
        buttons({15}, false);
    } else {
        return 0;
    }
    // This asks about the front window, not w, and skips the toolbar items when that window shows
    // no toolbar.
    if (platform::window_toolbar_height(platform::front_window()) > 0)
        window_toolbar_edit_items(gEM == 1);
    return 0;
}

// Takes a control number and turns it into a button number: kFirstFloatingButton + 5 with state 0
// disables button 5. Numbers outside that range of 100 are ignored, and the result is 0 in every
// case.
int buttontext(int16_t b, int16_t state) {
    if (b < kFirstFloatingButton || b > kFirstFloatingButton + 99) return 0;
    // States 3 and 4 leave the button as it is; other nonzero states enable it.
    if (state == 3 || state == 4) return 0;
    floating_button_enable(int16_t(b - kFirstFloatingButton), state != 0);
    return 0;
}

int seteditmenu() {
    // The same three items that update_menu enables before its window rules, for callers that need
    // no full rebuild.
    on(E, {4, 5, 6});
    return 0;
}

int setmenu100() {
    // Enables the eight items whatever g_bistal says. Since enabling drops a check mark, the mark
    // of the current print form has to be set again afterwards.
    on_range(L, 21, 28);
    return 0;
}

int handlemenu_undo() {
    // Puts the plain title back and disables the item. Callers also have to clear
    // g_restore_record, or the next update_menu enables Undo again.
    titled(E, 1, "Undo", false);
    return 0;
}
