/*
 * Checks how preferences are loaded, turned into settings and saved, and how role passwords are
 * kept. Most tests write a file through list 9, call the reader and then look at the globals it
 * fills. The shared file is read first, and a station's own file may then override part of it.
 * When the shared file is damaged or gone, the last good copy takes its place, and if that cannot
 * be read either, a stop is reached. The tests replace that stop with a counter, so they can go on
 * and check the state left behind.
 */
#include "storage/preferences.h"

#include "common/dates.h"
#include "common/numbers.h"
#include "drawer/authorisation.h"
#include "platform/clock.h"
#include "platform/crypto.h"
#include "platform/files.h"
#include "platform/prefs.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "support/fixture.h"

#include <string>
#include <vector>

namespace {

int g_fatal_stops = 0; // how often the fatal stop was reached

// Returns instead of ending the program, so a test can examine what the reader left in the globals
// after the stop.
void counting_stop(const std::string&) {
    ++g_fatal_stops;
}

// The old stored form of a role password, written independently of the reader: a blank and the
// code plus 7 for every character, then " :".
std::string old_scrambled(const std::string& plain) {
    std::string out;
    // The bytes are taken as unsigned, so 0x8E counts as 142 and gives 149; a signed char would
    // give a negative number. As an example, "ab" becomes " 104 105 :", and an empty password is
    // just " :".
    for (unsigned char c : plain)
        out += " " + std::to_string(c + 7);
    return out + " :";
}

// Resets the globals that a load fills, installs the counting stop and fixes the clock, so that
// each test sees only what its own files bring.
class Preferences : public TempHome {
protected:
    void SetUp() override {
        TempHome::SetUp();
        ASSERT_EQ(MakeFolderRefs(kStartDocuments), 0);
        assign_folders();
        CFIndexClear(-1);
        g_prefstring_A.fill({});
        g_pref_A.fill(0);
        for (std::string* pw : {&g_master_pw, &g_admin_pw, &g_manager_pw, &g_clerk_pw,
                                &g_trainee_pw, &g_restricted_pw})
            pw->clear();
        g_security_enabled = 0;
        g_LMsecurity_enabled = 0;
        // A load keeps a layout template that is already set, so it must be 0 here for the first
        // load to take the one in the file.
        g_layout_template = 0;
        g_keldaron = g_FM = g_vusk_enabled = 0;
        g_dollar = "#######.##";
        g_round_decimals = 2;
        gLocalPrefs = 0;
        g_fatal_stops = 0;
        set_preferences_fatal_stop(counting_stop);
        // Noon on 3 March 2011. The installation date, filled in when the file has none, is
        // compared with this day.
        platform::test_set_now_1904(seconds_of({2011, 3, 3, 12, 0, 0}));
    }
    void TearDown() override {
        // The stop function and the clock belong to the whole process, so both are handed back
        // before the next fixture starts.
        set_preferences_fatal_stop(nullptr);
        platform::test_release_now();
        g_dollar = "#######.##";
        g_round_decimals = 2;
        TempHome::TearDown();
    }

    // Writes a preference file from (entry, text) pairs through list 9.
    static void write_prefs(std::string_view name, int folder,
                            const std::vector<std::pair<int, std::string>>& entries) {
        // List 9 is cleared before and after. The reader fills the same list, so texts left here
        // could pass for loaded ones. The file is saved by save_list directly, which means no last
        // good copy is made.
        CFIndexClear(9);
        for (const auto& [n, text] : entries)
            CFIndexSet(9, n, text);
        CFIndexSet(9, 200, "");
        ASSERT_EQ(save_list(9, name, folder), 0);
        CFIndexClear(9);
    }
    // Returns the file's bytes without reading them as a list, so a password can be searched for
    // wherever it might stand.
    static std::string raw_file(int folder, std::string_view name) {
        std::string path, bytes;
        EXPECT_NE(folder_file_path(folder, name, path), kNoFolderErr);
        platform::read_whole_file(path, bytes);
        return bytes;
    }
    // Overwrites the file with text that is no list file. It still exists, so the reader meets a
    // damaged file, not a missing one.
    static void damage(int folder, std::string_view name) {
        std::string path;
        EXPECT_NE(folder_file_path(folder, name, path), kNoFolderErr);
        write_text_file(path, "not a list file");
    }
};

} // namespace

