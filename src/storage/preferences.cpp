// The preference file: loading, the derived settings, saving with its last good copy, and the
// role passwords' stored hashes.
#include "storage/preferences.h"

#include "common/alerts.h"
#include "common/dates.h"
#include "common/lookup.h"
#include "common/notices.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/preference_table.h"
#include "common/text_rules.h"
#include "common/upcalls.h"
#include "platform/app.h"
#include "platform/crypto.h"
#include "platform/files.h"
#include "platform/prefs.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/shared_records.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

constexpr int kFirstPref = 1; // loading fills preferences 1-499
constexpr int kLastPref = 499;
constexpr std::string_view kStationFile = "LocalPreferences";
constexpr std::string_view kLastGoodSuffix = ".lastgood";
constexpr int kFirstPasswordEntry = 91; // entries 91-96: the six role passwords

// The role password slots in entry order 91-96.
std::string* const kRoleSlots[] = {&g_master_pw, &g_admin_pw,   &g_manager_pw,
                                   &g_clerk_pw,  &g_trainee_pw, &g_restricted_pw};

// The old stored form of a role password: for each character a blank and the decimal digits of
// its code plus this offset, then " :". Read only, to take over preference files written that
// way; nothing writes it any more.
constexpr int kOldPasswordOffset = 7;

// The installation settings holding the initial passwords. The installation chooses them; a
// setting not made means no such password.
constexpr std::string_view kMasterPasswordKey = "InstallationMasterPassword";
constexpr std::string_view kRolePasswordKey = "InitialRolePassword";

// The hash an installation setting holds ("" none). A setting written in clear (by the set-up or
// by hand) is replaced by its hash when it is first read.
std::string installation_password(std::string_view key) {
    std::string stored = platform::pref_text(key, "");
    if (stored.empty() || platform::is_password_hash(stored)) return stored;
    std::string hash = platform::password_hash(stored);
    platform::wipe_secret(stored);
    if (hash.empty()) return hash;
    platform::set_pref_text(key, hash);
    (void)platform::prefs_sync();
    return hash;
}

void default_fatal_stop(const std::string& message) {
    EZStopAlert("The application must quit", message);
    std::exit(EXIT_FAILURE);
}

PreferencesFatalStop g_fatal_stop = default_fatal_stop; // tests replace it

// A station id in the letters a file name keeps (it names the station's lock file).
std::string file_safe_id(const std::string& text) {
    std::string id;
    for (char c : text)
        id += std::isalnum(static_cast<unsigned char>(c)) || c == '-' ? c : '_';
    return id.substr(0, 60);
}

std::string host_station_id() {
    const std::string id = file_safe_id(platform::machine_name());
    return id.empty() ? "station" : id.substr(0, 40);
}

// A new station's id: the host name and a random tag, so that two accounts on one machine are
// two stations.
std::string new_station_id() {
    std::random_device random;
    char tag[16];
    std::snprintf(tag, sizeof tag, "-%08x", unsigned(random()));
    return host_station_id() + tag;
}

std::string last_good_name() {
    return g_preference + std::string(kLastGoodSuffix);
}

bool in_old_scrambled_form(std::string_view text) {
    if (text.size() < 2 || text.substr(text.size() - 2) != " :") return false;
    return text.find_first_not_of(" :0123456789") == std::string_view::npos;
}

// Reads the old stored form back to the plain password.
std::string unscramble_old(std::string_view text) {
    std::string plain;
    int number = 0;
    bool digits = false;
    for (char c : text) {
        if (c == ' ') {
            if (digits)
                plain += static_cast<char>(((number - kOldPasswordOffset) % 256 + 256) % 256);
            number = 0;
            digits = false;
        } else if (c != ':') {
            number = (number * 10 + (c - '0')) % 100000;
            digits = true;
        }
    }
    return plain;
}

