// The Layout menu's cases.
#include "shell/layout_menu.h"

#include "common/alerts.h"
#include "common/command_numbers.h"
#include "common/dates.h"
#include "common/design_state.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/lookup.h"
#include "common/menu_command_state.h"
#include "common/open_order.h"
#include "common/platform_wrappers.h"
#include "common/report_state.h"
#include "common/route_trace.h"
#include "common/tab_numbers.h"
#include "common/window_numbers.h"
#include "designer/document_layouts.h"
#include "designer/layout_download.h"
#include "designer/layout_mode.h"
#include "designer/set_all.h"
#include "drawer/authorisation.h"
#include "drawer/authorisation_window.h"
#include "layout/label_setup.h"
#include "layout/mouse_release.h"
#include "layout/print_jobs.h"
#include "orders/order_window_redraw.h"
#include "platform/files.h"
#include "platform/menus.h"
#include "platform/windows.h"
#include "reports/printed_report.h"
#include "reports/report_layouts.h"
#include "reports/report_rows.h"
#include "reports/report_window.h"
#include "shell/commands.h"
#include "shell/dialog_routing.h"
#include "shell/home_window.h"
#include "shell/menu_bar.h"
#include "shell/menu_state.h"
#include "shell/window_events.h"
#include "storage/cell_tables.h"
#include "storage/file_status.h"
#include "storage/folders.h"
#include "storage/layout_records.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"
#include "touchkeys/picture_cache.h"
#include "touchkeys/touchpad_window.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int16_t kLayoutThreeLevel = 8; // authorisation level of Layout 3
constexpr int16_t kLayoutModeLevel = 2;  // authorisation level of Layout Mode
constexpr int16_t kLoadedMarkCell = 119; // row 0 on a print-form layer: its layout is loaded
constexpr int16_t kCopyValidCell = 101;  // row 0 on layer 70: the order layout copy is valid
constexpr int16_t kFirstFormLayer = 90;  // layers 90-94 hold the print forms read for printing
constexpr int16_t kLastMarkedFormLayer = 94;
constexpr int16_t kPrintedReportTab = 9;  // the report tab a printed view counts its rows on
constexpr int kLastTemplateTab = 20;      // templates are read again for tabs 1-20
constexpr int kPurchaseOrderRecord = 7;   // purchase mode keeps the order layout in record 7
constexpr int16_t kReportListWindow = 55; // list windows printed through the report view
constexpr int16_t kFirstListWindow = 70;
constexpr int16_t kLastListWindow = 75;

// Used for the failure text of copy_to_others. The default words fit its last case, where a
// template number above 3 is its own and only target.
const char* template_name(int16_t t) {
    switch (t) {
    case 1:
        return "Default";
    case 2:
        return "Layout 2";
    case 3:
        return "Layout 3";
    default:
        return "this layout";
    }
}

// The existence test lets callers pass a window number taken earlier, even if that window has
// closed since.
void bring_forward(int w) {
    if (platform::window_exists(w)) platform::select_window(w);
}

// Item 1 while layout mode is off.
void view_mode() {
    // Reached only while gLM is not 1, because layout_menu_command turns this item into the Layout
    // Mode item when it is 1. Any other value left in gLM is brought back to 0 here.
    gLM = 0;
    platform::menu_item_set(kLayoutMenu, kLayoutViewMode, platform::kItemChecked);
    platform::menu_item_set(kLayoutMenu, kLayoutLayoutMode, platform::kItemOn);
    platform::menu_item_set(kLayoutMenu, kLayoutSaveWindowPositions, platform::kItemOff);
    platform::menu_item_set_title(kLayoutBackgroundMenu, kContextEnableEditMode,
                                  "Exit the Layout Mode");
    // Only asks for a redraw: check_events calls refreshmain when it finds gWR non-zero.
    gWR = 1;
    g_undo_level = kUndoLayer;
}

