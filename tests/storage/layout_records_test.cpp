// Layout records: the 5002-byte stored form of a layer, both byte orders, layout files, and the
// undo/revert copies of layout mode.
#include "layout/cell_tables.h"
#include "platform/files.h"
#include "storage/layout_records.h"
#include "support/fixture.h"

#include <cstring>

namespace {

// Fills cells 0-199 of a layer with values that differ by cell, row and table.
void fill_layer(int layer, int seed) {
    for (int cell = 0; cell < kLayoutCells; ++cell) {
        for (int row = 0; row < kCellRows; ++row) {
            cell_at(cell, row, layer) = int16_t(seed + cell * 7 + row);
            font_at(cell, row, layer) = int16_t(seed + cell * 3 + row + 1);
            color_at(cell, row, layer) = int32_t(seed * 11 + cell * 5 + row);
            wfield_at(cell, row, layer) = int16_t(seed + cell + row * 2);
        }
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
    std::string file() const { return home + "/layout"; }
};

} // namespace

TEST_F(LayoutRecords, PackedRecordHoldsTablesAtTheirWordsAndTheMarker) {
    clear_layer(3);
    cell_at(0, 0, 3) = 11;    // word 0
    cell_at(100, 5, 3) = -2;  // word 5 × 101 + 100 = 605
    font_at(7, 1, 3) = 12;    // word 606 + 101 + 7
    color_at(2, 3, 3) = 0x1ABCD; // low 16 bits only, word 1212 + 303 + 2
    wfield_at(4, 5, 3) = 9;   // word 1818 + 505 + 4
    gLayout.fill(0);
    pack_layout_data(3);
    EXPECT_EQ(gLayout[0], 11);
    EXPECT_EQ(gLayout[605], 0xFFFE);
    EXPECT_EQ(gLayout[606 + 101 + 7], 12);
    EXPECT_EQ(gLayout[1212 + 303 + 2], 0xABCD);
    EXPECT_EQ(gLayout[1818 + 505 + 4], 9);
    EXPECT_EQ(gLayout[2499], 12345);
}

TEST_F(LayoutRecords, RoundTripThroughAFileKeepsCells0To100AndLeavesTheRest) {
    fill_layer(3, 100);
    put_layout_record_at(3, 3, file());
    EXPECT_EQ(platform::file_size(file()), 4 * 5002);

    fill_layer(40, 999); // the target layer's cells 101-199 must survive the load
    fill_layer(50, 999);
    get_layout_record_at(40, 3, file());
    expect_same_stored_cells(3, 40);
    for (int cell = 101; cell < kLayoutCells; ++cell)
        ASSERT_EQ(cell_at(cell, 0, 40), cell_at(cell, 0, 50)) << cell;
}

TEST_F(LayoutRecords, ColourComponentWithTheHighBitSetComesBackNegative) {
    color_at(5, 0, 3) = 0xFFFF;
    color_at(6, 4, 3) = 0x8000;
    put_layout_record_at(3, 0, file());
    get_layout_record_at(48, 0, file());
    EXPECT_EQ(color_at(5, 0, 48), -1);
    EXPECT_EQ(color_at(6, 4, 48), -32768);
}

TEST_F(LayoutRecords, RecordWrittenInTheOtherByteOrderIsSwappedOnReading) {
    fill_layer(3, 300);
    pack_layout_data(3);
    // The same record as a machine of the other byte order writes it.
    std::string bytes(5002, '\0');
    for (int w = 0; w < kLayoutRecordWords; ++w) {
        uint16_t v = gLayout[w];
        bytes[2 * w] = char(v & 0xFF);
        bytes[2 * w + 1] = char(v >> 8);
        std::swap(bytes[2 * w], bytes[2 * w + 1]);
    }
    uint16_t marker;
    std::memcpy(&marker, bytes.data() + 2 * 2499, 2);
    EXPECT_EQ(marker, 14640); // 12345 with its bytes exchanged
    write_text_file(file(), bytes);
    get_layout_record_at(41, 0, file());
    expect_same_stored_cells(3, 41);
}

TEST_F(LayoutRecords, NegativeRightEdgeDistanceLoadsAsZeroAndClearsTheAnchor) {
    clear_layer(3);
    font_at(8, 5, 3) = -4;
    cell_at(8, 5, 3) = 1;
    cell_at(9, 5, 3) = 1;
    put_layout_record_at(3, 0, file());
    get_layout_record_at(42, 0, file());
    EXPECT_EQ(font_at(8, 5, 42), 0);
    EXPECT_EQ(cell_at(8, 5, 42), 0);
    EXPECT_EQ(cell_at(9, 5, 42), 1);
}

TEST_F(LayoutRecords, WritingRecord13IntoAMissingFileCreatesItAndZerosTheRecordsBefore) {
    fill_layer(3, 5);
    put_layout_record_at(3, 13, file());
    EXPECT_EQ(platform::file_size(file()), 14 * 5002);
    std::string bytes = read_text_file(file());
    EXPECT_EQ(bytes.find_first_not_of('\0'), size_t(65026));
    fill_layer(43, 77);
    fill_layer(53, 77);
    get_layout_record_at(43, 0, file()); // record 0 and record 10 are zeros
    EXPECT_EQ(cell_at(1, 0, 43), 0);
    EXPECT_EQ(cell_at(1, 0, 53), 0);
}

TEST_F(LayoutRecords, RecordBeyondTheEndReadsZerosNotThePreviousRecord) {
    fill_layer(3, 21);
    put_layout_record_at(3, 2, file()); // records 0-2; record 12 lies beyond the end
    fill_layer(44, 1);
    fill_layer(54, 1);
    get_layout_record_at(44, 2, file());
    expect_same_stored_cells(3, 44);
    for (int cell = 0; cell <= 100; ++cell)
        ASSERT_EQ(cell_at(cell, 0, 54), 0) << cell;
}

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
    put_layout_record_at(3, 3, file());
    put_layout_record_at(13, 13, file());
    fill_layer(3, 9);
    put_layout_record_at(3, 3, file());
    get_layout_record_at(47, 3, file());
    expect_same_stored_cells(3, 47);
    expect_same_stored_cells(13, 57);
}

TEST_F(LayoutRecords, UndoCopyAndRevertRestoreTheLayerPair) {
    fill_layer(5, 10);
    fill_layer(15, 20);
    cell_at(3, 4, 5) = 444; // rows 4 and 5 of the rectangles are not copied
    cell_at(3, 4, 50) = -1;
    save_layoutmode(5, 50);
    EXPECT_EQ(cell_at(101, 0, 50), 1); // the target is marked
    expect_same_stored_cells(15, 60, 4);
    EXPECT_EQ(cell_at(3, 4, 50), -1);

    // The user moves cells about; undo brings back the copy, unmarked source untouched.
    celloffset(5, -3, 5);
    EXPECT_NE(cell_at(1, 0, 5), cell_at(1, 0, 50));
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
    EXPECT_EQ(font_at(1, 1, 170), int16_t(3 + 3 + 1 + 1));
}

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

    fieldcelloffset(10, 20, 5);
    EXPECT_EQ(cell_at(0, 0, 5), 90);
    EXPECT_EQ(cell_at(0, 1, 5), 180);
    EXPECT_EQ(cell_at(79, 0, 15), 90);
    EXPECT_EQ(cell_at(1, 0, 15), 100); // only cell 79 of the control layer
}
