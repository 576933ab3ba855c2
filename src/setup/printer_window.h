// The Assign Printers window 99: a movable modal window, one group per printer number with a
// pop-up of the desktop's printers and a "Page Setup…" button, and "OK". Opening it never waits:
// the caller goes on while other windows take no input. Each Page Setup button stores its page
// format at once; the pop-ups take effect on "OK", which stores the printer name each shows.
// Escape closes the window without saving.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Builds the pop-up menu `menu` of every printer name in list order; the result is the 1-based
// position of the last name equal to `stored` (exactly, letter case too), 0 when none is.
int16_t BuildPrinterMenu(int16_t menu, const std::vector<std::string>& printers,
                         const std::optional<std::string>& stored);
// Builds and shows window 99 for a print session (0: the shared one); with `show_all` the three
// remote printers too. Without a printer list a note alert says so and no window opens. Result 0.
int MyPrintersSetupDialog(int session, int show_all);
// "OK": stores the printers the pop-ups show (the remote ones only with `table_service` 1), turns
// the steering of print jobs back on and closes window 99. Without a printer list nothing is saved
// and the window stays open. Result 0.
int retrieve_printersettings(int16_t table_service);
// Runs the page setup dialog on the page format of a printer number and stores an accepted
// format at once. Result 0.
int MyPageSetup(int printer, int session);
// A button of window 99: 1 "OK", 5, 8, 11, 14, 17 "Page Setup…" of printer numbers 0-4.
// Result 0.
int printer_setup(int button);
// File menu "Assign Printers…": window 99 with the remote printers in table-service mode, then
// the default page format back to portrait. Result 0.
int assign_printers_command();
// A key typed in window 99: Escape closes it unsaved. Result 0.
int keypress_printers(int key);
