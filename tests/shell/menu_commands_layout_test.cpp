// The Layout menu through the dispatcher: view and layout mode, the templates, the print forms
// and their printers (and the menu state's check through the same table), copying and backing
// up the screen layout, and the printed view per front window.
#include "common/command_numbers.h"
#include "common/dates.h"
#include "common/design_state.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/lookup.h"
#include "common/menu_command_state.h"
#include "common/open_order.h"
#include "common/report_state.h"
#include "common/tab_numbers.h"
#include "common/window_numbers.h"
#include "drawer/authorisation.h"
#include "layout/print_jobs.h"
#include "menu_command_fixture.h"
#include "orders/order_window_redraw.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/menus.h"
#include "shell/layout_menu.h"
#include "shell/menu_state.h"
#include "storage/cell_tables.h"
#include "storage/layout_records.h"
#include "storage/preferences.h"
#include "touchkeys/touchpad_window.h"

#include <cstring>

namespace {

// Runs items of the Layout menu through the dispatcher at a fixed time and checks the routes, the
// globals, the menu's checks and the layout files written below the database folder. For the
// files, mark_layers() gives a tab's data and control layers different cells, the command runs,
// and record_of() reads a stored record back to be compared with packed() of the same layer.
// Answers to questions are pushed before the command, because the dialog takes its answer while
// the command runs. Globals, routes and files outlive a case, so the loops reset what the next
// case depends on.
constexpr int64_t kNoon = 3'900'000'000; // a fixed moment for the backup names

class LayoutMenu : public MenuCommandTest {
protected:
    void SetUp() override {
        MenuCommandTest::SetUp();
        keep_menus();
        platform::test_set_now_1904(kNoon);
    }
    // The fixed time is taken back before the base class cleans up, so later tests in this process
    // do not run at kNoon.
    void TearDown() override {
        platform::test_set_now_1904(0);
        MenuCommandTest::TearDown();
    }
    std::string default_folder() const { return database + "/data/default/"; }
    // Record r of a file, or "" when the file is shorter.
    static std::string record_of(const std::string& path, int r) {
        std::string bytes;
        // A file that is missing or cannot be read also gives "", which is how the tests recognise
        // a layout that was not written.
        if (platform::read_whole_file(path, bytes) != platform::kNoErr) return {};
        // Records lie end to end from the start of the file, so record 3 begins at 3 *
        // kLayoutRecordBytes. A record that is only partly there counts as absent.
        const size_t at = size_t(r) * kLayoutRecordBytes;
        return bytes.size() >= at + kLayoutRecordBytes ? bytes.substr(at, kLayoutRecordBytes) : "";
    }
    // The stored form of a layer as a layout record.
    static std::string packed(int layer) {
        // Packs the layer's present cells into the shared gLayout buffer. The result is copied
        // out, so a later call overwrites the buffer but not a string returned earlier.
        pack_layout_data(layer);
        return std::string(reinterpret_cast<const char*>(gLayout.data()), kLayoutRecordBytes);
    }
    // Gives the data and control layers of a tab cells that tell them apart.
    static void mark_layers(int tab, int16_t mark) {
        // With mark 103 the data layer holds 103 and the control layer 104, so a file with the two
        // layers swapped does not match.
        cell_at(1, 0, tab) = mark;
        cell_at(1, 0, tab + kControlLayerOffset) = int16_t(mark + 1);
    }
};

// With gLM at 1 the item leaves through exit_layoutmode; with gLM at 0 it only sets the menu, the
// redraw flag and the undo level.
TEST_F(LayoutMenu, ViewModeLeavesLayoutModeOrSettlesTheMenu) {
    open_window(kSellingWindow);
    gLM = 1;
    run(kLayoutMenu, kLayoutViewMode);
    EXPECT_TRUE(reached("exit_layoutmode")) << route_names();

    routes().clear();
    gLM = 0;
    gWR = 0;
    // Neither this 3 nor the 0 in gWR is a value expected below, so the 50 and the 1 must come
    // from the command.
    g_undo_level = 3;
    run(kLayoutMenu, kLayoutViewMode);
    EXPECT_FALSE(reached("exit_layoutmode"));
    EXPECT_TRUE(platform::menu_item_checked(kLayoutMenu, kLayoutViewMode));
    EXPECT_FALSE(platform::menu_item_checked(kLayoutMenu, kLayoutLayoutMode));
    EXPECT_TRUE(platform::menu_item_enabled(kLayoutMenu, kLayoutLayoutMode));
    EXPECT_FALSE(platform::menu_item_enabled(kLayoutMenu, kLayoutSaveWindowPositions));
    EXPECT_EQ(gWR, 1);
    EXPECT_EQ(g_undo_level, 50);
    EXPECT_EQ(g_layoutwindow, kSellingWindow);
}

// The password window comes up only with security on, no authorisation, edit mode off and layout
// mode not yet entered. Leaving layout mode needs no authorisation, as the last case shows.
TEST_F(LayoutMenu, LayoutModeAsksLevelTwoUntilAuthorised) {
    struct Case {
        int16_t security, authorised, lm, em;
        const char* reached;
    } cases[] = {
        {1, 0, 0, 0, "BuildPassWordAuthWnd"}, {1, 1, 0, 0, "LayoutMode"},
        {1, 0, 0, 1, "LayoutMode"}, // edit mode lets it through
        {0, 0, 0, 0, "LayoutMode"},           {1, 0, 1, 0, "exit_layoutmode"},
    };
    open_window(kSellingWindow);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.security << c.authorised << c.lm << c.em);
        routes().clear();
        g_LMsecurity_enabled = c.security;
        // Despite its name this global acts as the mark of a given authorisation: with security
        // on, 0 leads to the password window and 1 straight to LayoutMode.
        g_layoutmode_security_enabled = c.authorised;
        gLM = c.lm;
        gEM = c.em;
        g_authentication_level = 0;
        run(kLayoutMenu, kLayoutLayoutMode);
        EXPECT_EQ(first_route(), c.reached);
        // The pointer is made a string first, so that the texts are compared and not the
        // addresses. Level 2 is expected only with the password window; otherwise the 0 set above
        // must remain.
        EXPECT_EQ(g_authentication_level, std::string(c.reached) == "BuildPassWordAuthWnd" ? 2 : 0);
    }
}

