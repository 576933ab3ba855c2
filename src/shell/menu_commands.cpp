// The File, Edit, Command and Help menus and the About item.
#include "common/alerts.h"
#include "common/browser_store.h"
#include "common/card_tracks.h"
#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/design_state.h"
#include "common/field_buffer.h"
#include "common/front_window.h"
#include "common/list_state.h"
#include "common/lookup.h"
#include "common/menu_command_state.h"
#include "common/notices.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/platform_wrappers.h"
#include "common/preference_numbers.h"
#include "common/report_state.h"
#include "common/session_state.h"
#include "common/sheets.h"
#include "common/swipe_capture.h"
#include "common/tab_numbers.h"
#include "common/tender_state.h"
#include "common/window_numbers.h"
#include "designer/cell_menus.h"
#include "designer/cell_selection.h"
#include "designer/layout_mode.h"
#include "designer/palette_choices.h"
#include "drawer/authorisation.h"
#include "drawer/edit_mode.h"
#include "drawer/serial_devices.h"
#include "drawer/session_window.h"
#include "layout/control_clicks.h"
#include "layout/label_setup.h"
#include "orders/add_item.h"
#include "orders/add_item_window.h"
#include "orders/line_clipboard.h"
#include "orders/line_deletion.h"
#include "orders/order_numbers.h"
#include "orders/order_stepping.h"
#include "orders/order_window_redraw.h"
#include "orders/payment_list.h"
#include "orders/quick_add.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/menus.h"
#include "platform/windows.h"
#include "records/field_editing.h"
#include "records/find_window.h"
#include "records/inventory_adjustment.h"
#include "records/record_copies.h"
#include "records/record_ids.h"
#include "records/record_windows.h"
#include "reports/key_focus.h"
#include "reports/list_windows.h"
#include "reports/order_adding.h"
#include "reports/report_browser.h"
#include "reports/report_browser_fill.h"
#include "reports/report_window.h"
#include "reports/saved_reports.h"
#include "setup/help_documents.h"
#include "setup/links.h"
#include "setup/preferences_window.h"
#include "setup/printer_assignment.h"
#include "setup/printer_window.h"
#include "shell/button_dispatch.h"
#include "shell/commands.h"
#include "shell/dialog_routing.h"
#include "shell/home_window.h"
#include "shell/key_routing.h"
#include "shell/menu_state.h"
#include "shell/print_commands.h"
#include "storage/day_totals.h"
#include "storage/dynamic_arrays.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/layout_records.h"
#include "storage/list_files.h"
#include "storage/order_files.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"
#include "storage/report_rows.h"
#include "tender/card_gateway_window.h"
#include "tender/order_totals.h"
#include "tender/tender_entry.h"
#include "touchkeys/floating_toolbar.h"
#include "touchkeys/picture_cache.h"
#include "touchkeys/touchkeys_state.h"
#include "touchkeys/touchpad_window.h"

#include <string>