// The stored hash of a preference entry holding a role password: its hash, or the old form taken
// over. Anything else (a password typed into the file in clear) reads as the empty password.
std::string password_slot_from_entry(const std::string& entry) {
    if (entry.empty() || platform::is_password_hash(entry)) return entry;
    if (!in_old_scrambled_form(entry)) return {};
    std::string plain = unscramble_old(entry);
    std::string slot;
    set_role_password(slot, plain);
    platform::wipe_secret(plain);
    return slot;
}

// Reads one candidate file into list 9: 0 read, 1 missing, 2 there but unreadable.
int read_candidate(std::string_view name) {
    CFIndexClear(kPreferenceList);
    int err = open_list(kDefaultFolder, kPreferenceList, name);
    if (err == 0) return 0;
    CFIndexClear(kPreferenceList);
    return err == kListFileDamaged ? 2 : 1;
}

// Fills list 9 from the file or its last good copy; how it went.
PreferenceLoad load_shared_file() {
    int file = read_candidate(g_preference);
    if (file == 0) return kPrefsLoaded;
    int copy = read_candidate(last_good_name());
    if (copy == 0) {
        platform::console_line("The preference file " +
                               std::string(file == 1 ? "is missing" : "is damaged") +
                               "; its last good copy was loaded.");
        return kPrefsFromCopy;
    }
    if (file == 1 && copy == 1) return kPrefsNew;
    return kPrefsUnreadable;
}

// Puts a role password's hash into entry n of the table, list 9 and its file copy, wiping what
// they held (an old form may have been readable), so whatever saves them next stores no
// readable password.
void put_password_entry(int n, const std::string& hash) {
    platform::wipe_secret(g_prefstring_A[size_t(n)]);
    g_prefstring_A[size_t(n)] = hash;
    auto& list = gStringList_A[kPreferenceList];
    if (size_t(n) < list.size()) platform::wipe_secret(list[size_t(n)]);
    CFIndexSet(kPreferenceList, n, hash);
    auto& copy = gCFIndex_A[kPreferenceList];
    if (copy && size_t(n) < copy->size()) {
        platform::wipe_secret((*copy)[size_t(n)]);
        CFWriteToCFArray(kPreferenceList, n, hash); // also drops the save's kept form
    }
}

void take_entry(int n) {
    g_prefstring_A[size_t(n)] = CFIndexGet(kPreferenceList, n);
    g_pref_A[size_t(n)] = text_int(g_prefstring_A[size_t(n)]);
}

int16_t low16(int32_t v) {
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(v) & 0xFFFF));
}

void fill_when_empty(int n, const std::string& text) {
    if (g_prefstring_A[size_t(n)].empty()) g_prefstring_A[size_t(n)] = text;
}

// The layout file a value of preference 101 names: 1-5, else 1.
int16_t layout_template_of(int32_t value) {
    return value >= 1 && value <= 5 ? int16_t(value) : int16_t(1);
}

// Web-store check interval in ticks of 1/60 second by preference 191 (1-12); other values leave
// it.
void set_cart_interval() {
    static constexpr int32_t kCartIntervals[] = {0,     500,   7200,  10800, 14400,  18000,
                                                 36000, 54000, 72000, 72000, 108000, 216000};
    if (g_pref_A[kPrefWebStorePoll] >= 1 && g_pref_A[kPrefWebStorePoll] <= 12)
        gCartCheckInterval = kCartIntervals[g_pref_A[kPrefWebStorePoll] - 1];
}

// The upload password never stays in the table: a text an older file still holds in entry 136 is
// kept apart until the next save moves it into the secret store.
void take_upload_password_entry() {
    std::string& text = g_prefstring_A[kPrefUploadPassword];
    if (!text.empty()) {
        platform::wipe_secret(g_upload_password_from_file);
        g_upload_password_from_file = text;
    }
    platform::wipe_secret(text);
    text.clear();
    g_pref_A[kPrefUploadPassword] = 0;
    auto& list = gStringList_A[kPreferenceList];
    if (size_t(kPrefUploadPassword) < list.size()) platform::wipe_secret(list[kPrefUploadPassword]);
}

} // namespace

void set_preferences_fatal_stop(PreferencesFatalStop stop) {
    g_fatal_stop = stop ? stop : default_fatal_stop;
}

