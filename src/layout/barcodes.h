// Code 39 barcodes: the bar patterns of the 43 characters and the painter that draws a text's
// bars with the pen, then the text under them.
//
// A pattern is a string of digits, one per element that takes room: "1" a narrow bar, "2" a
// wide bar, "0" the extra width of a wide space, placed right after the bar it follows. Every
// bar is followed by a narrow space. Narrow bars and spaces are equal, at least 0.19 mm at the
// printed size (a label sheet prints at its scale) and a whole multiple of g_penwidth; wide
// ones are 2.5 to 3 times as wide. The start and stop symbol is drawn before and after every
// barcode, with a quiet zone of 10 narrow elements on each side; there is no check character.
//
// A text holding a character that Code 39 cannot encode (after upper-casing) draws no bars at
// all, only its text: a barcode that scans as something else is worse than none.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// Patterns by character code − 32 (entries 0-100); characters without a symbol are empty.
inline std::array<std::string, 101> upc_A{};
// The start and stop symbol (the asterisk).
inline const std::string kCode39StartStop = "101221";

// Where the next bar goes (advanced while drawing), the left edge of the barcode being drawn,
// and the top of the bars (their bottom is g_bcbottom of the layout state).
inline int16_t g_barstart = 0;
inline int16_t g_barleft = 0;
inline int16_t g_bctop = 0;
// The text of the barcode being drawn.
inline std::string g_barcodestring;

// Fills upc_A with the patterns of the 43 characters.
void fill_barcode_patterns();
// The pattern of one character (upper-cased first); empty when Code 39 has no symbol for it.
const std::string& code39_pattern(unsigned char c);
// True when every character of the text has a symbol.
bool code39_encodable(const std::string& text);
// Draws one pattern at g_barstart and advances it. Result 0.
int make_barcode(const std::string& pattern);
// Draws the bars of `text` from g_barstart (tops g_bctop, bottoms g_bcbottom), then field `cell`
// of `layer` as one line of text under them. Result 0.
int barcode(const std::string& text, int16_t cell, int16_t layer);

// Sets every global above back to its value at program start (the patterns filled).
inline void reset_barcodes() {
    upc_A = {};
    fill_barcode_patterns();
    g_barstart = 0;
    g_barleft = 0;
    g_bctop = 0;
    g_barcodestring.clear();
}
