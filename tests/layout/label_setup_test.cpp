// The Print Labels window 9: what it proposes, custom sheets, its keys and buttons, and the
// label print it starts.
#include "common/command_numbers.h"
#include "print_fixture.h"

#include "common/command_queue.h"
#include "common/design_state.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/lookup.h"
#include "common/preference_numbers.h"
#include "common/print_state.h"
#include "common/report_state.h"
#include "common/text_rules.h"
#include "layout/label_printing.h"
#include "layout/label_setup.h"
#include "layout/print_jobs.h"
#include "platform/controls.h"
#include "platform/controls_common.h"
#include "platform/menus.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "shell/commands.h"
#include "storage/field_grid.h"
#include "storage/layout_records.h"
#include "storage/list_files.h"
#include "storage/preferences.h"

using namespace print_test;
using platform::make_rect;

namespace {

// Puts one item in list 1, with "W-1" in cell 1 and its stock "12.0" in cell 9. Each test calls
// PrintLabels itself, after setting the state the window should read as it opens. Keys and buttons
// leave their command number in g_menuNum, and the work behind it happens only when the test runs
// menu_actions.
class LabelWindow : public PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        g_labeldatabase = 1;
        g_print_from_where = 0;
        CFIndexSet(1, 1, "W-1");
        CFIndexSet(1, 9, "12.0");
        set_field_cell(1, 1, "W-1");
    }
    // A test that stops early or does not close the window leaves it open, so it is closed here
    // while the base fixture's state still exists.
    void TearDown() override {
        if (platform::window_exists(kLabelWindow)) platform::close_window(kLabelWindow);
        PrintTest::TearDown();
    }

    std::string text(int control) { return platform::control_text(kLabelWindow, control); }
    void type(int control, const std::string& value) {
        platform::set_control_text(kLabelWindow, control, value);
    }
    bool enabled(int control) { return platform::control_enabled(kLabelWindow, control); }
    void choose_size(int item) { platform::set_control_value(kLabelWindow, kLabelSizePopup, item); }
    // Values go in the order of the array: height, width, columns, rows, vertical and horizontal
    // spacing, left and top margin, name. A shorter list leaves the later entries as they were, so
    // six values keep the margins and the name. More than nine would read past the array.
    void custom_sheet(const std::vector<std::string>& fields) {
        const int controls[] = {kLabelHeight,     kLabelWidth,     kLabelColumns,
                                kLabelRows,       kLabelVSpacing,  kLabelHSpacing,
                                kLabelLeftMargin, kLabelTopMargin, kLabelName};
        for (size_t k = 0; k < fields.size(); ++k)
            type(controls[k], fields[k]);
    }
};

// The stock "12.0" from SetUp has to come out as the whole number 12. Table 2 gives 1 although
// cell 9 still holds the stock, and a report takes its row count, here 3.
TEST_F(LabelWindow, ItProposesTheLabelsOfWhereItWasOpened) {
    struct Case {
        int16_t from;
        int16_t table;
        int16_t report;
        int32_t rows;
        const char* proposed;
    } cases[] = {
        {0, 1, 0, 0, "12"}, // an item: its stock
        {0, 2, 0, 0, "1"},  // a contact: one
        {1, 1, 1, 3, "3"},  // a report: one per row
    };
    for (const Case& c : cases) {
        g_print_from_where = c.from;
        g_labeldatabase = c.table;
        g_browser_report = c.report;
        g_browser_items = c.rows;
        PrintLabels();
        EXPECT_EQ(ltrim(text(kLabelCount)), c.proposed) << c.from << "/" << c.table;
        platform::close_window(kLabelWindow);
        // The open flag is zeroed together with the window, so each pass starts as a first opening
        // does.
        g_windowopen_A[kLabelWindow] = 0;
    }
}