namespace {

// This value in g_restore_record means that order lines were removed, not a whole record, so
// edit_undo puts lines back instead of fetching a file.
constexpr int16_t kUndoLines = 1000;   // g_restore_record: the order backup
constexpr int16_t kUndoCopyLayer = 50; // layout mode keeps its undo copy in layer 50
constexpr int16_t kEditModeLevel = 9;  // authorisation levels
constexpr int16_t kDeleteRecordLevel = 14;
// Slots 623, 622 and 839 of g_array_A pass text between commands. The last two are emptied here
// before an order or a history is asked for, so an earlier request cannot carry over.
constexpr int kOrderSlot = 623;   // field-buffer slot: the order chosen in a list
constexpr int kHistorySlot = 622; // field-buffer slot: the history request
constexpr int kNewOrderSlot = 839;
constexpr int kItemFileList = 1; // string lists of the current item and contact
constexpr int kContactFileList = 2;
// A holding list for a record coming back from the deleted-records folder. undo_deleted_record
// reads and saves through it, so the current item and contact in lists 1 and 2 stay as they are
// until the save has succeeded.
constexpr int kRecordList = 4;
constexpr int kNoteFile = 11; // folder of the information documents
constexpr int16_t kSheetDuplicateRecord = 5;
constexpr int16_t kSheetDuplicateOrder = 6;
constexpr int16_t kSheetReturnOrder = 7;
constexpr int16_t kSheetAssignContact = 25;

// Both limits count, so window 4, the document layout, passes as well; file_save then separates it
// from the others.
bool record_window(int w) {
    return w >= 1 && w <= 5;
}

// This test and order_active are not opposites: a g_orderstatus of 0 fails both. Callers that ask
// one and then the other do nothing, or take a third path, for such a value.
bool order_posted() {
    return g_orderstatus == 2;
}

bool order_active() {
    return g_orderstatus == 1;
}

// Called before finishing, browsing or searching moves away from the order. A g_update_order of 0
// skips the write. The result is dropped, so a failed save does not stop the caller.
void save_changed_order() {
    if (g_update_order != 0) (void)save_order(g_ordernumber); // reported there
}

// --- File -------------------------------------------------------------------------------------

void file_open(int front) {
    // What Open reads depends on the front window: a layout file in layout mode, a browser file in
    // the report browser, a picture from window 1000 upwards.
    if ((record_window(front) || front == 31) && gLM == 1) {
        OpenLayoutFile(gAT, "", 0);
        gWR = 1;
    } else if (front == kReportBrowserWindow) {
        read_browser_file(g_active_tab_in_browser);
    } else if (front == kHomeWindow) {
        // On the home window Open leaves that window instead of reading a file. The quit command
        // is only queued here, while the pictures are dropped at once.
        g_autoindex = 0;
        queue_command(kQuitFromHomeCommand);
        kill_allpictures();
    } else if (front >= 1000) {
        read_picture("");
    }
}

void file_save() {
    const int front = platform::front_window();
    // Information documents are recognised by a range of window numbers and saved by window, not
    // by gAT, so they return before the tab checks below.
    if (front >= kContactDocumentWindow && front <= kOtherDocumentWindow) {
        SaveRTFDoc(information_document_name(front), int16_t(kNoteFile));
        return;
    }
    if (record_window(front)) {
        if (gLM == 1) {
            // In layout mode window 4 writes layout 5 whatever gAT holds. The other record windows
            // write the layout of gAT with its field names and then refresh the menus.
            if (front == 4) {
                (void)write_layout(0, 5); // reported there
            } else {
                (void)write_layout(0, gAT);
                (void)save_field_names(gAT);
                update_menu(int16_t(front));
            }
        } else if (gAT == kItemsTab || gAT == kContactsTab) {
            // The flag is cleared before handle_edit runs, so it is already 0 while the open field
            // is dealt with. No separate save call follows for items and contacts.
            g_addnewrecord = 0;
            handle_edit(g_editfield);
        } else if (gAT == kSalesOrderTab || gAT == kHomeTab) {
            handle_edit(g_editfield);
            close_date_button();
            // State 0 makes buttontext switch this floating button off.
            buttontext(9010, 0);
            g_update_order = 1;
            (void)save_order(g_ordernumber); // reported there
        }
    } else if (front == 31) {
        SaveReportLayout();
    } else if (front == kReportBrowserWindow) {
        save_browser(gAT);
    }
}

void file_save_as(int front) {
    // The first match wins. Windows 1 to 5 save a layout only with gLM at 1, windows 20 and 31 in
    // either mode. The report browser saves by g_browser_header, not by gAT.
    if (record_window(front) && gLM == 1)
        save_layout(gAT);
    else if (front == kPreferencesWindow)
        handlebuttons(23);
    else if (front == 20 || front == 31)
        save_layout(gAT);
    else if (front == kReportBrowserWindow)
        save_browser_file(g_browser_header);
}

// --- Edit -------------------------------------------------------------------------------------

// Undo of a deleted item, contact or order: its copy in the deleted-records folder goes back,
// but never over a file that took its name meanwhile.
void undo_deleted_record() {
    // There is nothing to bring back when no source folder was noted or when the remembered name
    // has fewer than two characters.
    if (g_db_deleted_from == 0 || g_lastdeleted_filename.size() < 2) return;
    // A copy, because g_lastdeleted_filename is cleared below while the name is still needed for
    // the new row and the index lookup.
    const std::string name = g_lastdeleted_filename;
    const bool order = g_restore_record == g_invoice_array;
    // A reference to whichever number belongs to the current mode: g_podeleted_order with gSM at
    // 1, otherwise g_deleted_order. Both are zeroed at the end, so the number has to be read
    // before that.
    int32_t& freed = gSM == 1 ? g_podeleted_order : g_deleted_order;
    std::string path;
    bool reused = folder_file_path(g_db_deleted_from, name, path) == 0;
    if (order) {
        // Looking in the source folder alone is not enough, since an order can lie in another
        // folder under the same name. For example, an order deleted from the active folder counts
        // as reused if the completed folder now holds that name.
        for (int folder : {kActiveOrdersFolder, kCompletedOrdersFolder, kQueuedOrdersFolder})
            if (folder_file_path(folder, name, path) == 0) reused = true;
        if (freed == 0) reused = true; // the number went to a new order
    }
    if (reused) {
        // The undo state is not cleared on this return, so asking for Undo again repeats the
        // checks and the message.
        showmessage(name + " is in use again; its copy stays with the deleted records");
        return;
    }
    g_lastselected_index = int16_t(g_deleted_databaserecord);
    CFIndexClear(kRecordList);
    // The copy is read from the deleted-records folder and written to the folder it was deleted
    // from. A failure in either step returns before the undo state is cleared, so the name and
    // folder remain for another try.
    if (open_list(g_deleted_folder, kRecordList, name) != 0) return;
    if (save_list(kRecordList, name, g_db_deleted_from, order) != 0) return; // reported there
    handlemenu_undo();
    g_lastdeleted_filename.clear();
    g_db_deleted_from = 0;
    g_insert_sort = g_last_deleted_indexstring;
    if (g_restore_record == 1 || g_restore_record == 2) {
        // The restored lines also become the current item or contact. The row is added before the
        // lookup, because record_index_find could not find a name that has no row yet.
        const int list = g_restore_record == 1 ? kItemFileList : kContactFileList;
        gStringList_A[size_t(list)] = gStringList_A[kRecordList];
        add_record_row(g_restore_record, name);
        // A lookup result below 1 becomes 1, so the current record number stays a usable row: 0
        // gives 1, while 12 stays 12.
        g_last_record_A[size_t(g_restore_record)] =
            std::max<int32_t>(1, record_index_find(g_restore_record, 1, name));
        showmessage(g_restore_record == 1 ? "Item Restored " : "Contact Restored ");
    } else if (order) {
        // The number is copied while freed still holds it. g_ordernumber follows only when
        // open_order returns 0.
        const int32_t number = freed;
        if (open_order(0, number) == 0) g_ordernumber = number;
        g_orderstatus = 1;
        showmessage("Order Restored ");
    }
    // Clearing g_restore_record closes the undo. While it is nonzero, update_menu enables Undo,
    // and edit_undo would come back to this function.
    g_deleted_order = 0;
    g_podeleted_order = 0;
    g_restore_record = 0;
    gWR = 1;
}

void edit_undo() {
    // Layout mode has its own undo. It returns before the line and record undo, whose state is
    // left for later.
    if (gLM == 1) {
        undo_layout_change();
        return;
    }
    // Lines of another order are never put back into this one.
    if ((g_cutitem == 1 || g_restore_record == kUndoLines) && !line_undo_is_here())
        forget_line_undo();
    if (g_cutitem == 1 && gAT == kSalesOrderTab) restore_order();
    // The value says what was removed: 1000 for order lines, 0 for nothing, other values for a
    // record whose copy lies in the deleted-records folder. With 0, Undo still deals with the open
    // field in edit mode or on the Sales Order tab.
    switch (g_restore_record) {
    case kUndoLines:
        restore_order();
        // The lines are back, so the markers are cleared and a second Undo cannot take this branch
        // again. g_update_order is raised because the order has changed and needs saving.
        g_restore_record = 0;
        g_deleted_element.clear();
        g_line_undo_order.clear();
        g_update_order = 1;
        gWR = 1;
        handlemenu_undo();
        break;
    case 0:
        if (gEM == 1 || gAT == kSalesOrderTab) {
            handle_edit(g_editfield);
            gWR = 1;
            handlemenu_undo();
        }
        break;
    default:
        undo_deleted_record();
        break;
    }
}

void edit_mode() {
    // With security on, an unauthenticated user who turns edit mode on is asked for level 9, and
    // the mode is not switched on this pass. Turning it off asks for nothing, because gEM is then
    // 1. With security off the user counts as authenticated.
    if (g_security_enabled == 1) {
        if (g_authenticated == 0 && gEM == 0) {
            g_authorize_level = 0;
            authorised_or_ask(kEditModeLevel, false);
            return;
        }
    } else {
        g_authenticated = 1;
    }
    const int16_t front = int16_t(platform::front_window());
    if (gEM == 1) {
        // The open field is dealt with while edit mode is still on, before DisableEdit ends it.
        handle_edit(g_editfield);
        DisableEdit(0);
    } else {
        EnableEdit(0);
    }
    gWR = 1;
    // Both refreshes read gEM, so they have to follow the switch; called earlier they would show
    // the old mode.
    update_menu(front);
    update_buttons(front);
}

// The field being typed in takes Cut, Copy and Paste through the desktop's clipboard.
bool field_clipboard(platform::FieldClipboard op) {
    // False means that there is no front window or that no field took the operation. The Edit
    // commands then go on to order lines or layout cells.
    const int front = platform::front_window();
    return front != 0 && platform::edit_field_clipboard(front, op);
}

} // namespace