TEST_F(Preferences, ValuesAndDerivedSettings) {
    write_prefs("Preferences", 5,
                {{1, " 12.99"},
                 {2, "-3"},
                 {3, "abc"},
                 {10, "oakstead Caf\x8E and more"},
                 {19, "0.07"},
                 {20, " 0.025"},
                 {29, "0"},
                 {68, "6"},
                 {90, "1"},
                 {101, "7"},
                 {102, "EUR \xDB long"},
                 {131, "6"},
                 {133, "1"},
                 {142, "3"},
                 {163, "7"},
                 {184, "12"},
                 {191, "3"}});
    EXPECT_EQ(read_preferences(), 0);
    EXPECT_EQ(g_preferences_load, kPrefsLoaded);
    // The number form drops the decimals, so 12.99 gives 12, and a text that is no number gives 0.
    EXPECT_EQ(g_pref_A[1], 12);
    EXPECT_EQ(g_pref_A[2], -3);
    EXPECT_EQ(g_pref_A[3], 0);
    // The file says "0" for entry 29, but the load sets both its text and its number to 1.
    EXPECT_EQ(g_prefstring_A[kPrefAlwaysOne], "1");
    EXPECT_EQ(g_pref_A[kPrefAlwaysOne], 1);
    // Only the number is brought back to 1; the text keeps the 7 from the file.
    EXPECT_EQ(g_pref_A[kPrefToolbarIcons], 1);
    EXPECT_EQ(g_prefstring_A[kPrefToolbarIcons], "7");
    // The mask and the number of decimals must change together: a mask without a point goes with 0
    // decimals.
    EXPECT_EQ(g_dollar, "##########"); // 131 wins over 90
    EXPECT_EQ(g_round_decimals, 0);
    EXPECT_DOUBLE_EQ(g_tax_1, 0.07);
    EXPECT_DOUBLE_EQ(g_tax_2, 0.025);
    EXPECT_EQ(g_taxinclusive, 2);
    EXPECT_EQ(g_layout_template, 1); // 7 is reset to 1
    // Cut to five characters: three letters, a blank and the currency sign.
    EXPECT_EQ(g_currency, "EUR \xDB");
    EXPECT_EQ(g_vusk_enabled, 1);
    EXPECT_EQ(g_keldaron, 0);
    EXPECT_EQ(g_reportprinter, 0);
    EXPECT_EQ(g_authpayx, 0);
    EXPECT_EQ(g_label_format, 12);
    EXPECT_EQ(gCartCheckInterval, 7200);
    EXPECT_EQ(g_prefstring_A[kPrefInstallDate], "03/03/11"); // filled with today
    EXPECT_EQ(g_prefstring_A[kPrefDefaultItemId], "GM");
    EXPECT_EQ(g_prefstring_A[kPrefCompanyLogo], "_CompanyLogo.png");

    // A second load keeps the layout template even though 101 changed.
    write_prefs("Preferences", 5, {{101, "3"}, {90, "1"}});
    // The template is already 1, so the 3 in the file is not taken. Entry 90 now stands without
    // entry 131 and gives three decimals.
    EXPECT_EQ(read_preferences(), 0);
    EXPECT_EQ(g_layout_template, 1);
    EXPECT_EQ(g_dollar, "######.###");
    EXPECT_EQ(g_round_decimals, 3);
}

TEST_F(Preferences, NewInstallationHasDefaultsAndNoSecurity) {
    EXPECT_EQ(read_preferences(), 0);
    // With neither a shared file nor a copy this counts as a new installation: the load succeeds
    // with defaults and does not stop. A damaged file must never end up here, because security is
    // off in this state.
    EXPECT_EQ(g_preferences_load, kPrefsNew);
    EXPECT_EQ(g_prefstring_A[kPrefAlwaysOne], "1");
    EXPECT_EQ(g_prefstring_A[kPrefDefaultItemId], "GM");
    EXPECT_EQ(g_prefstring_A[kPrefCompanyName], "");
    EXPECT_EQ(g_dollar, "#######.##");
    EXPECT_EQ(g_security_enabled, 0);
    EXPECT_EQ(g_master_pw, "");
    EXPECT_EQ(g_fatal_stops, 0);
}