// The margins have to be in the preferences before PrintLabels, which fills the entries from them.
// Print is already the default button but starts disabled, and Columns is locked because format 1
// is a fixed sheet.
TEST_F(LabelWindow, AFirstOpeningChoosesFormatOneWithTheMarginsOfThePreferences) {
    g_pref_A[kPrefLabelLeftMargin] = 12;
    g_pref_A[kPrefLabelTopMargin] = 30;
    PrintLabels();
    EXPECT_EQ(g_label_format, 1);
    EXPECT_EQ(platform::control_value(kLabelWindow, kLabelSizePopup), 1);
    EXPECT_FALSE(enabled(kLabelPrintButton));
    EXPECT_FALSE(enabled(kLabelColumns));
    EXPECT_EQ(ltrim(text(kLabelLeftMargin)), "12");
    EXPECT_EQ(ltrim(text(kLabelTopMargin)), "30");
    EXPECT_TRUE(platform::is_default_button(kLabelWindow, kLabelPrintButton));
    EXPECT_EQ(g_windowopen_A[kLabelWindow], 1);
}

TEST_F(LabelWindow, TheMetricRegionUsesTheA4Menu) {
    g_pref_A[kPrefRegion] = 3;
    PrintLabels();
    choose_size(1);
    // Return takes the chosen size and queues the print command by itself; no refresh is called
    // first. Size 1 holds 40 labels in this region, against 30 in the sheet counts tested further
    // down.
    keypress_label_setup(13);
    EXPECT_EQ(g_labels_page, 40);
    EXPECT_EQ(g_menuNum, 243);
    EXPECT_EQ(platform::menu_item_title(406, 1).find("A4") != std::string::npos, true);
}

TEST_F(LabelWindow, ACustomSheetIsFilledFromItsEntriesAndStoredOnPrint) {
    CFIndexClear(0);
    const std::vector<std::string> stored = {"1.5", "3", "2", "5", "10", "20", "4", "6", "Jars"};
    // Each custom sheet has its own run of cells, 20 apart: sheet 2 starts at 21, so its columns
    // are in cell 23 and its name in cell 29, while sheet 1 has its columns in cell 3.
    for (size_t k = 0; k < stored.size(); ++k)
        CFIndexSet(0, 21 + long(k), stored[k]);
    ASSERT_EQ(save_list(0, kCustomLabelFile, kDefaultFolder), 0);
    PrintLabels();
    choose_size(7); // custom sheet 2
    // Empties the command first, so that the 247 checked below can only come from the Tab key.
    queue_command(kNoCommand, 0);
    keypress_label_setup(9); // Tab: the window follows the pop-up
    EXPECT_EQ(g_menuNum, 247);
    menu_actions();
    EXPECT_EQ(text(kLabelName), "Jars");
    EXPECT_EQ(text(kLabelColumns), "2");
    EXPECT_TRUE(enabled(kLabelColumns));
    // 2 columns times 5 rows give the 10 labels.
    EXPECT_EQ(text(kLabelPerSheet), "10 Labels per sheet");
    EXPECT_EQ(g_customlabel_rows, 5);
    // Typed values are stored when Print is used.
    type(kLabelColumns, "3");
    type(kLabelName, "Big jars");
    keypress_label_setup(13);
    EXPECT_EQ(g_menuNum, 243);
    // Clearing the list before reading the file back proves that the new values come from disk and
    // not from memory.
    CFIndexClear(0);
    ASSERT_EQ(open_list(kDefaultFolder, 0, kCustomLabelFile), 0);
    EXPECT_EQ(CFIndexGet(0, 23), "3");
    EXPECT_EQ(CFIndexGet(0, 29), "Big jars");
    EXPECT_EQ(CFIndexGet(0, 3), "") << "sheet 1 is left alone";
    // The typed height is scaled by 144, so 1.5 becomes 216.
    EXPECT_EQ(g_customlabel_height, 1.5 * 144);
}

