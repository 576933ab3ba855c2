// The layout designer's submenus (110 Settings, 111 the field list, 112 the control list), the
// Utilities menu (113) and the Special menu (124).
//
// Most cases hand the work to another subsystem; what lives here are the preconditions, the
// questions asked first and the command queued next. The maintenance sheets only ask: their
// answer becomes the queued command through the sheet code (common/sheets). Rebuild Session File
// from Orders empties nothing here: only a rebuild that really runs may replace the session
// journal, and it keeps a dated copy first.
#include "common/alerts.h"
#include "common/array_numbers.h"
#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/design_state.h"
#include "common/drawing.h"
#include "common/field_buffer.h"
#include "common/front_window.h"
#include "common/notices.h"
#include "common/platform_wrappers.h"
#include "common/preference_numbers.h"
#include "common/program_names.h"
#include "common/report_state.h"
#include "common/route_trace.h"
#include "common/session_state.h"
#include "common/sheets.h"
#include "common/tab_numbers.h"
#include "common/text_rules.h"
#include "common/window_numbers.h"
#include "designer/cell_menus.h"
#include "designer/field_selector.h"
#include "designer/palette_choices.h"
#include "drawer/authorisation.h"
#include "drawer/authorisation_window.h"
#include "drawer/security_setup.h"
#include "exchange/browser_export.h"
#include "exchange/downloads.h"
#include "exchange/end_of_day.h"
#include "exchange/file_import.h"
#include "exchange/import_window.h"
#include "exchange/old_database.h"
#include "exchange/web_orders.h"
#include "layout/backdrop_and_palettes.h"
#include "orders/order_numbers.h"
#include "platform/draw.h"
#include "platform/menus.h"
#include "platform/prefs.h"
#include "platform/windows.h"
#include "reports/list_windows.h"
#include "reports/order_adding.h"
#include "setup/links.h"
#include "shell/commands.h"
#include "shell/home_window.h"
#include "storage/cell_tables.h"
#include "storage/dynamic_arrays.h"
#include "storage/order_files.h"
#include "storage/preferences.h"
#include "storage/tab_import.h"

#include <string>

