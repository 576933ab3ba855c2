// Code 39 bars: read back from printed pages, and their geometry.
#include "print_fixture.h"

#include "layout/barcodes.h"
#include "layout/layout_state.h"
#include "platform/draw.h"
#include "shell/globals.h"
#include "storage/field_grid.h"

#include <algorithm>

using namespace print_test;
using platform::make_rect;

namespace {

class Code39 : public PrintTest {
protected:
    // Prints one page with each text as a barcode on its own band; the PNG of the page.
    std::string print_barcodes(const std::vector<std::string>& texts, int pen) {
        const int session = platform::create_print_session();
        platform::PageFormat format;
        platform::PrintSettings settings;
        settings.job_name = "Bars";
        EXPECT_EQ(platform::begin_document(session, format, settings), 0);
        int port = 0;
        EXPECT_EQ(platform::begin_page(session, port), 0);
        platform::set_port(port);
        g_penwidth = int16_t(pen);
        int top = 20;
        for (const std::string& text : texts) {
            g_barstart = 40; // a white margin on the left
            g_bctop = int16_t(top);
            g_bcbottom = int16_t(top + 40);
            set_field_cell(1, 5, text);
            barcode(text, 1, 5);
            top += 70;
        }
        platform::end_page(session);
        EXPECT_EQ(platform::end_document(session), 0);
        platform::release_print_session(session);
        platform::set_port_window(1);
        return pdf_png(last_pdf(), 1, 300);
    }

    // Draws a barcode into the window's port; the modules it advanced.
    int modules_of(const std::string& text, int pen) {
        wipe();
        g_penwidth = int16_t(pen);
        g_barstart = 20;
        g_bctop = 20;
        g_bcbottom = 60;
        set_field_cell(1, 5, "");
        barcode(text, 1, 5);
        return (g_barstart - 20) / pen;
    }
};

TEST_F(Code39, PrintedBarsReadBackAsTheirText) {
    const std::vector<std::string> texts = {"01234",   "56789",   "ABCDEFG", "HIJKLM", "NOPQRS",
                                            "TUVWXYZ", "lower 9", "A-B C",   "1.5$/+%"};
    std::vector<std::string> expected = {"01234",   "56789",   "ABCDEFG", "HIJKLM", "NOPQRS",
                                         "TUVWXYZ", "LOWER 9", "A-B C",   "1.5$/+%"};
    std::sort(expected.begin(), expected.end());
    for (int pen : {1, 2}) {
        std::vector<std::string> read = code39_in_png(print_barcodes(texts, pen));
        std::sort(read.begin(), read.end());
        EXPECT_EQ(read, expected) << "pen " << pen;
    }
}

TEST_F(Code39, EveryCharacterHasItsPattern) {
    EXPECT_EQ(upc_A[0], "102121");  // space
    EXPECT_EQ(upc_A[13], "101122"); // -
    EXPECT_EQ(upc_A[16], "110221"); // 0
    EXPECT_EQ(upc_A[17], "210112"); // 1
    EXPECT_EQ(upc_A[33], "211012"); // A
    EXPECT_EQ(upc_A[58], "102211"); // Z
    EXPECT_EQ(upc_A['$' - 32], "10101011");
    EXPECT_EQ(upc_A['%' - 32], "11010101");
    int filled = 0;
    for (const auto& p : upc_A)
        if (!p.empty()) ++filled;
    EXPECT_EQ(filled, 43);
}

TEST_F(Code39, AnEmptyTextIsStartAndStopAndWidthsScaleWithThePen) {
    EXPECT_EQ(modules_of("", 1), 42);
    EXPECT_EQ(modules_of("", 2), 42);
    EXPECT_GT(ink(make_rect(20, 20, 60, 20 + 84)), 0);
    // Lower case draws the bars of upper case.
    modules_of("abc", 1);
    const int lower = ink(make_rect(20, 0, 61, 400));
    modules_of("ABC", 1);
    EXPECT_EQ(ink(make_rect(20, 0, 61, 400)), lower);
}

TEST_F(Code39, ATextCode39CannotEncodeDrawsNoBars) {
    for (const std::string text : {"AB#C", "caf\x8e", "A{B", "A\tB"}) {
        EXPECT_EQ(modules_of(text, 1), 0) << text;
        EXPECT_EQ(ink(make_rect(20, 0, 61, 600)), 0) << text;
    }
}

} // namespace
