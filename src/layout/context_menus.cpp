// Context menus of windows, cells and order lines (see context_menus.h).
#include "layout/context_menus.h"

#include "common/alerts.h"
#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/field_buffer.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/list_numbers.h"
#include "common/lookup.h"
#include "common/menu_ids.h"
#include "common/notices.h"
#include "common/open_order.h"
#include "common/order_lines.h"
#include "common/platform_wrappers.h"
#include "common/report_state.h"
#include "common/route_trace.h"
#include "common/tab_numbers.h"
#include "common/window_numbers.h"
#include "designer/cell_attributes.h"
#include "designer/cell_menus.h"
#include "designer/field_selector.h"
#include "designer/palette_buttons.h"
#include "designer/palette_choices.h"
#include "drawer/authorisation.h"
#include "layout/hit_testing.h"
#include "layout/layout_state.h"
#include "orders/add_item_window.h"
#include "orders/line_clipboard.h"
#include "orders/line_deletion.h"
#include "orders/line_editing.h"
#include "orders/line_repricing.h"
#include "orders/order_entry.h"
#include "platform/controls.h"
#include "platform/menus.h"
#include "platform/windows.h"
#include "records/find_window.h"
#include "records/record_windows.h"
#include "reports/printed_report.h"
#include "reports/sales_history.h"
#include "storage/cell_tables.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"
#include "touchkeys/keypad_file.h"
#include "touchkeys/pad_setup.h"
#include "touchkeys/touchkey_editor.h"
#include "touchkeys/touchkeys_state.h"
#include "touchkeys/touchpad_window.h"

#include <string>
#include <vector>

