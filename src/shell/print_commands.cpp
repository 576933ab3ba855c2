// The print commands: File > Print and Print to Printer 2, the print buttons and the remote
// print sequence (610-617, 625), the label print and the label window's refresh (243, 247),
// the reset after a cancelled print dialog (335), and the item-entry, prompt and single
// commands of the same range (603-619, 801-807, 850, 901).
#include "shell/print_commands.h"

#include "common/card_tracks.h"
#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/design_state.h"
#include "common/drawing.h"
#include "common/field_buffer.h"
#include "common/front_window.h"
#include "common/lookup.h"
#include "common/loop_requests.h"
#include "common/notices.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/preference_numbers.h"
#include "common/print_state.h"
#include "common/program_names.h"
#include "common/report_state.h"
#include "common/tender_state.h"
#include "common/upcalls.h"
#include "common/window_numbers.h"
#include "drawer/reconcile.h"
#include "drawer/serial_devices.h"
#include "exchange/browser_export.h"
#include "exchange/uploads.h"
#include "layout/document_pages.h"
#include "layout/label_setup.h"
#include "layout/layout_state.h"
#include "layout/order_line_clicks.h"
#include "layout/print_jobs.h"
#include "layout/remote_printing.h"
#include "orders/add_item.h"
#include "orders/add_item_window.h"
#include "orders/line_record.h"
#include "orders/order_lines_area.h"
#include "orders/order_numbers.h"
#include "orders/order_window_redraw.h"
#include "orders/payment_record.h"
#include "platform/controls.h"
#include "platform/draw.h"
#include "platform/windows.h"
#include "records/field_editing.h"
#include "records/find_window.h"
#include "reports/list_windows.h"
#include "reports/printed_report.h"
#include "reports/report_printing.h"
#include "reports/report_rows.h"
#include "shell/commands.h"
#include "shell/dialog_routing.h"
#include "shell/home_window.h"
#include "storage/cell_tables.h"
#include "storage/dynamic_arrays.h"
#include "storage/layout_records.h"
#include "storage/list_files.h"
#include "storage/order_files.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"
#include "tender/card_processing.h"
#include "tender/gift_cards.h"
#include "tender/internet_check.h"
#include "tender/tender_entry.h"
#include "touchkeys/floating_toolbar.h"
#include "touchkeys/on_screen_keyboards.h"
#include "touchkeys/touchkeys_state.h"
#include "touchkeys/touchpad_window.h"

#include <algorithm>