TEST_F(Preferences, SaveAndStationFileRoundTrip) {
    // The shared file, saved as the preferences window would.
    CFIndexClear(9);
    // Every entry is present, most of them empty, so the file differs from the sparse ones that
    // write_prefs makes.
    for (int n = 1; n <= 399; ++n)
        CFIndexSet(9, n, "");
    CFIndexSet(9, 10, "Corner Caf\x8E");
    CFIndexSet(9, 30, " 1");
    CFIndexSet(9, 49, " 1"); // multi-user
    CFIndexSet(9, 63, " 4");
    CFIndexSet(9, 97, " 1");
    CFIndexSet(9, 133, " 1");
    CFIndexSet(9, 174, " 1");
    // The argument chooses the file: 0 writes the shared preferences, 1 the station's own.
    ASSERT_EQ(save_preferences(0), 0);

    // The station's own file holds only entry 30.
    CFIndexClear(9);
    CFIndexSet(9, 30, " 2");
    ASSERT_EQ(save_preferences(1), 0);

    // Emptied so that the values checked next must come from the files.
    g_pref_A.fill(0);
    g_prefstring_A.fill({});
    ASSERT_EQ(read_preferences(), 0);
    EXPECT_EQ(g_prefstring_A[kPrefCompanyName], "Corner Caf\x8E");
    EXPECT_EQ(g_pref_A[kPrefMultiUser], 1);
    EXPECT_EQ(g_pref_A[kPrefReceiptPrinter], 4);
    EXPECT_EQ(g_security_enabled, 1);
    // Entry 133 is 1 in the shared file, which gives 0 here; the station file leaves it empty,
    // which gives 1 further down.
    EXPECT_EQ(g_reportprinter, 0);
    EXPECT_EQ(gLocalPrefs, 0);

    // Must follow read_preferences, since it replaces only the station's share of the values
    // already loaded.
    ASSERT_EQ(read_local_preferences(), 0);
    EXPECT_EQ(gLocalPrefs, 1);
    EXPECT_EQ(g_pref_A[kPrefSellUnknownItems], 2);
    EXPECT_EQ(g_pref_A[kPrefReceiptPrinter], 0); // a station preference the file lacks is emptied
    EXPECT_EQ(g_prefstring_A[kPrefReceiptPrinter], "");
    EXPECT_EQ(g_pref_A[kPrefAlwaysOne], 0); // 29 is a station preference too
    EXPECT_EQ(g_pref_A[kPrefPriceInCents], 0);
    EXPECT_EQ(g_reportprinter, 1);                   // recomputed from the station's 133
    EXPECT_EQ(g_prefstring_A[kPrefCompanyName], "Corner Caf\x8E"); // shared values stay
    EXPECT_EQ(g_pref_A[kPrefMultiUser], 1);

    // Without a station file nothing is overridden.
    std::string path;
    // A result of 0 shows that the station file really was written into folder 24 under this name.
    ASSERT_EQ(folder_file_path(24, "LocalPreferences", path), 0);
    platform::remove_file(path);
    // Loads the shared values again, which the station file had replaced, so the receipt printer
    // is back at 4.
    EXPECT_EQ(read_preferences(), 0);
    EXPECT_EQ(read_local_preferences(), 0);
    EXPECT_EQ(gLocalPrefs, 0);
    EXPECT_EQ(g_pref_A[kPrefReceiptPrinter], 4);
}

TEST_F(Preferences, DamagedFileFallsBackToTheLastGoodCopy) {
    CFIndexClear(9);
    CFIndexSet(9, 97, " 1");
    CFIndexSet(9, 10, "Shop");
    // Only the global is set here, not a list entry; save_preferences itself puts the role
    // passwords into the file.
    set_role_password(g_clerk_pw, "clerk-pass");
    ASSERT_EQ(save_preferences(0), 0);
    // Cleared so that a match after the load proves the password came back from the copy.
    g_clerk_pw.clear();

    damage(5, "Preferences");
    // Set to 0 so that the 1 expected below must come from the copy.
    g_security_enabled = 0;
    EXPECT_EQ(read_preferences(), 0);
    EXPECT_EQ(g_preferences_load, kPrefsFromCopy);
    EXPECT_EQ(g_security_enabled, 1);
    EXPECT_EQ(g_prefstring_A[kPrefCompanyName], "Shop");
    EXPECT_TRUE(role_password_matches(g_clerk_pw, "clerk-pass"));
    EXPECT_EQ(g_fatal_stops, 0);

    // A deleted file does not switch security off either.
    std::string path;
    EXPECT_NE(folder_file_path(5, "Preferences", path), kNoFolderErr);
    platform::remove_file(path);
    g_security_enabled = 0;
    EXPECT_EQ(read_preferences(), 0);
    EXPECT_EQ(g_preferences_load, kPrefsFromCopy);
    EXPECT_EQ(g_security_enabled, 1);
}