// Toggles on gLM: 0 enters layout mode, 1 leaves it and any other value is reset to 0. When the
// security preference applies and neither g_layoutmode_security_enabled nor gEM is set, it opens
// the authorisation window and returns with the mode, buttons and menu as they were.
void layout_mode(int front) {
    if (g_LMsecurity_enabled == 1 && g_layoutmode_security_enabled == 0 && gLM == 0 && gEM == 0) {
        g_authorize_level = 0;
        // The window's builder is not passed the level, so the level is put in this global before
        // the call.
        g_authentication_level = kLayoutModeLevel;
        note_route("BuildPassWordAuthWnd", kLayoutModeLevel);
        BuildPassWordAuthWnd(0);
        return;
    }
    if (gLM == 0) {
        handle_edit(g_editfield);
        note_route("LayoutMode", front);
        LayoutMode();
    } else if (gLM == 1) {
        note_route("exit_layoutmode", front);
        exit_layoutmode();
    } else {
        gLM = 0;
    }
    update_buttons(int16_t(front));
    update_menu(int16_t(front));
}

// Any non-zero g_showdebug counts as on and becomes 0, so after a call the flag is 0 or 1 and the
// check mark agrees with it.
void debug_toggle(int front) {
    g_showdebug = g_showdebug == 0 ? 1 : 0;
    platform::menu_item_check(kLayoutMenu, kLayoutDebug, g_showdebug == 1);
    bring_forward(front);
}

// The printed report view of the report browser or a list window.
void report_view() {
    // Callers first set g_active_report_tab, that tab's row count in gDBCount_A and
    // g_databrowser_print. The position for g_report_record is then read before the window is
    // built, and the window is built before the report is printed into it.
    g_activelistwindow = kReportWindow;
    g_layout_format = 4;
    note_route("ReadWindowPosition", g_report_record);
    ReadWindowPosition(4, kReportListLayer, g_report_record);
    note_route("ReportWindow", kReportWindow);
    ReportWindow();
    note_route("PrintReport", 1);
    PrintReport(1);
}

// The front window decides what is shown: the selling window shows its print form, while the
// report browser and the list windows 55 and 70-75 go through report_view. With another window in
// front nothing happens.
void view_printed_layout(int front) {
    if (front == kSellingWindow) {
        note_route("print_layout", 0);
        print_layout(0);
        g_offset_vertical = 0;
        // Clears the loaded marks of layers 90-94, so that a form read into them earlier no longer
        // counts as loaded.
        for (int layer = kFirstFormLayer; layer <= kLastMarkedFormLayer; ++layer)
            cell_at(kLoadedMarkCell, 0, layer) = 0;
    } else if (front == kReportBrowserWindow) {
        note_route("browser_sort", 0);
        browser_sort();
        g_active_report_tab = kPrintedReportTab;
        // Counted after browser_sort, so that the total belongs to the rows as they stand after
        // the sort.
        gDBCount_A[kPrintedReportTab] = report_rows_shown();
        g_databrowser_print = 1;
        report_view();
    } else if (front == kReportListWindow ||
               (front >= kFirstListWindow && front <= kLastListWindow)) {
        g_databrowser_print = 2;
        g_active_report_tab = kPrintedReportTab;
        gDBCount_A[kPrintedReportTab] = int32_t(g_parent_total);
        report_view();
    }
}

void choose_template(int16_t item) {
    // Relies on the three template items having consecutive numbers: Default gives 1, Layout 2
    // gives 2 and Layout 3 gives 3.
    const int16_t chosen = int16_t(item - kLayoutDefault + 1);
    // Only Layout 3 needs an authorisation level. This test comes before any state is changed, so
    // a refusal leaves the current template in use.
    if (item == kLayoutLayout3 && !authorised_or_ask(kLayoutThreeLevel, g_authenticated != 0))
        return;
    dispose_pictures(0);
    if (item == kLayoutDefault) g_customsplit_amount = 0;
    g_print_layout = 0;
    g_layout_format = 0;
    g_keypad_page = 0;
    g_last_tp_count = 0;
    g_touchpad = 0;
    if (gAT >= 0 && size_t(gAT) < g_checkfields_A.size()) g_checkfields_A[size_t(gAT)] = 0;
    g_keypad = 0;
    // The copy of the order layout came from the template being left, so it must stop counting as
    // valid before the tab is shown again.
    cell_at(kCopyValidCell, 0, kOrderLayoutCopyLayer) = 0;
    kill_allpictures();
    // The new template number and the cleared read mark of the current tab must both be in place
    // before change_tab. Otherwise the tab could be shown with the layout already read from the
    // old template.
    g_layout_template = chosen;
    if (gAT >= 0 && size_t(gAT) < g_window_read_A.size()) g_window_read_A[size_t(gAT)] = 0;
    note_route("change_tab", gAT);
    change_tab(gAT);
    // The three items act as one group: the chosen one gets the check mark and the other two lose
    // it.
    for (int16_t i = kLayoutDefault; i <= kLayoutLayout3; ++i)
        platform::menu_item_check(kLayoutMenu, i, i == item);
    // Clears the marks once more after change_tab, now for tabs 1-20, so that each tab reads its
    // layout from the new template when next needed. The array must hold at least 21 entries, as
    // index 0 is not used here.
    for (int tab = 1; tab <= kLastTemplateTab; ++tab)
        g_window_read_A[size_t(tab)] = 0;
}

