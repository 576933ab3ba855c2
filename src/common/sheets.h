// Sheets, sheet answers and the progress window.
//
// A sheet is a question attached to a window, answered without blocking the main loop: the asker
// stores a code (g_sheet_alert or g_sheet_function) and shows the sheet; its dismissal arrives
// later and becomes a queued command that the dispatcher runs on the next pass. While a sheet
// function is pending it takes precedence: the default button queues 5000 (handle_sheet(2)), the
// other button 5001 (handle_sheet(1)).
#pragma once

#include "common/window_numbers.h"

#include <cstdint>
#include <string>

// Code of the pending sheet raised through DoSheetAlert or DoCustomSheetAlert; 0 none.
inline int16_t g_sheet_alert = 0;
// Code of the pending yes/no question of show_my_sheet; 0 none.
inline int16_t g_sheet_function = 0;
// The window a record deletion was asked from (1-3 record windows, 61 the browser).
inline int16_t g_window_delete = 0;
// The id of the record deleted last (for the restore).
inline std::string g_lastdeleted_filename;
// The list entry and the row of the record deleted last.
inline std::string g_last_deleted_indexstring;
inline int32_t g_deleted_databaserecord = 0;
// The folder the record deleted last came from (4 contacts, 7 items).
inline int16_t g_db_deleted_from = 0;
// 0 while no stock clearing was asked for (the "Clear Totals" sheet clears it).
inline int16_t g_clearstock = 0;

inline int16_t g_sheet_menu = 0; // 1: refresh the menus after a sheet
// The sheet command ids: default, cancel and other button.
constexpr uint32_t kSheetOK = 0x6F6B2020;     // 'ok  '
constexpr uint32_t kSheetCancel = 0x6E6F7421; // 'not!'
constexpr uint32_t kSheetOther = 0x6F746872;  // 'othr'

constexpr int kProgressBar = 550;
constexpr int kProgressText = 551;
constexpr int kProgressText2 = 552;

// Shows a standard sheet on a window: OK, with Cancel when `cancel`, with "Clear Totals" when
// `other`. Result 0, or the platform's status when the window is not open.
int DoSheetAlert(int16_t window, const std::string& title, const std::string& text,
                 int16_t alert_kind, bool cancel, bool other);
// The same with the default and other buttons titled as given.
int DoCustomSheetAlert(int16_t window, const std::string& title, const std::string& text,
                       const std::string& default_title, const std::string& other_title,
                       int16_t alert_kind, bool cancel, bool other);
// Turns a sheet's answer (its command id) into a queued command.
void SheetDismissed(uint32_t command_id);
// Shows the yes/no question of a code on the current output window and speaks its text.
void show_my_sheet(int16_t window, int16_t code);
// Carries out answer 2 (Yes, the default) or 1 (No) of the pending sheet function; clears it.
void handle_sheet(int16_t answer);
// Answers a sheet window (122-124) from the keyboard.
void keypress_sheet(int16_t key, int16_t window);

// Builds the progress window 121 when it is not open.
void MakeProgressWindow();
// Sets the progress bar (0-100) of the progress window when it is open, showing the bar.
void set_progress_bar(int value);
// Shows a status text (the first of the two) in the progress window.
void progress_status(const std::string& text);

// Texts of the card-processing window's views.
void displayRequest(const std::string& text, int16_t view);
void setbuttontext(int16_t window, const std::string& text, int16_t view);
// Mode 1: the text in the card window's status view; mode 0: a note alert about the device.
void ShowError(const std::string& text, int16_t mode);

// Sets every global above back to its value at program start.
inline void reset_sheets() {
    g_sheet_alert = 0;
    g_sheet_function = 0;
    g_window_delete = 0;
    g_lastdeleted_filename = {};
    g_last_deleted_indexstring = {};
    g_deleted_databaserecord = 0;
    g_db_deleted_from = 0;
    g_clearstock = 0;
    g_sheet_menu = 0;
}
