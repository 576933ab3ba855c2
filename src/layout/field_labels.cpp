// Labels of cells and the single-value drawers (see field_labels.h).
#include "layout/field_labels.h"

#include "common/design_state.h"
#include "common/drawing.h"
#include "common/front_window.h"
#include "common/numbers.h"
#include "common/tab_numbers.h"
#include "common/text_rules.h"
#include "common/toolbar_state.h"
#include "layout/layout_state.h"
#include "platform/draw.h"
#include "platform/fonts.h"
#include "storage/cell_tables.h"
#include "storage/field_grid.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "touchkeys/key_formatting.h"

#include <algorithm>

using platform::Rect;
using platform::TextJust;

namespace {

// Draws a cell's caption or a single value into a rectangle handed over in globals: gRect for the
// value drawers, gLr for print_label. print_one_field ties the two together, as it formats and
// draws the value, stores the box it used in gLr and then lets print_label place the caption from
// that box. Font, size and colours belong to the current port, so they must be set before a text
// is measured or drawn. gAA chooses between paper and screen drawing, except in print_here, which
// asks g_print.
constexpr int kLabelStyleCell = 74;
constexpr int kLabelTabCorner = 12;
constexpr int kThemeFont = 200;
constexpr int kNoLabelFormat = 100; // box cells
constexpr platform::RGBColor kRed{65535, 0, 0};

// Theme text-box justifications.
constexpr int16_t kThemeLeft = 0;
constexpr int16_t kThemeCentre = 2;
constexpr int16_t kThemeRight = 3;

int fixed_font(int font) {
    // The cast turns a negative 16-bit number into its unsigned value before the comparison:
    // -18400 becomes 47136 and so Arial.
    font = uint16_t(font);
    return font == 47136 || font == 2001 ? platform::kArialFont : font;
}

// Sets the port's font from a cell, with the default size and style; returns the size used.
int use_cell_font(int cell, int layer, int size_override = 0) {
    int size = font_at(cell, 1, layer);
    int style = font_at(cell, 2, layer);
    platform::text_font(fixed_font(font_at(cell, 0, layer)));
    // A positive override wins over the cell's size; a cell size below 1 counts as unset and gives
    // g_dsize. Styles outside 0-20 fall back to g_dstyle in the same way.
    int used = size_override > 0 ? size_override : size < 1 ? g_dsize : size;
    platform::text_size(used);
    platform::text_face(style < 0 || style > 20 ? g_dstyle : style);
    return used;
}

// Alignment 2 is centre and 3 is right; any other number, 0 included, gives left.
TextJust just_of(int alignment) {
    return alignment == 2 ? TextJust::Center : alignment == 3 ? TextJust::Right : TextJust::Left;
}

int16_t theme_just_of(int alignment) {
    return alignment == 2 ? kThemeCentre : alignment == 3 ? kThemeRight : kThemeLeft;
}

// The label height of a layer: the height of its label style cell; the touch-key and order
// command layers 11-13 take theirs from layers 1-3.
int label_height(int layer) {
    // Layer 12, for example, measures cell 74 of layer 2, as bottom edge minus top edge.
    int from = layer >= 11 && layer <= 13 ? layer - 10 : layer;
    return cell_at(kLabelStyleCell, 2, from) - cell_at(kLabelStyleCell, 0, from);
}

} // namespace

