// Control clicks (see control_clicks.h).
#include "layout/control_clicks.h"

#include "common/alerts.h"
#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/dates.h"
#include "common/field_buffer.h"
#include "common/file_choosing.h"
#include "common/front_window.h"
#include "common/lookup.h"
#include "common/loop_requests.h"
#include "common/menu_command_state.h"
#include "common/notices.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/preference_numbers.h"
#include "common/report_state.h"
#include "common/route_trace.h"
#include "common/session_state.h"
#include "common/tab_numbers.h"
#include "common/tender_state.h"
#include "common/text_rules.h"
#include "common/upcalls.h"
#include "common/window_numbers.h"
#include "drawer/authorisation.h"
#include "drawer/edit_mode.h"
#include "exchange/end_of_day.h"
#include "layout/command_buttons.h"
#include "layout/hit_testing.h"
#include "layout/layout_state.h"
#include "layout/order_line_clicks.h"
#include "orders/add_item_window.h"
#include "orders/amount_requests.h"
#include "orders/line_clipboard.h"
#include "orders/line_deletion.h"
#include "orders/line_editing.h"
#include "orders/line_record.h"
#include "orders/line_repricing.h"
#include "orders/order_clerk.h"
#include "orders/order_copies.h"
#include "orders/order_lines_area.h"
#include "orders/order_modes.h"
#include "orders/order_numbers.h"
#include "orders/order_window_redraw.h"
#include "orders/quick_add.h"
#include "platform/controls.h"
#include "platform/windows.h"
#include "records/add_contact.h"
#include "records/find_window.h"
#include "reports/card_transactions.h"
#include "setup/links.h"
#include "storage/cell_tables.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/layout_records.h"
#include "storage/list_files.h"
#include "storage/order_files.h"
#include "storage/preferences.h"
#include "tender/card_gateway_window.h"
#include "tender/card_types.h"
#include "tender/tender_entry.h"
#include "touchkeys/key_actions.h"
#include "touchkeys/key_formatting.h"
#include "touchkeys/pad_setup.h"
#include "touchkeys/picture_cache.h"
#include "touchkeys/touch_pad.h"
#include "touchkeys/touchkey_editor.h"
#include "touchkeys/touchkeys_state.h"
#include "touchkeys/touchpad_window.h"

#include <cmath>
#include <string>