namespace {

// Carries out print and item-entry commands by number, mostly by setting shared globals and then
// calling or queueing the routine that reads them. File > Print goes through file_print, which
// picks a job from the front window and tab and hands orders to order_print. Other commands, such
// as Print to Printer 2 and 612, set the printer globals and queue File > Print, so those values
// must still hold when the queued command runs. The prompts 802 to 806 prepare the Add Item window
// and g_askquantity_once, then queue the question.
constexpr int kItemEntryCell = 97;
constexpr int kQuantityEntryCell = 98;
constexpr int kNewOrderCell = 83;
constexpr int kAddItemWindow = 19;
constexpr int kPromptLine = 26;
constexpr int kMessageLine = 45;
// Slot of g_array_A from which command 850 takes the name of the file to upload.
constexpr int kUploadFileSlot = 639;
constexpr int kStoredCardEntry = 362;
constexpr int kReportPrintLayoutRecord = 40;
constexpr int kReportPrintTab = 9;

bool cell_placed(int cell) {
    // A cell counts as placed when its entry 0 on the Sales Order tab is above zero; command 606
    // asks this before it tries to edit the cell.
    return cell_at(cell, 0, kSalesOrderTab) > 0;
}

// --- File > Print ---------------------------------------------------------------------------

void order_print() {
    // 1.
    if (g_printerswitched != 0) {
        // Undoes the switch an earlier purchase order made in step 2. This has to come before the
        // tests below, because they read the printer preference being restored here.
        g_printerswitched = 0;
        g_invoice_print_form = int16_t(g_pref_A[kPrefReceiptFormat]);
        g_formprint = int16_t(kFirstFormLayer + g_invoice_print_form);
        // g_formprint is the layer index here, so it must already hold the new form when the
        // marker is cleared.
        cell_at(kFormLoadMarkerCell, 0, g_formprint) = 0;
        g_pref_A[kPrefReceiptPrinter] = g_preferred_printer;
        g_selectedprinter = 0;
    }
    // The purchase order overrides whatever printer is set, including the serial one, because this
    // test comes before the test for 3.
    if (gSM == 1) { // 2. a purchase order on the full-page printer
        g_invoice_print_form = 5;
        g_formprint = 95;
        cell_at(kFormLoadMarkerCell, 0, g_formprint) = 0;
        g_pref_A[kPrefReceiptPrinter] = 1;
        g_selectedprinter = 1;
        // The preference itself was overwritten above, so this flag is what makes the next
        // order_print put back the usual form and printer.
        g_printerswitched = 1;
    } else if (g_pref_A[kPrefReceiptPrinter] == 3) { // 3. the serial receipt printer
        // The serial path prints through its own routine and returns, so g_print is not raised and
        // print_invoice is not reached.
        g_dontprint = 1;
        print_serial_receipt();
        g_menuNum = 0;
        g_print_invoice = 0;
        return;
    } else if (g_pref_A[kPrefReceiptPrinter] != 1 && g_pref_A[kPrefReceiptPrinter] != 4) {
        // Only printers 1 and 4 go on to the page print. A value such as 2 prints nothing and
        // leaves the tab as it was.
        return;
    }
    // 4.
    gAT = kSalesOrderTab;
    // g_print is raised only around print_invoice and drops again even when g_oktoprint is 0 and
    // nothing is printed. The tab stays on Sales Order afterwards, also when the print began on
    // the Home tab.
    g_print = 1;
    if (g_oktoprint != 0) {
        g_snapback_order = g_ordernumber;
        print_invoice();
    }
    g_print = 0;
}

// Chooses the job from the front window, and for windows 1 to 3 from the tab as well. A
// combination that matches no branch prints nothing but still runs the closing assignments.
void file_print() {
    handle_edit(g_editfield);
    if (g_windowopen_A[kReportWindow] != 0) {
        platform::close_window(kReportWindow);
        g_windowopen_A[kReportWindow] = 0;
    }
    gAA = 0;
    g_databrowser_print = 0;
    // Read after the report window has been closed, so the branches below go by gactiveWnd as it
    // stands then.
    const int front = gactiveWnd;
    if (front >= 1 && front <= 3 && (gAT == kItemsTab || gAT == kContactsTab)) {
        g_print_layout = 1;
        // Every branch that calls newPrint sets gprintRoutine first, so the job is already chosen
        // when the print starts.
        gprintRoutine = kPrintRecordLayout;
        newPrint("Print Record", 0);
    } else if (front >= 1 && front <= 3 && (gAT == kSalesOrderTab || gAT == kHomeTab)) {
        order_print();
        // Tested after order_print because that call can change the preference: a purchase order
        // sets it to 1, and step 1 may restore 3. This return skips the two closing assignments,
        // so gAA stays 0 and g_printertwo keeps its value.
        if (g_pref_A[kPrefReceiptPrinter] == 3 && gSM != 1) return; // the serial receipt ends here
    } else if (front == kReportWindow || front == 61 || (front >= 71 && front <= 80)) {
        // A pending Print to Printer 2 wins over the report printer for this job.
        g_selectedprinter = g_printertwo != 0 ? 1 : g_reportprinter;
        g_active_report_tab = kReportPrintTab;
        const bool browser = front == kReportWindow || front == 61;
        // The browser windows count the rows shown, while windows 71 to 80 take their count from
        // g_parent_total. The count goes into the slot of the tab made active just above.
        gDBCount_A[kReportPrintTab] = browser ? report_rows_shown() : int32_t(g_parent_total);
        ReadWindowPosition(4, kReportListLayer, kReportPrintLayoutRecord);
        // 1 marks a browser print and 2 a list from windows 71 to 80. It was zeroed at the top, so
        // the other jobs run with 0.
        g_databrowser_print = browser ? 1 : 2;
        gprintRoutine = kPrintReportList;
        newPrint(browser ? report_title() : std::string("Print "), 0);
    } else if (front == kReconcileWindow) { // on the report printer, as the reports print
        g_selectedprinter = g_printertwo != 0 ? 1 : g_reportprinter;
        gprintRoutine = kPrintDrawerReconcile;
        newPrint("Drawer Reconciliation", 0);
    }
    gAA = 1;
    // The second-printer choice lasts for one print; left set, it would also send the next report
    // to printer 1.
    g_printertwo = 0;
}

// --- the item-entry prompts ------------------------------------------------------------------

bool add_item_window_open() {
    // Opens the window on demand, then checks both the open flag and the platform window, since
    // opening may not succeed. On false the callers skip the window's controls but still set their
    // state and ask for the entry.
    if (g_windowopen_A[kAddItemWindow] == 0) enter_itemtosell();
    return g_windowopen_A[kAddItemWindow] != 0 && platform::window_exists(kAddItemWindow);
}

void window_text(int control, const std::string& text) {
    platform::set_control_text(kAddItemWindow, control, text);
}

void prompt_texts(const std::string& prompt) {
    // Both lines show the same first 30 characters; a shorter prompt appears whole.
    window_text(kPromptLine, prompt.substr(0, 30));
    window_text(kMessageLine, prompt.substr(0, 30));
}

void ask_for_entry() {
    // The question is queued, not asked here, so callers set g_askquantity_once before calling
    // this.
    queue_command(kAskForItemCommand);
    g_nocombine = 1;
}

void prompt_command(int16_t number) {
    // Both texts are copied before a case opens the Add Item window, so later changes to these
    // slots do not alter the prompt in use. A text under 3 characters counts as absent: "OK" is
    // passed over, "Age" is used.
    const std::string prompt = g_array_A[51];
    const std::string second_prompt = g_array_A[45];
    switch (number) {
    case 802: { // gift card
        g_gift_card_sale = 1;
        const bool open = add_item_window_open();
        if (open) {
            platform::set_port_window(kAddItemWindow);
            window_text(7, "");
        }
        g_temp_talk = 1;
        g_from_touchpad = 0;
        // A zero price means the amount must be asked for first, with entry code 6. With a price
        // such as 25 the amount is known, so the card itself is asked for, with code 25.
        if (text_value(g_itemunitprice) == 0) {
            g_askquantity_once = 6;
            if (open) {
                platform::set_keyboard_focus(kAddItemWindow, 6);
                window_text(kPromptLine, "Enter Gift Card Amount");
                window_text(kMessageLine, "Then swipe the Gift Card or type in below");
            }
            SaySomething("Enter Card Amount");
        } else {
            if (prompt.size() >= 3) {
                SaySomething(prompt.substr(0, 50));
                if (open) prompt_texts(prompt);
            } else {
                if (open) {
                    window_text(kPromptLine, "Enter Gift Card");
                    window_text(kMessageLine, "Swipe the Gift Card or type in below");
                }
                SaySomething("Swipe Gift Card ");
            }
            g_askquantity_once = 25;
        }
        ask_for_entry();
        break;
    }
    case 803: { // a text
        const bool open = add_item_window_open();
        g_temp_talk = 1;
        // Without a usable prompt nothing is spoken, and the stock message appears only if the
        // window is open.
        if (prompt.size() < 3) {
            if (open) {
                platform::set_control_enabled(kAddItemWindow, 5, false);
                setmessagetext("Information Required", "Enter Information");
            }
        } else {
            SaySomething(prompt.substr(0, 50));
            if (open) {
                platform::set_control_enabled(kAddItemWindow, 5, false);
                prompt_texts(prompt);
            }
        }
        g_askquantity_once = 25;
        ask_for_entry();
        break;
    }
    case 804:   // the time
    case 805: { // the weight
        const bool open = add_item_window_open();
        g_temp_talk = 1;
        // g_spokendescription is set only when something was really spoken. The weight prompt
        // speaks before the window text changes, the time prompt after it.
        auto speak = [&] {
            if (second_prompt.size() >= 3) {
                SaySomething(second_prompt.substr(0, 55));
                g_spokendescription = 1;
            }
        };
        if (number == 805) speak();
        if (open) {
            platform::set_control_enabled(kAddItemWindow, 5, false);
            window_text(kMessageLine,
                        number == 804 ? "Enter the Time Required" : "Enter the Weight");
        }
        if (number == 804) speak();
        g_askquantity_once = 4;
        ask_for_entry();
        break;
    }
    case 806: // the quantity
        if (add_item_window_open()) {
            // The quantity prompt turns control 5 on, where the text, time and weight prompts turn
            // it off.
            platform::set_control_enabled(kAddItemWindow, 5, true);
            platform::set_control_enabled(kAddItemWindow, 1, true);
            platform::set_keyboard_focus(kAddItemWindow, 7);
            // The last call decides where the focus ends, so swapping these two would leave it on
            // 7 instead of 4.
            platform::set_keyboard_focus(kAddItemWindow, 4);
            window_text(kMessageLine, "Enter the Quantity");
        }
        g_askquantity_once = 4;
        ask_for_entry();
        break;
    case 807: { // the description
        const bool open = add_item_window_open();
        if (open) platform::set_port_window(kAddItemWindow);
        g_temp_talk = 1;
        SaySomething("Enter the Description");
        if (open) {
            setmessagetext("Enter a Description", "");
            platform::set_keyboard_focus(kAddItemWindow, 6);
            platform::set_keyboard_focus(kAddItemWindow, 22);
        }
        // Unlike the other prompts, this one queues no question, so it sets g_nocombine itself
        // rather than through ask_for_entry.
        g_askquantity_once = 22;
        g_edit_tab_field = 22;
        g_nocombine = 1;
        break;
    }
    default:
        break;
    }
}

void authorise_stored_card() {
    if (CheckInternet(1) == 1) {
        // The stored entry is the gateway's reference for the card, never its number or track.
        const std::string reference = decrypt(CFIndexGet(g_invoice_array, kStoredCardEntry));
        if (reference.empty()) {
            setmessagetext("No card on file", "Swipe the card again.");
        } else {
            // On the Sales Order tab the open balance is charged; on any other tab the amount of
            // the last payment is used.
            const double amount = gAT == kSalesOrderTab ? g_balance : g_last_payment_amount;
            authorize_cc(amount, reference);
        }
    }
    // Runs on every path, so the order is saved even when the internet check fails or no card is
    // on file.
    g_update_order = 1;
    (void)save_order(g_ordernumber); // a failed write is reported where it happened
}

} // namespace