// Runs one File command for the window now in front. The two print items share a path and are told
// apart by the item number passed on.
void file_menu_command(int16_t item) {
    const int front = platform::front_window();
    switch (item) {
    case kFileOpen:
        file_open(front);
        break;
    case kFileClose:
        if (front != 0) window_close(front);
        break;
    case kFileSave:
        file_save();
        break;
    case kFileSaveAs:
        file_save_as(front);
        break;
    case kFilePrintLabels:
        // PrintLabels gets no argument, so the choice made by SelectLabel has to come first.
        SelectLabel();
        PrintLabels();
        break;
    case kFileAssignPrinters:
        assign_printers_command();
        break;
    case kFilePrint:
    case kFilePrintToPrinter2:
        print_file_command(item);
        break;
    default:
        break; // New, Quit and the separators
    }
}

// Cut, Copy and Paste try an open text field first, then order lines or layout cells. Some
// commands finish here; others queue a pair or open a sheet, and their work is done later.
void edit_menu_command(int16_t item) {
    const int front = platform::front_window();
    switch (item) {
    case kEditUndo:
        edit_undo();
        break;
    case kEditCut:
        if (field_clipboard(platform::FieldClipboard::Cut)) break;
        // Whole lines are cut only on the Sales Order tab with no field open, which is a
        // g_editfield of 0.
        if (front == kSellingWindow && gAT == kSalesOrderTab && g_editfield == 0)
            xcv_selected_items(1);
        break;
    case kEditCopy:
        if (field_clipboard(platform::FieldClipboard::Copy)) break;
        if (gLM == 0 && front == kSellingWindow && g_editfield == 0) {
            copy_line(0);
        } else if (gLM == 1 && g_lastcell != 0) {
            // Copying a layout cell is done by item 1 of the settings menu and pasting by item 2.
            // Paste is enabled at once, without waiting for the next update_menu.
            queue_command(kSettingsMenu, 1);
            platform::menu_item_enable(kEditMenu, kEditPaste, true);
        }
        break;
    case kEditPaste:
        if (field_clipboard(platform::FieldClipboard::Paste)) break;
        if (gLM == 0 && front == kSellingWindow && gAT == kSalesOrderTab && g_editfield == 0) {
            paste_line(0);
            gWR = 1;
        } else if (gLM == 1 && g_lastcell != 0) {
            // The undo copy has to be taken before the paste is queued, so that layer 50 holds the
            // layout as it was.
            save_layoutmode(gAT, kUndoCopyLayer);
            set_undo_title("Undo Layout Change");
            queue_command(kSettingsMenu, 2);
        }
        break;
    case kEditSelectAll:
        if (gLM == 1) select_all_fields(gAT);
        break;
    case kEditEditMode:
        edit_mode();
        break;
    case kEditEditData:
        if (gEM == 1) {
            // If no field has been edited yet, field 2 is opened.
            if (g_last_editfield == 0) g_last_editfield = 2;
            doubleclickfield(g_last_editfield);
        }
        break;
    case kEditDeleteRecord:
        handle_edit(g_editfield);
        // delete_record runs on this pass only if authorised_or_ask returns true for level 14.
        if (authorised_or_ask(kDeleteRecordLevel, g_ordereditauthenticated != 0)) delete_record();
        break;
    case kEditDeleteField:
        if (gLM == 1) {
            g_actionselected = 12;
            // After a click on a control the target layer is gAT + 10, for example 13 when gAT is
            // 3. Otherwise g_the_layer keeps its earlier value.
            if (g_controlrect_clicked != 0) g_the_layer = int16_t(gAT + 10);
            Menuchange_cell(9, g_the_layer);
        }
        break;
    case kEditAddRecord:
        handle_edit(g_editfield);
        // On the Sales Order tab, adding a record means assigning a contact. It is queued as the
        // Command menu's own item, so it takes the same path as a choice from that menu.
        if (gAT == kItemsTab || gAT == kContactsTab)
            add_new_record();
        else if (gAT == kSalesOrderTab)
            queue_command(kCommandMenu, kCommandAssignContact);
        break;
    case kEditDuplicateRecord:
        if (gAT == kItemsTab || gAT == kContactsTab) {
            // The current item is noted so that Snap Back can return to it. Orders use
            // g_snapback_order instead, and for contacts nothing is noted.
            if (gAT == kItemsTab) g_snapback_item = int16_t(g_last_record_A[kItemsTab]);
            show_my_sheet(1, kSheetDuplicateRecord);
        } else if (gAT == kSalesOrderTab) {
            g_snapback_order = g_ordernumber;
            show_my_sheet(1, kSheetDuplicateOrder);
        }
        break;
    case kEditFieldList:
        if (gAT >= 1 && gAT <= 4) queue_command(kDropDownListCommand);
        break;
    case kEditReturnOrder:
        if (front == kSessionWindow)
            button_click_cashdrawer(14, 1);
        else if (front == kSellingWindow && gAT == kSalesOrderTab)
            show_my_sheet(1, kSheetReturnOrder);
        break;
    case kEditPreferences:
        preferences_command();
        break;
    default:
        break; // Redo and the separators
    }
}

