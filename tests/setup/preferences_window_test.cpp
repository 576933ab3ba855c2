// The preferences window 6: every row of the preference table as a control on its pane, the
// enabling rules, reading and saving through "Update" and "Update Local", and the upload password
// kept out of every file.
#include "common/dates.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/preference_numbers.h"
#include "common/preference_table.h"
#include "common/window_numbers.h"
#include "platform/controls.h"
#include "platform/controls_common.h"
#include "platform/dialogs.h"
#include "platform/menus.h"
#include "platform/secrets.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "setup/preferences_window.h"
#include "setup/setup_fixture.h"
#include "storage/preferences.h"

#include "platform/controls_internal.h"

#include <QFontMetrics>
#include <QWidget>

#include <algorithm>
#include <filesystem>
#include <map>

namespace {

// Exercises the preferences window end to end: a list file is written, the window is opened on it,
// controls are changed and a save button is clicked, then the file, the globals and the dialogs
// are compared. Values live in three places that the tests keep apart: the shared file, the
// station's own file, and the tables in memory such as g_prefstring_A and g_pref_A. Typing reaches
// memory at once, while the files change on saving. Mode flags such as g_bistal and g_doVUSK must
// be set before open(), and dialog answers queued before the click that asks.
constexpr int W = kPreferencesWindow;

class PreferencesWindow : public SetupTest {
protected:
    void SetUp() override {
        SetupTest::SetUp();
        // Numbers are stored with a leading blank and texts without one. The values set up the
        // enabling tests: 33 and 99 are on, 38 is off, 142 is 4, and 49 is absent, which leaves
        // the window single-user.
        write_list(kDefaultFolder, "Preferences",
                   {{10, "Corner Cafe"},
                    {11, "1 High Street"},
                    {33, " 1"},
                    {142, " 4"},
                    {38, " 0"},
                    {71, " 2"},
                    {99, " 1"},
                    {154, " 3"},
                    {450, "kept"}});
    }
    // Reads the file on disk and not the table in memory, so a test can tell a saved value from
    // one that was merely typed.
    std::string shared(int n) { return entry(kDefaultFolder, "Preferences", n); }
    std::string station(int n) { return entry(kStationFolder, "LocalPreferences", n); }
    // Opening reads the file again, so text typed but not saved in an earlier opening is not
    // shown.
    void open() {
        BuildwPreferences();
        platform::test_pump_events();
    }
    // "Update": saved, and the window closes.
    void update() {
        // A refused question or a failed save leaves the window open, and tests expecting that
        // check window_state() afterwards.
        click(W, kPrefsUpdate);
        settle();
    }
};

// Pairs of rectangles that share any pixel.
bool overlap(const platform::Rect& a, const platform::Rect& b) {
    // The right and bottom edges are exclusive: a control ending at 100 and another starting at
    // 100 touch but do not overlap.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

TEST_F(PreferencesWindow, EveryRowIsAControlOfItsKindOnItsPaneAndNoneOverlap) {
    g_bistal = 1; // table service and the kiosk link show every control
    g_doVUSK = 1;
    open();
    ASSERT_TRUE(platform::window_exists(W));
    EXPECT_EQ(platform::window_title(W), "Lorvik Preferences");
    const platform::Rect port = platform::window_port_rect(W);
    EXPECT_EQ(port.width(), kPrefsWindowWidth);
    EXPECT_EQ(port.height(), kPrefsWindowHeight);
    for (const PreferenceRow& r : preference_rows()) {
        SCOPED_TRACE(r.number);
        // Rows without a tab have no control to look up.
        if (r.tab == kNoTab) continue;
        ASSERT_TRUE(platform::control_exists(W, r.number));
        using platform::ControlKind;
        switch (r.kind) {
        case PrefKind::Check:
            EXPECT_EQ(platform::control_kind(W, r.number), ControlKind::CheckBox);
            EXPECT_EQ(platform::control_text(W, r.number), r.label);
            break;
        case PrefKind::Popup: {
            EXPECT_EQ(platform::control_kind(W, r.number), ControlKind::PopupButton);
            // A popup's label is a separate control numbered 4000 above it, so popup 142 has its
            // label at 4142.
            EXPECT_EQ(platform::control_text(W, 4000 + r.number), r.label);
            const auto menus = preference_menus();
            auto m = std::find_if(menus.begin(), menus.end(),
                                  [&](const PreferenceMenu& pm) { return pm.id == r.menu; });
            // Stops the test when the row names an unknown menu, since the next line dereferences
            // the iterator.
            ASSERT_NE(m, menus.end());
            // Popup values count from 1, so the maximum equals the number of items.
            EXPECT_EQ(platform::control_maximum(W, r.number), int(m->items.size()));
            break;
        }
        case PrefKind::Password:
            EXPECT_EQ(platform::control_kind(W, r.number), ControlKind::PasswordText);
            EXPECT_EQ(platform::control_text(W, r.label_id), r.label);
            break;
        case PrefKind::Text:
            EXPECT_TRUE(platform::control_kind(W, r.number) == ControlKind::EditText ||
                        platform::control_kind(W, r.number) == ControlKind::MultilineEdit);
            if (r.label_id != 0) {
                EXPECT_EQ(platform::control_text(W, r.label_id), r.label);
            }
            break;
        case PrefKind::None:
            break;
        }
    }
    // Tab by tab, what shows lies inside the pane and overlaps nothing else shown.
    const platform::Rect pane = platform::make_rect(52, 23, kPrefsWindowHeight - 50, 755);
    for (int tab = 1; tab <= kPrefTabCount; ++tab) {
        // Visibility depends on the pane in front, so the tab is clicked and events are pumped
        // before anything is measured.
        platform::test_click_tab(W, kPrefsTabs, tab);
        platform::test_pump_events();
        // The pane's controls: its rows with their labels, and its buttons and headings.
        std::map<int, std::vector<int>> extras = {{kCompanyTab, {12335, 3521}},
                                                  {kItemsPrefTab, {124, 134}},
                                                  {kContactsPrefTab, {1557}},
                                                  {kOrdersPrefTab, {3527, 3507, 3511, 43, 44}},
                                                  {kPrintingTab, {12333, 12334, 12337, 3522}}};
        // A tab with no entry in the map gets an empty list here, and then holds just its rows and
        // their labels.
        std::vector<int> ids = extras[tab];
        for (const PreferenceRow& r : preference_rows()) {
            if (r.tab != tab) continue;
            ids.push_back(r.number);
            if (r.label_id != 0) ids.push_back(r.label_id);
            if (r.kind == PrefKind::Popup) ids.push_back(4000 + r.number);
        }
        std::vector<std::pair<int, platform::Rect>> shown;
        // Controls that are absent or hidden in the current mode take no part in the layout
        // checks.
        for (int id : ids)
            if (platform::control_exists(W, id) && platform::control_visible(W, id))
                shown.emplace_back(id, platform::control_bounds(W, id));
        // Guards against an empty pane, which would pass the bounds and overlap checks below
        // without testing anything.
        EXPECT_GT(shown.size(), 8u) << "tab " << tab;
        for (size_t i = 0; i < shown.size(); ++i) {
            const auto& [id, r] = shown[i];
            // The pane runs from 23 to 755 across, and from 52 down to 50 short of the window's
            // height. Touching its edge is allowed.
            EXPECT_TRUE(r.left >= pane.left && r.right <= pane.right && r.top >= pane.top &&
                        r.bottom <= pane.bottom)
                << "control " << id << " leaves its pane on tab " << tab << ": " << r.left << ","
                << r.top << "," << r.right << "," << r.bottom;
            // Starting at i + 1 compares each pair once and never a control with itself.
            for (size_t j = i + 1; j < shown.size(); ++j)
                EXPECT_FALSE(overlap(r, shown[j].second))
                    << "controls " << id << " and " << shown[j].first << " on tab " << tab;
        }
    }
}

// What a row says is read whole: each one-line label beside its field shows all its text, and the
// tax grid's name fields show a name such as "Sales Tax" whole.
TEST_F(PreferencesWindow, LabelsAndTaxNamesAreNotCut) {
    open();
    // Measures with the widget's own font, so the result follows the font really used on the
    // running platform.
    auto needed = [](int control, const std::string& text) {
        const QWidget* w = platform::internal::control_widget(W, control);
        return w ? QFontMetrics(w->font()).horizontalAdvance(QString::fromStdString(text)) : 0;
    };
    for (const PreferenceRow& r : preference_rows()) {
        // Keeps just the labels meant to fit on one line: text rows in slot 0 with a label control
        // at most 20 high.
        if (r.tab == kNoTab || r.kind != PrefKind::Text || r.slot != 0 || r.label_id == 0 ||
            !platform::control_exists(W, r.label_id) ||
            platform::control_bounds(W, r.label_id).height() > 20) // a heading above its box
            continue;
        SCOPED_TRACE(r.label);
        EXPECT_LE(needed(r.label_id, r.label), platform::control_bounds(W, r.label_id).width());
    }
    constexpr int kEditPadding = 8; // a text field's frame and margins
    for (int name : {54, 55}) {
        SCOPED_TRACE(name);
        // The padding comes on top of the text: a name 60 wide needs a field of at least 68.
        EXPECT_LE(needed(name, "Sales Tax") + kEditPadding, platform::control_bounds(W, name).width());
    }
}

TEST_F(PreferencesWindow, StatesFollowTheModesAndTheEnablingBoxes) {
    open();
    EXPECT_FALSE(platform::control_exists(W, kPrefsUpdateLocal)) << "single-user";
    EXPECT_TRUE(platform::control_enabled(W, kPrefsClose));
    EXPECT_TRUE(platform::control_enabled(W, kPrefsCardSetup)) << "142 is 4";
    EXPECT_TRUE(platform::control_enabled(W, 142));
    EXPECT_FALSE(platform::control_enabled(W, kPrefSerialPort)) << "38 is off";
    for (int n : {140, 168, 169, 165, 166, 167})
        EXPECT_FALSE(platform::control_enabled(W, n)) << n << " outside table service";
    EXPECT_FALSE(platform::control_visible(W, kPrefPrinterCounts)) << "no kiosk link";

    platform::test_click_tab(W, kPrefsTabs, kOrdersPrefTab);
    // The tab is brought forward first, because the click needs box 33 on screen.
    click(W, 33); // unchecked: 142 goes off, and saves 0
    EXPECT_FALSE(platform::control_enabled(W, 142));
    click(W, 33);
    EXPECT_TRUE(platform::control_enabled(W, 142));
    EXPECT_EQ(platform::control_value(W, 142), 4) << "its item is kept";
    // Card set-up was enabled with 142 at 4, so moving to item 2 must turn the button off at once,
    // before any save.
    choose(W, 142, 2);
    EXPECT_FALSE(platform::control_enabled(W, kPrefsCardSetup));
    click(W, 99); // off: 154 disabled
    platform::test_click_tab(W, kPrefsTabs, kPrintingTab);
    // The receipt format follows the printer chosen: printer 4 sets format 2, and going back to
    // printer 1 sets format 1.
    choose(W, kPrefReceiptPrinter, 4);
    EXPECT_EQ(platform::control_value(W, kPrefReceiptFormat), 2);
    choose(W, kPrefReceiptPrinter, 1);
    EXPECT_EQ(platform::control_value(W, kPrefReceiptFormat), 1);
    update();
    // 142 is enabled again when saved, so its chosen item is written. 154 and 71 were loaded as 3
    // and 2 but are disabled at that point, so zero replaces them in the file.
    EXPECT_EQ(shared(142), " 2");
    EXPECT_EQ(shared(154), " 0") << "disabled while 99 is off";
    EXPECT_EQ(shared(71), " 0") << "disabled while 38 is off";
    EXPECT_EQ(shared(140), " 0");
    EXPECT_EQ(shared(165), "");
    EXPECT_EQ(shared(180), " 0");
    EXPECT_EQ(shared(176), "") << "never shown: left as loaded";
    EXPECT_EQ(shared(178), g_version);
    EXPECT_EQ(shared(450), "kept") << "400-499 stay as the file holds them";
    // The save also refreshes the globals taken from the preferences: this one now matches the
    // item chosen in 142.
    EXPECT_EQ(g_authpayx, 2);
}

TEST_F(PreferencesWindow, AValueInEveryControlIsStoredInItsFormAndShownAgain) {
    g_bistal = 1;
    g_doVUSK = 1;
    open();
    std::map<int, std::string> typed;
    std::map<int, int> values;
    for (const PreferenceRow& r : preference_rows()) {
        if (r.tab == kNoTab) continue;
        const int n = r.number;
        switch (r.kind) {
        case PrefKind::Text:
        case PrefKind::Password:
            // The upload password is left out because it is not stored in the file that the loops
            // below compare with.
            if (n == kPrefUploadPassword) break;
            // 19 and 20 are tax rates and need a number. A fraction below 1 is stored as typed, so
            // the text comparison still holds.
            typed[n] = n == 19 || n == 20 ? "0.05" : "v" + std::to_string(n);
            platform::set_control_text(W, n, typed[n]);
            break;
        case PrefKind::Check:
            values[n] = 1;
            // The control is enabled first because a disabled one is saved as 0 whatever value it
            // shows.
            platform::set_control_enabled(W, n, true);
            platform::set_control_value(W, n, 1);
            break;
        case PrefKind::Popup:
            // Spreads the choices over the items while staying in range: number 142 in a menu of 5
            // gives 1 + 2 = 3. The max() avoids a division by zero for an empty menu.
            values[n] = 1 + n % std::max(1, platform::control_maximum(W, n));
            platform::set_control_enabled(W, n, true);
            platform::set_control_value(W, n, values[n]);
            break;
        case PrefKind::None:
            break;
        }
    }
    // Left at 1 like the other boxes, this would switch on multi-user mode, where saving follows
    // different rules.
    values[kPrefMultiUser] = 0; // kept single-user, saved like any other box
    platform::set_control_value(W, kPrefMultiUser, 0);
    update();
    for (const auto& [n, text] : typed)
        EXPECT_EQ(shared(n), text) << n;
    // Boxes and popups are compared in the form number_text() gives, texts exactly as typed.
    for (const auto& [n, v] : values)
        EXPECT_EQ(shared(n), number_text(v)) << n;

    // Makes sure that the window is built anew, so the values below come from the file and not
    // from controls left over.
    platform::close_window(W);
    g_windowopen_A[W] = 0;
    open();
    for (const auto& [n, text] : typed)
        EXPECT_EQ(platform::control_text(W, n), text) << n;
    for (const auto& [n, v] : values)
        EXPECT_EQ(platform::control_value(W, n), v) << n;
}

TEST_F(PreferencesWindow, TaxRatesAndMoneyMaskAfterSaving) {
    struct Case {
        std::string typed, stored;
        double tax;
        int region, three_decimals;
        std::string mask;
        int decimals;
    };
    // A rate typed as a percentage is divided by 100: 8.25 is stored as 0.0825 and 7 as 0.07, with
    // the leading blank of a number. 0.5 and 0.07 are already fractions and keep their typed form.
    // Region 1 has two decimals, or three with the box on; regions 8 and 6 have none.
    const Case cases[] = {
        {"8.25", " 0.0825", 0.0825, 1, 0, "#######.##", 2},
        {"7", " 0.07", 0.07, 1, 1, "######.###", 3},
        {"0.5", "0.5", 0.5, 8, 1, "##########", 0}, // the region wins over three decimals
        {"0.07", "0.07", 0.07, 6, 0, "##########", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The cases run one after another on the same file, so each one sets the rate, the region
        // and the box itself.
        open();
        platform::set_control_text(W, kPrefTax1Rate, c.typed);
        platform::set_control_value(W, kPrefRegion, c.region);
        platform::set_control_value(W, kPrefThreeDecimals, c.three_decimals);
        update();
        EXPECT_EQ(shared(kPrefTax1Rate), c.stored);
        EXPECT_DOUBLE_EQ(g_tax_1, c.tax);
        // The rate is kept in g_tax_1, and its place in g_pref_A stays 0.
        EXPECT_EQ(g_pref_A[kPrefTax1Rate], 0);
        EXPECT_EQ(g_dollar, c.mask);
        EXPECT_EQ(g_round_decimals, c.decimals);
    }
}

TEST_F(PreferencesWindow, AnotherStationsChangeMadeMeanwhileSurvives) {
    open();
    // Written after open(), so the window still holds the older address. Entries 91, 97 and 183
    // are new to the file and have to come through the save as well.
    write_list(kDefaultFolder, "Preferences",
               {{10, "Corner Cafe"},
                {11, "Changed elsewhere"},
                {33, " 1"},
                {142, " 4"},
                {91, "hash-kept"},
                {97, " 1"},
                {183, " 1"}});
    // Only the name is edited. The save must lay that one change over the file as it is now:
    // writing back everything loaded earlier would undo the other station's address.
    type_into(W, kPrefCompanyName, " Two");
    update();
    EXPECT_EQ(shared(10), "Corner Cafe Two");
    EXPECT_EQ(shared(11), "Changed elsewhere");
    EXPECT_EQ(shared(91), "hash-kept") << "Security Setup's entries are never written here";
    EXPECT_EQ(shared(97), " 1");
    EXPECT_EQ(shared(183), " 1");
    EXPECT_EQ(g_prefstring_A[11], "Changed elsewhere") << "the table follows the file";
    // Saving also leaves a second copy of the list beside the file.
    EXPECT_TRUE(std::filesystem::exists(path_of(kDefaultFolder, "Preferences.lastgood")));
}

TEST_F(PreferencesWindow, CloseKeepsTypedTextInMemoryOnlyAndReopeningShowsTheFile) {
    open();
    type_into(W, kPrefCompanyName, "X");
    EXPECT_EQ(g_prefstring_A[10], "Corner CafeX") << "at once";
    // Closing neither saves nor rolls back: the table keeps the typed name and the file keeps the
    // old one, until the next opening reads the file again.
    click(W, kPrefsClose);
    EXPECT_EQ(window_state(W), 0);
    EXPECT_EQ(g_prefstring_A[10], "Corner CafeX");
    EXPECT_EQ(shared(10), "Corner Cafe");
    open();
    EXPECT_EQ(platform::control_text(W, kPrefCompanyName), "Corner Cafe");
}

TEST_F(PreferencesWindow, MultiUserOffWritesOnlyItsOwnEntry) {
    // Entry 49 turns multi-user mode on. 52 stands in both files with different values and 10 does
    // too, which shows that the station's file wins for 52 but is ignored for 10.
    write_list(kDefaultFolder, "Preferences", {{10, "Corner Cafe"}, {49, " 1"}, {52, " 0"}});
    write_list(kStationFolder, "LocalPreferences", {{52, " 1"}, {10, "ignored"}});
    open();
    EXPECT_EQ(gLocalPrefs, 1);
    EXPECT_EQ(platform::control_value(W, 52), 1) << "the station's value";
    EXPECT_EQ(platform::control_text(W, 10), "Corner Cafe") << "the shared value";
    ASSERT_TRUE(platform::control_exists(W, kPrefsUpdateLocal));
    EXPECT_FALSE(platform::control_enabled(W, kPrefsUpdateLocal)) << "until the first event";

    type_into(W, kPrefCompanyName, " Two");
    EXPECT_TRUE(platform::control_enabled(W, kPrefsUpdateLocal));
    // Box 52 is on the printing pane, which must be in front before it can be clicked.
    platform::test_click_tab(W, kPrefsTabs, kPrintingTab);
    platform::test_pump_events();
    click(W, 52);
    EXPECT_EQ(platform::control_value(W, 52), 0);
    // This saves to the station's file without closing the window, so the test can carry on with
    // the same typed name.
    click(W, kPrefsUpdateLocal);
    EXPECT_EQ(station(52), " 0");
    EXPECT_EQ(station(10), "ignored") << "only the station's numbers are written";
    EXPECT_EQ(shared(52), " 0") << "the shared file is untouched";
    EXPECT_EQ(shared(10), "Corner Cafe");

    // "Update" asks first; "No" writes nothing.
    platform::test_push_button_answer(platform::kAlertOther); // "No"
    update();
    EXPECT_EQ(platform::test_asked_dialogs().back().title, "Update Global Company Preferences?");
    EXPECT_EQ(shared(10), "Corner Cafe");
    EXPECT_EQ(window_state(W), 1);

    platform::test_click_tab(W, kPrefsTabs, kCompanyTab);
    // The typed name is still in its field here. Switching multi-user off must write entry 49
    // alone and drop that name, from the table as well as from the file.
    click(W, kPrefMultiUser);                                   // off
    platform::test_push_button_answer(platform::kAlertDefault); // "Yes"
    update();
    EXPECT_EQ(shared(49), "0");
    EXPECT_EQ(shared(10), "Corner Cafe") << "nothing else is saved";
    EXPECT_EQ(g_prefstring_A[10], "Corner Cafe") << "the table is the file's again";
    EXPECT_EQ(gLocalPrefs, 0);
}

TEST_F(PreferencesWindow, KioskLinkShowsPrinterCountsAndLeavesLogOnOffInMemory) {
    g_doVUSK = 1;
    open();
    // Before its tab is chosen the control may be hidden just because its pane is, so either state
    // is accepted. The check after the tab click is the strict one.
    EXPECT_TRUE(platform::control_visible(W, kPrefPrinterCounts) ||
                !platform::pane_visible(W, kPrefsTabs, kPrintingTab));
    platform::test_click_tab(W, kPrefsTabs, kPrintingTab);
    platform::test_pump_events();
    EXPECT_TRUE(platform::control_visible(W, kPrefPrinterCounts));
    platform::test_click_tab(W, kPrefsTabs, kContactsPrefTab);
    click(W, kPrefRequireLogOn);
    update();
    EXPECT_EQ(shared(kPrefRequireLogOn), " 1");
    // With the kiosk link on, the file records the box as checked while the value in memory stays
    // 0.
    EXPECT_EQ(g_pref_A[kPrefRequireLogOn], 0);
}

TEST_F(PreferencesWindow, AFailedSaveIsReportedAndTheWindowStaysAsTyped) {
    gCompanySetup = 1;
    open();
    EXPECT_FALSE(platform::control_enabled(W, kPrefsClose)) << "during company set-up";
    type_into(W, kPrefCompanyName, " Two");
    // The file is damaged after opening, so loading works and it is the save that fails.
    write_text_file(path_of(kDefaultFolder, "Preferences"), "damaged, no list"); // unreadable
    update();
    EXPECT_EQ(window_state(W), 1);
    EXPECT_EQ(platform::control_text(W, kPrefCompanyName), "Corner Cafe Two");
    // A failed save must not end company set-up, and the typed name stays in the window so that
    // the user can try again.
    EXPECT_EQ(gCompanySetup, 1);
    ASSERT_FALSE(platform::test_asked_dialogs().empty());
    EXPECT_EQ(platform::test_asked_dialogs().back().title, "The preferences were not saved.");
    EXPECT_NE(console().find("the preferences were not saved"), std::string::npos);
}

TEST_F(PreferencesWindow, UploadPasswordLivesOnlyInTheSecretStore) {
    const std::string secret = "s3cret-Upload";
    // Starts from a file that still holds the password as plain text in entry 136.
    write_list(kDefaultFolder, "Preferences", {{10, "Corner Cafe"}, {136, "old-" + secret}});
    open();
    EXPECT_EQ(g_prefstring_A[kPrefUploadPassword], "") << "never in the table";
    EXPECT_EQ(upload_password(), "old-" + secret) << "an older file's text until saved";
    // The field never shows the stored password, so an empty field alone cannot mean that it was
    // cleared. Whether the field was edited decides what a save does.
    EXPECT_EQ(platform::control_text(W, kPrefUploadPassword), "") << "the field opens empty";

    update(); // untouched: the old text moves into the store
    EXPECT_EQ(shared(kPrefUploadPassword), "");
    EXPECT_EQ(upload_password(), "old-" + secret);

    open();
    type_into(W, kPrefUploadPassword, secret);
    // Other fields reach the table as they are typed; this one must stay out of it even before
    // saving.
    EXPECT_EQ(g_prefstring_A[kPrefUploadPassword], "");
    update();
    EXPECT_EQ(upload_password(), secret);
    open();
    EXPECT_EQ(platform::control_text(W, kPrefUploadPassword), "");
    update(); // untouched keeps it
    EXPECT_EQ(upload_password(), secret);
    // Searching for the shared fragment finds both the old and the new password. Both folders are
    // searched, so copies left beside the preferences file count too.
    for (const std::string& folder : {database, preferences + "/Lorvik_Prefs"})
        EXPECT_FALSE(any_file_holds(folder, "s3cret")) << folder;
    EXPECT_EQ(console().find("s3cret"), std::string::npos);
    // The mask drops the bits outside read, write and execute. What remains must be read and write
    // for the owner alone, 0600 in octal.
    const auto mode = std::filesystem::status(platform::secrets_file_path()).permissions();
    EXPECT_EQ(mode & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    // Edited, even emptied, replaces it.
    open();
    // Typing a character and deleting it with key 8, backspace, leaves the field empty but edited.
    // That replaces the stored password with nothing, whereas the untouched empty field above kept
    // it.
    type_into(W, kPrefUploadPassword, "x");
    platform::test_press_key(W, 8);
    platform::test_pump_events();
    update();
    EXPECT_EQ(upload_password(), "");
}

} // namespace