namespace {

// Opens the context menu that fits the last click and carries out the chosen entry.
// HandleContextMenu runs the steps in order: prepare_items enables the entries that suit the
// window and mode, choose_menu picks the menu, the platform shows it, and carry_out acts on the
// choice, passing order lines to line_menu and touch keys to key_menu. The click itself arrives in
// globals such as g_last_clicked, g_repeat_listclick and g_keypad_clicked, which must be set
// beforehand. Entries either act directly or queue a command for later. g_repeat_listitem is
// cleared on each way out, so a line click serves one menu only.
constexpr int16_t kWindowMenu = 1000;
constexpr int16_t kFieldMenu = 1001;
constexpr int16_t kControlMenu = 1002;
constexpr int16_t kLineMenu = 1003;
constexpr int16_t kValueMenu = 1004;
constexpr int16_t kQuantityMenu = 1006;
constexpr int16_t kKeyMenu = 1007;
constexpr int kAssignPictureButton = 11083; // the touch-key set-up's Picture button
constexpr int kNewTouchPadItem = 22;        // key menu items shown in layout mode
constexpr int kApplyLayoutItem = 23;
constexpr int16_t kDiscountMenu = 1008;
constexpr int16_t kTaxMenu = 1009;

constexpr int kLinesAreaCell = 101;
constexpr int kSelectionAreaCell = 111;
constexpr int kFirstControlCode = 201; // g_last_clicked of control n is n + 200
constexpr int kKeypadList = 8;         // string list of the touch-key pages
constexpr int kCopyList = 0;           // the copied touch page
constexpr int kKeysPerPage = 100;
constexpr int kKeptKeys = 20; // compressing a page leaves its first keys where they are
constexpr int kLastLine = 200;

void enable(int16_t menu, std::initializer_list<int> items, bool on) {
    for (int i : items)
        platform::menu_item_enable(menu, int16_t(i), on);
}

// Menu items keep their state from one opening to the next, so what one mode turns off another has
// to turn on again. Later calls override earlier ones, which makes the order of the blocks matter.
void prepare_items(int window) {
    const bool layout_mode = gLM == 1;
    if (g_lastcell == kLinesAreaCell || window == kReportWindow) {
        enable(kValueMenu, {1, 3, 4, 5}, false);
    } else {
        enable(kValueMenu, {1, 4}, true);
        enable(kValueMenu, {3, 5}, false);
        // Runs after the line above has turned items 3 and 5 off, and so brings them back when gEM
        // is 1.
        if (gEM == 1) enable(kValueMenu, {3, 5, 6}, true);
    }
    if (!layout_mode) {
        enable(kFieldMenu, {6, 8, 9, 10}, false);
        enable(kControlMenu, {1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 13}, false);
        enable(kDocumentMenu, {1, 2, 3, 4}, false);
        if (window == kSellingWindow && (gAT == kSalesOrderTab || gAT == kPaymentsTab))
            enable(kValueMenu, {3, 6}, false);
        // Turns item 1 on again for these windows, even when the click was in the lines area and
        // the first block had just disabled it.
        if (window >= kItemsWindow && window <= kPaymentsWindow) enable(kValueMenu, {1}, true);
        if (window == kListWindow || window == kReportWindow)
            enable(kValueMenu, {1, 3, 4, 5}, false);
    } else {
        enable(kFieldMenu, {6, 8, 9, 10, 13}, true);
        enable(kControlMenu, {1, 2, 3, 4, 6, 7, 8, 9, 10, 13}, true);
        enable(kDocumentMenu, {1, 2, 3, 4}, true);
        // Restores the whole attributes menu, because a list or report window may have turned most
        // of it off below, where only items 11, 13, 16, 18 and 19 are left alone.
        if (window == kSellingWindow)
            for (int i = 1; i <= 24; ++i)
                platform::menu_item_enable(kAttributesMenu, int16_t(i), true);
        if (window == kListWindow || window == kReportWindow) {
            enable(kFieldMenu, {4, 7}, false);
            enable(kAttributesMenu,
                   {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 14, 15, 17, 20, 21, 22, 23, 24}, false);
            enable(kValueMenu, {3, 4, 5}, false);
        }
    }
    enable(kKeyMenu, {kNewTouchPadItem, kApplyLayoutItem}, layout_mode); // pad set-up
    if (gAT == kSalesOrderTab) {
        // With status 2 an order line can only be looked up: showing the item and its history stay
        // on, while delete, edit and split go off.
        if (g_orderstatus == 2) {
            enable(kLineMenu, {1, 2}, true);
            enable(kLineMenu, {3, 5, 6}, false);
        } else if (g_orderstatus == 1) {
            enable(kLineMenu, {1, 2, 5, 6}, true);
        }
    }
}

// On the sales order tab these cells get no value menu, and outside layout mode no menu at all.
// Cell 58 lies between two of the ranges and is not protected.
bool protected_order_field(int cell) {
    return cell == 29 || (cell >= 40 && cell <= 57) || (cell >= 59 && cell <= 61) || cell == 65 ||
           (cell >= 69 && cell <= 71) || (cell >= 81 && cell <= 83);
}

// The menu for what was clicked; 0 for none.
int16_t choose_menu(int window) {
    const bool control_key = CheckKeys() == kKeysControl;
    const bool layout_mode = gLM == 1;
    // Layout mode counts as asking, so there a plain click is enough to open a menu.
    const bool asked = control_key || layout_mode;
    // A touch key's menu also opens at a secondary-button click: desktops keep the Control
    // (Super) click for themselves.
    const bool key_asked = asked || g_mouseclick == 1;
    // Order lines are tested before anything else, since their column, not the clicked cell,
    // decides the menu.
    if (g_repeat_listitem == 1) {
        if (gAT != kSalesOrderTab || g_lastcell < 0) return 0;
        if (g_repeat_listclick >= 1 && g_repeat_listclick <= kLastLine)
            g_line_selected_A[size_t(g_repeat_listclick)] = 1;
        switch (g_repeat_list_column) {
        case 40:
            return kQuantityMenu;
        case 45:
            return kDiscountMenu;
        case 46:
            return kTaxMenu;
        case 47:
            return 0;
        default:
            return kLineMenu;
        }
    }
    if (g_last_clicked == kSelectionAreaCell && g_cell_clicked != kSelectionAreaCell)
        g_lastcell = 0;
    const int cell = g_last_clicked;
    // No particular cell was hit, so only the window's own menu can open, and only when asked for.
    if (cell == 0 || cell == kSelectionAreaCell || g_lastcell == 0) {
        if (window >= kSellingWindow && window <= kPaymentsWindow && asked) return kWindowMenu;
        return 0;
    }
    if (cell >= kFirstControlCode) {
        if (gTPClicked == 1) return key_asked ? kKeyMenu : 0;
        // Code 215 stands for control 15. Controls of entry format 5 or 6 get the touch-key menu
        // although no touch key was reported.
        const int format = wfield_at(cell - 200, 3, g_the_layer);
        if (format == 5 || format == 6) return key_asked ? kKeyMenu : 0;
        return layout_mode ? kControlMenu : 0;
    }
    // The value menu is withheld here: on the sales order tab cell 45 gives nothing outside layout
    // mode, while cell 58 falls through to the value menu.
    if (gAT == kPaymentsTab || (gAT == kSalesOrderTab && protected_order_field(cell)))
        return layout_mode ? kFieldMenu : 0;
    return layout_mode ? kFieldMenu : kValueMenu;
}

int line() {
    return g_repeat_listclick;
}

// The count of lines of the open order.
int order_lines() {
    // Goes through all 200 places instead of stopping at the first empty one, so gaps between
    // lines do not cut the count short.
    int n = 0;
    for (int k = 1; k <= kLastLine; ++k)
        if (!CFIndexGet(g_invoice_array, k).empty()) ++n;
    return n;
}

std::string line_item_id(int l) {
    // extract leaves the line's fields in the shared g_array_A, so the id is returned as a copy
    // that a later extract cannot change.
    extract(l, g_invoice_array);
    return g_array_A[1];
}

void split_line(int l) {
    // Column 40 holds the quantity as text. Fractions are cut off, so "2.5" gives 2, and text that
    // is not a number gives 0 and ends the split.
    const int q = int(std::atof(g_list_data_A[size_t(l)][40].c_str()));
    if (q <= 0) return;
    // q - 1 copies must fit: a paste that cannot place them all would lose quantity.
    if (order_lines() + q - 1 > kLastLine) {
        TemporaryAlert(0, "This order has no room to split this item", "");
        return;
    }
    // copy_line is not told the line number, so the mark must be set before it runs, and the copy
    // must be taken before the first paste.
    g_line_selected_A[size_t(l)] = 1;
    update_transactiondata(l, 30, "", 0);
    note_route("copy_line", l);
    copy_line(0);
    // The original line stays as one of the parts, so a quantity of 4 takes 3 pastes and a
    // quantity of 1 takes none.
    for (int k = 1; k < q; ++k) {
        note_route("paste_line", k);
        paste_line(0);
    }
    gWR = 1;
}

// Passes the kind of change to update_transaction through g_qty_change: 1 for quantity, 3 for
// discount, 4 for tax. The caller must have stored the new value in its own global first. The kind
// is set back to 0 afterwards so that it does not carry over into a later update.
void change_line(int kind) {
    note_route("update_transaction", kind);
    g_qty_change = int16_t(kind);
    if (line() >= 1) update_transaction(line());
    g_qty_change = 0;
    gWR = 1;
}

// Takes positions in carry_out's shifted numbering, the same one prepare_items uses for this menu.
void line_menu(int position) {
    const int l = line();
    switch (position) {
    case 1:   // Show this Item
    case 2: { // Show Item's History
        const std::string id = line_item_id(l);
        const int32_t row = IndexFind(1, 1, id);
        // An item that is no longer in the index ends both entries without a message.
        if (row <= 0) return;
        if (position == 1) {
            // The row must be in place before the item window is made, because MakeItemWindow is
            // given no argument.
            g_last_record_A[1] = row;
            MakeItemWindow();
            gWR = 1;
        } else {
            // The history reads the item's own record first (its name, price and stock head it).
            std::string name = row_file_name(kItemsTab, row);
            if (name.empty()) name = id;
            (void)open_list(kItemFolder, kItemRecordList, name); // a damaged record shows empty
            ItemSales(id);
        }
        return;
    }
    case 3:
        if (l > 0) delete_transaction(l);
        return;
    case 5:
        g_trans_type_edit = 1;
        g_smallentry = 0;
        // The window is opened only when closed, and before its title and controls are changed.
        // The line is loaded last, into a window that is ready for it.
        if (window_state(kAddToOrderWindow) == kWindowClosed) enter_itemtosell();
        platform::set_window_title(kAddToOrderWindow, "Edit Transaction");
        if (gEM == 1) {
            platform::show_control(kAddToOrderWindow, 6);
            platform::show_control(kAddToOrderWindow, 7);
        }
        edit_transaction(int16_t(l));
        return;
    case 6:
        split_line(l);
        return;
    default:
        return;
    }
}

// Returns the text between the first and second tab: "A1\tBurger\t3" gives "Burger". With a single
// tab it returns the rest of the entry, and with none an empty string.
std::string second_field(const std::string& entry) {
    const size_t a = entry.find('\t');
    if (a == std::string::npos) return {};
    const size_t b = entry.find('\t', a + 1);
    return entry.substr(a + 1, b == std::string::npos ? std::string::npos : b - a - 1);
}

bool ask(const std::string& title, const std::string& text) {
    setparamtext_noyes();
    const int16_t answer = EZCautionAlert(title, text);
    // The usual button texts are put back before returning, so that the No and Yes pair does not
    // show up in the next alert.
    setparamtext();
    return answer == 2; // "Yes" is the second button
}

void key_menu(int window, int position) {
    const int key = g_keypad_clicked;
    // Each page takes 100 entries of the key list, and page 0 is kept as page 100. Key 1 of page 3
    // is entry 301, and key 1 of page 0 is entry 10001.
    const int base = (g_keypad_page == 0 ? 100 : g_keypad_page) * kKeysPerPage;
    switch (position) {
    case 1:
        queue_command(kEditTouchKeyCommand, 1); // edit the touch key
        return;
    case 2:
    case 3:
    case 4:
    case 6:
        get_TKnumber(key); // the key commands work on g_modify_touchpad
        // Positions 2, 3 and 4 become commands 6000, 6001 and 6002. Position 6 becomes 6003, since
        // 5 is not an entry handled here.
        queue_command(int16_t(6000 + (position == 6 ? 3 : position - 2)), int16_t(key));
        return;
    case 8:
        // The entry works both ways: the first choice starts assigning and shows the item list
        // beside the key set-up, and a choice made while assigning asks for the set-up window to
        // be closed.
        if (g_assign_keypad == 0) {
            g_assign_keypad = 1;
            gAT = kItemsTab;
            queue_command(kCommandMenu, kCommandListView);
            EditTouchKey(0);
        } else {
            g_windowtoclose = kTouchKeySetupWindow;
        }
        return;
    case 10:
        // The set-up is opened first because the Picture button pressed in code belongs to it.
        // Closing is only requested, through g_windowtoclose.
        EditTouchKey(0);
        ButtonTouchKeySetup(kAssignPictureButton);
        g_windowtoclose = kTouchKeySetupWindow;
        return;
    case 12:
        g_touchstore = g_cell_clicked;
        queue_command(kTouchPadSizeCommand);
        return;
    case 14:
        queue_command(kFieldEditWindowCommand);
        return;
    case 16: {
        // Clicked keys count from 20, so key 25 on page 3 is entry 300 + 25 - 19 = 306.
        const std::string entry = CFIndexGet(kKeypadList, base + key - 19);
        const size_t tab = entry.find('\t');
        // An entry without a tab is looked up whole, because substr with npos takes everything.
        const int32_t row = IndexFind(1, 1, entry.substr(0, tab));
        if (row > 0) {
            g_last_record_A[1] = row;
            MakeItemWindow();
        } else {
            TemporaryAlert(0, "Item not found in the Database", "");
        }
        return;
    }
    case 17:
        // Empty keys are copied too, so the new copy replaces all 100 entries of the previous one.
        for (int k = 1; k <= kKeysPerPage; ++k)
            CFIndexSet(kCopyList, k, CFIndexGet(kKeypadList, base + k));
        return;
    case 18: {
        int next = 1;
        // Only keys with an entry shorter than 2 characters are filled, and next moves on only
        // when one is. If keys 5 and 9 are the free ones, they receive copied entries 1 and 2 and
        // the rest is not placed. Blank entries in the copy use up free keys as well.
        for (int k = 1; k <= kKeysPerPage; ++k)
            if (CFIndexGet(kKeypadList, base + k).size() < 2)
                CFIndexSet(kKeypadList, base + k, CFIndexGet(kCopyList, next++));
        gWR = 1;
        return;
    }
    case 19:
        if (!ask("Clear TouchPad  ", "Do you want to clear the current page")) return;
        for (int k = 1; k <= kKeysPerPage; ++k)
            CFIndexSet(kKeypadList, base + k, "");
        gWR = 1;
        return;
    case 20: {
        if (!ask("Compress TouchPad  ", "Do you want to compress the current page")) return;
        std::vector<std::string> kept;
        for (int k = kKeptKeys + 1; k <= kKeysPerPage; ++k) {
            const std::string e = CFIndexGet(kKeypadList, base + k);
            // Entries whose second field is shorter than 6 characters are not kept, so compressing
            // removes them from the page.
            if (second_field(e).size() >= 6) kept.push_back(e);
        }
        // Kept entries from keys 21, 30 and 45 move to 21, 22 and 23, and keys 24 to 100 are
        // emptied.
        for (int k = kKeptKeys + 1; k <= kKeysPerPage; ++k) {
            const size_t i = size_t(k - kKeptKeys - 1);
            CFIndexSet(kKeypadList, base + k, i < kept.size() ? kept[i] : std::string());
        }
        gWR = 1;
        return;
    }
    case 22:
        if (gLM == 1) ask_new_touchpad();
        return;
    case 23:
        if (gLM == 1) ask_apply_layout(window);
        return;
    default:
        return;
    }
}

void carry_out(int window, const platform::MenuChoice& choice) {
    const int16_t menu = choice.menu;
    // The contextual menu's own entries come two below their position; submenus keep theirs.
    const int own = choice.item + 2;
    const int sub = choice.item;
    note_route("HandleContextMenu", menu);
    switch (menu) {
    case kWindowMenu:
        if (own == 1) queue_command(kWindowMenu, kContextEnableEditMode);
        if (own == 2) queue_command(kLayoutMenu, kLayoutLayoutMode);
        return;
    case kFieldMenu:
    case kControlMenu:
        if (own == 6) queue_command(kEditMenu, kEditDeleteField);
        if (own == 8) queue_command(kDocumentMenu, kDocumentShowFonts);
        if (own == 9) set_cell_defaults(410);
        if (own == 10) set_cell_defaults(409);
        if (own == 13) queue_command(kFieldEditWindowCommand);
        return;
    case kAttributesMenu:
        menu_attributes(int16_t(sub), g_the_layer);
        return;
    case kSettingsMenu:
        g_actionselected = int16_t(sub);
        Menuchange_cell(sub, g_the_layer);
        return;
    case kFieldListMenu:
    case kControlListMenu:
        platform::menu_item_check(menu, int16_t(sub), true);
        if (window >= kSellingWindow && window <= kPaymentsWindow) {
            // add_field is not told the layer, so g_command_layer has to be set before the call: 0
            // for the field list, 1 for the control list.
            g_command_layer = menu == kFieldListMenu ? 0 : 1;
            add_field(int16_t(sub), gX, gY);
        } else if (window == kReportWindow && menu == kFieldListMenu) {
            const size_t tab = size_t(g_active_report_tab);
            // Both the tab and the column are checked against the table's size before the field
            // number is written.
            if (tab < g_listfield_A.size() && g_lastcell >= 0 &&
                size_t(g_lastcell) < g_listfield_A[tab].size())
                g_listfield_A[tab][size_t(g_lastcell)] = int16_t(sub);
            font_at(g_lastcell, 4, kReportListLayer) = int16_t(sub);
            ReportWindow(); // the column shows its new field at once
            PrintReport(1);
            gWR = 1;
        }
        return;
    case kLineMenu:
        line_menu(own);
        return;
    case kValueMenu:
        if (own == 1) queue_command(kValueMenu, int16_t(-1)); // 65535 as a 16-bit item
        if (own == 3) queue_command(kWindowMenu, kContextDropDownList);
        if (own >= 4 && own <= 6) queue_command(kValueMenu, int16_t(own - 2));
        return;
    case kQuantityMenu: {
        const int l = line();
        // Takes back the selection choose_menu made when the menu was opened.
        if (l >= 1 && l <= kLastLine) g_line_selected_A[size_t(l)] = 0;
        if (own == 19) { // " - 1 "
            // With security on and nobody authenticated, lowering the quantity stops here and asks
            // for approval. The entries that set a positive value are not held back.
            if (g_security_enabled == 1 && g_authenticated != 1) {
                manager_approval(4);
                return;
            }
            g_qty_change_selected = -1;
        } else if (own >= 2 && own <= 17) {
            // Entries 2 to 17 give the values 1 to 16.
            g_qty_change_selected = int16_t(own - 1);
        } else {
            return;
        }
        change_line(1);
        return;
    }
    case kKeyMenu:
        key_menu(window, own);
        return;
    case kDiscountMenu:
        if (own < 1 || own > 14) return;
        // Each entry is a step of 5 percent: entry 4 gives 0.2 and entry 14 gives 0.7. The amount
        // is cleared after the change so that it does not linger for a later one.
        g_discountamount = 0.05 * own;
        change_line(3);
        g_discountamount = 0;
        return;
    case kTaxMenu:
        if (own < 2 || own > 5) return;
        // Entries 2 to 5 become tax items 0 to 3.
        g_tax_item = int16_t(own - 2);
        change_line(4);
        return;
    default:
        return;
    }
}

} // namespace