namespace {

void new_order(int front) {
    // A new order has to pass several gates, and each can end the command before an order exists:
    // the contacts window in front, no started drawer, an order to process first, or a contact
    // still to be chosen.
    if (front == kContactsWindow) {
        g_controlrect_clicked = 1;
        ClickControl(1);
        return;
    }
    if (g_keypad_page != 0) {
        // The keypad state is reset here even when a later gate stops the new order.
        g_keypad_page = 0;
        g_touchpad = 0;
        g_print_layout = 0;
    }
    if (g_drawer_started != 1) {
        log_on_required();
        return;
    }
    g_array_A[kNewOrderSlot].clear();
    if (check_printall(kCommandMenu, kCommandNewOrder) == 1) { // process the order first
        queue_command(kPrintOrderFirstCommand);
        return;
    }
    if (front == kContactListWindow) {
        queue_command(kChooseContactCommand);
        return;
    }
    CheckKeys();
    // Used by both branches that find g_scancustomer at 2. The flags are set before the command is
    // queued, so they are in place whenever it runs.
    const auto pick_customer = [] {
        g_customerpicked = 0;
        g_menu_id = 1;
        g_select_newcustomer = 1;
        g_select_newcustomer_from_browser = 1;
        g_selectcontact_startorder = 1;
        queue_command(kPickCustomerCommand, 1);
    };
    // With this preference at 0 an order needs a picked contact. With g_scancustomer at 0 and
    // g_customerpicked at 0, BuildScanClientID is called and no order starts; with
    // g_customerpicked at 1 it is cleared and the order starts, so the next order asks again. With
    // the preference set, the order starts directly unless g_scancustomer is 1 or 2.
    if (g_pref_A[kPrefAnonymousContact] == 0) {
        if (g_scancustomer == 2) {
            pick_customer();
        } else if (g_customerpicked == 0) {
            BuildScanClientID();
            g_scancustomer = 0;
        } else {
            g_customerpicked = 0;
            start_new_order();
        }
    } else if (g_scancustomer == 1) {
        BuildScanClientID();
        g_scancustomer = 0;
    } else if (g_scancustomer == 2) {
        pick_customer();
    } else {
        g_scancustomer = 0;
        start_new_order();
        if (window_state(kSellingWindow) != 0) platform::select_window(kSellingWindow);
    }
}

void assign_contact(int front) {
    // Without a started drawer nothing happens and no message is shown, unlike new_order, which
    // calls log_on_required.
    if (g_drawer_started != 1) return;
    switch (front) {
    case kContactsWindow:
        g_lastselected_index = int16_t(g_last_record_A[kContactsTab]);
        show_my_sheet(1, kSheetAssignContact);
        break;
    case kAddToOrderWindow:
        button_additem(46);
        break;
    case kContactListWindow:
        queue_command(kChooseContactCommand);
        break;
    case kSellingWindow:
        if (order_posted()) {
            it_is_posted();
        } else if (order_active()) {
            // While this flag is set, the report browser's menu offers to assign a contact to the
            // order, so it is raised before the contact is asked for.
            g_select_newcustomer = 1;
            BuildScanClientID();
        }
        break;
    default:
        break;
    }
}

void delete_last_item(int front) {
    switch (front) {
    case kItemsWindow:
        if (order_posted())
            it_is_posted();
        else if (order_active())
            delete_line(0);
        break;
    case kSellingWindow:
    case 18:
        // The open field is dealt with first, so that its edit cannot reach a line or record that
        // has just been deleted.
        if (g_editfield != 0) handle_edit(g_editfield);
        if (gAT == kItemsTab || gAT == kContactsTab) {
            g_menu_id = 1;
            queue_command(kEditMenu, kEditDeleteRecord);
        } else if (gAT == kSalesOrderTab || gAT == kTouchPadWindowTab) {
            if (order_posted()) {
                it_is_posted();
            } else if (order_active()) {
                delete_line(0);
            } else {
                // An order that is neither posted nor active is deleted as a whole. Going through
                // the Edit menu's item brings in the authorisation check made there.
                g_menu_id = 1;
                queue_command(kEditMenu, kEditDeleteRecord);
            }
        }
        break;
    case kAddToOrderWindow:
    case kItemListWindow:
        if (order_posted()) {
            it_is_posted();
        } else if (order_active() && first_free_line() > 1) {
            delete_transaction(first_free_line() - 1);
            set_undo_title("Undo Remove Item");
        }
        break;
    default:
        break;
    }
}

void show_order(int front) {
    switch (front) {
    case kOrderListWindow:
    case kReportBrowserWindow:
        // The current order's number is kept before the order chosen in the list is read.
        g_snapback_order = g_ordernumber;
        ReadSelectedOrder(g_array_A[kOrderSlot]);
        break;
    case kItemsWindow:
    case kContactsWindow:
    case kAddToOrderWindow:
        queue_command(kDatabaseMenu, kDatabaseSales);
        break;
    case kPaymentsWindow:
        // The window to close is noted before the command is queued, so it is known when that
        // command runs.
        g_windowtoclose = kPaymentsWindow;
        queue_command(kDatabaseMenu, kDatabaseSales);
        break;
    case kSellingWindow:
        if (gAT == kHomeTab)
            queue_command(kDatabaseMenu, kDatabaseSales);
        else if (gAT == kSalesOrderTab && order_active())
            queue_command(kShowOrderCommand);
        break;
    case kSessionWindow:
        button_click_cashdrawer(0, 1);
        break;
    default:
        break;
    }
}

void add_items_from_list(int front) {
    if (front == kItemListWindow) {
        // A g_found of 0 means that no item is chosen. In that case, or without an active order,
        // the item list does nothing.
        if (g_found != 0 && order_active()) {
            g_last_record_A[kItemsTab] = g_found;
            queue_command(kAddFromItemListCommand);
        }
        return;
    }
    if (front != kSellingWindow && front != kItemsWindow && front != kAddToOrderWindow &&
        front != 52 && front != kReportBrowserWindow)
        return;
    const int report = g_last_browser_report;
    // Reports 2 to 5, 7 to 9 and 11 to 19 count as item reports. Report 6 does not, so with it gAT
    // decides, as it does for the other windows.
    const bool item_report = (report >= 2 && report <= 5) || (report >= 7 && report <= 9) ||
                             (report >= 11 && report <= 19);
    if (front == kReportBrowserWindow && item_report) {
        // Moving gAT to Items sends a row of an item report down the item path below, whichever
        // tab was current before.
        gAT = kItemsTab;
    } else if (gAT == kSalesOrderTab) {
        if (order_active())
            order_add_items();
        else
            it_is_posted();
        return;
    } else if (gAT != kItemsTab) {
        return;
    }
    if (!order_active()) {
        noOrder();
        return;
    }
    g_click_to_add = 1;
    g_found_item = 0;
    switch (front) {
    case kReportBrowserWindow:
        // In the browser the item is the selected row. The items window and the selling window use
        // the current item from g_last_record_A.
        build_transaction(g_lastselected_index, 1);
        gAT = kItemsTab;
        gWR = 1;
        break;
    case kItemsWindow:
        g_shadow_record = g_last_record_A[kItemsTab];
        build_transaction(g_shadow_record, 1);
        // gAT is borrowed so that print_window draws the selling window as the Sales Order tab,
        // with the new line. It then goes back to Items, and gWR is 0 because that drawing is
        // already done.
        gAT = kSalesOrderTab;
        print_window(int16_t(kSellingWindow));
        gAT = kItemsTab;
        platform::select_window(kItemsWindow);
        gWR = 0;
        break;
    case kSellingWindow:
        build_transaction(g_last_record_A[kItemsTab], 1);
        gWR = 1;
        break;
    default:
        break;
    }
}

void finish_order() {
    // The order is saved before the payment state is reset. On tabs other than Sales Order and
    // Payments the command ends after these resets.
    save_changed_order();
    g_find_again = 0;
    if (window_state(39) != 0) FloatingWindow(39);
    g_list_function = 0;
    g_paymentrequest = 0;
    gMPsaleType = 0;
    gLastPaymentArray = 0;
    if (gAT != kSalesOrderTab && gAT != kPaymentsTab) return;
    const std::string due = format_number("$####.##", g_balance);
    const int pole = g_pref_A[kPrefDisplayPole];
    if (pole == 1 || pole == 2) {
        print_display_pole("Total Amount Due ", 3);
        print_display_pole(due, 1);
    }
    // The Payments command sets this flag to 0 before the same payment() call, so the flag is what
    // tells finishing an order from just taking a payment.
    if (gAT == kSalesOrderTab) g_postorder = 1;
    if (window_state(kPaymentsWindow) != kWindowOpen) clearallmercurydata(1);
    payment();
}

void refresh(int front) {
    switch (front) {
    case kSellingWindow:
        // gAT serves as an index, so a value outside the array is skipped. The tab's read mark is
        // cleared before change_tab is called for the tab that is already current.
        if (gAT >= 0 && size_t(gAT) < g_window_read_A.size()) g_window_read_A[size_t(gAT)] = 0;
        change_tab(gAT);
        break;
    case kItemsWindow:
    case kContactsWindow: {
        const int kind = front == kItemsWindow ? 1 : 2;
        const int list = front == kItemsWindow ? kItemFileList : kContactFileList;
        const int folder = front == kItemsWindow ? kItemFolder : kContactFolder;
        // The record's file is read again before the window is drawn. An empty file name skips the
        // read, and the window is drawn from what is in memory.
        const std::string file = row_file_name(kind, g_last_record_A[size_t(kind)]);
        if (!file.empty()) (void)open_list(folder, list, file); // a damaged one is set aside
        if (front == kItemsWindow)
            print_item_window(int16_t(front));
        else
            print_contact_window(int16_t(front));
        break;
    }
    case kItemListWindow:
    case kContactListWindow: {
        const bool items = front == kItemListWindow;
        // With automatic indexing on, the folder is searched before the list is rebuilt, so the
        // list can show what the search found.
        if (g_pref_A[kPrefAutoIndex] != 0) searchfolder(0, items ? kItemFolder : kContactFolder, 0);
        if (items)
            find_itemList("");
        else
            find_ContactList("");
        break;
    }
    case kReportBrowserWindow:
        RestoreBrowser();
        break;
    default:
        break;
    }
}

void report_browser(int front) {
    save_changed_order();
    empty_report_rows(kReportRowsArray);
    if (front == kContactsWindow || front == kContactListWindow) {
        g_browser_report = 21;
    } else if (front == kItemsWindow || front == kItemListWindow) {
        g_browser_report = 1;
    } else if (front == kSellingWindow) {
        if (gAT == kHomeTab) g_active_tab_in_browser = kSalesOrderTab;
        gAT = kSalesOrderTab;
        g_array_A[kHistorySlot].clear();
    }
    // The tab is noted before gItemHistory can move gAT. For a history asked for from Items, the
    // browser still opens for Items while gAT is already Sales Order. The flag is cleared at the
    // end, so it serves one opening.
    g_active_tab_in_browser = gAT;
    if (gItemHistory == 1) gAT = kSalesOrderTab;
    database(0, 0, 9);
    g_last_browser_search_data.clear();
    for (auto& line : g_browserinfo_A)
        line.clear();
    g_openthis_report = 0;
    switch (g_active_tab_in_browser) {
    case kItemsTab:
    case kContactsTab:
        DatabaseBrowser(g_active_tab_in_browser, 0);
        break;
    case kSalesOrderTab:
        // With gSM at 1 orders open with report 66. Otherwise gdefaultReport is used, and it also
        // replaces a g_browser_report chosen above.
        if (gSM == 1) {
            DatabaseBrowser(kSalesOrderTab, 66);
        } else {
            g_browser_report = gdefaultReport;
            DatabaseBrowser(kSalesOrderTab, gdefaultReport);
        }
        break;
    default:
        g_active_tab_in_browser = gAT;
        DatabaseBrowser(gAT, 0);
        break;
    }
    gItemHistory = 0;
}

void find(int front) {
    // In the selling window g_find_database says what to search: 1 for items and contacts, 0 for
    // orders. From the Home tab upwards Find looks for orders, so gAT moves to Sales Order before
    // the find window is built.
    if (front == kSellingWindow) {
        save_changed_order();
        if (gAT == kItemsTab || gAT == kContactsTab) {
            g_find_database = 1;
        } else if (gAT == kSalesOrderTab || gAT >= kHomeTab) {
            gAT = kSalesOrderTab;
            g_find_database = 0;
            g_post_reset = 1;
        }
        build_findwindow();
    } else if (front == kItemsWindow || front == kContactsWindow || front == kReportBrowserWindow) {
        FocusSearch(1);
    } else if (front == kOrderListWindow || front == kContactListWindow ||
               front == kItemListWindow) {
        // The list window is selected first, and then the focus goes to the control that belongs
        // to that list.
        platform::select_window(front);
        platform::set_keyboard_focus(front, front == kOrderListWindow     ? 3300
                                            : front == kContactListWindow ? 2131
                                                                          : 1131);
    } else {
        build_findwindow();
    }
}

} // namespace