// Returns true when the item was handled here and false for any other item.
bool print_file_command(int16_t item) {
    switch (item) {
    case kFilePrint:
        file_print();
        return true;
    case kFilePrintToPrinter2:
        // Print is queued rather than called, and the two globals set below are there for
        // file_print to find when it runs.
        queue_command(kFileMenu, kFilePrint);
        g_selectedprinter = 1;
        g_printertwo = 1;
        return true;
    default:
        return false;
    }
}

bool print_internal_command(int16_t number, int16_t) {
    switch (number) {
    case 243: // the label window's Print
        print_labels_command();
        return true;
    case 247: // the label window's controls
        label_window_refresh_command();
        return true;
    case 335: // after the print dialog
        // Clears what the abandoned job left set, before any redraw below, so that later drawing
        // does not run with print flags still up.
        g_printall = 0;
        g_print_form = 0;
        g_print = 0;
        g_start_line = 0;
        g_done_printing = 0;
        g_layout_format = 0;
        g_print_layout = 0;
        g_penwidth = 1;
        end_remote_pass_cancelled();
        // Returns drawing to the window the print was started from; for values other than 1 and 20
        // the port is left alone.
        if (g_print_from_where == 1) {
            platform::set_port_window(61);
        } else if (g_print_from_where == 20 && g_windowopen_A[kSellingWindow] == 1) {
            platform::set_port_window(kSellingWindow);
            gWR = 1;
            // Passing the current tab with gWR set redraws the tab already showing instead of
            // moving to another.
            change_tab(gAT);
        }
        return true;
    default:
        return false;
    }
}

