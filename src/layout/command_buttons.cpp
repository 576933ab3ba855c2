// Command buttons and boxes (see command_buttons.h).
#include "common/design_state.h"
#include "common/front_window.h"
#include "common/open_order.h"
#include "layout/command_buttons.h"

#include "common/drawing.h"
#include "common/preference_numbers.h"
#include "common/tab_numbers.h"
#include "designer/designer_state.h"
#include "layout/field_drawing.h"
#include "layout/layout_state.h"
#include "platform/draw.h"
#include "platform/fonts.h"
#include "platform/windows.h"
#include "storage/cell_tables.h"
#include "storage/field_grid.h"
#include "storage/preferences.h"

#include <algorithm>

using platform::Rect;
using platform::RGBColor;

namespace {

// Paints the command layer of a window from the shared cell tables, which hold each cell's
// rectangle, colours, font and format. print_commands is the full pass: it has BoxFields paint the
// box cells, then gives the remaining visible cells that pass button_shown to print_field.
// flash_control and print_control work on one button, the first by changing the tables for the
// length of one draw, the second by drawing into gRect and storing the result in the target cell.
// g_command_print stands at 1 while a layer is painted and goes back to 0 at the end.
constexpr int kBoxFormat = 100;
constexpr int kShapeRounded = 4;
constexpr int kBoxCorner = 12;
constexpr int kShadowCell = 78;
constexpr int kScratchCell = 142;
constexpr RGBColor kRed{65535, 0, 0};
constexpr RGBColor kWhite{65535, 65535, 65535};

RGBColor cell_colour(int cell, int layer, int first_row) {
    // The cast makes a stored -1 read as 65535, so full intensity survives a signed 16-bit value.
    auto c = [&](int row) { return uint16_t(color_at(cell, first_row + row, layer)); };
    return RGBColor{c(0), c(1), c(2)};
}

Rect cell_rect(int cell, int layer) {
    return platform::make_rect(cell_at(cell, 0, layer), cell_at(cell, 1, layer),
                               cell_at(cell, 2, layer), cell_at(cell, 3, layer));
}

// The painters visit a cell only when it starts inside the output.
bool visible(int cell, int layer, int W, int H) {
    int top = cell_at(cell, 0, layer), left = cell_at(cell, 1, layer);
    // In a port 800 wide and 600 high a cell is painted when its top is 1 to 583 and its left is
    // below 750. Only the starting corner counts; the cell may run past the right or bottom edge.
    return top >= 1 && left < W - 50 && top < H - 16;
}

void frame_shape(const Rect& r, bool rounded) {
    if (rounded)
        platform::frame_round_rect(r, kBoxCorner, kBoxCorner);
    else
        platform::frame_rect(r);
}

// The button drawer's display rules for one visible, non-box cell.
bool button_shown(int cell, int layer) {
    if (layer == kSeatingControlsLayer) {
        if (gLM != 0) return true;
        // Outside layout mode, a button whose location field is empty is hidden, unless
        // g_readorderlocation is 0.
        bool empty_seat = field_cell(cell, kLocationsTable).empty();
        return !empty_seat || g_readorderlocation == 0;
    }
    if (cell == 100) return g_pref_A[kPrefTouchPadInOrder] == 0;
    if (cell == 79) return false; // frames the order lines, never a button
    if (cell == 74) return gLM != 0;
    // The tests above come first, so cells 100, 79 and 74 follow their own rules even when
    // g_showtouchpadonly leaves only cells 20 to 68.
    if (g_showtouchpadonly == 0) return true;
    return cell >= 20 && cell <= 68;
}

} // namespace

void BoxFields(int16_t layer) {
    if (gAA != 0 && gAA != 1) return;
    g_command_print = 1;
    const Rect port = platform::port_rect();
    const int W = port.width(), H = port.height();
    // Counting down paints lower-numbered cells later, so they lie on top where boxes overlap.
    for (int cell = g_totalfields; cell >= 1; --cell) {
        if (!visible(cell, layer, W, H) || wfield_at(cell, 3, layer) != kBoxFormat) continue;
        Rect r = cell_rect(cell, layer);
        const int style = wfield_at(cell, 4, layer);
        const bool rounded = wfield_at(cell, 1, layer) == kShapeRounded;
        if (rounded) {
            // A box at top 10, left 20, bottom 50, right 120 gets a shadow at 15, 22, 53, 123. It
            // must be drawn before the box, which then leaves only a strip of 3 showing below and
            // to the right.
            Rect shadow = platform::make_rect(r.top + 5, r.left + 2, r.bottom + 3, r.right + 3);
            if (style == 4) {
                platform::set_fore_color(cell_colour(cell, layer, 3));
                platform::frame_round_rect(shadow, kBoxCorner, kBoxCorner);
            } else if (style == 1) {
                // Erasing fills with the background colour, so the shadow's colour is set as
                // background for this one call and the old one put back.
                RGBColor keep = platform::back_color();
                platform::set_back_color(cell_colour(kShadowCell, gAT, 0));
                platform::erase_round_rect(shadow, kBoxCorner, kBoxCorner);
                platform::set_back_color(keep);
            }
        }
        SetRGColor(2, int16_t(cell), layer, 0);
        if (style >= 11 && style <= 16) {
            Rect shaded = r;
            // The frame has to stay inside the port to be seen: in a port 800 wide, a right edge
            // of 900 becomes 799.
            shaded.right = int16_t(std::min<int>(shaded.right, W - 1));
            shaded.bottom = int16_t(std::min<int>(shaded.bottom, H - 1));
            DrawRect(shaded, int16_t(platform::port_window()), rounded ? 4 : 7, int16_t(style));
            platform::set_fore_color(cell_colour(kShadowCell, gAT, 0));
            frame_shape(shaded, rounded);
        } else if (style == 4 || style == 10) {
            // Not filled: only framed, in the text colour, in the box's own shape.
            platform::set_fore_color(cell_colour(cell, layer, 3));
            frame_shape(r, rounded);
        } else {
            // The remaining styles are filled with the background colour and framed with square
            // corners, whatever the shape in row 1 says.
            platform::erase_rect(r);
            platform::set_fore_color(cell_colour(cell, layer, 3));
            platform::frame_rect(r);
        }
        if (gLM != 0 && gOutineLayout == 1) {
            platform::set_fore_color(kRed);
            platform::frame_rect(r);
            platform::set_fore_color(platform::kBlack);
        }
    }
    g_command_print = 0;
}

