// Sheets and their answers, and the progress window.
#include "common/sheets.h"
#include "common/open_order.h"

#include "common/alerts.h"
#include "common/card_tracks.h"
#include "common/command_queue.h"
#include "common/design_state.h"
#include "common/front_window.h"
#include "common/lookup.h"
#include "common/notices.h"
#include "common/report_state.h"
#include "common/session_state.h"
#include "common/tender_state.h"
#include "common/upcalls.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/event_pump.h"
#include "platform/files.h"
#include "platform/fonts.h"
#include "platform/menus.h"
#include "platform/windows.h"
#include "storage/edit_log.h"
#include "storage/field_grid.h"
#include "storage/file_status.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/order_files.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"

#include <algorithm>

using platform::make_rect;

namespace {

// The view of the payment details window that ShowError writes to in mode 1.
constexpr int kCardStatusView = 8;

// Any other button gives 0, which SheetDismissed ignores because it is none of the three sheet
// commands.
uint32_t command_of(int button) {
    switch (button) {
    case platform::kAlertDefault:
        return kSheetOK;
    case platform::kAlertCancel:
        return kSheetCancel;
    case platform::kAlertOther:
        return kSheetOther;
    default:
        return 0;
    }
}

// Shared by sheet codes 15 and 52, which call it before queueing the finish-order command. Card
// entries 1 to 10 are emptied as far as the array reaches; entry 0 is kept.
void payment_amount_becomes_balance() {
    up::payment_amount_to_balance();
    for (int k = 1; k <= 10 && k < int(g_creditcard_info_A.size()); ++k)
        g_creditcard_info_A[k].clear();
}

// The cast to unsigned char matters: toupper is undefined for a negative char, which a byte above
// 127 can be.
std::string upper(std::string s) {
    for (char& c : s)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Copies the record file `file` of `folder` into the deleted-records folder, flushed, and reads
// the copy back: 0 only when it holds the same bytes.
int keep_deleted_copy(int folder, const std::string& file) {
    std::string from, to, bytes, back;
    int err = folder_file_path(folder, file, from);
    if (err == 0) err = platform::read_whole_file(from, bytes);
    if (err != 0) return err;
    (void)folder_file_path(g_deleted_folder, file, to);
    // The path call's result is ignored on purpose here, so only an empty path counts as a missing
    // folder.
    if (to.empty()) return kNoFolderErr;
    if ((err = platform::replace_file(to, bytes, true)) != 0) return err;
    if ((err = platform::read_whole_file(to, back)) != 0) return err;
    // A write that reported success but reads back differently still counts as an I/O error, so
    // the caller keeps the original.
    return back == bytes ? 0 : platform::kIoErr;
}

// Deletes the record shown on tab 1 (items) or 2 (contacts); answer Yes of sheet code 1.
void delete_record_shown() {
    // With no active window recorded, the front window decides. Only windows 1 to 5 and 61, with
    // the items or contacts tab in front, may delete; otherwise nothing changes.
    int front = gactiveWnd ? gactiveWnd : platform::front_window();
    if (!(gAT == kItemsTab || gAT == kContactsTab) || !((front >= 1 && front <= 5) || front == 61))
        return;
    bool contact = gAT == kContactsTab;
    std::string id = field_cell(1, gAT);
    g_lastdeleted_filename = id;
    // Compared in capitals, so "_Sales" is protected just as "_SALES" is. Clearing the last
    // deleted name keeps a refused deletion from being remembered as one.
    if (contact) {
        std::string key = upper(id);
        if (key == "_SALES" || key == "_PURCHASES") {
            g_lastdeleted_filename.clear();
            setparamtext();
            EZCautionAlert("This contact cannot be deleted.",
                           "This contact record is used for anonymous contact orders.");
            return;
        }
        log_edit(0, 3);
    } else {
        log_edit(0, 2);
    }
    int kind = contact ? 2 : 1;
    int folder = contact ? kContactFolder : kItemFolder;
    // A row of 0 or less means the id is not in the index; the id itself then serves as the file
    // name, as it also does when the row has no file name.
    int32_t row = record_index_find(kind, 1, id);
    std::string file = row > 0 ? row_file_name(kind, row) : std::string();
    if (file.empty()) file = id;
    // The copy kept for Restore first: the record file itself, written whole and read back
    // before the original goes. A record that could not be kept is not deleted.
    if (int err = keep_deleted_copy(folder, file); err != 0) {
        report_file_failure(id, "kept for Restore", err, "the record was not deleted");
        showmessage("The record " + id + " could not be kept for Restore; it was not deleted");
        return;
    }
    // The restore details are recorded only from here on, after the copy is proven. The menu title
    // takes at most the first 20 bytes of the id.
    platform::menu_item_set_title(2, 1, "Restore " + id.substr(0, 20));
    g_restore_record = g_search_array;
    if (g_search_array >= 0 && g_search_array < int(g_index_change_A.size()))
        g_index_change_A[g_search_array] = 1;
    // The index string is read before FileDelete runs, while the record is still in place.
    g_last_deleted_indexstring = CFIndexGet(g_search_array, g_lastselected_index);
    g_deleted_databaserecord = g_lastselected_index;

    int list = contact ? 2 : 1;
    g_db_deleted_from = int16_t(folder);
    (void)FileDelete(kind, file, folder); // reported there; the row stays
    // A reference, so the tab's stored position moves too. It steps back one row but not below 1:
    // deleting at row 5 shows row 4, deleting at row 1 shows whatever is now row 1.
    int32_t& shown = g_last_record_A[gAT];
    shown = std::max<int32_t>(1, shown - 1);
    std::string next = row_file_name(kind, shown);
    if (!next.empty())
        (void)open_list(folder, list, next); // shown as read; a damaged one is set aside
    // Windows 1 to 3 are redrawn with the neighbouring record; the report browser is only brought
    // to the front.
    if (g_window_delete >= 1 && g_window_delete <= 3)
        up::print_window(g_window_delete);
    else if (g_window_delete == 61)
        platform::select_window(kReportBrowserWindow);
}

} // namespace

// A plain sheet whose default button keeps an empty title; the extra button, when asked for, reads
// "Clear Totals", the answer that codes 5 to 8 act on in SheetDismissed.
int DoSheetAlert(int16_t window, const std::string& title, const std::string& text,
                 int16_t alert_kind, bool cancel, bool other) {
    return DoCustomSheetAlert(window, title, text, "", other ? "Clear Totals" : "", alert_kind,
                              cancel, other);
}

int DoCustomSheetAlert(int16_t window, const std::string& title, const std::string& text,
                       const std::string& default_title, const std::string& other_title,
                       int16_t alert_kind, bool cancel, bool other) {
    platform::AlertButtons b;
    // With neither a cancel nor another button, the caller's titles are not used and the button
    // set stays as constructed. Sheet 1222 takes this way, as its second title is empty.
    if (cancel || other) {
        b.default_title = default_title;
        if (cancel) b.cancel_title = "Cancel";
        if (other) b.other_title = other_title;
    }
    auto kind = alert_kind == 0   ? platform::AlertKind::Stop
                : alert_kind == 1 ? platform::AlertKind::Note
                                  : platform::AlertKind::Caution;
    // The callback carries only the button, so the question being answered is known solely from
    // g_sheet_function and g_sheet_alert. Set them for this sheet and leave them alone until it is
    // dismissed.
    return platform::show_sheet_alert(window, kind, title, text, b,
                                      [](int button) { SheetDismissed(command_of(button)); });
}

// Turns a dismissed sheet into follow-up work, mostly by queueing a command rather than doing the
// work inside the callback. A sheet from show_my_sheet is told by a non-zero g_sheet_function and
// goes first; the rest are told by g_sheet_alert.
void SheetDismissed(uint32_t command_id) {
    if (command_id != kSheetOK && command_id != kSheetCancel && command_id != kSheetOther) return;
    g_sheet_menu = 1;
    // g_sheet_function is left set here, because handle_sheet still needs it to know the question.
    // A Cancel does not enter this branch and falls through to the alert codes.
    if (g_sheet_function != 0 && (command_id == kSheetOK || command_id == kSheetOther)) {
        queue_command(command_id == kSheetOK ? kSheetDefaultCommand : kSheetOtherCommand);
        g_sheet_alert = 0;
        return;
    }
    int16_t code = g_sheet_alert;
    bool ok = command_id == kSheetOK, other = command_id == kSheetOther,
         cancel = command_id == kSheetCancel;
    // Stays true only for an answer the code knows; an unknown code or answer leaves g_sheet_alert
    // as it was.
    bool handled = true;
    switch (code) {
    // OK finishes the order and Cancel goes to the payments; the other button is not an answer to
    // this sheet.
    case 1:
        if (ok) {
            g_menu_id = 1;
            queue_command(kCommandMenu, kCommandFinishOrder);
        } else if (cancel) {
            queue_command(kCommandMenu, kCommandPayments);
        } else
            handled = false;
        break;
    // Only the other button acts. The command carries the argument 1, and code 8 also zeroes
    // g_clearstock before file maintenance is queued.
    case 5:
    case 6:
    case 7:
    case 8:
        if (other) {
            if (code == 8) g_clearstock = 0;
            queue_command(code == 5   ? kRebuildAllCommand
                          : code == 6 ? kRebuildActiveCommand
                          : code == 7 ? kSortCommand
                                      : kFileMaintenanceCommand,
                          1);
        } else
            handled = false;
        break;
    // The amount must become the balance before the order is finished, so it is done at once while
    // the finishing waits in the queue.
    case 15:
        if (ok) {
            payment_amount_becomes_balance();
            queue_command(kCommandMenu, kCommandFinishOrder);
        } else
            handled = false;
        break;
    case 30: // "Apply this TouchPad layout to all pages?": Yes is the other button
        if (other) queue_command(kApplyTouchPadLayoutCommand);
        handled = ok || other;
        break;
    // Nothing is queued; OK or the other button merely clears the code.
    case 41:
        handled = ok || other;
        break;
    case 50:
    case 51:
        if (ok) queue_command(code == 50 ? kClearSpecialPricesCommand : kSaveSpecialPricesCommand);
        handled = ok || other;
        break;
    // An alert code, unrelated to sheet function 52 (item not found). It works like code 15,
    // except that the other button also settles the sheet, without finishing the order.
    case 52:
        if (ok) {
            payment_amount_becomes_balance();
            queue_command(kCommandMenu, kCommandFinishOrder);
        }
        handled = ok || other;
        break;
    // OK opens the preferences. The other button asks a second question, and anything but "Update"
    // there requests the program to quit.
    case 500:
        if (ok) {
            queue_command(kEditMenu, kEditPreferences);
        } else if (other) {
            if (ConfirmAction("Update or Quit",
                              "Do you want to continue and import a previous Lorvik Database or "
                              "Quit?",
                              "Update", "Quit"))
                up::UpdateLorvik();
            else
                platform::set_quit_requested(true);
        } else
            handled = false;
        break;
    case 1002:
        if (ok || other)
            queue_command(ok ? kSessionSheetOkCommand : kEndOfDayCommand);
        else
            handled = false;
        break;
    case 17100:
        if (ok)
            queue_command(kSalesDayConfirmedCommand);
        else
            handled = false;
        break;
    default:
        handled = false;
        break;
    }
    if (handled) g_sheet_alert = 0;
}

// The window argument is unused; the sheet goes to the current port's window. Storing the code and
// zeroing g_sheet_alert makes SheetDismissed treat the answer as a function sheet, and
// handle_sheet later acts on the same code.
void show_my_sheet(int16_t, int16_t code) {
    g_sheet_function = code;
    g_sheet_alert = 0;
    std::string title, text, spoken, yes = "Yes", no = "No";
    switch (code) {
    case 1:
        title = " Do you want to Delete this record ? ";
        spoken = "Delete Record";
        break;
    case 2:
        title = " Do you want to Cancel this Order ? ";
        spoken = "Cancel Order";
        break;
    case 3:
    case 5:
        title = " Do you want to Duplicate this record ? ";
        break;
    case 6:
        title = " Do you want to Duplicate this order ? ";
        break;
    case 7:
        title = " Create a VOID / Return for this Order ? ";
        break;
    case 20:
        title = " Add this item to the current Order ? ";
        spoken = "Add Item";
        break;
    case 25:
        title = " Assign this contact to the current Active Order ? ";
        break;
    case 50:
        title = "Invalid Entry";
        text = "Do you want to cancel issuing the Gift Card?";
        spoken = "Entry Error";
        break;
    case 51:
        title = "Invalid amount";
        text = "Do you want to enter the correct amount?";
        spoken = "Entry Error";
        break;
    case 52:
        title = "Item Not Found";
        text = "Add this as a new item to the database?";
        spoken = "Add New Item";
        // The titles are swapped, so the default button says "No". handle_sheet matches this: for
        // code 52 its yes branch abandons the new item.
        yes = "No";
        no = "Yes";
        break;
    case 61:
        title = " This Account ID already exists ";
        text = "Please enter a different ID ";
        yes = "OK";
        no = "Cancel";
        break;
    case 62:
        title = " A name must be entered ";
        text = " Please enter all required info ";
        yes = "OK";
        no = "Cancel";
        break;
    case 63:
        title = " An Account ID must be entered ";
        text = " Please enter all required info ";
        yes = "OK";
        no = "Cancel";
        break;
    case 1222:
        title = "TimeClock Error";
        text = "You are not Clocked In";
        yes = "OK";
        // An empty second title drops the other button, leaving a sheet that can only be
        // acknowledged.
        no.clear();
        break;
    case 1223:
        title = "You are Clocked In";
        text = "Do you want to Clock Out?";
        break;
    // An unlisted code still shows a sheet, with empty title and text, and stays in
    // g_sheet_function until it is answered.
    default:
        break;
    }
    // The port window is preferred; the front window is used only when no port is set.
    int output = platform::port_window();
    if (!output) output = platform::front_window();
    DoCustomSheetAlert(int16_t(output), title, text, yes, no, 2, false, !no.empty());
    if (!spoken.empty()) SaySomething(spoken);
}

// Carries out the answer to a show_my_sheet question. Answer 2 is yes and any other value is no;
// what yes means follows the button titles, so code 52 reads the other way round.
void handle_sheet(int16_t answer) {
    g_sheet_menu = 1;
    bool yes = answer == 2;
    switch (g_sheet_function) {
    case 1:
        if (yes) delete_record_shown();
        break;
    case 2:
        if (yes) {
            // The number is freed for reuse only once the order is really gone.
            if (up::delete_order() == 0) {
                platform::menu_item_set_title(2, 1, "Restore last Deleted Order");
                platform::menu_item_enable(2, 1, true);
                (gSM == 1 ? g_podeleted_order : g_deleted_order) = g_ordernumber;
                queue_command(kSpecialMenu, kSpecialHideOrder);
            }
        } else {
            // Declining also forgets earlier deleted order numbers, of sales and purchases alike.
            g_deleted_order = 0;
            g_podeleted_order = 0;
        }
        break;
    case 5:
        if (yes) {
            if (gAT == kContactsTab)
                up::duplicate_contact_record();
            else if (gAT == kItemsTab)
                up::duplicate_item_record();
        }
        break;
    // Void and duplicate share one routine. g_return is 1 only for the length of the call and only
    // for code 7, so a later duplicate is not taken for a return.
    case 6:
    case 7:
        if (yes) {
            g_return = g_sheet_function == 7 ? 1 : 0;
            up::duplicate_order_record();
            g_return = 0;
        }
        break;
    case 20:
        if (yes) {
            g_menu_id = 1;
            queue_command(kCommandMenu, kCommandAddItemsFromList);
        }
        break;
    case 25:
        if (yes) {
            // The id is looked up afresh, and the contact is assigned only if it has a row above
            // 0; otherwise the yes has no effect.
            std::string id = CFIndexGet(2, 1);
            int32_t row = IndexFind(1, 2, id);
            if (row > 0) {
                g_lastselected_index = int16_t(row);
                g_cust_id = id;
                queue_command(kAssignChosenContactCommand);
            }
        }
        break;
    case 50:
        if (yes) up::close_additemwindow();
        break;
    // Yes here is the button titled "No". The flags are set even if the add window has closed
    // meanwhile; only the texts and the focus need it open.
    case 52:
        if (yes) {
            g_add_itemonthefly = 0;
            g_found_item = 0;
            if (window_state(kAddToOrderWindow) != 0) {
                platform::set_control_text(19, 5, "");
                platform::set_control_text(19, 45, "Add aborted : Enter the Item to Sell");
                platform::set_keyboard_focus(19, 5);
                g_edit_tab_field = 5;
            }
        } else {
            g_add_itemonthefly = 1;
            if (window_state(kAddToOrderWindow) != 0) {
                platform::set_control_text(19, 45, "Enter the new Item information");
                platform::set_keyboard_focus(19, 6);
                g_edit_tab_field = 6;
            }
        }
        break;
    // Either answer returns the user to the missing entry: field 5 for the name (62), field 4 for
    // the account ID (63).
    case 62:
    case 63:
        if (window_state(kAddContactWindow) != 0)
            platform::set_keyboard_focus(32, g_sheet_function == 62 ? 5 : 4);
        break;
    case 1222:
        platform::set_port_window(36);
        break;
    case 1223:
        platform::set_port_window(36);
        // Only a Yes clocks the clerk out; No leaves the clerk clocked in.
        if (yes) up::TimeClockButton(0, 19);
        break;
    default:
        break;
    }
    // Cleared last, because the cases for 6, 7, 62 and 63 read the code again while they run.
    g_sheet_function = 0;
}

// Keys stand in for the buttons: 13 is Return, 3 Enter and 27 Escape. Return and Enter mean no for
// ordinary questions, so a stray Return cannot confirm a deletion.
void keypress_sheet(int16_t key, int16_t window) {
    int answer = 0;
    // The swapped sheet needs its own mapping: Return or Enter gives 1, which goes on to the new
    // item, and Escape gives 2, which abandons it. The letters y and n do nothing here.
    if (g_sheet_function == 52) {
        if (key == 13 || key == 3)
            answer = 1;
        else if (key == 27)
            answer = 2;
    } else if (key == 'y' || key == 'Y') {
        answer = 2;
    } else if (key == 'n' || key == 'N' || key == 13 || key == 3 || key == 27) {
        answer = 1;
    }
    // Other keys leave the sheet up and its question pending.
    if (!answer) return;
    g_sheet_menu = 1;
    platform::hide_window(window);
    handle_sheet(int16_t(answer));
}

// Builds the window once, with the bar hidden until a value arrives; a second call while it is
// open changes nothing.
void MakeProgressWindow() {
    if (window_state(kProgressWindow) != 0) return;
    platform::Rect screen = platform::screen_bounds();
    // Centred across, a third of the spare height down, but at least 60 from the top. On a 1024 by
    // 768 screen that is left 362 and top 226; at a height of 240 the third is 50, so 60 is used.
    int left = (screen.width() - 300) / 2, top = std::max(60, (screen.height() - 90) / 3);
    // On failure the window is not marked open, and no controls are created in it.
    if (platform::create_window(kProgressWindow, platform::WindowKind::Dialog,
                                make_rect(top, left, top + 90, left + 300), "Progress") != 0)
        return;
    platform::set_window_background(kProgressWindow, platform::RGBColor{59624, 59624, 59624});
    platform::create_control(kProgressWindow, kProgressBar, platform::ControlKind::ProgressBar,
                             make_rect(50, 50, 68, 250));
    platform::set_control_range(kProgressWindow, kProgressBar, 0, 100);
    platform::hide_control(kProgressWindow, kProgressBar);
    platform::ControlFont f;
    f.font = platform::kSystemFont;
    f.size = 13;
    f.just = platform::TextJust::Center;
    platform::create_control(kProgressWindow, kProgressText, platform::ControlKind::StaticText,
                             make_rect(20, 10, 39, 290));
    platform::set_control_font(kProgressWindow, kProgressText, f);
    platform::create_control(kProgressWindow, kProgressText2, platform::ControlKind::StaticText,
                             make_rect(5, 10, 19, 290));
    platform::set_control_font(kProgressWindow, kProgressText2, f);
    platform::select_window(kProgressWindow);
    // Marked open only after all its controls exist.
    g_windowopen_A[kProgressWindow] = 1;
}

// Does nothing while the window is closed, so scans may call it freely. The first value also
// reveals the bar; 130 shows as 100 and -5 as 0.
void set_progress_bar(int value) {
    if (window_state(kProgressWindow) == 0) return;
    platform::show_control(kProgressWindow, kProgressBar);
    platform::set_control_value(kProgressWindow, kProgressBar, std::clamp(value, 0, 100));
}

void progress_status(const std::string& text) {
    if (window_state(kProgressWindow) != 0)
        platform::set_control_text(kProgressWindow, kProgressText, text);
}

// Besides showing the text, this zeroes the report row count, so do not use it in the middle of a
// counted report.
void displayRequest(const std::string& text, int16_t view) {
    setbuttontext(kPaymentDetailsWindow, text, view);
    greportcount = 0;
}

// A missing window is skipped silently, so callers need not check for it.
void setbuttontext(int16_t window, const std::string& text, int16_t view) {
    if (platform::window_exists(window)) platform::set_control_text(window, view, text);
}

// Mode 1 only writes the text into the card status view, without stopping the user; any other mode
// raises an alert that adds the advice to check the connection.
void ShowError(const std::string& text, int16_t mode) {
    if (mode == 1) {
        setbuttontext(kPaymentDetailsWindow, text, kCardStatusView);
        return;
    }
    setparamtext();
    EZNoteAlert(text, "Please check and ensure it is plugged in and operational.   Click OK to "
                      "try and connect again.");
}