TEST_F(Preferences, NeitherReadsStopsInsteadOfRunningUnprotected) {
    // No copy exists beside this file, so once it is damaged there is nothing left to fall back
    // on.
    write_prefs("Preferences", 5, {{97, "0"}, {10, "Shop"}});
    damage(5, "Preferences");
    set_role_password(g_manager_pw, "before");
    g_prefstring_A[kPrefCompanyName] = "kept";
    EXPECT_EQ(read_preferences(), kPrefsUnreadable);
    EXPECT_EQ(g_fatal_stops, 1);
    // Security was 0 before the load and 0 in the file as written, yet it ends as 1. When nothing
    // can be read, the program must act as if security were switched on.
    EXPECT_EQ(g_security_enabled, 1);
    EXPECT_TRUE(role_password_matches(g_manager_pw, "before"));
    // An unreadable file leaves the loaded passwords and texts as they were; nothing is half
    // replaced.
    EXPECT_EQ(g_prefstring_A[kPrefCompanyName], "kept");

    // A damaged copy beside a missing file stops too.
    std::string path;
    EXPECT_NE(folder_file_path(5, "Preferences", path), kNoFolderErr);
    // A missing file alone would count as a new installation. The copy beside it, though damaged,
    // shows that preferences were saved before, so the load must not start with defaults and no
    // security.
    platform::remove_file(path);
    write_prefs("Preferences.lastgood", 5, {});
    damage(5, "Preferences.lastgood");
    EXPECT_EQ(read_preferences(), kPrefsUnreadable);
    EXPECT_EQ(g_fatal_stops, 2);
}

TEST_F(Preferences, OldPasswordFormsAreTakenOverClearOnesReadEmptyAndAllSaveAsHashes) {
    // Entry 92 already holds a hash, which must be taken over unchanged. Hashing it a second time
    // would lock the role out.
    std::string already = platform::password_hash("admin-pw");
    write_prefs("Preferences", 5,
                {{91, old_scrambled("s\x8E"
                                    "cret")},
                 {92, already},
                 {93, old_scrambled("")},
                 {94, "plainclerk"},
                 {95, "trainee1"},
                 {96, ""},
                 {97, " 1"}});
    ASSERT_EQ(read_preferences(), 0);
    // The text is split in two because the "c" is a hex digit and would otherwise be read as part
    // of the \x8E escape.
    EXPECT_TRUE(role_password_matches(g_master_pw, "s\x8E"
                                                   "cret"));
    // The accented byte counts: the same word with a plain "e" must not match.
    EXPECT_FALSE(role_password_matches(g_master_pw, "secret"));
    EXPECT_EQ(g_admin_pw, already);
    EXPECT_TRUE(role_password_matches(g_admin_pw, "admin-pw"));
    EXPECT_EQ(g_manager_pw, ""); // the old form of an empty password
    // A password typed into the file in clear is the empty password, which no one can use.
    EXPECT_EQ(g_clerk_pw, "");
    EXPECT_EQ(g_trainee_pw, "");
    EXPECT_EQ(g_restricted_pw, "");
    // An empty stored password matches nothing, not even an empty input. Otherwise a role without
    // a password would be open to everyone.
    for (const std::string* pw : {&g_manager_pw, &g_clerk_pw, &g_trainee_pw, &g_restricted_pw})
        for (const char* typed : {"", "x", "plainclerk", "trainee1"})
            EXPECT_FALSE(role_password_matches(*pw, typed)) << typed;
    // The text, the entry in list 9 and its stored copy must agree, or a later save could write an
    // old form back.
    for (int n = 91; n <= 96; ++n) {
        const std::string& text = g_prefstring_A[size_t(n)];
        EXPECT_TRUE(text.empty() || platform::is_password_hash(text)) << n;
        EXPECT_EQ(CFIndexGet(9, n), text) << n;
        EXPECT_EQ(CFReadIndex(9, n), text) << n; // the file copy holds no old form either
    }
    // Only the next save rewrites the file.
    EXPECT_NE(raw_file(5, "Preferences").find("plainclerk"), std::string::npos);
    ASSERT_EQ(save_preferences(0), 0);
    // The copy is checked as well, because a password left there would still be readable after the
    // main file had been rewritten.
    for (const char* name : {"Preferences", "Preferences.lastgood"}) {
        std::string bytes = raw_file(5, name);
        EXPECT_EQ(bytes.find("plainclerk"), std::string::npos) << name;
        EXPECT_EQ(bytes.find("trainee1"), std::string::npos) << name;
        EXPECT_EQ(bytes.find(old_scrambled("s\x8E"
                                           "cret")),
                  std::string::npos)
            << name;
        // Argon2id hash strings begin with this mark, so the passwords were kept as hashes and not
        // just dropped.
        EXPECT_NE(bytes.find("$argon2id$"), std::string::npos) << name;
    }
    // The second load meets hashes where the first met old forms, and the same password must still
    // match.
    ASSERT_EQ(read_preferences(), 0);
    EXPECT_TRUE(role_password_matches(g_master_pw, "s\x8E"
                                                   "cret"));
    EXPECT_EQ(g_clerk_pw, "");
    EXPECT_EQ(g_security_enabled, 1);
}