namespace {

// ---- tabs of a row -------------------------------------------------------------------------

constexpr uint16_t tab_bit(int t) {
    // Tab t is given bit t, so tab 3 becomes 8 and a row can name several tabs in one mask. Tab
    // numbers must stay within 0 to 15, because the cast to 16 bits drops any higher bit.
    return uint16_t(1u << t);
}
constexpr uint16_t kItems = tab_bit(kItemsTab);
constexpr uint16_t kContacts = tab_bit(kContactsTab);
constexpr uint16_t kOrder = tab_bit(kSalesOrderTab);
constexpr uint16_t kDocuments = tab_bit(kDocumentLayoutTab);
constexpr uint16_t kHome = tab_bit(kHomeTab);
constexpr uint16_t kPad = tab_bit(kTouchPadLayer);
// The seating and payments tabs are not part of this mask. ClickControl sends them to table_b and
// table_c, which choose by control number and look up no rows.
constexpr uint16_t kAll = kItems | kContacts | kOrder | kDocuments | kHome | kPad;

// A row: controls first..last on the tabs named run `action` (which reaches `routine`).
struct Row {
    int16_t first;
    int16_t last;
    // Mask built from tab_bit values; the row applies when the bit of the current tab is set in
    // it.
    uint16_t tabs;
    const char* routine;
    // Plain function pointer, so the lambdas in the tables can capture nothing and work on the
    // globals. The clicked number is passed in so that one row covering several controls can tell
    // them apart.
    void (*action)(int n);
};

// The first row that fits wins, so a narrow row must stand before a wider one that also covers its
// control and tab. Control 1 on the contacts tab, for example, finds the contacts row of table D
// before the row for all tabs. The result is null when nothing fits, and callers must test for
// that.
const Row* find_row(const Row* rows, size_t count, int n, int tab) {
    for (size_t i = 0; i < count; ++i)
        if (n >= rows[i].first && n <= rows[i].last && (rows[i].tabs & tab_bit(tab)) != 0)
            return &rows[i];
    return nullptr;
}

// The route is noted before the action runs, so it precedes any route that the action itself
// notes, as main_page does.
void run_row(const Row& row, int n) {
    note_route(row.routine, n);
    row.action(n);
}

// ---- shared steps ----------------------------------------------------------------------------

constexpr int kPadWindowLayer = kTouchPadWindowLayer;
constexpr int kFirstPadPage = 10; // the TouchPad window's pages start here
constexpr int kTicketsPage = 14;  // the page that lists a table's tickets
// Passed to FindAllTables and also stored in g_startkeypad, so the ticket keys and the pad's
// starting key agree.
constexpr int kFirstTicketKey = 19;
constexpr int kItemsFolder = 7;           // item record files
constexpr int kHistoryFirst = 500;        // first history entry of a record list
constexpr int kHistoryLast = 100000;      // the history never runs past this entry
constexpr int kLocationsLabelSet = 9;     // labels of the seating tab: the order seated there
constexpr int kSeatingNameLayer = 19;     // the tables' names are their labels here
constexpr int kPrintedLayoutOffset = 350; // a printed layout shown scrolled down
constexpr int kReceiptForm = 2;
constexpr int kInvoiceForm = 1;

bool posted() {
    // Status 2 here and status 1 in open_order are the only two values these helpers know. An
    // order with any other status is neither posted nor open, and callers that test both must
    // decide what happens then.
    return g_orderstatus == 2;
}

bool open_order() {
    return g_orderstatus == 1;
}

// Returns to the order window's main touch page.
void main_page(bool save) {
    // The save needs both the caller's request and a change flagged in g_update_order. Callers
    // that only leave a touch page pass false, as back_one_page does.
    if (save && g_update_order != 0) (void)save_order(g_ordernumber);
    note_route("resetTPvalues", 0);
    resetTPvalues();
    ErasePictures(kPadWindowLayer);
    // The order window is selected only if it exists; the page values around this line are reset
    // either way.
    if (window_state(kSellingWindow) != kWindowClosed) platform::select_window(kSellingWindow);
    gTKWindow = 1;
    gtkcolor_A[1] = 0;
    gTKTextColor_A[1] = 0;
    gWR = 1;
}

void choose_form(int form) {
    g_invoice_print_form = int16_t(form);
    // Form numbers are offset by 90 here and in the cell cleared below: the receipt form, 2, gives
    // 92 and the invoice form, 1, gives 91. The two expressions must stay in step, or the wrong
    // form's cell would be cleared.
    g_formprint = int16_t(90 + form);
    cell_at(119, 0, 90 + form) = 0; // the form is read afresh before it prints
    // The invoice form puts 1 in the receipt printer preference, while the receipt form puts back
    // g_preferred_printer. Switching to an invoice and back therefore does not lose the preferred
    // printer.
    g_pref_A[kPrefReceiptPrinter] = form == kInvoiceForm ? 1 : g_preferred_printer;
}

// ---- table A: the TouchPad window ----------------------------------------------------------

void pad_quantity(int step) {
    // The fraction is cut off before the step is added, so 2.5 with a step of 1 becomes 3.
    int q = int(std::trunc(text_value(g_itemqty))) + step;
    // Stepping over zero continues in the same direction: 1 stepped down becomes -1, and -1
    // stepped up becomes 1.
    if (q == 0) q = step < 0 ? -1 : 1; // the quantity is never 0
    g_itemqty = ltrim(format_number(g_qtyformat, q));
    // The formatted text goes to the global and to the order tab's cell alike, and the keypad is
    // redrawn only after both hold the new quantity.
    set_field_cell(98, kSalesOrderTab, g_itemqty);
    drawnewkeypad(0);
}

// The last row takes controls 0 to 200, which includes the numbers of all the rows above it. It
// must stay last, since find_row stops at the first match and the quantity, paging and closing
// controls would otherwise sell an item.
const Row kTableA[] = {
    {1, 1, kAll, "save_order", [](int) { main_page(true); }},
    {91, 91, kAll, "drawnewkeypad", [](int) { pad_quantity(-1); }},
    {93, 93, kAll, "drawnewkeypad", [](int) { pad_quantity(1); }},
    {95, 95, kAll, "queue_command",
     [](int) {
         gAT = kSalesOrderTab;
         queue_command(kCommandMenu, kCommandDeleteLastItem);
     }},
    {96, 96, kAll, "drawnewkeypad",
     [](int) {
         // Paging back stops at the first pad page, so g_department_touchpad is never lowered
         // below 10 here.
         if (g_department_touchpad > kFirstPadPage) --g_department_touchpad;
         drawnewkeypad(0);
     }},
    {97, 97, kAll, "drawnewkeypad",
     [](int) {
         next_pad_window_page();
         drawnewkeypad(0);
     }},
    {98, 98, kAll, "queue_command",
     [](int) {
         // The window is not closed in this action. A redraw of the order window is queued, and
         // g_windowtoclose names the pad as the window to close.
         queue_command(kRedrawSellingCommand, 1); // close the TouchPad
         g_keypad_page = 0;
         g_department_touchpad = 0;
         g_windowtoclose = kTouchPadWindow;
         CFOverlayClear(kTouchKeyList); // its result pages go with it
     }},
    {0, 200, kAll, "click_to_add",
     [](int n) {
         g_itemid = g_array_A[1];
         g_itemdescription = g_array_A[2];
         wfield_at(n, 3, kPadWindowLayer) = 5;
         g_keypad_page = g_department_touchpad;
         gAT = kSalesOrderTab;
         // The test compares text, not a number: a quantity of exactly "1" after trimming gives 0,
         // while "3", "-1" or a differently formatted one gives 1.
         g_redraw_newtouchpadwindow = ltrim(g_itemqty) == "1" ? 0 : 1;
         click_to_add(n, 1);
         print_window(kSellingWindow);
         drawnewkeypad(0);
     }},
};

// ---- table B: table seating ----------------------------------------------------------------

void seat_order(int n) {
    const std::string& file = g_sales_order_file;
    if (file.empty()) return; // no order to seat: nothing changes at any table
    note_route("SaveSeating", n);
    const std::string name = field_label(n, kSeatingNameLayer);
    // The order's own record of its table. The ticket branch of table_b later passes this same
    // cell, 28, to readMaster_keypage.
    set_field_cell(28, kSalesOrderTab, name);
    for (int k = 1; k <= 100; ++k) {
        // Any other table among 1 to 100 that carries this order's file is emptied, so moving an
        // order from table 4 to table 9 leaves it at 9 alone. The chosen table is skipped because
        // it is written after the loop.
        if (k == n || field_label(k, kLocationsLabelSet) != file) continue;
        set_field_cell(k, kLocationsTable, "");
        set_field_label(k, kLocationsLabelSet, "");
    }
    // Cell and label must hold the same file name: table_b reads the cell to learn who is seated,
    // while the loop above searches the labels.
    set_field_cell(n, kLocationsTable, file);
    set_field_label(n, kLocationsLabelSet, file);
    CFIndexSet(g_invoice_array, 228, name);
    // The order is marked as changed before it is saved. Its file and the seating table are saved
    // separately, since the table's name belongs to the order and the order's file name belongs to
    // the table.
    g_update_order = 1;
    (void)save_order(g_ordernumber);
    (void)SaveSeating(kLocationsTable);
}

void table_b(int n) {
    // Controls from 99 up are not tables. They leave for the sales screen before any seating cell
    // is touched.
    if (n >= 99) {
        note_route("queue_command", n);
        queue_command(kDatabaseMenu, kDatabaseSales);
        return;
    }
    // g_readorderlocation selects what a table click means: 0 seats the current order there, 1
    // looks up the tickets already at the table. Control 16 of the home tab sets it to 1, and both
    // branches below set it back to 0, so a lookup lasts for one click.
    if (g_controlrect_clicked == 1 && g_readorderlocation == 0) seat_order(n);
    const std::string& seated = field_cell(n, kLocationsTable);
    // The order number is read from the last five characters of the seated file name: a name
    // ending in "00123" gives 123. A name shorter than five characters, or an ending that does not
    // start as a number, gives 0 and counts as no order.
    const int order = seated.size() >= 5 ? std::atoi(seated.substr(seated.size() - 5).c_str()) : 0;
    // Only a lookup that finds an order lists tickets. A table just seated, or a lookup at an
    // empty table, takes the other branch and returns to the order tab.
    if (g_readorderlocation == 1 && order >= 1) {
        note_route("FindAllTables", n);
        const std::string name = field_label(n, kSeatingNameLayer);
        g_array_A[622] = name;
        g_readorderlocation = 0;
        // Both page variables are set to the ticket page before FindAllTables is called for that
        // same page.
        g_department_touchpad = g_keypad_page = kTicketsPage;
        g_suppresslist = 1;
        g_startkeypad = kFirstTicketKey;
        gTK100 = 0;
        FindAllTables(name, kTicketsPage, kFirstTicketKey);
        readMaster_keypage(28, kSalesOrderTab);
    } else {
        note_route("change_tab", n);
        g_readorderlocation = 0;
        (void)save_field_names(kLocationsTable);
        up::change_tab(kSalesOrderTab);
    }
}

// ---- table C: the payment tab --------------------------------------------------------------

constexpr int16_t kAmountField = 20;
constexpr int16_t kTipField = 18;
constexpr double kQuickAmounts[] = {100.00, 5.00, 10.00, 20.00, 50.00}; // controls 46-50

void table_c(int n) {
    if (g_controlrect_clicked != 1) return;
    // A quick amount adds to what the edit control shows, so its text is fetched first. On the
    // first key the filled-in amount is dropped instead: with 23.50 filled in, the 5.00 key starts
    // a new amount rather than making 28.50.
    if (n >= 46 && n <= 50 && g_editfield == kAmountField) {
        g_amount_tendered = platform::control_text(kPaymentsWindow, kAmountEdit);
        if (g_firstpayment_key == 0) {
            g_amount_tendered.clear(); // the first key replaces what the field was filled with
            g_firstpayment_key = 1;
        }
    }
    if (n == 93) {
        note_route("queue_command", n);
        queue_command(kDatabaseMenu, kDatabaseCardProcessing);
    } else if (n == 87 || n == 86) {
        note_route("TemporaryAlert", n);
        choose_form(n == 87 ? kInvoiceForm : kReceiptForm);
        TemporaryAlert(0, field_label(n, kPaymentsLayer + kControlLayerOffset), "");
        g_selectedprinter = n == 87 ? 1 : 0;
    } else if (n >= 1 && n <= 14) {
        note_route("click_number_pad", n);
        click_number_pad(int16_t(n));
    }
    // This starts a second, separate choice. The numbers handled above (1 to 14, 86, 87 and 93)
    // match none of its branches, so one click never runs an action from both.
    if (n == 15 || (n >= 21 && n <= 45)) {
        // A payment type is refused while the change already worked out exceeds kExcessiveChange.
        // The typed amount is cleared in the edit control and in its slot before payment() runs,
        // so the refused figure is not carried on.
        if (money_compare(g_change_amount, kExcessiveChange) > 0) {
            note_route("payment", n);
            setparamtext();
            EZNoteAlert("Excessive Change Amount",
                        "Please check your payment method and try Again");
            ClearEdit(kPaymentsWindow, 0);
            g_array_A[kTypedAmountSlot].clear();
            payment();
        } else if (g_editfield == kAmountField) {
            note_route("PaymentButton", n);
            PaymentButton(int16_t(n));
        } else if (g_editfield == kTipField) {
            note_route("update_tips", n);
            // The tip's edit is handled before update_tips, so that the tip being typed is taken
            // in before the totals are brought up to date.
            up::handle_edit(kTipField);
            update_tips();
        } else {
            note_route("calculate_change", n);
            g_array_A[kTypedAmountSlot] = field_cell(kAmountField, kPaymentsTab);
            calculate_change();
            // With neither the amount nor the tip being edited, the amount comes from the payment
            // cell, and PaymentButton runs only if that amount covers g_balance. A smaller one
            // stops after the change has been calculated.
            if (money_covers(text_value(g_array_A[kTypedAmountSlot]), g_balance)) {
                note_route("PaymentButton", n);
                PaymentButton(int16_t(n));
            }
        }
    } else if (n == 16 || n == 17) {
        note_route("queue_command", n);
        // The form and its printer preference are set before the printer command is queued, so the
        // command finds the new choice in place.
        choose_form(n == 16 ? kReceiptForm : kInvoiceForm);
        TemporaryAlert(0, n == 16 ? "POS Printer" : "Page Printer", "");
        queue_command(kFileMenu, kFileAssignPrinters);
    } else if (n == 19) {
        note_route("clearallmercurydata", n);
        up::handle_edit(g_editfield);
        clearallmercurydata(1);
        g_windowtoclose = kPaymentsWindow;
        // Leaving the payment tab returns to the side of the program in use: purchases when gSM is
        // 1, otherwise sales.
        queue_command(kDatabaseMenu, gSM == 1 ? kDatabasePurchases : kDatabaseSales);
    } else if (n >= 46 && n <= 50 && g_editfield == kAmountField) {
        note_route("calculate_change", n);
        // Control 46 is index 0 of the table, so the amounts follow the control numbers and not
        // their size. With 20.00 tendered, control 47 adds 5.00 and the field becomes 25.00.
        const double amount = text_value(g_amount_tendered) + kQuickAmounts[n - 46];
        g_amount_tendered = ltrim(format_number(g_dollar, amount));
        set_payment(kAmountField, g_amount_tendered);
        calculate_change();
        // Once the sum covers the balance, the payment goes through as if control 21 had been
        // pressed. Against a balance of 24.00, a tendered 20.00 waits for more, and the next 5.00
        // completes it.
        if (money_covers(amount, g_balance)) {
            g_array_A[kTypedAmountSlot] = g_amount_tendered;
            note_route("PaymentButton", 21);
            PaymentButton(21);
        }
    }
}

// ---- table D: controls common to tabs 1, 2, 3, 5, 6, 8 ---------------------------------------

void notice_if_posted_else(void (*then)()) {
    // Three outcomes: a posted order brings the notice, an open order runs the step, and any other
    // status does nothing at all. The step is a plain function pointer, so it cannot capture the
    // control number.
    if (posted()) {
        it_is_posted();
        return;
    }
    if (open_order()) then();
}

void new_order_for_contact(bool purchase) {
    // No order is prepared until the drawer has been started; the contact and customer globals
    // keep their old values in that case.
    if (g_drawer_started == 0) {
        log_on_required();
        return;
    }
    g_account_for_order = field_cell(1, kContactsTab);
    // The switch is made only when the program is on the other side, and before the command is
    // queued, so that the new order starts as the right kind.
    if (purchase && gSM == 0) switch_to_purchasing();
    if (!purchase && gSM == 1) switch_to_sales();
    g_customerpicked = 1;
    g_customer_for_order = int16_t(g_last_record_A[kContactsTab]);
    queue_command(kContactNewOrderCommand); // start the order for the chosen contact
}

void scroll_printed_layout(int to) {
    // fieldcelloffset takes a distance, not a position. From 0 to 350 it moves by 350, back again
    // by -350, and a repeated click moves by 0. The distance must therefore be worked out before
    // g_offset_vertical takes the new position.
    fieldcelloffset(to - g_offset_vertical, 0, gAT);
    g_offset_vertical = int16_t(to);
    gWR = 1;
}

// Row order matters where a control has a row for one tab and another for all tabs. Controls 1 and
// 97 depend on it: their contacts and order rows must come before the general ones.
const Row kTableD[] = {
    {1, 1, kContacts, "queue_command", [](int) { new_order_for_contact(false); }},
    {1, 1, kAll, "queue_command",
     [](int) {
         // Any contact left from an earlier choice is cleared, so this order starts without one,
         // unlike the row above, which fills the same three globals.
         g_customerpicked = 0;
         g_customer_for_order = 0;
         g_account_for_order.clear();
         queue_command(kCommandMenu, kCommandNewOrder);
     }},
    {2, 2, kHome, "show_clerk", [](int) { show_clerk(); }},
    {2, 2, kOrder, "order_add_items",
     [](int) { notice_if_posted_else([] { order_add_items(); }); }},
    {2, 2, kContacts, "queue_command", [](int) { new_order_for_contact(true); }},
    {3, 3, kHome, "queue_command", [](int) { queue_command(kNewOrderEntryCommand); }},
    {3, 3, kOrder, "queue_command",
     [](int) {
         notice_if_posted_else([] {
             g_add_items = 1;
             queue_command(kCommandMenu, kCommandAddItemsToOrder);
         });
     }},
    {4, 4, kOrder, "queue_command",
     [](int) {
         notice_if_posted_else([] {
             // An order whose cell 29 reads "Logged" keeps its contact even though it is still
             // open.
             if (field_cell(29, kSalesOrderTab) == "Logged")
                 TemporaryAlert(0, "Logged  - Can't Change", "");
             else
                 queue_command(kCommandMenu, kCommandAssignContact);
         });
     }},
    {4, 4, kContacts, "queue_command",
     [](int) {
         queue_command(kNoCommand, 0);
         if (window_state(kSellingWindow) != kWindowClosed && open_order())
             queue_command(kCommandMenu, kCommandAssignContact);
         else
             TemporaryAlert(0, "Open an Active Order to assign this Contact", "");
     }},
    {4, 4, kItems, "queue_command",
     [](int) {
         // Items are added only when the order window or the items window is in front. With
         // another window in front and an order open, the click does nothing and gives no message.
         const int front = platform::front_window();
         if (window_state(kSellingWindow) == kWindowClosed)
             TemporaryAlert(0, "Open Orders to Add Items", "");
         else if (!open_order())
             TemporaryAlert(0, "Start or open an Order to Add Items", "");
         else if (front == kSellingWindow || front == kItemsWindow)
             queue_command(kCommandMenu, kCommandAddItemsFromList);
     }},
    {5, 5, kItems, "queue_command", [](int) { queue_command(kRecordHistoryMenu, 2); }},
    {5, 5, kContacts, "queue_command",
     [](int) {
         // table_b leaves a table's name in this slot, so it is emptied before the contact's
         // history is asked for.
         g_array_A[622].clear();
         queue_command(kRecordHistoryMenu, 2);
     }},
    {5, 5, kOrder | kHome, "queue_command",
     [](int) {
         g_scancustomer = 1;
         queue_command(kCommandMenu, kCommandNewOrder);
     }},
    {6, 6, kItems | kContacts, "queue_command", [](int) { queue_command(kRecordHistoryMenu, 1); }},
    {6, 6, kOrder, "queue_command",
     [](int) { notice_if_posted_else([] { queue_command(kCommandMenu, kCommandFinishOrder); }); }},
    {7, 7, kItems | kContacts, "queue_command", [](int) { queue_command(kItemOptionsCommand); }},
    {7, 7, kOrder, "delete_line",
     [](int) {
         // An order that is neither posted nor open falls to the last branch, where the click
         // means deleting the record and not one of its lines.
         if (posted()) {
             it_is_posted();
         } else if (open_order()) {
             g_itemjustadded = 1;
             delete_line(0);
         } else {
             queue_command(kEditMenu, kEditDeleteRecord);
         }
     }},
    {8, 8, kAll, "queue_command",
     [](int) {
         if (gEM == 1) queue_command(kRecordPictureCommand);
     }},
    {9, 9, kItems | kContacts, "queue_command",
     [](int) { queue_command(kCommandMenu, kCommandReportBrowser); }},
    {9, 9, kOrder | kHome, "BuildAddCustomerWnd",
     [](int) {
         g_start_new_order_new_customer = 1;
         BuildAddCustomerWnd();
     }},
    {10, 10, kAll, "queue_command",
     [](int n) {
         queue_command(kEditMenu, kEditUndo);
         if (gAT == kSalesOrderTab && g_restore_record == 0) {
             flash_control(int16_t(n), gAT);
             queue_command(kNoCommand, 0);
         }
     }},
    {11, 12, kAll, "ScrollDatabase", [](int) {}}, // they scroll while held
    {74, 74, kOrder, "open_with_application",
     [](int) {
         if (!g_picture_name.empty())
             open_with_application(g_picture_name, int16_t(g_picturefolder));
     }},
    {75, 75, kAll, "TouchPad",
     [](int) {
         if (posted()) {
             it_is_posted();
             return;
         }
         if (!open_order()) return;
         // The pages are set before TouchPad() runs, so the pad opens at its first page whatever
         // page the order window was showing.
         g_department_touchpad = g_keypad_page = kFirstPadPage;
         TouchPad();
     }},
    {77, 77, kAll, "queue_command", [](int) { queue_command(kCommandMenu, 18); }},
    {78, 78, kAll, "queue_command", [](int) { queue_command(kCommandMenu, kCommandPayments); }},
    {80, 80, kItems | kContacts | kOrder, "queue_command",
     [](int) { queue_command(kEditMenu, kEditEditMode); }},
    {80, 80, kHome, "print_window",
     [](int) {
         set_field_cell(82, kGeneralFieldsTable, "");
         g_change_amount = 0;
         print_window(kSellingWindow);
     }},
    {13, 13, kItems | kContacts, "queue_command",
     [](int) { queue_command(kCommandMenu, kCommandReportBrowser); }},
    {13, 13, kOrder, "queue_command", [](int) { queue_command(kDatabaseMenu, kDatabaseItems); }},
    {14, 14, kAll, "queue_command",
     [](int) { queue_command(kDocumentMenu, kDocumentTextDocument); }},
    {15, 15, kAll, "queue_command", [](int) { queue_command(kCommandMenu, kCommandListView); }},
    {16, 16, kHome, "queue_command",
     [](int) {
         if (g_bistal != 1) return;
         // This turns the next table click into a ticket lookup; without it, table_b would seat
         // the current order there.
         g_readorderlocation = 1;
         queue_command(kSeatingTabCommand);
     }},
    {16, 16, kOrder, "queue_command", [](int) { queue_command(kOpenCashDrawerCommand); }},
    {17, 18, kAll, "keypress",
     [](int n) {
         // A printed layout has just two positions, top and 350, chosen by the two controls.
         // Elsewhere the click is turned into a key code, and tabs other than items, contacts and
         // order ignore it.
         if (g_print_layout == 1) {
             scroll_printed_layout(n == 17 ? 0 : kPrintedLayoutOffset);
             return;
         }
         if (gAT == kItemsTab || gAT == kContactsTab)
             up::keypress(n == 17 ? 228 : 229);
         else if (gAT == kSalesOrderTab)
             up::keypress(n == 17 ? 30 : 31);
     }},
    {19, 19, kItems | kContacts, "queue_command", [](int) { queue_command(kDatabaseMenu, 13); }},
    {19, 19, kOrder, "queue_command", [](int) { queue_command(kPrintTipReceiptCommand); }},
    {92, 92, kAll, "TransactionBrowser", [](int) { TransactionBrowser(); }},
    {71, 71, kOrder, "queue_command",
     [](int) {
         g_customerpicked = 1;
         g_customer_for_order = 1;
         // The new order is for the same contact as the one on screen, so the account is copied
         // from the order's cell 1 before the command is queued.
         g_cust_id = field_cell(1, kSalesOrderTab);
         g_account_for_order = g_cust_id;
         queue_command(kCommandMenu, kCommandNewOrder);
     }},
    {93, 93, kAll, "queue_command",
     [](int) { queue_command(kDatabaseMenu, kDatabaseCardProcessing); }},
    {94, 94, kAll, "queue_command", [](int) { queue_command(kCommandMenu, kCommandFind); }},
    {97, 97, kOrder, "update_all_transactions",
     [](int) {
         // The order's number is remembered before processing, so it can still be reopened after
         // the program has gone to the home tab. Printing is queued only if
         // update_all_transactions returns nonzero.
         g_snapback_order = g_ordernumber;
         if (update_all_transactions() != 0) {
             g_printcounter = 0;
             queue_command(kPrintThenHomeCommand);
         } else {
             setparamtext();
             EZCautionAlert("There are no items on this order to Process",
                            "Enter the items and try again.");
             gWR = 1;
         }
     }},
    {97, 97, kAll, "g_snapback_order", [](int) { g_snapback_order = g_ordernumber; }},
    {98, 98, kAll, "queue_command",
     [](int) { queue_command(kDocumentMenu, kDocumentRemoveToolbar); }},
};

// ---- table E: controls of one tab ----------------------------------------------------------

void delete_history() {
    // Deleting history needs edit mode; otherwise the click only sounds an alert.
    if (gEM != 1) {
        AlertSound();
        return;
    }
    setparamtext_noyes();
    const int16_t answer = EZCautionAlert("Delete the Transaction History?", "");
    // The button texts are set again straight after the answer, before it is tested, so the No and
    // Yes labels do not stay for the next alert on either path.
    setparamtext();
    if (answer != 2) return; // "Yes" is the second button
    const bool items = gAT == kItemsTab;
    const int list = items ? 1 : 2; // the item and contact records' string lists
    for (int e = kHistoryFirst; e <= kHistoryLast; ++e) {
        // The first empty entry ends the history, so entries must follow one another without gaps.
        // With 500 to 502 filled and 503 empty, three are cleared and the loop stops.
        if (CFIndexGet(list, e).empty()) break;
        CFIndexSet(list, e, "");
    }
    const std::string name = field_cell(1, gAT);
    (void)save_list(list, name, items ? kItemsFolder : g_customer_database_folder);
}

void web_field(int field, int table) {
    const std::string& v = field_cell(field, table);
    // Finding the prefix at position 0 means that the text must begin with it. The comparison is
    // case-sensitive, and any other text, including an empty field, is ignored.
    if (v.rfind("http://", 0) == 0 || v.rfind("https://", 0) == 0) Web(v);
}

void back_one_page() {
    g_itemjustadded = 0;
    g_showtouchpadonly = 0;
    g_suppresslist = 0;
    // The ring's top is the page shown: Back drops it and reopens the one below.
    if (g_last_tp_visits > 1) {
        --g_last_tp_visits;
        g_last_tp_count = g_last_tp_visits;
        // A stored entry may be negative; only its size is the page, so -12 reopens page 12.
        const int page = std::abs(int(g_last_touchpad_A[g_last_tp_visits]));
        g_keypad_page = gOrderkeypad_page = int16_t(page);
        g_department_touchpad = page;
        const int front = platform::front_window();
        // The front window's number is used as an index, so the colours are reset only when it
        // lies inside the array.
        if (front >= 0 && front < int(gtkcolor_A.size())) {
            gtkcolor_A[size_t(front)] = 0;
            gTKTextColor_A[size_t(front)] = 0;
        }
        ErasePictures(kPadWindowLayer);
        // The reopened page starts unscrolled. keypad_key also reads this offset to decide whether
        // the arrow's number is an arrow or an ordinary key.
        gTPoffset = 0;
        print_window(kSellingWindow);
        return;
    }
    g_last_tp_visits = 0;
    g_last_tp_count = 0;
    set_field_cell(99, kSalesOrderTab, field_label(69, kOrderControlsLayer));
    main_page(false);
}

void return_one_item() {
    // With security off, everyone counts as authenticated. With it on, an unauthenticated click
    // asks for approval and ends here, before the quantity is changed.
    if (g_security_enabled == 0) g_authenticated = 1;
    if (g_security_enabled != 0 && g_authenticated != 1) {
        manager_approval(4);
        return;
    }
    g_return_one_item = 1;
    // A return is entered as a quantity of -1, in the same global and cell that the TouchPad
    // window's quantity controls use.
    g_itemqty = ltrim(format_number(g_qtyformat, -1));
    set_field_cell(98, kSalesOrderTab, g_itemqty);
    gWR = 1;
    queue_command(kShowOrderCommand);
}

void split_order() {
    g_splitorder = 1;
    // The number is kept aside because splitorder() works while the current order may change;
    // afterwards the snap-back order is the one that was split. g_splitorder is 1 only for the
    // length of that call.
    g_splitthisorder = g_ordernumber;
    splitorder();
    g_splitorder = 0;
    g_snapback_order = g_splitthisorder;
}

// Reached only when table D has no row for the control. No two rows here share both a control and
// a tab, so their order does not matter; a new row that overlaps another would change that.
const Row kTableE[] = {
    {20, 20, kItems, "queue_command", [](int) { queue_command(kSerialNumbersCommand); }},
    {21, 21, kItems | kContacts, "save_list", [](int) { delete_history(); }},
    {22, 22, kItems, "queue_command",
     [](int) { queue_command(kCommandMenu, kCommandAdjustInventory); }},
    {23, 23, kItems, "Web", [](int) { web_field(40, kItemsTab); }},
    {23, 23, kContacts, "Web", [](int) { web_field(27, kContactsTab); }},
    {26, 26, kItems, "queue_command", [](int) { queue_command(kStoreComponentsCommand); }},
    {27, 27, kItems, "queue_command", [](int) { queue_command(kSpecialMenu, 5); }},
    {28, 28, kItems, "queue_command",
     [](int) {
         if (field_cell(17, kItemsTab).empty())
             TemporaryAlert(0, "Product# field is blank", "");
         else
             queue_command(kShowMatrixCommand);
     }},
    {81, 83, kItems | kContacts | kOrder, "queue_command",
     [](int n) { queue_command(kLayoutMenu, int16_t(kLayoutDefault + n - 81)); }},
    {85, 85, kItems, "print_window",
     [](int) {
         if (g_last_record_A[1] == 0) return;
         g_last_record_A[1] = g_snapback_item;
         gWR = 1;
     }},
    {86, 87, kItems | kContacts, "TemporaryAlert",
     [](int n) {
         g_selectedprinter = n == 86 ? 0 : 1;
         TemporaryAlert(0, n == 86 ? "POS Printer" : "Page Printer", "");
     }},
    {70, 70, kOrder, "queue_command", [](int) { queue_command(kDocumentMenu, kDocumentOptions); }},
    {72, 73, kOrder, "addjustqty_line",
     [](int n) {
         g_itemjustadded = 1;
         addjustqty_line(int16_t(n == 72 ? 0 : 1));
     }},
    {76, 76, kOrder, "splitorder", [](int) { split_order(); }},
    {84, 84, kOrder, "queue_command", [](int) { queue_command(kSessionReportCommand); }},
    {85, 85, kOrder, "queue_command", [](int) { queue_command(kSnapBackCommand); }},
    {86, 87, kOrder, "queue_command", [](int n) { queue_command(int16_t(611 + n - 86)); }},
    {88, 88, kOrder, "ErasePictures", [](int) { back_one_page(); }},
    {89, 89, kOrder, "queue_command", [](int) { return_one_item(); }},
    {90, 90, kOrder, "queue_command",
     [](int) {
         // Control 90 depends on the status: a posted order is returned, an open one is deleted,
         // and any other is left alone.
         if (posted())
             queue_command(kEditMenu, kEditReturnOrder);
         else if (open_order())
             queue_command(kEditMenu, kEditDeleteRecord);
     }},
    {91, 91, kOrder, "queue_command", [](int) { queue_command(kPrintForm4Printer2Command); }},
    {95, 95, kOrder, "queue_command", [](int) { queue_command(kPrintForm6Printer3Command); }},
    {96, 96, kOrder, "queue_command", [](int) { queue_command(kPrintForm7Printer4Command); }},
    {69, 69, kOrder, "resetTPvalues", [](int) { main_page(false); }},
    {65, 65, kHome, "queue_command",
     [](int) {
         gQuitWhenDone = 1;
         queue_command(kEndOfDayUploadCommand);
     }},
    {84, 84, kHome, "queue_command",
     [](int) {
         gBrowserCloseTab = kHomeTab;
         gdefaultReport = 205;
         queue_command(kSessionReportCommand);
     }},
    {86, 86, kHome, "queue_command",
     [](int) {
         gBrowserCloseTab = kHomeTab;
         gdefaultReport = 201;
         queue_command(kSessionReportCommand);
     }},
    {85, 85, kHome, "queue_command",
     [](int) {
         if (g_snapback_order != 0)
             queue_command(kDatabaseMenu, kDatabaseSales);
         else
             message("No order to Open", int16_t(kSellingWindow), 0);
     }},
    {91, 91, kHome, "queue_command", [](int) { queue_command(kGiftCardEditCommand); }},
};

// A touch key of the order window's keypad area.
void keypad_key(int n) {
    // The two arrows have neighbouring numbers. The next-keys arrow is always ignored here, while
    // the previous-keys number is ignored only on a scrolled pad. On an unscrolled pad it is an
    // ordinary key and sells, unless gDontAdd is set; that flag swallows one press and is then
    // cleared.
    if (n == gTKLastArrow + 1) return; // the next-keys arrow scrolls while held
    if (n == gTKLastArrow) {
        if (gTPoffset != 0) return; // the previous-keys arrow of a scrolled pad
        if (gDontAdd != 0) {
            gDontAdd = 0; // the press that paged back sells nothing
            return;
        }
    }
    note_route("click_to_add", n);
    click_to_add(n, 0);
}

void general_controls(int n) {
    if (g_controlrect_clicked != 1) return;
    // The field being edited is handled before any action is chosen, ahead of rows that read field
    // cells, such as the one that starts an order for a contact.
    up::handle_edit(g_editfield);
    // Touch keys and controls share the same range of numbers, so this test must come before the
    // tables; otherwise touch key 7 would delete a line.
    if (gTPClicked == 1 && gAT == kSalesOrderTab) {
        keypad_key(n);
        return;
    }
    if (const Row* row = find_row(kTableD, std::size(kTableD), n, gAT)) {
        run_row(*row, n);
        return;
    }
    // Table E starts at 20, so a lower number without a row in table D ends here. It also keeps
    // such numbers from selling as touch keys below.
    if (n < 20) return;
    if (const Row* row = find_row(kTableE, std::size(kTableE), n, gAT)) {
        run_row(*row, n);
        return;
    }
    // On the order tab, control 30 has no row and sells as touch key 30, while 101 does nothing.
    // On the other tabs an unmatched control has no effect.
    if (gAT == kSalesOrderTab && n <= 100) { // an undesigned control sells as a touch key
        note_route("click_to_add", n);
        click_to_add(n, 0);
    }
}

} // namespace

