// Layout records: the 5002-byte stored form of a layer, both byte orders, layout files, and the
// undo/revert copies of layout mode.
#include "common/design_state.h"
#include "common/front_window.h"
#include "common/open_order.h"
#include "common/platform_wrappers.h"
#include "common/report_state.h"
#include "designer/cell_selection.h"
#include "platform/files.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "storage/cell_tables.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/layout_records.h"
#include "storage/layout_saves.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "support/fixture.h"

#include <cstring>

namespace {

// Fills cells 0-199 of a layer with values that differ by cell, row and table.
void fill_layer(int layer, int seed) {
    // Every value follows from seed, cell, row and table, so two layers filled with the same seed
    // start out equal, and one can serve as the untouched reference for the other. With seed 1,
    // the rectangle value of cell 1, row 0 is 1 + 7 = 8, the number several tests expect when a
    // read should have changed nothing.
    for (int cell = 0; cell < kLayoutCells; ++cell) {
        for (int row = 0; row < kCellRows; ++row) {
            cell_at(cell, row, layer) = int16_t(seed + cell * 7 + row);
            font_at(cell, row, layer) = int16_t(seed + cell * 3 + row + 1);
            color_at(cell, row, layer) = int32_t(seed * 11 + cell * 5 + row);
            wfield_at(cell, row, layer) = int16_t(seed + cell + row * 2);
        }
        // This overwrites the seeded value, so row 5 of the font table is the same in all filled
        // layers and cannot tell two seeds apart.
        font_at(cell, 5, layer) = int16_t(cell); // never negative: kept as stored
    }
}

void clear_layer(int layer) {
    for (int cell = 0; cell < kLayoutCells; ++cell)
        for (int row = 0; row < kCellRows; ++row) {
            cell_at(cell, row, layer) = 0;
            font_at(cell, row, layer) = 0;
            color_at(cell, row, layer) = 0;
            wfield_at(cell, row, layer) = 0;
        }
}

// Cells 0-100 of two layers hold the same values (rectangle rows 0 .. rect_rows - 1).
void expect_same_stored_cells(int a, int b, int rect_rows = kCellRows) {
    // The loop stops at 100 because a stored record holds 101 cells per row; higher cells never
    // reach the file. A failed ASSERT ends this helper, not the calling test. With rect_rows at 0
    // the rectangles are skipped and the other three tables are still compared.
    for (int cell = 0; cell <= 100; ++cell)
        for (int row = 0; row < kCellRows; ++row) {
            if (row < rect_rows) {
                ASSERT_EQ(cell_at(cell, row, a), cell_at(cell, row, b)) << cell << "/" << row;
            }
            ASSERT_EQ(font_at(cell, row, a), font_at(cell, row, b)) << cell << "/" << row;
            ASSERT_EQ(color_at(cell, row, a), color_at(cell, row, b)) << cell << "/" << row;
            ASSERT_EQ(wfield_at(cell, row, a), wfield_at(cell, row, b)) << cell << "/" << row;
        }
}

class LayoutRecords : public TempHome {
protected:
    void SetUp() override {
        TempHome::SetUp();
        // What a layer stands for belongs to the home it was read in.
        reset_layout_records();
        reset_layout_saves();
    }
    std::string file() const { return home + "/layout"; }
};

} // namespace