// Takes form and printer from the same table row, so they cannot disagree: item 25, for example,
// gives form 4 and printer 0. The item is checked after setmenu100, so the mark set here is the
// later of the two.
void choose_print_form(const PrintFormItem& chosen) {
    g_invoice_print_form = chosen.form;
    note_route("receipt_layout", chosen.form);
    receipt_layout(chosen.form);
    setmenu100();
    platform::menu_item_set(kLayoutMenu, chosen.item, platform::kItemChecked);
    g_selectedprinter = chosen.printer;
}

// Asks the Layout menu's No/Yes question; true on Yes.
bool confirmed(const std::string& title, const std::string& text) {
    // Must come before the alert, because the answer is read as the button number of a No/Yes
    // alert.
    setparamtext_noyes();
    g_err = EZCautionAlert(title, text);
    return g_err == 2; // "Yes" is the cancel button of a No/Yes alert
}

// The record a screen layout layer is stored in (purchase mode keeps the order's apart).
int screen_record(int layer) {
    // The purchase records apply only to screen layouts, that is with g_print_layout at 0, and
    // only to the two order layers. In purchase mode the order layer goes to record 7 and its
    // controls to 7 + kControlRecordOffset; every other layer keeps its own number.
    if (g_print_layout == 0 && gSM == 1) {
        if (layer == kSalesOrderLayer) return kPurchaseOrderRecord;
        if (layer == kOrderControlsLayer) return kPurchaseOrderRecord + kControlRecordOffset;
    }
    return layer;
}

// Puts the packed record buffer into `bytes` as record r, growing the file with zeros.
void put_record(std::string& bytes, int record) {
    // Records are counted from 0, so record 2 ends at three times kLayoutRecordBytes. Putting it
    // into an empty buffer leaves records 0 and 1 as zeros. The caller must have packed a layer
    // into gLayout first, and other records in the buffer are kept.
    const size_t offset = size_t(record) * kLayoutRecordBytes;
    if (bytes.size() < offset + kLayoutRecordBytes) bytes.resize(offset + kLayoutRecordBytes, '\0');
    std::memcpy(bytes.data() + offset, gLayout.data(), kLayoutRecordBytes);
}

// Writes the tab's data and control layers into one template's screen layout file, as two
// screen-layout writes of the pair would leave it, in one atomic replace.
int copy_layers_to(int16_t target, int data, int controls) {
    std::string path;
    int err = folder_file_path(kDefaultFolder, gDBLayout_A[size_t(target)], path);
    // A missing file is accepted here and after the read: the buffer then starts empty and the
    // final replace creates the file. Any other failure returns before anything is written.
    if (err != platform::kNoErr && err != platform::kFileNotFound) return err;
    std::string bytes;
    err = platform::read_whole_file(path, bytes);
    if (err != platform::kNoErr && err != platform::kFileNotFound) return err;
    // The order matters. Each layer is put at its record and again kControlRecordOffset higher, so
    // the data layer also fills the record of the controls. The second turn then overwrites that
    // record with the real controls; in reverse order the data would be left there.
    for (int layer : {data, controls}) {
        const int record = screen_record(layer);
        pack_layout_data(layer);
        put_record(bytes, record);
        put_record(bytes, record + kControlRecordOffset);
    }
    return platform::replace_file(path, bytes);
}