void print_label(int16_t cell, int16_t layer) {
    if (cell == 39 && (layer == 1 || layer == 2)) return;
    std::string label = rtrim(field_label(cell, layer));
    if (label.empty()) return;
    int LH = label_height(layer);
    // A field this close under the toolbar has no room for a caption above it; the test applies to
    // every field kind, also those labelled at the side.
    if (gLr.top < g_toolbar_top + LH) return;

    const int kind = wfield_at(cell, 0, layer);
    const int format = wfield_at(cell, 3, layer);
    // These replacements apply only to a cell that has a caption in the label table, since an
    // empty one has returned above. The replacement can itself be empty, which is why the label is
    // tested again further down.
    if (format == 8)
        label = field_cell(cell, layer);
    else if (gAT == kContactsTab && cell == 3 && CFIndexGet(2, 13) == "Employee")
        label = "Clerk # ";
    else if (gAT == kItemsTab && cell >= 24 && cell <= 26 &&
             !CFIndexGet(1, 321 + (cell - 24)).empty())
        label = CFIndexGet(1, 321 + (cell - 24));

    use_cell_font(kLabelStyleCell, layer);
    // Measured in the label style font, so this must follow use_cell_font. Only kind 1 uses the
    // width.
    const int W = std::max(50, platform::string_width(label) + 18);

    int T = gLr.top, L = gLr.left, B = gLr.bottom, R = gLr.right;
    if (wfield_at(cell, 1, layer) == 2) { // a framed field
        SetRGColor(1, cell, layer, 0);
        platform::frame_rect(platform::make_rect(T, L, B + 1, R + 1));
        // The frame was drawn one pixel beyond the field, so the edges used for placing the label
        // move out with it.
        B += 1;
        R += 1;
    }
    SetRGColor(3, kLabelStyleCell, layer, 0);
    // This writes to the cell table itself, so drawing a label has an effect that outlasts the
    // drawing.
    if (kind != 0) font_at(cell, 3, layer) = 0; // a labelled cell is no grid column

    // These formats draw the label in the cell's own font and colour instead of the label style,
    // so its height is taken again from the new font.
    if (format == 2 || format == 5 || format == 6) {
        SetRGColor(3, cell, layer, 0);
        use_cell_font(cell, layer);
        LH = platform::font_metrics().line_height() + 2;
        T -= 1;
        if (format == 5 || format == 6) label = g_touchpad_label;
    } else if (format == kNoLabelFormat) {
        // Returning here rather than earlier lets a box cell still get its frame.
        return;
    }
    if (label.empty()) return;
    const int H = std::max(LH, 20);
    const bool paper = gAA == 0;
    // The label is captured by reference, so the space that kinds 1 and 4 append after this point
    // is drawn too. Callers give both justifications and the one for the current medium is used.
    auto put = [&](const Rect& box, TextJust on_paper, int16_t on_screen) {
        if (paper)
            platform::text_box(label, box, on_paper);
        else
            MyThemeTextBox(label, kThemeFont, box, 0, on_screen);
    };

    switch (kind) {
    case 1: {
        label += " ";
        // Places the box so that it ends just left of the field. With L = 200 and W = 80 it starts
        // at 121 and ends at 193 on screen or 196 on paper; a start left of the port is moved to
        // 1.
        int left = L + 1 - W;
        if (left < 0) left = 1;
        if (paper)
            put(platform::make_rect(T - 5 + ((B - T) - H) / 2, left, B, L - 4), TextJust::Right,
                kThemeRight);
        else
            put(platform::make_rect(gLr.top, left, B, L - 7), TextJust::Right, kThemeRight);
        break;
    }
    case 2:
        if (paper)
            put(platform::make_rect(T - H - 1, L + 2, T - 3, gLr.right), TextJust::Left,
                kThemeLeft);
        else
            put(platform::make_rect(T - H - 4, L + 2, T - 6, gLr.right), TextJust::Left,
                kThemeLeft);
        break;
    case 3: {
        // Kind 3 has a fixed strip 14 pixels high, so the size is forced to 10 whatever the cell
        // says. The cell's alignment counts on screen only; paper is centred.
        use_cell_font(cell, layer, 10);
        Rect box = platform::make_rect(gLr.top - 17, gLr.left, gLr.top - 3, gLr.right);
        put(box, TextJust::Center, theme_just_of(wfield_at(cell, 2, layer)));
        break;
    }
    case 4: {
        use_cell_font(cell, layer);
        label += " ";
        int left = L < 0 ? 1 : L;
        // The label takes the left half of the field itself: edges 100 and 300 give a box from 100
        // to 200, then 106 to 200 on paper or 100 to 185 on screen.
        Rect box = platform::make_rect(T + 2, left, B - 3, left + (R - left) / 2);
        if (paper) {
            box.left = int16_t(box.left + 6);
            put(box, TextJust::Left, kThemeLeft);
        } else {
            box.right = int16_t(box.right - 15);
            put(box, TextJust::Left, kThemeLeft);
        }
        break;
    }
    case 5:
        if (paper)
            put(platform::make_rect(T - H, L, T - 4, R), TextJust::Center, kThemeCentre);
        else
            put(platform::make_rect(T - H, L - 19, T - 2, R + 19), TextJust::Center, kThemeCentre);
        break;
    case 7: // drawn as a tab, as kind 8
    case 8: {
        int B1 = T - 5;
        // Measured again instead of using W, because formats 2, 5 and 6 have changed the font
        // since.
        int R8 = L + platform::string_width(label) + 18;
        platform::erase_round_rect(platform::make_rect(B1 - H, L, B1, R8), kLabelTabCorner,
                                   kLabelTabCorner);
        // Squares off the lower corners of the rounded shape and reaches 2 pixels below it towards
        // the field, which gives the tab its look. Kind 9 leaves this out and stays rounded all
        // round.
        platform::erase_rect(platform::make_rect(B1 - 5, L, B1 + 2, R8));
        put(platform::make_rect(B1 - H + 3, L + 5, B1, R8 - 5), TextJust::Left, kThemeLeft);
        break;
    }
    case 9: {
        int B1 = T - 5;
        platform::erase_round_rect(platform::make_rect(B1 - H, L, B1, R), kLabelTabCorner,
                                   kLabelTabCorner);
        put(platform::make_rect(B1 - H + 1, L + 5, B1, R - 5), TextJust::Center, kThemeCentre);
        break;
    }
    default: // 0 and 6 have no label
        break;
    }
}