TEST_F(LayoutMenu, TemplatesResetThePadStateAndRereadEveryTab) {
    open_window(kSellingWindow);
    gAT = kSalesOrderTab;
    g_security_enabled = 1;
    g_layout_template = 1;
    run(kLayoutMenu, kLayoutLayout3);
    EXPECT_EQ(g_authentication_level, 8);
    EXPECT_EQ(g_layout_template, 1) << "nothing changes before the authorisation";

    // Default comes second on purpose of the check: the template is 1 at the start, so a first run
    // of Default would pass even if it changed nothing.
    for (int16_t item : {kLayoutLayout2, kLayoutDefault}) {
        SCOPED_TRACE(item);
        routes().clear();
        // Everything the command should reset gets a value other than 0 first, otherwise the zeros
        // below would prove nothing.
        g_keypad_page = 4;
        g_touchpad = 2;
        g_keypad = 1;
        g_customsplit_amount = 3;
        cell_at(101, 0, kOrderLayoutCopyLayer) = 1;
        g_window_read_A.fill(1);
        run(kLayoutMenu, item);
        // Templates count from 1 at the Default item, so the item's distance from it plus one is
        // the template.
        EXPECT_EQ(g_layout_template, item - kLayoutDefault + 1);
        EXPECT_EQ(g_keypad_page, 0);
        EXPECT_EQ(g_touchpad, 0);
        EXPECT_EQ(g_keypad, 0);
        // The custom split goes back to 0 only for Default; a change to Layout 2 keeps the 3.
        EXPECT_EQ(g_customsplit_amount, item == kLayoutDefault ? 0 : 3);
        EXPECT_EQ(cell_at(101, 0, kOrderLayoutCopyLayer), 0);
        EXPECT_EQ(argument_of("change_tab"), kSalesOrderTab);
        // The flags were all 1, so a 0 for each tab from 1 to 20 means its window data will be
        // read again.
        for (int tab = 1; tab <= 20; ++tab)
            EXPECT_EQ(g_window_read_A[size_t(tab)], 0) << tab;
        for (int16_t i = kLayoutDefault; i <= kLayoutLayout3; ++i)
            EXPECT_EQ(platform::menu_item_checked(kLayoutMenu, i), i == item) << i;
    }
}

// The form is the item number less 20 except for two items that trade places: item 24 selects form
// 5 and item 25 selects form 4. Items 21, 23 and 24 select printer 1, the others printer 0.
TEST_F(LayoutMenu, PrintFormItemsChooseTheirFormAndPrinter) {
    struct Case {
        int16_t item, form;
        int32_t printer;
    } cases[] = {{21, 1, 1}, {22, 2, 0}, {23, 3, 1}, {24, 5, 1},
                 {25, 4, 0}, {26, 6, 0}, {27, 7, 0}, {28, 8, 0}};
    open_window(kSellingWindow);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        routes().clear();
        // No case expects 9, so a command that leaves the printer alone fails.
        g_selectedprinter = 9;
        run(kLayoutMenu, c.item);
        EXPECT_EQ(g_invoice_print_form, c.form);
        EXPECT_EQ(g_selectedprinter, c.printer);
        EXPECT_EQ(argument_of("receipt_layout"), c.form);
        for (int16_t i = 21; i <= 28; ++i) {
            EXPECT_TRUE(platform::menu_item_enabled(kLayoutMenu, i));
            EXPECT_EQ(platform::menu_item_checked(kLayoutMenu, i), i == c.item) << i;
        }
    }
}