// Copies the layers of the current tab only. The layers are packed anew for each target, and each
// target file is replaced separately.
void copy_to_others() {
    const int16_t current = g_layout_template;
    // A template never chosen is the default one, as the screen layouts read it.
    const int16_t from = current >= 1 && current < int16_t(gDBLayout_A.size()) ? current : 1;
    const int data = gAT;
    const int controls = data + kControlRecordOffset;
    if (!confirmed("Do you want to copy this Layout?",
                   "The current layout you are viewing will be used to overwrite the others.  "
                   "Manager screen layouts will not be changed."))
        return;
    // Layout 3 is copied to 1 and 2, Layout 2 to 1, and Default to 2. Layout 3 is therefore never
    // overwritten from another template. A g_layout_template of 0 counts as 1 and so writes to 2.
    std::vector<int16_t> targets;
    if (from == 3)
        targets = {1, 2};
    else if (from == 2)
        targets = {1};
    else if (from == 1)
        targets = {2};
    else
        targets = {from};
    std::string failed;
    // A failed target is reported and collected for one alert at the end, and the loop goes on
    // with the next, so one bad file does not stop the other copy.
    for (int16_t target : targets) {
        note_route("WriteWindowPosition", target);
        const int err = copy_layers_to(target, data, controls);
        if (err == platform::kNoErr) continue;
        report_file_failure(gDBLayout_A[size_t(target)], "written", err,
                            "that layout is unchanged");
        if (!failed.empty()) failed += ", ";
        failed += std::string("\"") + template_name(target) + "\" (" + file_status_words(err) + ")";
    }
    // Puts back the template number read at the start, whatever the calls in between left in the
    // global.
    g_layout_template = current;
    if (!failed.empty()) {
        setparamtext();
        EZStopAlert("The layout could not be copied to every layout",
                    "Not copied to " + failed + ". The other layouts were copied.");
    }
}

// Writes the front tab's layer pair as a dated copy into the backup folder (named in `name`);
// a failure is reported and told. 0 or the failed step's status.
int write_layout_backup(std::string& name) {
    // The backup holds just two records, data at 0 and controls at 1, unlike a template file,
    // where the record number follows the layer. Both layers pass through the one gLayout buffer,
    // so each must be put away before the next is packed.
    const int data = gAT;
    std::string bytes;
    pack_layout_data(data);
    put_record(bytes, 0);
    pack_layout_data(data + kControlRecordOffset);
    put_record(bytes, 1);

    const std::string base = layout_backup_name(gAT, stamp_now());
    name = base;
    std::string path;
    int err = folder_file_path(kBackupFolder, name, path);
    // A status of kNoErr means the name is taken, so the loop tries "-2", then "-3" and so on. It
    // ends on kFileNotFound, which is a free name, or on a real failure, which skips the write and
    // is reported below.
    for (int n = 2; err == platform::kNoErr; ++n) { // never replace an earlier backup
        name = base + "-" + std::to_string(n);
        err = folder_file_path(kBackupFolder, name, path);
    }
    if (err == platform::kFileNotFound) err = platform::replace_file(path, bytes);
    note_route("backup_layout", err);
    // Called on success too, because backup_layout shows its note right after this and would
    // otherwise still have the No/Yes buttons of its question.
    setparamtext();
    if (err != platform::kNoErr) {
        report_file_failure(name, "written", err, "the layout is not backed up");
        EZStopAlert("The layout could not be backed up", file_status_words(err) + ".");
    }
    return err;
}

void backup_layout() {
    setparamtext_noyes();
    g_err = EZCautionAlert("Do you want to backup this Layout?",
                           "A dated copy will be saved in the data>backup folder. ");
    if (g_err != 2) return;
    std::string name;
    // A failure has already been told to the user by write_layout_backup, so nothing more is
    // shown.
    if (write_layout_backup(name) != platform::kNoErr) return;
    EZNoteAlert("The layout was backed up", "Saved as \"" + name + "\" in the backup folder.");
}