void print_onefield(int16_t cell, int16_t layer, const std::string& text) {
    if (cell < 1) return;
    int format = wfield_at(cell, 3, layer);
    // Other formats draw nothing at all, so gRect is not even erased for them.
    if (!(format == 0 || format == 1 || (format >= 3 && format <= 6))) return;
    use_cell_font(cell, layer);
    SetRGColor(3, cell, layer, 0);
    platform::erase_rect(gRect);
    int alignment = wfield_at(cell, 2, layer);
    if (alignment == 0) alignment = 1;
    if (gAA == 0)
        platform::text_box(text, gRect, just_of(alignment));
    else
        MyThemeTextBox(text, kThemeFont, gRect, 0, theme_just_of(alignment));
    // Leaves the port black on white, so the cell's colours do not carry over into what is drawn
    // next.
    platform::set_fore_color(platform::kBlack);
    platform::set_back_color(platform::kWhite);
}

void print_one_field(int16_t cell, int16_t align, int16_t layer) {
    if (cell < 1) return;
    t1 = gRect.top;
    l1 = gRect.left;
    b1 = gRect.bottom;
    r1 = gRect.right;
    std::string text = field_cell(cell, layer);
    const int format = wfield_at(cell, 3, layer);
    if (format == kNoLabelFormat) {
        SetRGColor(3, cell, layer, 0);
        platform::erase_rect(gRect);
        // The red outline makes an otherwise plain box visible in layout mode.
        if (gLM != 0) {
            platform::set_fore_color(kRed);
            platform::frame_rect(gRect);
            platform::set_fore_color(platform::kBlack);
        }
        return;
    }
    // These formats have no value to draw here, so the label is placed from the full gRect, not
    // from an inset box.
    if (format == 2 || format == 7 || format > 8 || format < 0) {
        gLr = gRect;
        print_label(cell, layer);
        return;
    }
    const int size = use_cell_font(cell, layer);
    SetRGColor(3, cell, layer, 0);
    platform::erase_rect(gRect);
    int alignment = wfield_at(cell, 2, layer);
    if (alignment == 0) alignment = align;
    if (layer == 1 && cell == 4 && text_value(text) == 0)
        text = field_cell(3, 1); // no second price: the first
    if (format == 4) {
        text = whole_number_text(text_value(text));
    } else if (format == 3) {
        double v = text_value(text);
        // The mask grows with the number of whole digits: 45.5 uses "##.##" and 250 uses "###.##".
        // Negative values and those from 10000 up use g_dollar instead.
        const char* mask = v < 0 || v >= 10000 ? nullptr
                           : v < 10            ? "#.##"
                           : v < 100           ? "##.##"
                           : v < 1000          ? "###.##"
                                               : "####.##";
        text = g_currency + (mask ? format_number(mask, v) : format_number(g_dollar, v));
    }
    Rect box;
    if (format == 8) {
        // Format 8 hangs from g_bcbottom with the cell's own designed height; only its left and
        // right edges come from gRect.
        int height = cell_at(cell, 2, layer) - cell_at(cell, 0, layer);
        box = platform::make_rect(g_bcbottom, l1 + g_fieldoffrect, g_bcbottom + height,
                                  r1 - g_fieldoffrect);
    } else {
        box =
            platform::make_rect(t1 + g_fieldoffrect, l1 + g_fieldoffrect, b1, r1 - g_fieldoffrect);
    }
    if (gAA == 0) {
        platform::text_box(text, box, just_of(alignment));
    } else {
        const platform::RGBColor ink = platform::fore_color();
        // Passes the port's colour on as fractions, so a full channel of 65535 becomes 1.0. These
        // globals and the font size are set before centerText is called.
        gRGBfr = ink.red / 65535.0;
        gRGBfg = ink.green / 65535.0;
        gRGBfb = ink.blue / 65535.0;
        g_set_the_font = int16_t(size);
        Rect fitted = box;
        centerText(fitted, text, int16_t(alignment));
    }
    // print_label reads gLr, so it must be set first. Format 8 is left out because print_label
    // would take the field's value as the caption and draw it a second time.
    gLr = box;
    if (format != 8) print_label(cell, layer);
}

void print_here(const std::string& text) {
    if (g_print == 1)
        platform::text_box(text, gRect, TextJust::Left);
    else
        MyThemeTextBox(text, kThemeFont, gRect, 0, kThemeLeft);
}