TEST_F(LayoutMenu, MenuStateChecksTheChosenFormsItem) {
    open_window(kSellingWindow);
    gAT = kSalesOrderTab;
    gLM = 1;
    // These are the two forms for which 20 + form gives the wrong item: form 5 belongs to item 24,
    // not 25.
    for (int16_t form : {5, 4}) {
        g_invoice_print_form = form;
        // Needed on each pass: the check that form 5 put on item 24 would otherwise still be there
        // when form 4 expects that item unchecked.
        setmenu100(); // all eight on, none checked
        update_menu(kSellingWindow);
        const int16_t item = form == 5 ? 24 : 25;
        EXPECT_TRUE(platform::menu_item_checked(kLayoutMenu, item)) << form;
        EXPECT_FALSE(platform::menu_item_checked(kLayoutMenu, int16_t(20 + form))) << form;
    }
}

// Template 3 is copied over 1 and 2, template 2 only over 1, and template 1 only over 2. Template
// 3 is never a target.
TEST_F(LayoutMenu, CopyOverwritesTheOtherTemplatesAfterYes) {
    struct Case {
        int16_t from;
        bool layout1, layout2, layout3; // which files are written
    } cases[] = {{3, true, true, false}, {2, true, false, false}, {1, false, true, false}};
    open_window(kSellingWindow);
    gAT = kSalesOrderTab;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        // Files from the case before would look like fresh copies. An empty name is skipped
        // because its path would be the folder itself.
        for (const std::string& f : gDBLayout_A)
            if (!f.empty()) platform::remove_file(default_folder() + f);
        mark_layers(kSalesOrderTab, int16_t(100 + c.from));
        g_layout_template = c.from;

        // In this question button 1 refuses and button 2 agrees; after the refusal both files must
        // still be missing.
        platform::test_push_button_answer(1); // "No"
        run(kLayoutMenu, kLayoutCopyToOthers);
        EXPECT_EQ(record_of(default_folder() + "DB Layout", 3), "");
        EXPECT_EQ(record_of(default_folder() + "DB Layout2", 3), "");

        platform::test_push_button_answer(2); // "Yes"
        run(kLayoutMenu, kLayoutCopyToOthers);
        ASSERT_NE(last_asked(), nullptr);
        EXPECT_EQ(last_asked()->title, "Do you want to copy this Layout?");
        EXPECT_EQ(g_layout_template, c.from);
        // Templates count from 1 and this array from 0, hence the t - 1 below.
        const bool written[] = {c.layout1, c.layout2, c.layout3};
        for (int t = 1; t <= 3; ++t) {
            const std::string path = default_folder() + gDBLayout_A[size_t(t)];
            if (!written[t - 1]) {
                // This covers the source template too. Its file was removed above and is not
                // written again, so the copies come from the cells in memory and not from that
                // file.
                EXPECT_EQ(record_of(path, 3), "") << t;
                continue;
            }
            EXPECT_EQ(record_of(path, 3), packed(kSalesOrderTab)) << t;
            // The control layer is stored twice, in records 13 and 23, while the data layer is in
            // record 3.
            EXPECT_EQ(record_of(path, 13), packed(kOrderControlsLayer)) << t;
            EXPECT_EQ(record_of(path, 23), packed(kOrderControlsLayer)) << t;
        }
    }
}

TEST_F(LayoutMenu, CopyNamesTheTargetThatFailedAndKeepsTheOthers) {
    open_window(kSellingWindow);
    gAT = kSalesOrderTab;
    mark_layers(kSalesOrderTab, 77);
    g_layout_template = 3;
    // A folder in the place of the file makes writing the Default template fail, while Layout 2
    // can still be written.
    ASSERT_EQ(platform::make_folder(default_folder() + "DB Layout"), platform::kNoErr);
    platform::test_push_button_answer(2);
    run(kLayoutMenu, kLayoutCopyToOthers);
    EXPECT_EQ(record_of(default_folder() + "DB Layout2", 3), packed(kSalesOrderTab));
    ASSERT_NE(last_asked(), nullptr);
    EXPECT_EQ(last_asked()->alert_kind, 0);
    EXPECT_NE(last_asked()->text.find("\"Default\""), std::string::npos) << last_asked()->text;
    // The message may name only the target that failed, not the one that was written.
    EXPECT_EQ(last_asked()->text.find("Layout 2"), std::string::npos) << last_asked()->text;
}

