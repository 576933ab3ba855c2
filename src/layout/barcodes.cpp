// Code 39 barcodes (see barcodes.h).
#include "layout/barcodes.h"

#include "common/print_state.h"
#include "common/text_rules.h"
#include "layout/field_labels.h"
#include "layout/layout_state.h"
#include "layout/print_jobs.h"
#include "platform/draw.h"

#include <algorithm>
#include <cmath>

namespace {

// The nine elements of each symbol, bar and space in turn from the first bar; "1" marks a wide
// element. This is the symbology's own table; the patterns are made from it.
struct Symbol {
    char c;
    const char* elements;
};
constexpr Symbol kSymbols[] = {
    {'0', "000110100"}, {'1', "100100001"}, {'2', "001100001"}, {'3', "101100000"},
    {'4', "000110001"}, {'5', "100110000"}, {'6', "001110000"}, {'7', "000100101"},
    {'8', "100100100"}, {'9', "001100100"}, {'A', "100001001"}, {'B', "001001001"},
    {'C', "101001000"}, {'D', "000011001"}, {'E', "100011000"}, {'F', "001011000"},
    {'G', "000001101"}, {'H', "100001100"}, {'I', "001001100"}, {'J', "000011100"},
    {'K', "100000011"}, {'L', "001000011"}, {'M', "101000010"}, {'N', "000010011"},
    {'O', "100010010"}, {'P', "001010010"}, {'Q', "000000111"}, {'R', "100000110"},
    {'S', "001000110"}, {'T', "000010110"}, {'U', "110000001"}, {'V', "011000001"},
    {'W', "111000000"}, {'X', "010010001"}, {'Y', "110010000"}, {'Z', "011010000"},
    {'-', "010000101"}, {'.', "110000100"}, {' ', "011000100"}, {'$', "010101000"},
    {'/', "010100010"}, {'+', "010001010"}, {'%', "000101010"},
};

constexpr int kFirstCode = 32;

std::string pattern_of(const char* elements) {
    std::string p;
    for (int i = 0; i < 9; i += 2) {
        p += elements[i] == '1' ? '2' : '1';
        if (i < 8 && elements[i + 1] == '1') p += '0';
    }
    return p;
}

const std::string kNone;

constexpr double kPointMillimetres = 25.4 / 72;
constexpr double kNarrowestMillimetres = 0.19; // what scanners read at 203 dpi and up
constexpr int kQuietModules = 10;              // the blank on either side, in narrow elements

// The narrow and wide element in drawing units: the narrow at least 0.19 mm at the printed
// size (label sheets print at their scale), the wide 2.5 to 3 times it; both grow with the pen.
struct Modules {
    int narrow, wide;
};
Modules modules() {
    const int scale = g_print != 0 && gprintRoutine == kPrintLabelSheet
                          ? std::clamp<int>(g_scale, 1, 1000)
                          : 100;
    const double unit = kPointMillimetres * scale / 100;
    const int narrow = std::max(1, int(std::ceil(kNarrowestMillimetres / unit - 1e-9)));
    const int wide = narrow == 1 ? 3 : int(std::lround(narrow * 2.5));
    const int pen = std::max<int>(g_penwidth, 1);
    return {pen * narrow, pen * wide};
}

// Colour number 7: black on white.
void normal_colours() {
    platform::set_fore_color(platform::kBlack);
    platform::set_back_color(platform::kWhite);
}

} // namespace

void fill_barcode_patterns() {
    for (const Symbol& s : kSymbols)
        upc_A[size_t(s.c - kFirstCode)] = pattern_of(s.elements);
}

const std::string& code39_pattern(unsigned char c) {
    const int index = int(upper_char(c)) - kFirstCode;
    if (index < 0 || index >= int(upc_A.size())) return kNone;
    return upc_A[size_t(index)];
}

bool code39_encodable(const std::string& text) {
    for (unsigned char c : text)
        if (code39_pattern(c).empty()) return false;
    return true;
}

int make_barcode(const std::string& pattern) {
    const Modules m = modules();
    auto bar = [](int width) {
        platform::paint_rect(
            platform::make_rect(g_bctop, g_barstart, g_bcbottom, int16_t(g_barstart + width)));
        g_barstart = int16_t(g_barstart + width);
    };
    for (char digit : pattern) {
        if (digit == '2' || digit == '1') {
            bar(digit == '2' ? m.wide : m.narrow);
            g_barstart = int16_t(g_barstart + m.narrow); // the narrow space after every bar
        } else if (digit < '1' || digit > '9') { // "0", and any character worth 0
            g_barstart = int16_t(g_barstart + m.wide - m.narrow);
        }
    }
    return 0;
}

int barcode(const std::string& text, int16_t cell, int16_t layer) {
    g_barleft = g_barstart;
    platform::pen_normal();
    normal_colours();
    if (code39_encodable(text)) {
        const int quiet = kQuietModules * modules().narrow;
        g_barstart = int16_t(g_barstart + quiet);
        make_barcode(kCode39StartStop);
        for (unsigned char c : text)
            make_barcode(code39_pattern(c));
        make_barcode(kCode39StartStop);
        g_barstart = int16_t(g_barstart + quiet - modules().narrow); // the last space is its own
    }
    platform::pen_normal();
    constexpr int kTextGap = 5;
    gRect =
        platform::make_rect(g_bcbottom + kTextGap, g_barleft, g_bcbottom + kTextGap, g_barstart);
    // The one-field drawer puts a barcode's text at g_bcbottom: move it down by the gap.
    const int16_t bars_bottom = g_bcbottom;
    g_bcbottom = int16_t(g_bcbottom + kTextGap);
    print_one_field(cell, 1, layer);
    g_bcbottom = bars_bottom;
    normal_colours();
    return 0;
}