int HandleContextMenu(int window) {
    // The block is good for one call: it suppresses this menu and is cleared at once, so the next
    // click works again.
    if (g_block_contextual == 1) {
        g_block_contextual = 0;
        g_repeat_listitem = 0;
        return 0;
    }
    const bool has_menu = (window >= kSellingWindow && window <= kPaymentsWindow) ||
                          window == kTouchPadWindow || window == kListWindow ||
                          window == kReportWindow;
    if (!has_menu || g_contexualmenu == 0) {
        g_repeat_listitem = 0;
        return 0;
    }
    prepare_items(window);
    // Comes after the window checks because choose_menu may mark an order line as selected, which
    // must not happen where no menu can open.
    const int16_t menu = choose_menu(window);
    if (menu == 0) {
        g_repeat_listitem = 0;
        return 0;
    }
    note_route("contextual menu", menu);
    // The click is in the window's coordinates; the menu opens at that point of the screen.
    const platform::Rect frame = platform::window_bounds(window);
    // For a window at 100, 50 and a click at 30, 20 the menu opens at 130, 70 on the screen.
    const platform::MenuChoice choice = platform::menu_popup_contextual(
        menu, int16_t(frame.left + gX), int16_t(frame.top + gY));
    g_block_contextual = 0;
    gactiveWnd = platform::front_window();
    // The menu number, not the item, tells whether something was chosen, since the first entries
    // of a context menu come back with items of 0 or less.
    if (choice.menu != 0) carry_out(window, choice);
    g_repeat_listitem = 0;
    return 0;
}