// Every case breaks one rule: 11 columns, no rows, no height, or a vertical spacing of -4. All six
// entries are typed again each time, so no bad value carries over from the case before.
TEST_F(LabelWindow, ACustomSheetThatCannotBePrintedIsRefused) {
    PrintLabels();
    choose_size(6);
    struct Case {
        std::vector<std::string> fields;
        const char* why;
    } cases[] = {
        {{"1", "2", "11", "5", "0", "0"}, "1 to 10 columns"},
        {{"1", "2", "3", "0", "0", "0"}, "at least one row"},
        {{"0", "2", "3", "5", "0", "0"}, "a height and a width"},
        {{"1", "2", "3", "5", "-4", "0"}, "cannot be negative"},
    };
    for (const Case& c : cases) {
        // With the command reset to none, a g_menuNum of 0 after Return shows that the refusal
        // queued nothing.
        queue_command(kNoCommand, 0);
        custom_sheet(c.fields);
        keypress_label_setup(13);
        EXPECT_EQ(g_menuNum, 0) << c.why;
        EXPECT_FALSE(enabled(kLabelPrintButton));
        EXPECT_NE(text(kLabelStatus).find(c.why), std::string::npos) << text(kLabelStatus);
    }
    CFIndexClear(0);
    // Opening must fail because a refused sheet may not even create the file.
    EXPECT_NE(open_list(kDefaultFolder, 0, kCustomLabelFile), 0) << "nothing was stored";
}

// Format 1 holds 30 labels and the count is rounded up to whole sheets: 30 fit on one, 31 need a
// second, and 95 need four because three hold only 90. The plural texts begin with a space, which
// the exact comparison includes.
TEST_F(LabelWindow, TheRefreshCountsTheSheetsNeeded) {
    PrintLabels();
    for (const auto& [count, said] : std::vector<std::pair<std::string, std::string>>{
             {"30", "1 sheet is needed"}, {"31", " 2 sheets needed"}, {"95", " 4 sheets needed"}}) {
        choose_size(1);
        type(kLabelCount, count);
        label_window_refresh_command();
        EXPECT_EQ(text(kLabelStatus), said);
        EXPECT_TRUE(enabled(kLabelPrintButton));
    }
}

TEST_F(LabelWindow, EscapeClosesTheWindowAndGoesBack) {
    PrintLabels();
    keypress_label_setup(27);
    EXPECT_FALSE(platform::window_exists(kLabelWindow));
    EXPECT_EQ(g_windowopen_A[kLabelWindow], 0);
    EXPECT_EQ(g_menuNum, 304);
    EXPECT_EQ(g_scale, 100);
}

// Follows a print from the button to the finished PDF. The label layout and the item's record must
// both be saved before the window opens, since the job has a stored layout and item to print from.
TEST_F(LabelWindow, PrintStartsTheLabelJobFromTheWindow) {
    place(2, kLabelLayer, make_rect(115, 85, 135, 205));
    ASSERT_EQ(put_layout_record(kLabelLayer, 2, kLabelLayoutFile), 0);
    CFIndexClear(9);
    CFIndexSet(9, 1, "W-1");
    CFIndexSet(9, 2, "Widget");
    ASSERT_EQ(save_list(9, "W-1", kItemFolder), 0);
    PrintLabels();
    choose_size(1);
    type(kLabelCount, "35");
    type(kLabelLeftMargin, "8");
    // The button only queues command 243; the window closes and the job is made in menu_actions.
    labelPrintButtons(kLabelPrintButton); // as a click on Print
    ASSERT_EQ(g_menuNum, 243);
    menu_actions();
    EXPECT_FALSE(platform::window_exists(kLabelWindow));
    EXPECT_EQ(g_pref_A[kPrefLabelLeftMargin], 8);
    ASSERT_EQ(jobs().size(), 1u);
    EXPECT_EQ(jobs()[0].name, " Labels");
    // 35 labels at 30 to a sheet spill onto a second page.
    EXPECT_EQ(pdf_pages(last_pdf()), 2);
    EXPECT_EQ(g_print_label_pages, 2);
}

} // namespace