void print_commands(int16_t layer) {
    if (gAA != 0 && gAA != 1) return;
    platform::DrawingBatch batch; // one painter for the whole layer
    BoxFields(layer);
    // BoxFields leaves g_command_print at 0, so it has to be set again before the buttons.
    g_command_print = 1;
    const Rect port = platform::port_rect();
    const int W = port.width(), H = port.height();
    for (int cell = g_totalfields; cell >= 1; --cell) {
        if (!visible(cell, layer, W, H) || wfield_at(cell, 3, layer) == kBoxFormat) continue;
        if (button_shown(cell, layer)) print_field(int16_t(cell), 1, layer);
    }
    g_command_print = 0;
}

void flash_control(int16_t cell, int16_t tab) {
    const int layer = tab + 10;
    const std::string caption = field_label(cell, layer);
    set_field_label(cell, layer, " N / A ");
    // All six colour rows are parked in cell 142 of the same layer, so that cell must hold no
    // colours of its own there.
    for (int row = 0; row < 6; ++row)
        color_at(kScratchCell, row, layer) = color_at(cell, row, layer);
    const RGBColor marks[2] = {kRed, kWhite}; // background, text
    // Rows 0 to 2 are the background and 3 to 5 the text: part 1 writes rows 3, 4 and 5.
    for (int part = 0; part < 2; ++part) {
        color_at(cell, part * 3 + 0, layer) = marks[part].red;
        color_at(cell, part * 3 + 1, layer) = marks[part].green;
        color_at(cell, part * 3 + 2, layer) = marks[part].blue;
    }
    print_field(cell, 1, int16_t(layer));
    // The window is flushed so that the mark shows at once. Restoring the tables afterwards
    // changes no pixels.
    platform::flush_window(platform::port_window());
    for (int row = 0; row < 6; ++row)
        color_at(cell, row, layer) = color_at(kScratchCell, row, layer);
    set_field_label(cell, layer, caption);
}

// The caller must set gRect first, as it is both the area painted and the rectangle stored for the
// target. A target below 1 draws nothing.
void print_control(int16_t source, int16_t target, int16_t sourceLayer, int16_t targetLayer,
                   const std::string& caption) {
    if (target < 1) return;
    cell_at(target, 0, targetLayer) = gRect.top;
    cell_at(target, 1, targetLayer) = gRect.left;
    cell_at(target, 2, targetLayer) = gRect.bottom;
    cell_at(target, 3, targetLayer) = gRect.right;

    // Read as unsigned because 47136 does not fit a signed 16-bit value, where it would appear as
    // -18400.
    int font = uint16_t(font_at(source, 0, sourceLayer));
    if (font == 47136 || font == 2001) font = platform::kArialFont;
    int size = font_at(source, 1, sourceLayer);
    int style = font_at(source, 2, sourceLayer);
    // A size below 1 falls back to g_dsize, and a style outside 0 to 20 to g_dstyle, for this
    // drawing only.
    size = size < 1 ? g_dsize : size;
    platform::text_font(font);
    platform::text_size(size);
    platform::text_face(style < 0 || style > 20 ? g_dstyle : style);
    g_set_the_font = int16_t(size);
    SetRGColor(3, source, sourceLayer, 0);
    const RGBColor ink = cell_colour(source, sourceLayer, 3);
    // The same ink as fractions from 0 to 1: a part of 65535 becomes 1.0.
    gRGBfr = ink.red / 65535.0;
    gRGBfg = ink.green / 65535.0;
    gRGBfb = ink.blue / 65535.0;
    const int16_t alignment = wfield_at(source, 2, sourceLayer);

    platform::erase_round_rect(gRect, kBoxCorner, kBoxCorner);
    platform::pen_size(2, 2);
    platform::frame_round_rect(gRect, kBoxCorner, kBoxCorner);
    platform::pen_size(1, 1);
    g_rect1 = gRect;
    centerText(g_rect1, caption, alignment);

    if (source != target || sourceLayer != targetLayer) {
        for (int row = 0; row < 6; ++row)
            color_at(target, row, targetLayer) = color_at(source, row, sourceLayer);
        wfield_at(target, 2, targetLayer) = alignment;
        // The stored font values are copied, not the replacements used above, so a target copied
        // from a source of size 0 goes on following g_dsize.
        for (int row = 0; row < 3; ++row)
            font_at(target, row, targetLayer) = font_at(source, row, sourceLayer);
    }
    platform::set_fore_color(platform::kBlack);
    platform::set_back_color(platform::kWhite);
}