void download_layout(int front) {
    if (!confirmed("Do you want to download and restore this Layout?",
                   "A backup copy will be saved in the data>backup folder and the default layout "
                   "will be installed.  Click Revert in the Layout Editor window to Restore"))
        return;
    savebackup();
    // This name stays in force unless the user confirms the text field. Cancel in that dialog
    // therefore means the default file, not giving up the download.
    std::string name = default_layout_name(front);
    CFUNSetIconFromBundleResource("128.icns");
    CFUNSetAlert("Layout file download",
                 "Please enter the filename to download or click Cancel for the default file.");
    CFUNSetTextField(0, "Enter Filename:", "", false);
    CFUNSetOtherButtonTitle("Cancel");
    const int response = CFUNCreate(0, 0, nullptr);
    // Read before CFUNRelease, which ends the use of the dialog. Confirming an empty field makes
    // the name empty, and the function then leaves without fetching anything.
    if (response == 0) name = CFUNTextFieldValueAsPascalString(0);
    CFUNRelease();
    if (name.empty()) return;
    if (!layout_name_allowed(name)) {
        setparamtext();
        EZStopAlert("That is not the name of a layout",
                    "A layout's name has 1 to 62 characters, without \"/\".");
        return;
    }
    // The promised backup: the pair shown now goes into the backup folder before anything is
    // fetched; without it nothing is replaced.
    std::string backup;
    if (write_layout_backup(backup) != platform::kNoErr) return;
    note_route("import_web_file", kStationFolder);
    // Only a result of 1 opens the fetched file. After any other result the layout is not
    // replaced, but the window is still brought forward and redrawn.
    if (fetch_layout(name) == 1) OpenLayoutFile(gAT, name, 10);
    bring_forward(front);
    RefreshWindow();
    gWR = 1;
}

} // namespace

// The reverse lookup of choose_print_form. Each form occurs once in the table, so the first match
// is the only one: form 5 gives item 24.
int16_t print_form_menu_item(int16_t form) {
    for (const PrintFormItem& p : kPrintFormItems)
        if (p.form == form) return p.item;
    return 0;
}

// Each part is padded with zeros, so the names of one tab sort by time: 9:05:07 becomes "090507".
// Two backups within one second get the same name here, and write_layout_backup tells them apart.
std::string layout_backup_name(int16_t tab, int64_t stamp) {
    const DateTime t = date_time_of(stamp);
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    return "Layout " + std::to_string(tab) + "-" + text;
}

void layout_menu_command(int16_t item) {
    // Read once, so that the cases work on the window that was in front when the command arrived,
    // even after an alert or another window has come up.
    const int front = platform::front_window();
    gactiveWnd = int16_t(front);
    g_layoutwindow = int16_t(front);
    // Leaving layout mode has to go through exit_layoutmode, which layout_mode calls while gLM is
    // 1. view_mode would merely set the flag to 0.
    if (item == kLayoutViewMode && gLM == 1) item = kLayoutLayoutMode;
    // The print-form items have no case in the switch below; they are found in the table, so a new
    // row there needs no change here.
    for (const PrintFormItem& p : kPrintFormItems) {
        if (p.item != item) continue;
        choose_print_form(p);
        return;
    }
    switch (item) {
    case kLayoutViewMode:
        view_mode();
        break;
    case kLayoutLayoutMode:
        layout_mode(front);
        break;
    case kLayoutDebug:
        debug_toggle(front);
        break;
    case kLayoutCustomizeReports:
        buildfieldmenu(gAT);
        note_route("BuildBrowserLayoutWnd", gAT);
        BuildBrowserLayoutWnd(gAT);
        break;
    case kLayoutSaveWindowPositions:
        update_windows();
        break;
    case kLayoutViewPrintedLayout:
        view_printed_layout(front);
        break;
    case kLayoutViewLabelLayout:
        SelectLabel();
        note_route("labellayout", 0);
        labellayout();
        break;
    case kLayoutSetFieldTabOrder:
        set_field_tab_order();
        break;
    case kLayoutDefault:
    case kLayoutLayout2:
    case kLayoutLayout3:
        choose_template(item);
        break;
    case kLayoutChangeColorThemes:
        note_route("set_theme", front);
        set_theme(front, gAT, 1);
        break;
    // This case and the next differ only in the third argument of set_theme_current: 0 for fields
    // and 1 for controls.
    case kLayoutSetAllFields:
        note_route("set_theme_current", 0);
        set_theme_current(front, gAT, 0, g_lastcell);
        break;
    case kLayoutSetAllControls:
        note_route("set_theme_current", 1);
        set_theme_current(front, gAT, 1, g_lastcell);
        break;
    case kLayoutCopyToOthers:
        copy_to_others();
        break;
    case kLayoutBackupLayout:
        backup_layout();
        break;
    case kLayoutDownloadLayout:
        download_layout(front);
        break;
    default: // Save to All Layouts does nothing
        break;
    }
}