// Carries out chosen and queued commands alike. Many items depend on the front window and on gAT,
// so code that queues one of these pairs must have both in place when it runs.
void command_menu_command(int16_t item) {
    // Runs for every item number, so a value still being typed is dealt with before an order or
    // record is read, saved or left.
    handle_edit(g_editfield);
    const int front = platform::front_window();
    switch (item) {
    case kCommandReportBrowser:
        report_browser(front);
        break;
    case kCommandListView:
        g_browser_history = 0;
        showDataList();
        break;
    case kCommandFind:
        find(front);
        break;
    case kCommandGlobalFind:
        // Tells a global search from the one started by Add Items to Order, which sets the same
        // flag to 0.
        g_find_again = 1;
        build_findwindow();
        break;
    case kCommandNewOrder:
        new_order(front);
        break;
    case kCommandAssignContact:
        assign_contact(front);
        break;
    case kCommandDeleteLastItem:
        delete_last_item(front);
        break;
    case kCommandShowOrder:
        show_order(front);
        break;
    case kCommandAddItemsToOrder:
        g_find_again = 0;
        if (front == kSellingWindow || front == kItemsWindow) {
            if (gAT == kItemsTab || gAT == kContactsTab)
                build_findwindow();
            else if (gAT == kSalesOrderTab)
                add_items_window();
        } else if (front == kAddToOrderWindow) {
            button_additem(44);
        }
        break;
    case kCommandAddItemsFromList:
        add_items_from_list(front);
        break;
    case kCommandPayments:
        gLastPaymentArray = 0;
        if ((front == kSellingWindow || front == kAddToOrderWindow) &&
            (gAT == kSalesOrderTab || gAT == kHomeTab)) {
            g_postorder = 0;
            payment();
        } else if (front == kPaymentsWindow && order_active()) {
            ClickControl(21);
        }
        break;
    case kCommandFinishOrder:
        finish_order();
        break;
    case kCommandTransactionHistory:
        // Unlike save_changed_order, this saves even an unchanged order, and it does so before the
        // history is queued.
        g_update_order = 1;
        (void)save_order(g_ordernumber); // reported there
        g_array_A[kHistorySlot].clear();
        queue_command(kRecordHistoryMenu, 2);
        break;
    case 18: // hidden: the session control window
        queue_command(kSessionWindowCommand);
        break;
    case kCommandRefresh:
        refresh(front);
        break;
    case kCommandAdjustInventory:
        BuildScanInventoryWnd();
        break;
    case kCommandOpenCashDrawer:
        queue_command(kOpenCashDrawerCommand);
        break;
    case kCommandSnapBack:
        // Orders go back through a queued command. Items go back directly, by setting the record
        // number and asking for a redraw; a g_snapback_item of 0 means there is none to return to.
        if (gAT == kSalesOrderTab) {
            queue_command(kSnapBackCommand);
        } else if (gAT == kItemsTab && g_snapback_item != 0) {
            g_last_record_A[kItemsTab] = g_snapback_item;
            gWR = 1;
        }
        break;
    case kCommandAddPicture:
        queue_command(kRecordPictureCommand);
        break;
    default:
        break;
    }
}

void help_menu_command(int16_t item) {
    help_menu_item(item);
}

void about_command(int16_t item) {
    // Other item numbers are ignored.
    if (item == 1) platform::show_about_box("Lorvik", g_version);
}
