// The record field's contextual menu (1004), the history command (1100) and the layout
// palette's Size, Style and Colour pop-ups (1102-1104).
//
// The clicked field is cell g_lastcell of the field grid of the active table. Addresses leave the
// program only through the address opener (mailto:, http: and https:), and files open only
// through open_with_application, which keeps them inside their folder. A file assigned to an
// item's or contact's field is stored through the one record save: when that fails the field
// keeps its old value and the user is told.
#include "common/alerts.h"
#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/design_state.h"
#include "common/field_buffer.h"
#include "common/file_choosing.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/platform_wrappers.h"
#include "common/report_state.h"
#include "common/route_trace.h"
#include "common/tab_numbers.h"
#include "common/window_numbers.h"
#include "designer/cell_colours.h"
#include "designer/cell_styles.h"
#include "designer/field_value_lists.h"
#include "layout/field_links.h"
#include "orders/add_item_window.h"
#include "orders/price_shortcuts.h"
#include "platform/windows.h"
#include "records/combo_boxes.h"
#include "records/record_save.h"
#include "reports/graphs.h"
#include "reports/record_browsing.h"
#include "reports/report_browser.h"
#include "reports/report_printing.h"
#include "reports/sales_history.h"
#include "shell/commands.h"
#include "shell/internal_commands.h"
#include "storage/field_grid.h"
#include "storage/file_status.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/tab_import.h"
#include "storage/value_lists.h"
#include "tender/card_client.h"
#include "tender/gift_cards.h"

#include <string>

