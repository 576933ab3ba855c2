// Code 39 bars: read back from printed pages, and their geometry.
#include "print_fixture.h"

#include "common/lookup.h"
#include "common/print_state.h"
#include "layout/barcodes.h"
#include "layout/layout_state.h"
#include "layout/print_jobs.h"
#include "platform/draw.h"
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
    // Two start-stop symbols of 16 narrow elements (wide = 3 at full size), a quiet zone of 10
    // before and 9 after the last symbol's own space.
    EXPECT_EQ(modules_of("", 1), 51);
    EXPECT_EQ(modules_of("", 2), 51);
    EXPECT_GT(ink(make_rect(20, 20, 60, 20 + 84)), 0);
    // Lower case draws the bars of upper case.
    modules_of("abc", 1);
    const int lower = ink(make_rect(20, 0, 61, 400));
    modules_of("ABC", 1);
    EXPECT_EQ(ink(make_rect(20, 0, 61, 400)), lower);
}

// A label sheet prints at 50 %: one drawing unit is 0.176 mm. Along a row of the bars, the narrow
// bars and spaces are equal and at least 0.19 mm, the wide ones 2.5 to 3 times as wide, and ten
// narrow elements stay blank on either side.
TEST_F(Code39, LabelBarsHaveStandardWidthsAndQuietZones) {
    wipe();
    g_print = 1;
    gprintRoutine = kPrintLabelSheet;
    g_scale = 50;
    g_penwidth = 1;
    g_barstart = 20;
    g_bctop = 20;
    g_bcbottom = 60;
    set_field_cell(1, 5, "");
    barcode("2003", 1, 5);
    const int end = g_barstart;
    g_print = 0;
    g_scale = 100;
    std::vector<std::pair<bool, int>> runs; // (dark, width) from the cell's left to the end
    for (int x = 20; x < end; ++x) {
        const bool dark = at(x, 40) != platform::kWhite;
        if (runs.empty() || runs.back().first != dark)
            runs.push_back({dark, 1});
        else
            ++runs.back().second;
    }
    ASSERT_GE(runs.size(), 3u);
    ASSERT_FALSE(runs.front().first);
    ASSERT_FALSE(runs.back().first);
    std::vector<int> bars, spaces;
    for (size_t k = 1; k + 1 < runs.size(); ++k)
        (runs[k].first ? bars : spaces).push_back(runs[k].second);
    ASSERT_EQ(bars.size(), 6u * 5u) << "six symbols of five bars";
    const auto [narrow_bar, wide_bar] = std::minmax_element(bars.begin(), bars.end());
    const auto [narrow_space, wide_space] = std::minmax_element(spaces.begin(), spaces.end());
    const double unit_mm = 25.4 / 72 / 2;
    EXPECT_GE(*narrow_bar * unit_mm, 0.19);
    EXPECT_EQ(*narrow_bar, *narrow_space);
    for (int wide : {*wide_bar, *wide_space}) {
        EXPECT_GE(wide, 2.5 * *narrow_bar);
        EXPECT_LE(wide, 3 * *narrow_bar);
    }
    EXPECT_GE(runs.front().second, 10 * *narrow_bar);
    EXPECT_GE(runs.back().second, 10 * *narrow_bar);
}

TEST_F(Code39, ATextCode39CannotEncodeDrawsNoBars) {
    for (const std::string text : {"AB#C", "caf\x8e", "A{B", "A\tB"}) {
        EXPECT_EQ(modules_of(text, 1), 0) << text;
        EXPECT_EQ(ink(make_rect(20, 0, 61, 600)), 0) << text;
    }
}

} // namespace