// A value's word is the table's base + row × 101 + cell, with bases 0, 606, 1212 and 1818 for
// rectangles, fonts, colours and widths. One table takes 6 × 101 = 606 words, so the four end at
// word 2423, and the marker stands apart at word 2499 of the 2501 that make up 5002 bytes.
TEST_F(LayoutRecords, PackedRecordHoldsTablesAtTheirWordsAndTheMarker) {
    clear_layer(3);
    cell_at(0, 0, 3) = 11;       // word 0
    cell_at(100, 5, 3) = -2;     // word 5 × 101 + 100 = 605
    font_at(7, 1, 3) = 12;       // word 606 + 101 + 7
    color_at(2, 3, 3) = 0x1ABCD; // low 16 bits only, word 1212 + 303 + 2
    wfield_at(4, 5, 3) = 9;      // word 1818 + 505 + 4
    gLayout.fill(0);
    pack_layout_data(3);
    EXPECT_EQ(gLayout[0], 11);
    // The buffer holds unsigned words, so -2 appears as its 16-bit pattern.
    EXPECT_EQ(gLayout[605], 0xFFFE);
    EXPECT_EQ(gLayout[606 + 101 + 7], 12);
    EXPECT_EQ(gLayout[1212 + 303 + 2], 0xABCD);
    EXPECT_EQ(gLayout[1818 + 505 + 4], 9);
    EXPECT_EQ(gLayout[2499], 12345);
}

TEST_F(LayoutRecords, RoundTripThroughAFileKeepsCells0To100AndLeavesTheRest) {
    fill_layer(3, 100);
    EXPECT_EQ(put_layout_record_at(3, 3, file()), 0);
    // Records are placed by number × 5002, so writing record 3 alone makes the file four records
    // long.
    EXPECT_EQ(platform::file_size(file()), 4 * 5002);

    fill_layer(40, 999); // the target layer's cells 101-199 must survive the load
    // Layer 50 is the reference for cells 101-199. The load writes to it too, since record 13
    // belongs to layer 40 + 10, but that reaches cells 0-100 at most, so the seed 999 values above
    // them stay.
    fill_layer(50, 999);
    get_layout_record_at(40, 3, file());
    expect_same_stored_cells(3, 40);
    for (int cell = 101; cell < kLayoutCells; ++cell)
        ASSERT_EQ(cell_at(cell, 0, 40), cell_at(cell, 0, 50)) << cell;
}

// A colour component is cut to 16 bits when packed and sign-extended when read. 0xFFFF therefore
// returns as -1 and 0x8000 as -32768; values up to 0x7FFF would come back unchanged.
TEST_F(LayoutRecords, ColourComponentWithTheHighBitSetComesBackNegative) {
    color_at(5, 0, 3) = 0xFFFF;
    color_at(6, 4, 3) = 0x8000;
    EXPECT_EQ(put_layout_record_at(3, 0, file()), 0);
    get_layout_record_at(48, 0, file());
    EXPECT_EQ(color_at(5, 0, 48), -1);
    EXPECT_EQ(color_at(6, 4, 48), -32768);
}

TEST_F(LayoutRecords, RecordWrittenInTheOtherByteOrderIsSwappedOnReading) {
    fill_layer(3, 300);
    pack_layout_data(3);
    // The same record as a machine of the other byte order writes it.
    std::string bytes(5002, '\0');
    // The low byte is put first and the pair is then exchanged, so the string ends up with the
    // high byte first, whatever machine runs the test.
    for (int w = 0; w < kLayoutRecordWords; ++w) {
        uint16_t v = gLayout[w];
        bytes[2 * w] = char(v & 0xFF);
        bytes[2 * w + 1] = char(v >> 8);
        std::swap(bytes[2 * w], bytes[2 * w + 1]);
    }
    uint16_t marker;
    // The marker is copied out in the machine's own order, as a reader would see it. 12345 is
    // 0x3039; stored high byte first and read on a little-endian machine it becomes 0x3930, which
    // is 14640. That value is how a foreign record can be told from a native one.
    std::memcpy(&marker, bytes.data() + 2 * 2499, 2);
    EXPECT_EQ(marker, 14640); // 12345 with its bytes exchanged
    write_text_file(file(), bytes);
    get_layout_record_at(41, 0, file());
    expect_same_stored_cells(3, 41);
}