namespace {

// Carries out the chosen items of the designer submenus and of the Utilities and Special menus;
// three public functions pick a helper by menu or item number, and unknown items do nothing. A
// helper typically notes its route and then calls another subsystem, opens a sheet, or queues a
// command for later. Much of the input travels in globals, so they are set before the call that
// depends on them: gAT for the tab, g_importmethod for an import, g_sheet_alert for a sheet.
// Helpers that need authorisation open its window and return with their own work undone.
constexpr int16_t kSetupLevel = 1;             // authorisation level of Security Setup
constexpr int16_t kFileMaintenanceLevel = 10;  // of File Maintenance
constexpr int16_t kRemoteItemUpdateLevel = 12; // of Remote Item database update
constexpr int16_t kCautionSheet = 2;           // sheet alert kind
constexpr int kAlignmentRow = 2;               // row of g_wfield_A a list column aligns by
constexpr int kItemsUpdatedInfo = 27;          // g_browserinfo_A entry of the update's outcome
constexpr int kTabDelimitedImport = 6;         // g_importmethod
constexpr int kOnlineOrdersQuietFrom = 2;      // preference 191 values that stay silent
constexpr int kImportWithoutAsking = 1;        // import_file mode: the named file, no panel
constexpr int kWebStoreDownload = 100;         // import_web_file mode of the web-store export
constexpr const char* kPrinterAdminKey = "PrinterAdministrationPage";
constexpr const char* kPrinterAdminDefault = "http://localhost:631/printers/";

// Opens the authorisation window for `level` whatever the security setting.
void ask_authorisation(int16_t level) {
    // The level goes into the global before the window is built, because the builder is passed 0
    // and not the level.
    g_authentication_level = level;
    note_route("BuildPassWordAuthWnd", level);
    BuildPassWordAuthWnd(0);
}

// Accepts the whole number range from kSellingWindow to kPaymentsWindow, so a window given a
// number in between counts as a layout window too.
bool layout_window(int w) {
    return w >= kSellingWindow && w <= kPaymentsWindow;
}

// Menus 111 and 112: a field or control for the layout in front, or a list window's column.
void field_or_control(int16_t menu, int16_t item) {
    const int front = platform::front_window();
    if (layout_window(front)) {
        // The control list gives 1 and the field list 0, and both globals get the same value.
        // g_controlrect_clicked outlives this call: designer_submenu_command reads it to choose
        // the layer, so after adding a control the Settings menu works on the control layer.
        const int16_t controls = menu == kControlListMenu ? 1 : 0;
        g_command_layer = controls;
        g_controlrect_clicked = controls;
        note_route("add_field", item);
        add_field(item, 0, 0);
    } else if (menu == kFieldListMenu && front == g_activelistwindow) {
        // The order of the tests matters: g_listfield_A[0] is measured only once gAT has been
        // found inside the table, which also proves that the table is not empty. With no valid tab
        // or cell the column keeps its field.
        const bool in_table = gAT >= 0 && size_t(gAT) < g_listfield_A.size() && g_lastcell >= 0 &&
                              size_t(g_lastcell) < g_listfield_A[0].size();
        if (in_table) {
            g_listfield_A[size_t(gAT)][size_t(g_lastcell)] = item;
            // The column now shows another field, so its alignment entry returns to 0 and the
            // previous field's setting does not carry over.
            wfield_at(g_lastcell, kAlignmentRow, front) = 0;
        }
    }
    platform::menu_item_set(menu, item, platform::kItemChecked);
}

void export_command() {
    const int front = platform::front_window();
    // The front window decides what is exported. The three data windows export the table of tab
    // gAT, and nothing happens when gAT lies outside kItemsTab to kSalesOrderTab; the report
    // browser exports its own rows whatever gAT is. Other windows ignore the command.
    if (front == kSellingWindow || front == kItemsWindow || front == kContactsWindow) {
        if (gAT >= kItemsTab && gAT <= kSalesOrderTab) {
            note_route("export_database", gAT);
            export_database(gAT);
        }
    } else if (front == kReportBrowserWindow) {
        note_route("export_browser", 0);
        export_browser(0);
    }
}

// One question asked before a long maintenance job. item selects the row, and kind is the number
// left in g_sheet_alert, which tells the sheet code which question was answered.
struct MaintenanceSheet {
    int16_t item, kind;
    const char* title;
    const char* message;
    const char* default_button;
    const char* other_button;
};
// In each row the default button is the refusal, so the job needs a deliberate choice of the other
// button. Kinds 5, 6 and 7 share their numbering with the 8 set in file_maintenance, so a new row
// needs an unused number.
constexpr MaintenanceSheet kMaintenanceSheets[] = {
    {kUtilitiesRebuildAll, 5, "Rebuild Indexes",
     "This action will rebuild the Database Lists \rThis may take a moment to perform ",
     "Don't Rebuild", "Rebuild"},
    {kUtilitiesSort, 7, "Sort Database",
     "This action will resort the Database by the key field \rThis may take a moment to "
     "perform ",
     "Don't Sort", "Sort Database"},
    {kUtilitiesRebuildThis, 6, "Rebuild Database List",
     "This action will rebuild the Database Lists  \rThis may take a moment to perform ",
     "Don't Rebuild", "Rebuild"},
};

void maintenance_sheet(const MaintenanceSheet& s) {
    // Set before the sheet opens, since the call below is not told the kind.
    g_sheet_alert = s.kind;
    DoCustomSheetAlert(int16_t(platform::port_window()), s.title, s.message, s.default_button,
                       s.other_button, kCautionSheet, false, true);
}

void file_maintenance() {
    // With security on and nobody authenticated, this asks for level 10 and stops, so the sheet
    // does not open on this call. With security on and g_authenticated already set, it goes
    // straight to the sheet.
    if (g_security_enabled == 1 && g_authenticated == 0) {
        ask_authorisation(kFileMaintenanceLevel);
        return;
    }
    // With security off there is no authorisation step to set the flag, so it is set here. The
    // flag is shared: remote_item_update tests it alone, without looking at g_security_enabled.
    if (g_security_enabled != 1) g_authenticated = 1;
    g_sheet_alert = 8;
    DoCustomSheetAlert(int16_t(platform::port_window()),
                       "Please backup your Lorvik database folder before continuing",
                       "This action will affect important database information. \rAre you sure "
                       "you want to perform this function?",
                       "No", "Continue", kCautionSheet, false, true);
}

void printer_administration() {
    g_hypertext = 1;
    // The preference lets a station name another page; the constant is the fallback and points at
    // the print service of the same machine.
    const std::string address = platform::pref_text(kPrinterAdminKey, kPrinterAdminDefault);
    note_route("LSLaunchURL", 0);
    LSLaunchURL(address);
}

void security_setup() {
    if (g_security_enabled == 1) {
        ask_authorisation(kSetupLevel); // every time, even right after another authorisation
        return;
    }
    // With security off the user counts as authenticated, and level 0 replaces any level left by
    // an earlier ask_authorisation.
    g_authenticated = 1;
    g_authentication_level = 0;
    note_route("BuildPasswordWnd", kPasswordWindow);
    BuildPasswordWnd();
}

void hide_order() {
    // Kept before the tab changes, so the order's number is still known once the home tab is in
    // front.
    g_snapback_order = g_ordernumber;
    // Clearing the read flag has to come before change_tab, so that the change finds the home
    // layout marked as not yet read.
    g_window_read_A[size_t(kHomeTab)] = 0;
    note_route("change_tab", kHomeTab);
    change_tab(kHomeTab);
    if (window_state(kCustomerOrderWindow) != 0)
        CustomerDisplayWindow(gDisplayFile, int16_t(kCustomerOrderWindow));
}

void remote_item_update() {
    if (g_authenticated == 0) { // asked even with security off
        ask_authorisation(kRemoteItemUpdateLevel);
        return;
    }
    backdrop();
    // The alert call takes only a title and a text, so the button titles have to be in
    // g_alert_param_A first. "Yes" is the first title and answers as 1, the value tested below.
    g_alert_param_A = {"Yes", "Not Now", "", ""};
    g_err = EZCautionAlert("Item database update",
                           "Do you want to download an item database update file?");
    if (g_err != 1) return; // "Not Now": the backdrop goes at the next check
    // The store number is put in capitals, so a store set up as ab12 asks for dbitemAB12.txt.
    const std::string name = "dbitem" + upper_text(g_prefstring_A[kPrefStoreId]) + ".txt";
    note_route("import_web_file", kStationFolder);
    // Here a non-zero result means that the file arrived, the reverse of the usual error code.
    // check_online_orders reads the same function in the same way.
    if (import_web_file(name, kStationFolder, 0) != 0) {
        g_importmethod = kTabDelimitedImport;
        gAT = kItemsTab; // the update file holds items, whatever tab is in front
        note_route("import_file", kStationFolder);
        import_file(name, kStationFolder, kImportWithoutAsking);
        g_browserinfo_A[kItemsUpdatedInfo] = "Items updated";
        // The rebuild is only queued and runs after this function has returned. The report rows
        // are emptied at once, so rows gathered before the import do not linger until then.
        queue_command(kRebuildActiveCommand);
        dyn_empty(kReportRowsArray);
    } else {
        setparamtext();
        EZNoteAlert("No file was found to download ", "Please try again later.");
    }
    check_backdrop();
}

void check_online_orders() {
    // A preference of 0 switches the check off entirely, without a message.
    if (g_pref_A[kPrefWebStoreOrders] == 0) return;
    g_cartlines = 0;
    g_resourceid = 0;
    note_route("import_web_file", kStationFolder);
    // g_err serves twice: first it says whether a file arrived, then it takes the result of the
    // import. In both uses 0 means that there was nothing.
    g_err = import_web_file("export.csv", kStationFolder, kWebStoreDownload);
    if (g_err != 0) {
        g_importmethod = kTabDelimitedImport;
        note_route("import_xcart_orders", 0);
        g_err = import_xcart_orders(std::string(), 0, 0);
        // The list view is queued only when the import reports something; a file that yields 0
        // changes no view and shows no message.
        if (g_err != 0) queue_command(kCommandMenu, kCommandListView);
    } else if (g_pref_A[kPrefWebStorePoll] < kOnlineOrdersQuietFrom) {
        // Reached only when no file arrived and the poll preference is below 2. At 1 the user is
        // told; at 2 the check ends silently, so repeated checks do not interrupt the work.
        message("There are no orders to Process", int16_t(platform::front_window()), 4);
    }
    g_cartlines = 0;
}

void import_database() {
    const bool yes = ConfirmAction(
        "Lorvik Database Import",
        " Warning !!!!!  Backup the Lorvik database before continuing. \r\rDo you want to "
        "continue and import a Lorvik database?",
        "Yes", "No");
    if (!yes) return;
    note_route("UpdateLorvik", 0);
    UpdateLorvik();
}

} // namespace