bool role_password_matches(const std::string& stored, std::string_view typed) {
    // An empty slot is a role no password can be used for; an empty password is no one's.
    if (stored.empty() || typed.empty()) return false;
    return platform::password_verify(stored, typed);
}

void set_role_password(std::string& slot, std::string_view typed) {
    slot = typed.empty() ? std::string() : platform::password_hash(typed);
}

std::string installation_master_password() {
    return installation_password(kMasterPasswordKey);
}

int set_initial_passwords() {
    g_master_pw = installation_master_password();
    std::string role = installation_password(kRolePasswordKey);
    for (std::string* slot : kRoleSlots)
        if (slot != &g_master_pw) *slot = role;
    return 0;
}

int read_preferences() {
    g_preferences_load = load_shared_file();
    if (g_preferences_load == kPrefsUnreadable) {
        // Never run unprotected on a file that could not be read.
        g_security_enabled = 1;
        g_fatal_stop("The preference file \"" + g_preference +
                     "\" is damaged and no readable copy of it was found.");
        return kPrefsUnreadable;
    }

    CFIndexSet(kPreferenceList, 29, "1");
    platform::wipe_secret(g_upload_password_from_file);
    g_upload_password_from_file.clear();
    for (int n = kFirstPref; n <= kLastPref; ++n)
        take_entry(n);
    take_upload_password_entry();

    for (int i = 0; i < 6; ++i) {
        int n = kFirstPasswordEntry + i;
        *kRoleSlots[i] = password_slot_from_entry(g_prefstring_A[size_t(n)]);
        put_password_entry(n, *kRoleSlots[i]);
    }
    g_security_enabled = low16(g_pref_A[kPrefSecurity]);
    g_LMsecurity_enabled = low16(g_pref_A[kPrefLayoutModeSecurity]);

    update_prefvalues();
    return 0;
}

int update_prefvalues() {
    g_label_format = low16(text_int(g_prefstring_A[kPrefDefaultLabel]));

    // clang-format off
    // Tax-inclusive kinds: preference 68 = 5, 6, 7, 9 give 1-4.
    switch (g_pref_A[kPrefTaxLevel]) {
    case 5: g_taxinclusive = 1; break;
    case 6: g_taxinclusive = 2; break;
    case 7: g_taxinclusive = 3; break;
    case 9: g_taxinclusive = 4; break;
    default: g_taxinclusive = 0; break;
    }
    // clang-format on

    gAA = 1;
    fill_when_empty(125, localdate(3)); // today's date

    g_authpayx = (g_pref_A[kPrefCardProcessorKind] == 4 || g_pref_A[kPrefCardProcessorKind] == 2)
                     ? static_cast<int16_t>(g_pref_A[kPrefCardProcessorKind])
                     : int16_t(0);
    g_authenticateorders = g_pref_A[kPrefSecureOrders] != 0 ? 1 : 0;
    g_preferred_printer = low16(g_pref_A[kPrefReceiptPrinter]);
    g_tax_1 = text_value(g_prefstring_A[kPrefTax1Rate]);
    g_tax_2 = text_value(g_prefstring_A[kPrefTax2Rate]);

    if (g_layout_template == 0) g_layout_template = low16(g_pref_A[kPrefDefaultLayout]);
    if (g_layout_template >= 6) g_layout_template = 1;

    g_currency = g_prefstring_A[kPrefCurrencySymbol].substr(0, 5);
    g_prefstring_A[kPrefAlwaysOne] = "1";
    fill_when_empty(164, "GM");

    std::string client =
        upper_text(std::string_view(g_prefstring_A[kPrefCompanyName]).substr(0, 8));
    if (client == "KELDARON" || client == "BRISKWAY") {
        g_keldaron = 1;
    } else if (client == "FENMOORE") {
        g_FM = 1;
    } else if (client == "OAKSTEAD") {
        g_keldaron = 0;
        g_vusk_enabled = 1;
    }

    if (g_pref_A[kPrefThreeDecimals] == 0) {
        g_dollar = "#######.##";
        g_round_decimals = 2;
    } else if (g_pref_A[kPrefThreeDecimals] == 1) {
        g_dollar = "######.###";
        g_round_decimals = 3;
    }
    if (g_pref_A[kPrefRegion] == 6 || g_pref_A[kPrefRegion] == 8) {
        g_dollar = "##########";
        g_round_decimals = 0;
    }

    g_reportprinter = g_pref_A[kPrefReportPrinter] == 1 ? 0 : 1;
    if (g_pref_A[kPrefToolbarIcons] >= 5) g_pref_A[kPrefToolbarIcons] = 1;
    if (g_pref_A[kPrefDefaultShelf] != 0) gKP = g_pref_A[kPrefDefaultShelf];
    fill_when_empty(185, "_CompanyLogo.png");

    set_cart_interval();
    return 0;
}