// Font row 5 holds the distance and rectangle row 5 the anchor flag of the same cell. Cell 8 has
// the negative distance and loses both on loading; cell 9 has distance 0 and keeps its flag, so
// the rule works per cell. It is also why fill_layer puts no negative number in font row 5.
TEST_F(LayoutRecords, NegativeRightEdgeDistanceLoadsAsZeroAndClearsTheAnchor) {
    clear_layer(3);
    font_at(8, 5, 3) = -4;
    cell_at(8, 5, 3) = 1;
    cell_at(9, 5, 3) = 1;
    EXPECT_EQ(put_layout_record_at(3, 0, file()), 0);
    get_layout_record_at(42, 0, file());
    EXPECT_EQ(font_at(8, 5, 42), 0);
    EXPECT_EQ(cell_at(8, 5, 42), 0);
    EXPECT_EQ(cell_at(9, 5, 42), 1);
}

TEST_F(LayoutRecords, WritingRecord13IntoAMissingFileCreatesItAndZerosTheRecordsBefore) {
    fill_layer(3, 5);
    EXPECT_EQ(put_layout_record_at(3, 13, file()), 0);
    EXPECT_EQ(platform::file_size(file()), 14 * 5002);
    std::string bytes = read_text_file(file());
    // 13 × 5002 = 65026 is where record 13 starts. Its first word is the seed 5, stored low byte
    // first, so the first non-zero byte of the file is exactly there.
    EXPECT_EQ(bytes.find_first_not_of('\0'), size_t(65026));
    fill_layer(43, 77);
    fill_layer(53, 77);
    // A record of zeros has no marker, yet it is loaded as zeros and not skipped: layers 43 and 53
    // lose their seed 77 values.
    get_layout_record_at(43, 0, file()); // record 0 and record 10 are zeros
    EXPECT_EQ(cell_at(1, 0, 43), 0);
    EXPECT_EQ(cell_at(1, 0, 53), 0);
}

// One read fills two layers, record 2 into 44 and record 12 into 54. When the second lies past the
// end, its layer must become zeros; data left in the shared buffer from record 2 would otherwise
// show up in layer 54.
TEST_F(LayoutRecords, RecordBeyondTheEndReadsZerosNotThePreviousRecord) {
    fill_layer(3, 21);
    EXPECT_EQ(put_layout_record_at(3, 2, file()), 0); // records 0-2; record 12 lies beyond the end
    fill_layer(44, 1);
    fill_layer(54, 1);
    get_layout_record_at(44, 2, file());
    expect_same_stored_cells(3, 44);
    for (int cell = 0; cell <= 100; ++cell)
        ASSERT_EQ(cell_at(cell, 0, 54), 0) << cell;
}

// This differs from a record past the end of a file with content: with no file, or one of zero
// bytes, the layers keep their values although the buffer is cleared. Layer 46 has the same seed
// as 45 and shows what 45 must still hold.
TEST_F(LayoutRecords, MissingOrEmptyFileChangesNoLayer) {
    fill_layer(45, 8);
    fill_layer(46, 8);
    gLayout.fill(7);
    get_layout_record_at(45, 0, file());
    EXPECT_EQ(gLayout[0], 0); // the buffer is cleared
    write_text_file(file(), "");
    get_layout_record_at(45, 0, file());
    expect_same_stored_cells(45, 46);
}

TEST_F(LayoutRecords, RewritingOneRecordKeepsTheOthers) {
    fill_layer(3, 1);
    fill_layer(13, 2);
    EXPECT_EQ(put_layout_record_at(3, 3, file()), 0);
    EXPECT_EQ(put_layout_record_at(13, 13, file()), 0);
    // A new seed makes the second write of record 3 differ from the first, so the old record
    // cannot pass for the new one. The single read below then checks both: record 3 goes to layer
    // 47 and record 13 to layer 57.
    fill_layer(3, 9);
    EXPECT_EQ(put_layout_record_at(3, 3, file()), 0);
    get_layout_record_at(47, 3, file());
    expect_same_stored_cells(3, 47);
    expect_same_stored_cells(13, 57);
}