// Returns nothing, so a number without a case here is ignored silently.
void print_entry_command(int16_t number, int16_t) {
    switch (number) {
    case 603: // the entry cell of a quick add
        g_controlrect_clicked = 0;
        if (gAT == kSalesOrderTab && g_windowopen_A[kSellingWindow] == 1) {
            // Quick entry starts in the quantity cell, 98, when the preference asks for
            // quantities, and otherwise in the item cell, 97.
            g_lastcell = g_pref_A[kPrefAskQuantity] == 1 ? kQuantityEntryCell : kItemEntryCell;
            platform::select_window(kSellingWindow);
            EditField(g_lastcell);
            gQuickAdd = 0;
        }
        break;
    case 605:
        if (gAT == kSalesOrderTab) add_line_item();
        break;
    case 606:
        g_controlrect_clicked = 0;
        // Forces the Sales Order tab, whereas 605 does nothing when another tab is showing.
        gAT = kSalesOrderTab;
        // Both conditions are needed: if quantities are asked for but the layout has no quantity
        // cell, the line is added at once.
        if (cell_placed(kQuantityEntryCell) && g_pref_A[kPrefAskQuantity] == 1) {
            // g_lastcell is set before ClickEdit(0), which is given no cell number of its own; 618
            // does the same.
            g_lastcell = kQuantityEntryCell;
            ClickEdit(0);
        } else {
            add_line_item();
        }
        break;
    case 607:
        button_editgiftcard(19);
        break;
    case 608:
    case 609: {
        const bool items = number == 608;
        database(0, 0, items ? 1 : 2);
        // Read after the database call, so the browser and the search box both get the text as
        // that call left it.
        const std::string search = g_array_A[616];
        const int window = items ? 21 : 22;
        if (items)
            up::item_Browser(0, search);
        else
            up::contact_Browser(0, search);
        // The browser may not have opened, so its search box is filled only when the window
        // exists.
        if (platform::window_exists(window)) {
            platform::select_window(window);
            platform::set_control_text(window, items ? 1131 : 2131, search);
        }
        if (items) g_findsimilar_from_db = 0;
        break;
    }
    case 610:
        check_autoprint(2, 4);
        break;
    case 611:
        check_autoprint(0, 2);
        break;
    case 612: // the invoice on the full-page printer
        // When the queued Print reaches order_print with gSM not 1 and g_printerswitched at 0,
        // form 1 and printer 1 are kept. If g_printerswitched is still set, step 1 replaces them
        // with the usual receipt form and printer.
        g_invoice_print_form = 1;
        g_formprint = 91;
        cell_at(kFormLoadMarkerCell, 0, 91) = 0;
        g_pref_A[kPrefReceiptPrinter] = 1;
        queue_command(kFileMenu, kFilePrint);
        g_selectedprinter = 1;
        break;
    case 613:
        check_autoprint(3, 6);
        break;
    case 614:
        check_autoprint(4, 7);
        break;
    case 615:
        check_print_destination();
        break;
    case 616:
        check_autoprint(0, 8);
        break;
    case 617:
        // The same check as 615, but with the print counter started again from zero.
        g_printcounter = 0;
        check_print_destination();
        break;
    case 618:
        g_lastcell = kNewOrderCell;
        g_controlrect_clicked = 0;
        ClickEdit(0);
        if (g_pref_A[kPrefVirtualKeyboard] == 1) {
            g_keyboard_on = 1;
            g_keyboard_type = 1;
            FloatingWindow(39);
        }
        break;
    case 619:
        // Raised only for the length of this one call, so other window drawing does not see it.
        g_windowresize = 1;
        up::print_window(int16_t(kSellingWindow));
        g_windowresize = 0;
        break;
    case 625:
        check_print_destination();
        g_print_layout = 0;
        change_tab(kHomeTab);
        CustomerDisplayWindow(gDisplayFile, 42);
        break;
    case 801: // rebuild the order lists
        g_inc = 0;
        // Each folder is scanned and written before the next is scanned, and both writes use the
        // same list name, so the folder argument is what tells them apart. A failed write does not
        // stop the sequence: the active orders are still processed.
        scan_folder(1, kCompletedOrdersFolder, 3);
        (void)writeOrders("DB OrderList", kCompletedOrdersFolder); // reported by the writer
        scan_folder(1, kActiveOrdersFolder, 3);
        (void)writeOrders("DB OrderList", kActiveOrdersFolder);
        gWR = 1;
        break;
    case 802:
    case 803:
    case 804:
    case 805:
    case 806:
    case 807:
        prompt_command(number);
        break;
    case 850: // export the report, and upload what this export wrote
        // Emptied first so that a name left by an earlier export cannot be uploaded again. If this
        // export leaves the slot empty, nothing is sent.
        g_array_A[kUploadFileSlot].clear();
        if (g_pref_A[kPrefReportUploading] == 0) {
            export_browser(0);
        } else {
            export_browser(1);
            if (!g_array_A[kUploadFileSlot].empty()) ftp_file(g_array_A[kUploadFileSlot]);
        }
        break;
    case 901:
        authorise_stored_card();
        break;
    default:
        break;
    }
}