int open_station_preferences(int list) {
    CFIndexClear(list);
    if (int err = open_list(kStationFolder, list, kStationFile); err != 0) return err;
    // A station file holding only the station's id has no preferences saved yet.
    const long count = std::min<long>(CFIndexCount(list), kLastPreference + 1);
    for (long n = 1; n < count; ++n)
        if (!CFIndexGet(list, n).empty()) return 0;
    CFIndexClear(list);
    return platform::kFileNotFound;
}

std::string station_id() {
    constexpr int kKept = 2;
    std::string id;
    const int err = update_shared_record(
        kStationFolder, kStationFile, kPreferenceList, [&](SharedReadState state) {
            if (state == kSharedDamaged) return kSharedRefused; // never overwritten
            id = CFIndexGet(kPreferenceList, kStationIdEntry);
            if (!id.empty()) return kKept;
            id = new_station_id();
            CFIndexSet(kPreferenceList, kStationIdEntry, id);
            return kSharedWrite;
        });
    CFIndexClear(kPreferenceList);
    if ((err == 0 || err == kKept) && !file_safe_id(id).empty()) return file_safe_id(id);
    return host_station_id();
}

int read_local_preferences() {
    if (open_station_preferences(kPreferenceList) != 0) {
        CFIndexClear(kPreferenceList);
        gLocalPrefs = 0;
        return 0;
    }
    gLocalPrefs = 1;
    const int16_t shared_layout = layout_template_of(g_pref_A[kPrefDefaultLayout]);
    for (int n : station_preferences())
        take_entry(n);
    take_upload_password_entry();
    gAA = 1;
    // The settings derived from station numbers follow the station's values.
    g_preferred_printer = low16(g_pref_A[kPrefReceiptPrinter]);
    if (g_pref_A[kPrefReceiptFormat] >= 1 && g_pref_A[kPrefReceiptFormat] <= 8)
        g_invoice_print_form = low16(g_pref_A[kPrefReceiptFormat]);
    // A layout chosen since start-up stays; one taken from the shared value follows the station.
    if (g_layout_template == shared_layout)
        g_layout_template = layout_template_of(g_pref_A[kPrefDefaultLayout]);
    g_reportprinter = g_pref_A[kPrefReportPrinter] == 1 ? 0 : 1;
    g_label_format = low16(text_int(g_prefstring_A[kPrefDefaultLabel]));
    g_authenticateorders = g_pref_A[kPrefSecureOrders] != 0 ? 1 : 0;
    set_cart_interval();
    return 0;
}

int save_preferences(int16_t destination) {
    for (int i = 0; i < 6; ++i)
        put_password_entry(kFirstPasswordEntry + i, *kRoleSlots[i]);
    if (destination == 1)
        return save_list(kPreferenceList, kStationFile, kStationFolder, kFlushToDisk);

    // Both are on disk before they take their names, the copy first: a power cut at any moment
    // leaves at least one of them whole, and the program never starts on two empty files.
    if (save_list(kPreferenceList, last_good_name(), kDefaultFolder, kFlushToDisk) != 0)
        platform::console_line("The last good copy of the preference file could not be written.");
    return save_list(kPreferenceList, g_preference, kDefaultFolder, kFlushToDisk);
}