// Both calls work on a pair, a layer and the one 10 above it: saving 5 to 50 also copies 15 to 60,
// and reverting 50 to 5 also brings back 15.
TEST_F(LayoutRecords, UndoCopyAndRevertRestoreTheLayerPair) {
    fill_layer(5, 10);
    fill_layer(15, 20);
    cell_at(3, 4, 5) = 444; // rows 4 and 5 of the rectangles are not copied
    // A value unlike the source's 444 shows whether row 4 was written; it has to be -1 still after
    // the save.
    cell_at(3, 4, 50) = -1;
    save_layoutmode(5, 50);
    EXPECT_EQ(cell_at(101, 0, 50), 1); // the target is marked
    expect_same_stored_cells(15, 60, 4);
    EXPECT_EQ(cell_at(3, 4, 50), -1);

    // The user moves cells about; undo brings back the copy, unmarked source untouched.
    celloffset(5, -3, 5);
    EXPECT_NE(cell_at(1, 0, 5), cell_at(1, 0, 50));
    // fill_layer left 10 + 101 × 7 = 717 in this cell. Setting it to 0 lets the check after the
    // revert show that the mark on the copy is not carried back.
    cell_at(101, 0, 5) = 0;
    revert_layoutmode(50, 5);
    for (int cell = 0; cell <= 100; ++cell)
        for (int row = 0; row < 4; ++row)
            ASSERT_EQ(cell_at(cell, row, 5), cell_at(cell, row, 50));
    expect_same_stored_cells(15, 60, 4);
    EXPECT_EQ(cell_at(101, 0, 5), 0);

    // A layer outside 0-199 does nothing.
    fill_layer(170, 3);
    revert_layoutmode(200, 170);
    revert_layoutmode(50, -1);
    // Seed 3, cell 1, row 1 gives 3 + 3 + 1 + 1 = 8, the value from fill_layer, so neither call
    // touched layer 170.
    EXPECT_EQ(font_at(1, 1, 170), int16_t(3 + 3 + 1 + 1));
}

// Offsets are subtracted, the first argument from rows 0 and 2, the second from rows 1 and 3.
// celloffset(-30, 70) turns 100 into 130 and 200 into 130, and zeros in rows 2 and 3 into 30 and
// -70. It moves the control layer 15 along with layer 5, and the opposite call restores both.
TEST_F(LayoutRecords, CellOffsetsMoveRectanglesOnly) {
    clear_layer(5);
    clear_layer(15);
    for (int cell : {0, 1, 79, 100}) {
        cell_at(cell, 0, 5) = 100;
        cell_at(cell, 1, 5) = 200;
        cell_at(cell, 0, 15) = 100;
        cell_at(cell, 1, 15) = 200;
    }
    celloffset(-30, 70, 5);
    EXPECT_EQ(cell_at(0, 0, 5), 100); // cell 0 stays
    EXPECT_EQ(cell_at(1, 0, 5), 130);
    EXPECT_EQ(cell_at(1, 1, 5), 130);
    EXPECT_EQ(cell_at(1, 2, 5), 30);
    EXPECT_EQ(cell_at(100, 3, 15), -70);
    celloffset(30, -70, 5);
    EXPECT_EQ(cell_at(1, 0, 5), 100);
    EXPECT_EQ(cell_at(100, 1, 15), 200);

    // Unlike celloffset, this one does move cell 0 of the data layer: 100 - 10 = 90 and 200 - 20 =
    // 180.
    fieldcelloffset(10, 20, 5);
    EXPECT_EQ(cell_at(0, 0, 5), 90);
    EXPECT_EQ(cell_at(0, 1, 5), 180);
    EXPECT_EQ(cell_at(79, 0, 15), 90);
    EXPECT_EQ(cell_at(1, 0, 15), 100); // only cell 79 of the control layer
}