TEST_F(LayoutMenu, BackupWritesADatedPairAndNeverReplacesOne) {
    open_window(kSellingWindow);
    gAT = kSalesOrderTab;
    const std::string backups = database + "/data/backups/";
    // The clock stands at kNoon, so the name worked out here is the one the command will use.
    const std::string name = layout_backup_name(kSalesOrderTab, kNoon);
    EXPECT_EQ(name.rfind("Layout 3-", 0), 0u);
    EXPECT_EQ(name.size(), std::string("Layout 3-yyyyMMdd-HHmmss").size());

    platform::test_push_button_answer(1); // "No"
    run(kLayoutMenu, kLayoutBackupLayout);
    EXPECT_EQ(record_of(backups + name, 0), "");

    mark_layers(kSalesOrderTab, 11);
    platform::test_push_button_answer(2);
    run(kLayoutMenu, kLayoutBackupLayout);
    // Must be packed before the layers are marked again, because packed() reads the cells as they
    // are at that moment.
    const std::string first_data = packed(kSalesOrderTab);
    mark_layers(kSalesOrderTab, 22);
    platform::test_push_button_answer(2);
    // The time has not moved, so this backup meets the name of the first one and has to take the
    // suffix "-2".
    run(kLayoutMenu, kLayoutBackupLayout);

    EXPECT_EQ(record_of(backups + name, 0), first_data);
    EXPECT_EQ(record_of(backups + name + "-2", 0), packed(kSalesOrderTab));
    // A backup holds the pair in records 0 and 1, unlike the layout files with their records 3, 13
    // and 23.
    EXPECT_EQ(record_of(backups + name + "-2", 1), packed(kOrderControlsLayer));
    ASSERT_NE(last_asked(), nullptr);
    EXPECT_NE(last_asked()->text.find(name + "-2"), std::string::npos) << "the outcome is told";
}

// The report browser sorts before it builds the report, window 72 goes straight to building it,
// and the items window does nothing. The two report paths are told apart afterwards by 1 or 2 in
// g_databrowser_print.
TEST_F(LayoutMenu, ViewPrintedLayoutByFrontWindow) {
    struct Case {
        int front;
        const char* routes;
        int16_t databrowser_print;
    } cases[] = {
        {kSellingWindow, "print_layout", 0},
        {kReportBrowserWindow, "browser_sort ReadWindowPosition ReportWindow PrintReport", 1},
        {72, "ReadWindowPosition ReportWindow PrintReport", 2},
        {kItemsWindow, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.front);
        close_all();
        routes().clear();
        open_window(c.front);
        g_databrowser_print = 0;
        // Starts at a different window, so that the change to kReportWindow on the report paths
        // can be seen.
        g_activelistwindow = kListWindow;
        g_parent_total = 12;
        g_offset_vertical = 5;
        // Only the selling window is expected to clear these cells before it prints.
        for (int layer = 90; layer <= 94; ++layer)
            cell_at(119, 0, layer) = 1;
        run(kLayoutMenu, kLayoutViewPrintedLayout);
        EXPECT_EQ(route_names(), c.routes);
        EXPECT_EQ(g_databrowser_print, c.databrowser_print);
        if (c.front == kSellingWindow) {
            EXPECT_EQ(g_offset_vertical, 0);
            for (int layer = 90; layer <= 94; ++layer)
                EXPECT_EQ(cell_at(119, 0, layer), 0) << layer;
        }
        if (c.databrowser_print != 0) {
            EXPECT_EQ(g_activelistwindow, kReportWindow);
            EXPECT_EQ(g_active_report_tab, 9);
        }
    }
}

TEST_F(LayoutMenu, DownloadTakesTheEnteredNameOrTheWindowsDefault) {
    struct Case {
        int response; // of the file-name prompt: 0 the default button, 2 "Cancel"
        const char* entered;
        bool downloads;
    } cases[] = {{0, "MyLayout", true}, {2, "", true}, {0, "", false}};
    open_window(kSellingWindow);
    gAT = kSalesOrderTab;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.response);
        routes().clear();
        // The question and the prompt that follows it take their answers from separate calls, so
        // both are pushed before the run.
        platform::test_push_button_answer(2); // "Yes"
        platform::test_push_prompt_answer(c.response, {c.entered});
        run(kLayoutMenu, kLayoutDownloadLayout);
        EXPECT_EQ(reached("import_web_file"), c.downloads);
    }
    routes().clear();
    platform::test_push_button_answer(1); // "No"
    run(kLayoutMenu, kLayoutDownloadLayout);
    EXPECT_EQ(route_names(), "");
}

} // namespace
