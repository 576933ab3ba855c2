// Pictures of the item, contact and document-layout windows as a person sees them: saved as PNG
// files into the folder named by LORVIK_SHOT_DIR (nothing is saved without it), for looking at
// under a real display.
#include "records/records_fixture.h"

#include "common/design_state.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "platform/draw.h"
#include "platform/fonts.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "records/auto_pricing.h"
#include "records/options_window.h"
#include "records/record_windows.h"
#include "storage/cell_tables.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"
#include "support/screenshots.h"

#include <cstdlib>

namespace {

// Both tests build their forms by hand through these helpers, which write straight into the global
// cell tables. RecordsTest supplies the temporary home folder, the fixed clock and the cleared
// record buffers.
class RecordScreenshots : public RecordsTest {
protected:
    // A labelled data cell.
    void field(int c, int layer, int top, int left, int width, const std::string& label) {
        // Rows 0 to 3 are top, left, bottom and right. The height is fixed at 24, so a cell placed
        // at top 60 ends at 84; callers wanting a taller box overwrite row 2 afterwards.
        cell_at(c, 0, layer) = int16_t(top);
        cell_at(c, 1, layer) = int16_t(left);
        cell_at(c, 2, layer) = int16_t(top + 24);
        cell_at(c, 3, layer) = int16_t(left + width);
        for (int row = 0; row < 3; ++row) {
            // Rows 0 to 2 hold the background colour, here white; rows 3 to 5 take a second,
            // nearly black colour.
            color_at(c, row, layer) = 65535;
            color_at(c, row + 3, layer) = 4000;
        }
        wfield_at(c, 0, layer) = 1;
        wfield_at(c, 2, layer) = 1;
        wfield_at(c, 4, layer) = 1;
        font_at(c, 0, layer) = int16_t(platform::kArialFont);
        font_at(c, 1, layer) = 14;
        set_field_label(c, layer, label);
    }
    // Cell 75 of a layer is its background cell, so its first three colour rows tint the whole
    // form.
    void background(int layer, uint16_t r, uint16_t g, uint16_t b) {
        const uint16_t c[3] = {r, g, b};
        for (int row = 0; row < 3; ++row)
            color_at(75, row, layer) = c[row];
    }
};

TEST_F(RecordScreenshots, RecordWindows) {
    g_totalfields = 100;
    background(1, 60000, 62000, 65535);
    background(2, 62000, 65535, 60000);
    background(5, 65535, 65535, 65535);
    // The cell numbers are also the field numbers of the stored record, so cell 3 shows field 3,
    // the price. Cell 59 instead shows the record's position in the list.
    const int item_fields[] = {1, 2, 3, 9, 10, 13, 59};
    const char* item_labels[] = {"Item ID", "Description", "Price", "On hand",
                                 "Cost",    "Department",  "Record"};
    // The bound must equal the length of both arrays. Tops go up by 44, from 60 to 324, which
    // leaves a gap of 20 between cells 24 high.
    for (int k = 0; k < 7; ++k)
        field(item_fields[k], 1, 60 + k * 44, 160, 300, item_labels[k]);
    const int contact_fields[] = {1, 2, 4, 6, 10, 11, 13, 59};
    const char* contact_labels[] = {"Contact ID", "Name",   "Address", "City",
                                    "Phone",      "E-mail", "Type",    "Record"};
    for (int k = 0; k < 8; ++k)
        field(contact_fields[k], 2, 60 + k * 44, 160, 300, contact_labels[k]);
    // Cell 39 holds the record's picture on both forms. The helper would end it at 84, so its
    // bottom is moved to 220, and format 2 marks it as a picture cell.
    for (int layer : {1, 2}) {
        field(39, layer, 60, 520, 200, "");
        cell_at(39, 2, layer) = 220;
        wfield_at(39, 3, layer) = 2;
    }
    background(5, 58000, 58000, 58000);
    field(2, 5, 80, 120, 300, "Description");
    field(3, 5, 120, 120, 300, "Price");
    // The layout's sample texts go straight into the grid, because the records written below
    // belong to tables 1 and 2 and not to layer 5.
    set_field_cell(2, 5, "Stoneware mug, blue");
    set_field_cell(3, 5, "12.50");
    // A rounded box with a shadow on the control layer.
    field(1, 15, 200, 120, 300, "");
    // This stretches the box from 24 to 100 high, from top 200 to bottom 300.
    cell_at(1, 2, 15) = 300;
    wfield_at(1, 1, 15) = 4;
    wfield_at(1, 3, 15) = 100;
    wfield_at(1, 4, 15) = 4;
    // Format 1 is the print form, which is drawn with rulers.
    gLayoutFormat = 1;

    write_item("MUG-01", {{1, "MUG-01"},
                          {2, "Stoneware mug, blue"},
                          {3, "12.50"},
                          {9, "24"},
                          {10, "4.10"},
                          {13, "Kitchen"}});
    write_item("PLATE", {{1, "PLATE"}, {2, "Dinner plate"}, {3, "9.00"}});
    write_contact("C00042", {{1, "C00042"},
                             {2, "Harbour Cafe"},
                             {4, "2 Quay Road"},
                             {6, "Portsmouth"},
                             {10, "555 0142"},
                             {11, "orders@harbour.test"},
                             {13, "Vendor"}});
    // The windows find records by their row in the index, so the scan has to come after the files
    // are written and before a window is made.
    scan();

    g_last_record_A[1] = 1;
    MakeItemWindow();
    shoot(kItemsWindow, "window2-items.png");
    // The current tab and the row for table 2 are set before the contact window is made, as it
    // takes neither as an argument.
    gAT = kContactsTab;
    g_last_record_A[2] = 1;
    MakeContactWindow();
    shoot(kContactsWindow, "window3-contacts.png");
    MakeLayoutWindow();
    shoot(kDocumentLayoutWindow, "window4-document-layout.png");
}

TEST_F(RecordScreenshots, OptionsAndPriceRounding) {
    g_prefstring_A[134] = "0001000011";
    // Field 403 comes to 50 characters: 19 written out and 31 zeros appended.
    write_item("MUG-01", {{1, "MUG-01"},
                          {3, "12.50"},
                          {8, "  1"},
                          {10, "4.10"},
                          {15, "Inventory"},
                          {301, "2"},
                          {311, "SAUCER"},
                          {321, "Blue"},
                          {403, "000100001101035  10" + std::string(31, '0')}});
    scan();
    // This loads the record into the buffers and the grid without making the item window, so the
    // options window can be built on its own.
    show(1, "MUG-01");
    gAT = kItemsTab;
    BuildItemOptionsWnd();
    shoot(kOptionsWindow, "window68-item-options.png");
    write_contact("C00042", {{1, "C00042"}, {12, "Clerk"}, {13, "Employee"}, {14, "2"}});
    // The contact was written after the first scan, and show fails the test when the id is not in
    // the index.
    scan();
    show(2, "C00042");
    gAT = kContactsTab;
    BuildItemOptionsWnd();
    shoot(kOptionsWindow, "window68-contact-options.png");
    // The same builder makes all three options windows, and the current tab chooses between them.
    // Each call reuses the window number, so the picture is taken before the next build.
    gAT = kSalesOrderTab;
    BuildItemOptionsWnd();
    shoot(kOptionsWindow, "window68-order-options.png");
    // The rounding preferences are set before the window is built; the fixture had emptied them.
    g_prefstring_A[114] = "0.09";
    g_prefstring_A[118] = "0.49";
    g_prefstring_A[123] = "0.99";
    BuildPriceRoundingWnd();
    shoot(kPriceRoundingWindow, "window62-price-rounding.png");
}

} // namespace