namespace {

// Adds the folders and the global mode variables that decide which file and record a layout goes
// to. They outlive a test, so SetUp puts them back to sales mode 0, template 1 and no chosen
// report before each one.
class LayoutFiles : public LayoutRecords {
protected:
    void SetUp() override {
        LayoutRecords::SetUp();
        ASSERT_EQ(MakeFolderRefs(kStartDocuments), 0);
        gSM = 0;
        g_print_layout = 0;
        g_layout_template = 1;
        g_report_record = 0;
        g_pref_A[kPrefReportPrinter] = 0;
    }
    void TearDown() override {
        // Tests that need a front window open number 1 or 4; they are closed while the base
        // fixture is still set up.
        for (int w : {1, 4})
            if (platform::window_exists(w)) platform::close_window(w);
        LayoutRecords::TearDown();
    }

    // Reads record r of a layout file of folder 5 into layer 99 (and r + 10 into 109).
    void read_back(const std::string& file, int record) {
        // Seed 555 is used by no test as a source, so a read that finds no record leaves values in
        // layer 99 that fail the comparison.
        fill_layer(99, 555);
        get_layout_record(99, record, file, 0);
    }

    // write_layout takes no window argument, so a test must first bring the right window to the
    // front. The last check stops the helper if the selection did not take effect.
    void front(int window) {
        ASSERT_EQ(platform::create_window(window, platform::WindowKind::Document,
                                          {40, 40, 200, 300}, "w"),
                  0);
        platform::show_window(window);
        platform::select_window(window);
        ASSERT_EQ(platform::front_window(), window);
    }
};

} // namespace

TEST_F(LayoutFiles, RecordsOfAFolderAreFoundIgnoringCaseAndNamesAreCut) {
    fill_layer(3, 40);
    EXPECT_EQ(put_layout_record(3, 3, "DB Layout"), 0);
    EXPECT_EQ(g_filename, "DB Layout");
    read_back("db layout", 3);
    expect_same_stored_cells(3, 99);

    std::string long_name(70, 'L');
    EXPECT_EQ(put_layout_record(3, 0, long_name), 0);
    // The 70 characters are cut to 62, and the file is then found under the cut name, so long
    // names that share their first 62 characters mean the same file.
    EXPECT_EQ(g_filename, std::string(62, 'L'));
    std::string path;
    EXPECT_EQ(folder_file_path(5, std::string(62, 'L'), path), 0);

    // Folder kind 10 reads folder 24; any other kind does nothing.
    EXPECT_EQ(put_layout_record(3, 0, "Downloaded", 24), 0);
    fill_layer(98, 1);
    get_layout_record(98, 0, "Downloaded", 10);
    expect_same_stored_cells(3, 98);
    fill_layer(98, 1);
    get_layout_record(98, 0, "Downloaded", 3);
    EXPECT_EQ(cell_at(1, 0, 98), int16_t(1 + 7));
}

TEST_F(LayoutFiles, ScreenLayoutWritesTheLayerAsRecordAndRecordPlus10) {
    fill_layer(3, 300);
    fill_layer(13, 130);
    // The order of these two calls matters. The first stores layer 3 in records 3 and 13, the
    // second stores layer 13 in records 13 and 23. Made the other way round, record 13 would end
    // up holding layer 3.
    EXPECT_EQ(WriteWindowPosition(0, 3, 3), 0);
    EXPECT_EQ(WriteWindowPosition(0, 13, 13), 0);
    read_back("DB Layout", 3); // record 3 into layer 99 and record 13 into layer 109
    expect_same_stored_cells(3, 99);
    expect_same_stored_cells(13, 109);
    read_back("DB Layout", 13); // record 23
    expect_same_stored_cells(13, 109);

    // Purchase mode keeps its order layout in records 7, 17 and 27; template 2 its own file.
    gSM = 1;
    g_layout_template = 2;
    EXPECT_EQ(WriteWindowPosition(0, 3, 3), 0);
    EXPECT_EQ(WriteWindowPosition(0, 13, 13), 0);
    read_back("DB Layout2", 7);
    expect_same_stored_cells(3, 99);
    expect_same_stored_cells(13, 109);
    read_back("DB Layout2", 17);
    expect_same_stored_cells(13, 109);
    // In this mode 3 becomes record 7 and 13 becomes record 17, with a copy in 27. The highest
    // record is 27, hence 28 records.
    EXPECT_EQ(platform::file_size(database + "/data/default/DB Layout2"), 28 * 5002);
}