TEST_F(Preferences, InitialPasswordsComeFromTheInstallationsSettingsOnly) {
    const std::string* const roles[] = {&g_admin_pw, &g_manager_pw, &g_clerk_pw, &g_trainee_pw,
                                        &g_restricted_pw};
    // No settings: no master password, and no role password anyone can use.
    ASSERT_EQ(set_initial_passwords(), 0);
    EXPECT_EQ(installation_master_password(), "");
    for (const std::string* pw : roles)
        EXPECT_EQ(*pw, "");
    for (const char* typed : {"", "123456", "password"}) {
        EXPECT_FALSE(role_password_matches(installation_master_password(), typed)) << typed;
        EXPECT_FALSE(role_password_matches(g_master_pw, typed)) << typed;
    }

    // Settings written in clear (as the set-up writes them) are kept hashed from their first use.
    platform::set_pref_text("InstallationMasterPassword", "k3y-of-the-shop");
    platform::set_pref_text("InitialRolePassword", "first-role");
    ASSERT_EQ(set_initial_passwords(), 0);
    EXPECT_TRUE(role_password_matches(g_master_pw, "k3y-of-the-shop"));
    EXPECT_TRUE(role_password_matches(installation_master_password(), "k3y-of-the-shop"));
    EXPECT_FALSE(role_password_matches(installation_master_password(), "123456"));
    // The setting itself is replaced by its hash, so the clear text does not stay in the
    // platform's preferences.
    EXPECT_TRUE(platform::is_password_hash(platform::pref_text("InstallationMasterPassword", "")));
    EXPECT_TRUE(platform::is_password_hash(platform::pref_text("InitialRolePassword", "")));
    for (const std::string* pw : roles)
        EXPECT_TRUE(role_password_matches(*pw, "first-role"));

    // An older installation keeps the hash it already holds.
    platform::set_pref_text("InstallationMasterPassword", platform::password_hash("123456"));
    // set_initial_passwords is not called again, so the master password is read from the setting
    // at the time of the call, and a hash found there is used as it is.
    EXPECT_TRUE(role_password_matches(installation_master_password(), "123456"));

    // Loading a file replaces the role passwords with the file's entries.
    write_prefs("Preferences", 5, {{91, old_scrambled("654321")}});
    // The file has only entry 91. The clerk password set above is therefore emptied, because a
    // role the file does not mention does not keep its earlier password.
    EXPECT_EQ(read_preferences(), 0);
    EXPECT_TRUE(role_password_matches(g_master_pw, "654321"));
    EXPECT_EQ(g_clerk_pw, "");
}