void designer_submenu_command(int16_t number, int16_t item) {
    if (number == kSettingsMenu) {
        // Fields and controls of a tab sit in different layers. With gAT at 3, a clicked field
        // gives layer 3 and a clicked control gives 3 plus kControlLayerOffset.
        g_the_layer = int16_t(g_controlrect_clicked != 0 ? gAT + kControlLayerOffset : gAT);
        g_actionselected = item;
        note_route("Menuchange_cell", item);
        Menuchange_cell(item, g_the_layer);
        return;
    }
    field_or_control(number, item);
}

void utilities_menu_command(int16_t item) {
    // The sheet table is searched before the switch, so an item listed there never reaches a case
    // below.
    for (const MaintenanceSheet& s : kMaintenanceSheets) {
        if (s.item != item) continue;
        maintenance_sheet(s);
        return;
    }
    switch (item) {
    case kUtilitiesImport:
        note_route("BuildImportWnd", kImportWindow);
        BuildImportWnd();
        break;
    case kUtilitiesExport:
        export_command();
        break;
    case kUtilitiesFileMaintenance:
        file_maintenance();
        break;
    case kUtilitiesPrinterAdministration:
        printer_administration();
        break;
    case kUtilitiesSecuritySetup:
        security_setup();
        break;
    case kUtilitiesAuthorisedSetup:
        note_route("BuildPasswordWnd", kPasswordWindow);
        BuildPasswordWnd();
        break;
    default:
        break;
    }
}

void special_menu_command(int16_t item) {
    switch (item) {
    case kSpecialHideOrder:
        hide_order();
        break;
    case kSpecialRebuildSessionFile:
        note_route("export_browser_session_rebuild", 0);
        export_browser_session_rebuild();
        break;
    case kSpecialUploadSessionReport:
        // Both choices are set before the command is queued, because the command runs later and is
        // queued without arguments.
        g_daterange_for_report = 1;
        g_select_session = 1;
        queue_command(kUploadSessionReportCommand);
        break;
    case kSpecialRemoteItemUpdate:
        remote_item_update();
        break;
    case kSpecialCheckOnlineOrders:
        check_online_orders();
        break;
    case kSpecialImportDatabase:
        import_database();
        break;
    default: // Compress Orders, Place as Kit detail and the hidden 5 never act
        break;
    }
}