// Position 4 takes its record number from g_report_record, not from the last argument. Reports use
// neighbouring numbers, so the extra copy at record + 10 made for screen layouts would here
// destroy another report: 2 + 10 is 12.
TEST_F(LayoutFiles, ReportLayoutWritesItsOwnRecordOnly) {
    fill_layer(31, 310);
    fill_layer(40, 400);
    g_report_record = 12;
    EXPECT_EQ(WriteWindowPosition(4, 40, 0), 0); // report 12's layout
    g_report_record = 2;
    EXPECT_EQ(WriteWindowPosition(4, 31, 0), 0); // report 2's layout must not overwrite report 12's
    g_report_record = 0;
    EXPECT_EQ(WriteWindowPosition(4, 31, 0), 0); // record 1 when none is chosen
    EXPECT_EQ(g_report_record, 1);
    fill_layer(99, 1);
    g_report_record = 12;
    ReadWindowPosition(4, 99, 0);
    expect_same_stored_cells(40, 99);
    g_report_record = 2;
    ReadWindowPosition(4, 99, 0);
    expect_same_stored_cells(31, 99);

    g_pref_A[kPrefReportPrinter] = 1;
    EXPECT_EQ(report_layout_file(), "DB Report_layout1");
}

// The field number of column n on the active tab is put in font row 4 of cell n in layer 31 before
// the layer is written to record 5. Reading the record into layer 99 shows that the numbers
// reached the file and not just the layer.
TEST_F(LayoutFiles, SavingAReportLayoutStoresTheColumnFields) {
    clear_layer(31);
    gLM = 1;
    g_totalfields = 3;
    g_active_report_tab = 2;
    g_listfield_A[2][1] = 15;
    g_listfield_A[2][2] = 4;
    g_listfield_A[2][3] = 9;
    g_report_record = 5;
    SaveReportLayout();
    gLM = 0;
    g_totalfields = 100;
    EXPECT_EQ(font_at(2, 4, 31), 4);
    fill_layer(99, 1);
    ReadWindowPosition(4, 99, 0);
    EXPECT_EQ(font_at(1, 4, 99), 15);
    EXPECT_EQ(font_at(3, 4, 99), 9);
}

// The stored rectangles are shifted by +30 and -70, what celloffset(-30, 70) does, while the layer
// on screen must end as it began. Cell 1 of layer 5 has 57 and 58 in rows 0 and 1, so the file
// holds 87 and -12.
TEST_F(LayoutFiles, PrintFormIsStoredMovedAndShownUnchanged) {
    front(4);
    fill_layer(5, 50);
    fill_layer(15, 150);
    fill_layer(97, 50); // what the screen shows
    gAT = kSalesOrderTab;
    gLayoutFormat = 1;
    g_invoice_print_form = 2;
    EXPECT_EQ(write_layout(0, 0), 0);
    EXPECT_EQ(gAT, 5);
    expect_same_stored_cells(5, 97); // unchanged on screen
    fill_layer(99, 1);
    ReadWindowPosition(1, 99, 2);
    EXPECT_EQ(cell_at(1, 0, 99), cell_at(1, 0, 5) + 30);
    EXPECT_EQ(cell_at(1, 1, 99), cell_at(1, 1, 5) - 70);
    EXPECT_EQ(cell_at(0, 0, 99), cell_at(0, 0, 5)); // cell 0 is not moved
    // The control layer's rectangles are left out of the comparison by the 0; its fonts, colours
    // and widths must match exactly.
    expect_same_stored_cells(15 + 0, 109, 0);
}