// Sends a control click to the table that handles it. Two states take the click first, whatever
// was hit: assigning a keypad and an open touch key setup window. After them the front window
// decides, and for the order window and its neighbours the current tab. The result is 0 on every
// path, so it tells the caller nothing about whether an action ran.
int ClickControl(int control) {
    const int n = control;
    if (g_assign_keypad != 0) {
        note_route("AlertSound", n);
        AlertSound();
        return 0;
    }
    // The setup window only has to be open, not in front: while it is, a control click edits the
    // key instead of running it.
    if (window_state(kTouchKeySetupWindow) != kWindowClosed) {
        note_route("EditTouchKey", n);
        EditTouchKey(0);
        return 0;
    }
    const int front = platform::front_window();
    gactiveWnd = front;
    // The pad window is tested before the range below and uses its own layer instead of gAT, so
    // its controls work the same whatever tab is current. A number without a row ends here too.
    if (front == kTouchPadWindow) {
        if (const Row* row = find_row(kTableA, std::size(kTableA), n, kTouchPadLayer))
            run_row(*row, n);
        return 0;
    }
    // Clicks count only while the front window's number lies from kSellingWindow to
    // kPaymentsWindow, so these window numbers must stay together.
    if (front < kSellingWindow || front > kPaymentsWindow) return 0;
    switch (gAT) {
    case kSeatingTab:
        table_b(n);
        break;
    case kPaymentsTab:
        table_c(n);
        break;
    case kItemsTab:
    case kContactsTab:
    case kSalesOrderTab:
    case kDocumentLayoutTab:
    case kHomeTab:
    case kTouchPadLayer:
        general_controls(n);
        break;
    default:
        break;
    }
    return 0;
}
