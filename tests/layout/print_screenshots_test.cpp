// Pictures of window 9, a printed receipt and a printed label page as a person sees them: saved
// as PNG files into the folder named by LORVIK_SHOT_DIR (nothing is saved without it), for
// looking at under a real display.
#include "print_fixture.h"

#include "common/design_state.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/lookup.h"
#include "common/preference_numbers.h"
#include "common/print_state.h"
#include "common/tab_numbers.h"
#include "layout/document_pages.h"
#include "layout/label_printing.h"
#include "layout/label_setup.h"
#include "layout/print_jobs.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "storage/field_grid.h"
#include "storage/layout_records.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "support/screenshots.h"

#include <filesystem>

using namespace print_test;
using layout_test::CellLook;
using platform::make_rect;

namespace {

class PrintScreenshots : public PrintTest {
protected:
    // The picture must exist even when no folder is named, so rendering is tested on every run. A
    // failed check leaves only this helper, and the test goes on to its next picture. An older
    // picture of the same name is replaced.
    void keep(const std::string& png, const std::string& name) {
        ASSERT_TRUE(std::filesystem::exists(png)) << name;
        if (!shot_dir().empty())
            std::filesystem::copy_file(png, shot_dir() + "/" + name,
                                       std::filesystem::copy_options::overwrite_existing);
    }
};

// Three pictures come from one fixture in turn. Each printed one is kept right after its job,
// because last_pdf() moves on with the next.
TEST_F(PrintScreenshots, TheLabelWindowAReceiptAndALabelPage) {
    // Window 9 for an item with 12 in stock.
    g_labeldatabase = 1;
    CFIndexClear(9);
    CFIndexSet(9, 1, "W-10042");
    CFIndexSet(9, 2, "Widget, blue");
    CFIndexSet(9, 9, "12");
    // The item is stored under the number that cell 1 shows, before the label window is opened for
    // it.
    ASSERT_EQ(save_list(9, "W-10042", kItemFolder), 0);
    CFIndexSet(1, 9, "12");
    set_field_cell(1, 1, "W-10042");
    PrintLabels();
    // Pending events are handled first so that the window has been drawn when it is saved.
    platform::test_pump_events(50);
    if (!shot_dir().empty()) {
        EXPECT_TRUE(platform::test_save_window_png(kLabelWindow, shot_dir() + "/label-window.png"));
    }
    platform::close_window(kLabelWindow);
    g_windowopen_A[kLabelWindow] = 0;

    // A receipt.
    start_order(8);
    // 2.5 times 2 is the 5.00 typed in as the total below.
    add_line(1, "W-10042", "Widget, blue", 2.5, 2);
    use_form(2);
    g_pref_A[kPrefReceiptWhenPosting] = 1;
    g_pref_A[kPrefReceiptPrinter] = 1;
    const char* names[] = {"Lorvik Coffee", "Ann Smith", "Total", "Cash"};
    const char* values[] = {"Lorvik Coffee", "Ann Smith", "5.00", "10.00"};
    for (int k = 0; k < 4; ++k) {
        // Position and look go on form layer 92, while text and label belong to the sales order
        // tab. The tops are 20, 50, 80 and 110, leaving 10 between rows.
        place(k + 1, 92, make_rect(20 + k * 30, 20, 40 + k * 30, 400), CellLook{.kind = 1});
        set_field_cell(k + 1, kSalesOrderTab, values[k]);
        set_field_label(k + 1, kSalesOrderTab, names[k]);
    }
    place(35, 92, make_rect(160, 40, 200, 400), CellLook{.format = 8});
    set_field_cell(35, kSalesOrderTab, "1001");
    print_invoice();
    keep(pdf_png(last_pdf(), 1, 100), "receipt.png");

    // A label page: format 1 with a barcode and the description.
    place(1, kLabelLayer, make_rect(115, 95, 115 + 40, 95 + 250), CellLook{.format = 8});
    place(2, kLabelLayer, make_rect(115 + 60, 95, 115 + 80, 95 + 300));
    ASSERT_EQ(put_layout_record(kLabelLayer, 2, kLabelLayoutFile), 0);
    // The job is started directly and not from the label window, so format, scale, counts and
    // pages are all set by hand before newPrint.
    g_print_from_where = 0;
    g_label_format = 1;
    g_scale = 50;
    g_total_labels_printed = 30;
    g_label_copies = 30;
    g_print_label_pages = 1;
    gprintRoutine = kPrintLabelSheet;
    g_selectedprinter = 1;
    newPrint(" Labels", 0);
    keep(pdf_png(last_pdf(), 1, 100), "labels.png");
}

} // namespace