TEST_F(LayoutFiles, OrderWindowSavesItsLayoutPerMode) {
    front(1);
    fill_layer(3, 33);
    fill_layer(13, 133);
    gAT = kSalesOrderTab;
    gSM = 1;
    EXPECT_EQ(write_layout(0, 0), 0);
    read_back("DB Layout", 7);
    expect_same_stored_cells(3, 99);
    expect_same_stored_cells(13, 109);
    // Layer 3 goes to record 7 and layer 13 to record 17, and the file ends there.
    // WriteWindowPosition in the same mode would add record 27 and make it 28 records long.
    EXPECT_EQ(platform::file_size(database + "/data/default/DB Layout"), 18 * 5002);
}

// Labels and cells are copied from column 3 to column 92, with two exceptions: the date loses its
// weekday, and rows 81 to 83 come from entries 302, 307 and 308 of the invoice list. Taking the
// totals from the window would print the blank cell 83 instead of 21.50.
TEST_F(LayoutFiles, PrintedFormColumnTakesTheOrderFields) {
    set_field_label(7, 3, "Clerk");
    set_field_cell(7, 3, "Kim");
    set_field_cell(24, 3, "12/15/26 Tue");
    CFIndexSet(g_invoice_array, 302, "20.00");
    CFIndexSet(g_invoice_array, 307, "1.50");
    CFIndexSet(g_invoice_array, 308, "21.50");
    set_field_cell(83, 3, ""); // the order window has not been redrawn since the payment
    transfer_fielddata(3, 92);
    EXPECT_EQ(field_label(7, 92), "Clerk");
    EXPECT_EQ(field_cell(7, 92), "Kim");
    EXPECT_EQ(field_cell(24, 92), "12/15/26");
    EXPECT_EQ(field_cell(81, 92), "20.00");
    EXPECT_EQ(field_cell(82, 92), "1.50");
    EXPECT_EQ(field_cell(83, 92), "21.50");
}

// In a downloaded file the pair sits in records 0 and 1, next to each other, and not 10 apart as
// in the program's own layout file. OpenLayoutFile maps them to layers 96 and 106.
TEST_F(LayoutFiles, DownloadedLayoutFileGivesRecords0And1ToTheLayerPair) {
    fill_layer(5, 60);
    fill_layer(15, 160);
    EXPECT_EQ(put_layout_record(5, 0, "Cafe layout", 24), 0);
    EXPECT_EQ(put_layout_record(15, 1, "Cafe layout", 24), 0);
    fill_layer(96, 1);
    fill_layer(106, 1);
    OpenLayoutFile(96, "cafe LAYOUT", 10);
    expect_same_stored_cells(5, 96);
    expect_same_stored_cells(15, 106);
    fill_layer(96, 1);
    OpenLayoutFile(96, "No such layout", 10); // nothing happens
    EXPECT_EQ(cell_at(1, 0, 96), int16_t(1 + 7));
}

TEST_F(LayoutRecords, SavingThroughThePanelWritesTheDataAndControlRecords) {
    platform::test_script_dialogs(true);
    fill_layer(2, 10);
    fill_layer(12, 20);
    // The answer must be queued before save_layout runs, since the panel takes it from there
    // instead of asking a user.
    platform::test_push_panel_answer(home + "/saved layout");
    save_layout(2);
    ASSERT_EQ(platform::file_size(home + "/saved layout"), 2 * 5002);

    // Two reads are needed because one call pairs record 0 with record 10, not with record 1.
    get_layout_record_at(60, 0, home + "/saved layout");
    get_layout_record_at(61, 1, home + "/saved layout");
    expect_same_stored_cells(2, 60);
    expect_same_stored_cells(12, 61);

    platform::test_push_panel_answer(""); // Cancel writes nothing
    save_layout(2);
    EXPECT_FALSE(platform::path_exists(home + "/untitled"));
    platform::test_script_dialogs(true);
}
