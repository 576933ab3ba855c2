// Printed forms in the document layout window: the Layout menu's form items, the shift they are
// shown with (and saved without), and View Printed Layout showing the open order.
#include "designer_fixture.h"

#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/design_state.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/open_order.h"
#include "common/tab_numbers.h"
#include "common/window_numbers.h"
#include "designer/document_layouts.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "records/record_windows.h"
#include "shell/commands.h"
#include "storage/cell_tables.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/layout_records.h"

#include <cstdlib>

using namespace designer_test;

namespace {

constexpr const char* kPrintForms = "DB Print_layout";

class DocumentLayoutsTest : public DesignerTest {
protected:
    // Stores forms 1-8 with cell 1 at (10 × form, 20) and control 2 at (5, 5 × form).
    static void store_forms() {
        // Form 3, for example, has cell 1 at (30, 20, 50, 200) and control 2 at (5, 15, 25, 95),
        // so a wrongly loaded form shows in the numbers.
        for (int form = 1; form <= 8; ++form) {
            place(1, kDocumentLayer, 10 * form, 20, 10 * form + 20, 200);
            place(2, kDocumentLayer + 10, 5, 5 * form, 25, 5 * form + 80);
            ASSERT_EQ(put_layout_record(kDocumentLayer, form, kPrintForms), 0);
            // A form's controls are a record of their own, on the layer ten above and numbered ten
            // above: form 3 is records 3 and 13.
            ASSERT_EQ(put_layout_record(kDocumentLayer + 10, form + 10, kPrintForms), 0);
        }
    }
    // Queues the command and carries it out at once, so a test can check the result on the next
    // line.
    static void run(int16_t menu, int16_t item) {
        queue_command(menu, item);
        menu_actions();
    }
};

TEST_F(DocumentLayoutsTest, LayoutMenuItemsLoadTheirFormShifted) {
    store_forms();
    // The items do not follow the form numbers throughout: item 24 is form 5 and item 25 is form
    // 4.
    const struct {
        int16_t item, form;
    } cases[] = {{21, 1}, {22, 2}, {23, 3}, {24, 5}, {25, 4}, {26, 6}, {27, 7}, {28, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        run(kLayoutMenu, c.item);
        EXPECT_EQ(g_invoice_print_form, c.form);
        EXPECT_EQ(g_layout_format, 1);
        // The shown form is 30 higher and 70 further right than the stored one. Form 1's cell goes
        // from (10, 20, 30, 200) to (-20, 90, 0, 270), so negative tops are expected.
        EXPECT_EQ(rect(1, kDocumentLayer),
                  platform::make_rect(10 * c.form - 30, 90, 10 * c.form - 10, 270));
        // The controls layer must move by the same amounts, or controls and fields would no longer
        // line up.
        EXPECT_EQ(rect(2, kDocumentLayer + 10),
                  platform::make_rect(-25, 5 * c.form + 70, -5, 5 * c.form + 150));
    }
}

TEST_F(DocumentLayoutsTest, ASavedFormIsStoredWhereItWasAndStaysShiftedOnScreen) {
    store_forms();
    receipt_layout(3);
    front(kDocumentLayoutWindow);
    gLayoutFormat = 1;
    gAT = kDocumentLayoutTab;
    place(1, kDocumentLayer, 100, 150, 130, 300); // moved on screen
    // Saving takes the shift off for the record, but the cells in memory must come out unchanged,
    // since the window still shows them.
    ASSERT_EQ(write_layout(0, 0), 0);
    EXPECT_EQ(rect(1, kDocumentLayer), platform::make_rect(100, 150, 130, 300));
    // Loading the saved form again must give the same place. A shift left in the record would be
    // added a second time here.
    receipt_layout(3);
    EXPECT_EQ(rect(1, kDocumentLayer), platform::make_rect(100, 150, 130, 300));
    // Zeroed so that the rectangle checked below can only have come from the record.
    place(1, kDocumentLayer, 0, 0, 0, 0);
    // Reading the record directly applies no shift, so this is the stored place: 100 + 30 = 130
    // down and 150 - 70 = 80 across.
    ASSERT_EQ(get_layout_record(kDocumentLayer, 3, kPrintForms, 0), 0);
    EXPECT_EQ(rect(1, kDocumentLayer), platform::make_rect(130, 80, 160, 230));
}

TEST_F(DocumentLayoutsTest, ViewPrintedLayoutShowsTheOrdersLabelsAndValuesInWindowFour) {
    store_forms();
    g_invoice_print_form = 2;
    gAT = kSalesOrderTab;
    set_field_label(59, kSalesOrderTab, "Order");
    set_field_label(71, kSalesOrderTab, "Total");
    set_field_cell(59, kSalesOrderTab, ""); // an empty order
    set_field_cell(71, kSalesOrderTab, "");
    // An old value left in the layout window's grid. The order's field is empty, so the view has
    // to copy empty values too, or "stale" would stay on the form.
    set_field_cell(59, kDocumentLayoutTab, "stale");
    run(kLayoutMenu, kLayoutViewPrintedLayout);
    EXPECT_EQ(platform::front_window(), kDocumentLayoutWindow);
    EXPECT_EQ(gLayoutFormat, 1);
    EXPECT_EQ(field_label(59, kDocumentLayoutTab), "Order");
    EXPECT_EQ(field_label(71, kDocumentLayoutTab), "Total");
    EXPECT_EQ(field_cell(59, kDocumentLayoutTab), "");
    EXPECT_EQ(rect(1, kDocumentLayer), platform::make_rect(-10, 90, 10, 270)); // form 2
    // The menu command opened this window, not front(), so it is handed to TearDown here.
    if (platform::window_exists(kDocumentLayoutWindow)) opened.push_back(kDocumentLayoutWindow);

    // Open already: brought to the front with the order's new values.
    front(kSellingWindow);
    // Changed while window 4 is open behind the order window: the second run must copy the values
    // again and not merely raise the window.
    set_field_cell(59, kSalesOrderTab, " 1042");
    run(kLayoutMenu, kLayoutViewPrintedLayout);
    EXPECT_EQ(platform::front_window(), kDocumentLayoutWindow);
    EXPECT_EQ(field_cell(59, kDocumentLayoutTab), " 1042");
}

} // namespace

namespace {

// A picture of window 4 as a person sees it: the starter's invoice form with an order's values,
// saved as a PNG file into the folder named by LORVIK_SHOT_DIR (nothing is saved without it).
TEST_F(DocumentLayoutsTest, ScreenshotOfAPrintFormInWindowFour) {
    // The test works on copies of the starter's files in the temporary home, so the record written
    // below does not alter the source tree.
    const std::string starter =
        std::string(LORVIK_SOURCE_DIR) + "/resources/starter/Lorvik Database/data/default/";
    for (const char* file : {"DB Print_layout", "DB OrderFields"})
        write_text_file(folder_path(kDefaultFolder) + "/" + file, read_text_file(starter + file));
    open_field_names(kSalesOrderTab);
    // The shop's paper is white (the starter form leaves the window colour, cell 75, unset).
    ReadWindowPosition(1, kDocumentLayer, 1);
    // Rows 0 to 2 of a cell's colour are red, green and blue of its background; 0xFFFF in all
    // three is white.
    for (int row = 0; row < 3; ++row)
        color_at(g_background, row, kDocumentLayer) = 0xFFFF;
    // The colour was changed in memory only. Writing it to form 1's record keeps it when the form
    // is loaded again.
    ASSERT_EQ(put_layout_record(kDocumentLayer, 1, kPrintForms), 0);
    // The values go into the order's grid, not the form's, so the form can get them only through
    // print_layout. The returns in field 89 split the address into three lines.
    const struct {
        int field;
        const char* value;
    } order[] = {{37, "Harbour Street Cafe"},
                 {36, "12 Harbour Street"},
                 {35, "Portside 4021"},
                 {58, "INVOICE"},
                 {59, " 1042"},
                 {26, "12/18/26"},
                 {31, "ANN"},
                 {89, "Mrs J. Holloway\r4 Quay Lane\rPortside 4022"},
                 {69, "24.50"},
                 {70, "2.45"},
                 {71, "26.95"},
                 {62, "Thank you for your custom."},
                 {63, "Prices include service."}};
    for (const auto& f : order)
        set_field_cell(f.field, kSalesOrderTab, f.value);
    g_invoice_print_form = 1;
    gAT = kSalesOrderTab;
    print_layout(0);
    // Noted before the ASSERT, so the window is closed even if the test ends there. If it never
    // opened, TearDown passes over it.
    opened.push_back(kDocumentLayoutWindow);
    ASSERT_EQ(platform::front_window(), kDocumentLayoutWindow);
    EXPECT_EQ(field_cell(59, kDocumentLayoutTab), " 1042");
    platform::set_window_bounds(kDocumentLayoutWindow, platform::make_rect(40, 40, 900, 760));
    print_layout_window(kDocumentLayoutWindow);
    // An unset and an empty variable both skip the picture; the checks above and the drawing of
    // the form still run.
    const char* dir = std::getenv("LORVIK_SHOT_DIR");
    if (dir && *dir) {
        EXPECT_TRUE(platform::test_save_window_png(kDocumentLayoutWindow,
                                                   std::string(dir) + "/document-print-form.png"));
    }
}

} // namespace
