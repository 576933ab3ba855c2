// The preference table: numbered preferences 1-499 loaded from the shared file "Preferences"
// (folder 5) and, in multi-user mode, overridden for the 73 station-bound numbers by the
// station's "LocalPreferences" (folder 24); the role passwords and security switches kept among
// them; and the settings derived from them once per load.
//
// Security must never be switched off by a damaged file:
//   1. Every save of "Preferences" first writes the same list as the last good copy beside it
//      ("Preferences.lastgood"), then the file; each is flushed to disk before it takes its name,
//      so a power cut leaves at least one of them whole.
//   2. Loading takes the file; when it exists but cannot be read (or is missing while a last good
//      copy exists), the last good copy. A missing file with no copy is a new installation: every
//      preference empty and 0, security off.
//   3. When neither reads, the program stops with the fatal start-up alert; until it does, the
//      password switch is on and the role passwords keep their previous values.
//
// Role passwords are held and stored only as salted hashes (entries 91-96). An entry still in the
// old scrambled form or in plain text is accepted when loaded (hashed at once, the plain copy
// wiped) and written as a hash by the next save.
#pragma once

#include "common/preference_numbers.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The text of preference N at index N (0-600; loading fills 1-499).
inline std::array<std::string, 601> g_prefstring_A;
// The value of preference N at index N (0-601; loading fills 1-499): its text's leading number
// truncated toward zero.
inline std::array<int32_t, 602> g_pref_A{};

// The upload password (preference 136) as an older preference file still held it in clear; the
// next save moves it into the secret store. Never shown, logged or written back into a file.
inline std::string g_upload_password_from_file;

// Name of the shared preference file in folder 5.
inline std::string g_preference = "Preferences";
// 1 when the station file was found and applied by the last read_local_preferences.
inline int16_t gLocalPrefs = 0;

// Role passwords as stored hashes (empty = no password). Never a plain password.
inline std::string g_master_pw;     // master password (entry 91)
inline std::string g_admin_pw;      // administrator (92)
inline std::string g_manager_pw;    // manager (93)
inline std::string g_clerk_pw;      // clerk (94)
inline std::string g_trainee_pw;    // trainee (95)
inline std::string g_restricted_pw; // restricted (96)
// (The switches g_security_enabled (entry 97) and g_LMsecurity_enabled (98) are declared with
// the authorisation contract, drawer/authorisation.h.)

// Settings derived by update_prefvalues.
inline int16_t g_label_format = 0;       // label format number (text 184)
inline int16_t g_taxinclusive = 0;       // tax-inclusive pricing kind 0-4 (preference 68)
inline int16_t gAA = 1;                  // always 1 once preferences are loaded
inline int16_t g_authpayx = 0;           // card-processing route: 0, 2 or 4 (preference 142)
inline int16_t g_authenticateorders = 0; // 1 when orders need authorisation (preference 188)
inline int16_t g_preferred_printer = 0;  // preferred printer kind (low 16 bits of 63)
inline double g_tax_1 = 0;               // tax rate 1 as a fraction (text 19)
inline double g_tax_2 = 0;               // tax rate 2 as a fraction (text 20)
inline int16_t g_layout_template = 0;    // layout template, taken once from preference 101
inline int16_t g_keldaron = 0;           // client mode KELDARON (company name)
inline int16_t g_FM = 0;                 // client mode FENMOORE (company name)
inline int16_t g_vusk_enabled = 0;       // kiosk mode OAKSTEAD (company name)
inline int16_t g_reportprinter = 1;      // 0 when reports go to the receipt printer (133 = 1)
inline int32_t gKP = 0;                  // keypad setting (preference 113 when nonzero)
inline int32_t gCartCheckInterval = 0;   // web-store check interval in ticks (preference 191)

