// The preferences window 6, "Lorvik Preferences": six tabs of controls, one per preference row
// of common/preference_table.h (the control's id is the preference number), filled from the
// preference table when it opens and read back when the user presses "Update" (the shared file)
// or "Update Local" (the station file).
//
// Saving (update_prefs) never writes blindly over the shared file: under the file's lock it
// re-reads "Preferences" and applies only the entries whose text differs from what the window
// loaded, so another station's change made meanwhile survives. The role passwords and security
// switches (91-98, 183) belong to Security Setup and are never written here; entries 400-499 stay
// as the file holds them. The upload password (136) lives only in the secret store.
#pragma once

#include "platform/geometry.h"

#include <cstdint>
#include <string>

// 1 while the item options window edits the default option string.
inline int16_t g_preferenceset = 0;
// The address of the reports help page (set by the installation).
inline std::string g_reports_help_address;

// The window's default content size.
constexpr int kPrefsWindowWidth = 788;
constexpr int kPrefsWindowHeight = 470;
// Its controls that are not preferences.
constexpr int kPrefsUpdate = 1;
constexpr int kPrefsClose = 2;
constexpr int kPrefsTabs = 3;
constexpr int kPrefsUpdateLocal = 23;
constexpr int kPrefsCardSetup = 12336;
constexpr int kPrefsCompanyLogo = 12335;
constexpr int kPrefsReceiptLogo = 12337;
constexpr int kPrefsCompanyLogoName = 3521;
constexpr int kPrefsReceiptLogoName = 3522;
constexpr int kPrefsTableService = 12338; // the installation's table-service check box

// The application preference key of table-service mode: "1" on. Read at start-up; the check box
// of the Items pane sets it.
constexpr const char* kTableServiceKey = "Table Service";

// Opens window 6 (or brings it forward), reloading the table from the files and refilling every
// control. Returns 0.
int BuildwPreferences();
// Fills every control of window 6 from the table.
void put_in_prefs();
// An event of control `id` of window 6 (a click, a choice, a key typed in a field).
int keypress_prefs(int id);
// Reads window 6 back into the table, derives the settings and saves to "Preferences"
// (destination 0) or "LocalPreferences" (1). Result 0, or the status of a save that failed
// (reported to the user; the table then holds what the window showed).
int update_prefs(int destination);

// The Preferences command (Edit menu): finishes the open edit field, asks for authorisation when
// security is on, then opens the window.
void preferences_command();

// The upload account's password (preference 136), from the secret store (or from an older
// preference file until the next save moves it there). The one way to read it.
std::string upload_password();
// The secret store's key of preference 136.
constexpr const char* kUploadPasswordKey = "preference 136";

// 1 while the company setup asked for at start-up is pending (the window cannot be closed).
inline int16_t gCompanySetup = 0;

// Sets every global above back to its value at program start.
inline void reset_preferences_window() {
    g_preferenceset = 0;
    g_reports_help_address = {};
    gCompanySetup = 0;
}