namespace {

constexpr int16_t kShowMatchingRecords = -1;
constexpr int16_t kOpenWith = 2;
constexpr int16_t kAssignFile = 3;
constexpr int16_t kRebuildFieldList = 4;
constexpr int16_t kHistoryGraph = 1;
constexpr int16_t kHistoryList = 2;
constexpr int kMatchingValueSlot = 616;    // field-buffer slot of the value looked for
constexpr int kGiftCardNumberSlot = 601;   // field-buffer slot of the gift card shown
constexpr int16_t kEmailField = 11;        // contacts and orders keep the e-mail here
constexpr int kMailAddress = 12;           // doAppleScript: open a mail address
constexpr int kWebAddress = 15;            // doAppleScript: open the clicked field's address
constexpr int16_t kHistoryReportBase = 50; // g_browser_report_base of the histories
constexpr int16_t kContactHistoryReport = 57;
constexpr int16_t kItemHistoryReport = 88;
constexpr long kRecordFields = 500;  // a contact's history lines follow its 500 fields
constexpr int kOrderContactList = 4; // string list the order's contact is read into

bool ends_with(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::string clicked_value() {
    return field_cell(g_lastcell, gAT);
}

void show_matching_records() {
    if (gAT == kNoRecordTab) return;
    const std::string value = clicked_value();
    g_similar_fields = value;
    g_findsimilar_field = field_label(g_lastcell, gAT);
    g_findsimilar_from_db = 1;
    queue_command(kItemListSearchCommand);
    g_array_A[kMatchingValueSlot] = value;
}

// Steps 1-3 are tried one after the other: an e-mail field that holds a web address opens both.
void open_with() {
    const std::string text = clicked_value();
    bool done = false;
    if ((gAT == kContactsTab || gAT == kSalesOrderTab) && g_lastcell == kEmailField) {
        g_tempstring = "mailto:" + text;
        note_route("doAppleScript", kMailAddress);
        doAppleScript(kMailAddress, g_tempstring);
        done = true;
    }
    if (text.rfind("http", 0) == 0) {
        note_route("doAppleScript", kWebAddress);
        doAppleScript(kWebAddress);
        done = true;
    }
    if (ends_with(text, ".txt") || ends_with(text, ".rtf") || ends_with(text, ".rtfd")) {
        note_route("open_with_application", g_textfolder);
        open_with_application(text, int16_t(g_textfolder));
        done = true;
    }
    if (!done && text.size() >= 2) {
        note_route("open_with_application", g_picturefolder);
        open_with_application(text, int16_t(g_picturefolder));
    }
}

void assign_file() {
    if (gEM == 0) return;
    const std::string name = copy_picture_file(std::string(), int16_t(g_picturefolder));
    if (name.empty()) return; // cancelled
    if (gAT == kItemsTab || gAT == kContactsTab) {
        // The record save puts the stored text into the field grid; on failure it stays.
        const int err = save_record(gAT, field_cell(1, gAT), {{g_lastcell, name}});
        note_route("save_record", err);
        if (err != 0) {
            // Storage failures were told by the save; a record that cannot take it is told here.
            if (err == kRecordDamaged || err == kRecordNoKey) {
                setparamtext();
                EZStopAlert("The file was not assigned",
                            "The record could not be saved, so the field keeps its value.");
            }
            return;
        }
    } else {
        set_field_cell(g_lastcell, gAT, name);
    }
    gWR = 1;
}

void rebuild_field_list() {
    CFIndexClear(0);
    if (gAT == kItemsTab || gAT == kContactsTab || (gAT == kSalesOrderTab && g_lastcell != 0))
        g_comboboxfieldname = field_value_list_name(g_lastcell, gAT);
    note_route("MakeFieldList", 0);
    MakeFieldList(0, g_comboboxfieldname);
    g_editfield = 0;
    g_combobox_name = clicked_value();
    note_route("MakeComboBox", 0);
    MakeComboBox(g_combobox_name);
}

void history_list() {
    if (gAT == kContactsTab && g_giftcardhistory == 0 &&
        CFIndexCount(kContactsTab) <= kRecordFields) {
        nohistory();
        return;
    }
    if (gAT == kContactsTab) {
        g_browser_report_base = kHistoryReportBase;
        g_giftcardhistory = 0;
        g_database_folder = int16_t(g_customer_database_folder);
        g_history_A[1] = "Contact : " + field_cell(1, kContactsTab);
        g_history_A[2] = field_cell(2, kContactsTab);
        g_browser_report = kContactHistoryReport;
    }
    if (gAT == kSalesOrderTab) {
        g_browser_report_base = kHistoryReportBase;
        g_database_folder = int16_t(g_customer_database_folder);
        const std::string contact = field_cell(1, kSalesOrderTab);
        const int err = open_list(g_customer_database_folder, kOrderContactList, contact);
        if (err != 0) report_file_failure(contact, "read", err, "its history may be incomplete");
        g_history_A[1] = "Contact : " + contact;
        g_history_A[2] = field_cell(2, kSalesOrderTab);
        gAT = kContactsTab;
    }
    if (gAT == kItemsTab) {
        g_browser_report_base = kHistoryReportBase;
        g_database_folder = int16_t(kItemFolder);
        g_history_A[1] = "Item : " + field_cell(1, kItemsTab);
        g_history_A[2] = field_cell(2, kItemsTab);
        g_browser_report = kItemHistoryReport;
        if (g_giftcardhistory == 2) g_history_A[1] = "Gift Card Report";
        if (g_giftcardhistory == 1) g_history_A[1] = "Gift Card " + g_array_A[kGiftCardNumberSlot];
    }
    if (g_giftcardhistory == 0 || g_giftcardhistory == 1) {
        if (gAT == kContactsTab) {
            note_route("show_sales_browser", 0);
            show_sales_browser();
        } else if (gAT == kItemsTab) {
            note_route("ItemSales", 0);
            ItemSales(field_cell(1, kItemsTab));
        }
    } else if (g_giftcardhistory == 2) {
        note_route("show_giftcard_browser", 0);
        show_giftcard_browser();
    }
    g_giftcardhistory = 0;
}

void history(int16_t item) {
    if (item == kHistoryGraph) {
        note_route("show_graph", 0);
        show_graph();
        if (platform::window_exists(kGraphWindow)) platform::select_window(kGraphWindow);
    } else if (item == kHistoryList) {
        history_list();
    }
}

} // namespace

void contextual_menu_command(int16_t number, int16_t item) {
    switch (number) {
    case kFieldValueMenu:
        if (item == kShowMatchingRecords)
            show_matching_records();
        else if (item == kOpenWith)
            open_with();
        else if (item == kAssignFile)
            assign_file();
        else if (item == kRebuildFieldList)
            rebuild_field_list();
        break; // (1004, 1) and any other item run nothing
    case kRecordHistoryMenu:
        history(item);
        break;
    case kPaletteSizeMenu:
        note_route("MenuSize", item);
        MenuSize(item, g_the_layer);
        break;
    case kPaletteStyleMenu:
        note_route("MenuStyle", item);
        MenuStyle(item, g_the_layer);
        break;
    case kPaletteColorMenu:
        note_route("MenuColor", item);
        MenuColor(item, g_the_layer);
        break;
    default:
        break;
    }
}