// The tax level a contact or an order without one takes: preference 76 less one; 0 (no tax)
// when the preference is unset.
inline int16_t default_tax_level() {
    return int16_t(g_pref_A[kPrefContactTaxLevel] > 0 ? g_pref_A[kPrefContactTaxLevel] - 1 : 0);
}

// How the last read_preferences went.
enum PreferenceLoad : int {
    kPrefsLoaded = 0,     // the file was read
    kPrefsNew = 1,        // no file and no copy: a new installation
    kPrefsFromCopy = 2,   // the file was damaged or missing; the last good copy was read
    kPrefsUnreadable = 3, // neither reads: the program must stop
};
inline int g_preferences_load = kPrefsNew;

// Loads "Preferences" into the table, the role passwords and switches, then update_prefvalues.
// Result 0, or kPrefsUnreadable when neither the file nor its last good copy reads (the fatal
// stop has then been called).
[[nodiscard]] int read_preferences();
// Loads the station file over the 73 station preferences; result 0.
int read_local_preferences();
// Reads the station file into string list `list` when it holds station preferences: 0, or
// kFileNotFound (also for a file holding only the station's id) or the read's status.
[[nodiscard]] int open_station_preferences(int list);
// This station's id, told apart from every other by its preferences folder: kept in the station
// file (entry kStationIdEntry), made there the first time; the host name when it cannot be kept.
std::string station_id();
// Computes the derived settings; result 0.
int update_prefvalues();

// Saves string list 9 (as the preference window or the security setup filled it) as the shared
// file (destination 0, with its last good copy) or the station file (1). Entries 91-96 always
// receive the role passwords' hashes. Result 0 or the write error.
[[nodiscard]] int save_preferences(int16_t destination);

// True when `typed` is the password a role slot holds. An empty slot matches only an empty text.
bool role_password_matches(const std::string& stored, std::string_view typed);
// Sets a role password slot from a typed password (kept as its hash; empty stays empty).
void set_role_password(std::string& slot, std::string_view typed);

// The installation's master password (a setting, stored hashed), which role 1 also accepts.
std::string installation_master_password();
// Start-up, before the file is read: the master password becomes the installation master
// password and the five role passwords the installation's initial role password; result 0.
int set_initial_passwords();

// Called when neither the preference file nor its copy reads; shows the fatal start-up alert and
// ends the program. Tests replace it.
using PreferencesFatalStop = void (*)(const std::string& message);
void set_preferences_fatal_stop(PreferencesFatalStop stop);

// Switches the shell and the exchange act on, kept with the preferences they come from.
inline int16_t g_security_enabled = 0;   // 1 when security is switched on
inline int16_t g_LMsecurity_enabled = 0; // 1 when entering layout mode needs authorisation
// 1 while the kiosk link is on (orders come from and are released to the kiosk application).
inline int16_t g_doVUSK = 0;
// 1: the next new order imports the kiosk's order.
inline int16_t g_import_vuskorder = 0;

// Sets every global above back to its value at program start.
inline void reset_preferences() {
    g_master_pw = {};
    g_admin_pw = {};
    g_manager_pw = {};
    g_clerk_pw = {};
    g_trainee_pw = {};
    g_restricted_pw = {};
    g_prefstring_A = {};
    g_pref_A = {};
    g_preference = "Preferences";
    gLocalPrefs = 0;
    g_upload_password_from_file = {};
    g_label_format = 0;
    g_taxinclusive = 0;
    gAA = 1;
    g_authpayx = 0;
    g_authenticateorders = 0;
    g_preferred_printer = 0;
    g_tax_1 = 0;
    g_tax_2 = 0;
    g_layout_template = 0;
    g_keldaron = 0;
    g_FM = 0;
    g_vusk_enabled = 0;
    g_reportprinter = 1;
    gKP = 0;
    gCartCheckInterval = 0;
    g_preferences_load = kPrefsNew;
    g_security_enabled = 0;
    g_LMsecurity_enabled = 0;
    g_doVUSK = 0;
    g_import_vuskorder = 0;
}
