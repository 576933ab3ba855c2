// Drawing one layout cell (see field_drawing.h).
//
// The steps, in order: visibility and limits; the value by layer and tab; the special cells of
// each tab; then, by kind and entry format, an outline, a picture, nothing (barcodes and box
// cells are painted by their own painters) or the text: font, colours, box, frame, text; the
// layout-mode outline; the label.
//
// Screen and paper differ only where gAA says: the limits (the port's size on screen, 1000 x 3000
// on paper), the text call (fitted and shrunk on screen, wrapped on paper) and the margin and
// tab-order figures (screen only).
#include "common/front_window.h"
#include "common/open_order.h"
#include "layout/field_drawing.h"

#include "common/dates.h"
#include "common/design_state.h"
#include "common/drawing.h"
#include "common/field_buffer.h"
#include "common/numbers.h"
#include "common/preference_numbers.h"
#include "common/report_state.h"
#include "common/tab_numbers.h"
#include "common/text_rules.h"
#include "common/window_numbers.h"
#include "designer/color_picker.h"
#include "designer/designer_state.h"
#include "layout/field_labels.h"
#include "layout/layout_state.h"
#include "layout/window_placement.h"
#include "platform/draw.h"
#include "platform/fonts.h"
#include "platform/geometry.h"
#include "storage/cell_tables.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "touchkeys/key_formatting.h"
#include "touchkeys/picture_cache.h"

#include <algorithm>
#include <string>

using platform::Rect;
using platform::RGBColor;

namespace {

constexpr int kFirstDrawnCell = 1;
constexpr int kLastDrawnCell = 141;
constexpr int kPaperWidth = 1000; // limits of a printed page, in page units
constexpr int kPaperHeight = 3000;
constexpr int kRoundCorner = 20; // corner oval of rounded cells
constexpr int kShapeRounded = 4;
constexpr int kFramed = 4;
constexpr int kOutlineOnlyKind = 6;
constexpr int kRecordStringList = 4; // the item record read for the margin figure
constexpr int kInvoiceCardSuffix = 365;
constexpr int kTipReceiptForm = 8;
constexpr RGBColor kRed{65535, 0, 0};

std::string first(const std::string& text, size_t n) {
    return text.substr(0, std::min(n, text.size()));
}

std::string cut_to_text(std::string text) {
    if (text.size() > kMaxText) text.resize(kMaxText);
    return text;
}

// An address block from five consecutive fields of a table: street lines (the second and fourth
// only when they hold at least 3 characters), then the place line of the next three fields cut to
// the given widths, kept only while the whole block stays within 254 characters.
std::string address_block(int table, int f, size_t c1, size_t c2, size_t c3) {
    auto field = [&](int k) { return field_cell(k, table); };
    auto line = [&](int k) { return first(field(k), 80) + "\r"; };
    std::string block = line(f);
    if (field(f + 1).size() >= 3) block += line(f + 1);
    block += line(f + 2);
    if (field(f + 3).size() >= 3) block += line(f + 3);
    if (field(f + 4).size() >= 3) {
        std::string place = first(field(f + 4), c1) + "," + "  " + first(field(f + 5), c2) + " " +
                            first(field(f + 6), c3) + "\r";
        if (block.size() + place.size() <= 254) block += place;
    }
    return cut_to_text(block);
}

// Contact cell 51: the street lines 4 and 5, and the place line after the block's first 80.
std::string short_address_block(int table) {
    auto field = [&](int k) { return field_cell(k, table); };
    std::string block = first(field(4), 80) + "\r";
    if (field(5).size() >= 3) block += first(field(5), 80) + "\r";
    if (field(6).size() >= 3)
        block = first(block, 80) + first(field(6), 60) + "," + "  " + first(field(7), 60) + " " +
                first(field(8), 40) + "\r";
    return cut_to_text(block);
}

std::string two_digits(int n) {
    return std::string(1, char('0' + n / 10 % 10)) + char('0' + n % 10);
}

// The short date, ":", and the hour and minute of a stamp; nothing for 0.
std::string stamp_text(const std::string& value) {
    int64_t seconds = stamp_of_text(value);
    if (seconds == 0) return {};
    DateTime t = date_time_of(seconds);
    return datefromseconds(seconds) + ":" + two_digits(t.hour) + two_digits(t.minute);
}

// The card name of a stored card code: B3 AMEX, B4 VISA, B5 MC, B6 DISC; others keep the text.
std::string card_name(const std::string& value) {
    std::string code = upper_text(first(value, 2));
    if (code == "B3") return "AMEX";
    if (code == "B4") return "VISA";
    if (code == "B5") return "MC";
    if (code == "B6") return "DISC";
    return value;
}

bool is_command_layer(int layer) {
    return layer >= 10 && layer <= 19;
}

bool is_label_layer(int layer) {
    return layer >= 51 && layer <= 53;
}

// The special cells of each tab: their display text, or false when the cell is not drawn.
bool special_cell(int cell, std::string& value) {
    const int table = gAT;
    switch (gAT) {
    case kItemsTab:
    case kContactsTab:
        if (g_pref_A[kPrefHideEmptyFields] == 1 && value.empty() && gEM == 0) return false;
        if (cell >= 74 && cell <= 78) return false;
        if (gAT == kItemsTab) {
            if (cell == 70 || cell == 71 || cell == 72 || cell == 83)
                value = first(value, 8);
            else if (cell == 37)
                value = g_prefstring_A[kPrefCompanyName];
            return true;
        }
        switch (cell) {
        case 50:
            value = address_block(table, 2, 80, 80, 80);
            break;
        case 52:
            value = address_block(table, 16, 80, 80, 80);
            break;
        case 51:
            value = short_address_block(table);
            break;
        case 91:
        case 92:
            value = stamp_text(value);
            break;
        case 93:
            value = text_value(value) == 0 ? std::string() : show_time(stamp_of_text(value));
            break;
        case 83: // the last edit is stored as date and stamp; the date is what reads
            value = first(value, 8);
            break;
        case 95:
            if (value.size() > 20) value = " Card on File ";
            break;
        default:
            break;
        }
        return true;
    case kSalesOrderTab:
        if (cell >= 74 && cell <= 78) return false;
        switch (cell) {
        case 89:
            value = address_block(table, 2, 60, 60, 20);
            break;
        case 90:
            value = address_block(table, 16, 60, 60, 20);
            break;
        case 24:
        case 25:
            value = first(value, 8);
            break;
        case 14: {
            double level = text_value(value);
            value =
                level < 5 ? "Level " + format_number("###", level) : format_number("### %", level);
            break;
        }
        case 64:
            if (gLM == 0 && text_value(value.substr(value.size() > 4 ? value.size() - 4 : 0)) == 0)
                return false;
            break;
        case 68:
            value =
                text_value(value) == 0 ? std::string() : format_number(g_dollar, text_value(value));
            break;
        case 87:
            if (upper_text(field_cell(1, 3)) == "_SALES") return false;
            break;
        case 95:
            value = card_name(value);
            if (value.size() >= 2) value += CFIndexGet(g_invoice_array, kInvoiceCardSuffix);
            break;
        case 100:
            if (g_showtouchpadonly == 1 || g_itemjustadded == 1) return false;
            break;
        default:
            break;
        }
        return true;
    case kPaymentsTab:
        if (cell == 95) value = card_name(value);
        return true;
    default:
        return true;
    }
}

RGBColor cell_colour(int cell, int layer, int first_row) {
    auto c = [&](int row) { return uint16_t(color_at(cell, first_row + row, layer)); };
    return RGBColor{c(0), c(1), c(2)};
}

void frame_in_red(const Rect& r) {
    platform::set_fore_color(kRed);
    platform::frame_rect(r);
    platform::set_fore_color(platform::kBlack);
}

void draw_label(int16_t cell, int16_t layer) {
    if (gLM != 0) {
        g_noprint_label = 0;
        print_label(cell, layer);
    } else if (g_noprint_label == 0) {
        print_label(cell, layer);
    }
    g_noprint_label = 0;
}

} // namespace

void print_field(int16_t cell, int16_t align, int16_t layer) {
    const Rect port = platform::port_rect();
    const int W0 = port.width(), H0 = port.height();
    platform::pen_normal();
    if (g_print != 0) gAA = 0;
    if (cell < kFirstDrawnCell || cell > kLastDrawnCell) return;
    if (cell_at(cell, 3, layer) < 0) // hidden
        return;

    const bool screen = gAA != 0;
    const int W = screen ? W0 : kPaperWidth;
    const int H = screen ? H0 : kPaperHeight;

    if (gLM == 1 && g_Select_all != 1) {
        if (cell_at(cell, 2, layer) - cell_at(cell, 0, layer) < 2) {
            for (int row = 0; row < 4; ++row)
                cell_at(cell, row, layer) = -200; // deleted
            return;
        }
        if (gactiveWnd == kSellingWindow && g_pref_A[kPrefAutoAdjustOrderLayout] == 1 &&
            cell_at(cell, 5, layer) == 1)
            CheckBinding(cell, layer);
    }
    const Rect stored = platform::make_rect(cell_at(cell, 0, layer), cell_at(cell, 1, layer),
                                            cell_at(cell, 2, layer), cell_at(cell, 3, layer));
    Rect cellr = stored;
    if (cellr.left < 1) cellr.left = 2;
    if (cellr.left >= W - 50 || cellr.top >= H - 16 || cellr.top < 1) return;
    g_highprint_position = cellr.bottom;

    // The value, by layer and tab.
    std::string value;
    if (is_command_layer(layer)) {
        value =
            (cell == 80 && gEM == 1) ? std::string("Exit Manager Mode") : field_label(cell, layer);
    } else if (is_label_layer(layer)) {
        value = field_label(cell, layer);
    } else {
        switch (gAT) {
        case kItemsTab:
        case kContactsTab:
            value = CFIndexGet(gAT, cell); // the item (list 1) or contact (list 2) record
            set_field_cell(cell, layer, value);
            break;
        case kPaymentsTab:
            value = field_cell(cell, kPaymentsTab);
            break;
        case kSeatingTab:
            return;
        case 19: // a tab of its own: box, frame and label only
            break;
        default:
            value = field_cell(cell, layer);
            break;
        }
        if (!special_cell(cell, value)) return;
    }

    const int kind = wfield_at(cell, 0, layer);
    const int shape = wfield_at(cell, 1, layer);
    const int format = wfield_at(cell, 3, layer);

    if (kind == kOutlineOnlyKind) {
        if (gLM != 0) frame_in_red(cellr);
        return;
    }
    if (format == 2) { // picture
        if (gLM != 0) frame_in_red(cellr);
        std::string name = cell >= 81 ? field_label(cell, layer) : value;
        if (!name.empty() && cellr.top > 0 && g_command_print == 0 && cell != 39 && cellr.top < H &&
            cellr.left < W)
            ShowPicture(0, 0, name, int16_t(g_picturefolder), cell, layer);
        gLr = cellr;
        print_label(cell, layer);
        return;
    }
    if (format == 8 || format > 9) { // barcodes and box cells have painters of their own
        gLr = cellr;
        draw_label(cell, layer);
        return;
    }

    // Text.
    if (cellr.right > W) cellr.right = int16_t(W - 14);
    int alignment = wfield_at(cell, 2, layer);
    if (alignment == 0) alignment = align;
    int font = uint16_t(font_at(cell, 0, layer));
    if (font == 47136 || font == 2001) {
        font = platform::kArialFont;
        font_at(cell, 0, layer) = int16_t(font);
    }
    const int raw_size = font_at(cell, 1, layer);
    const int size = raw_size < 1 ? g_dsize : raw_size;
    const int raw_style = font_at(cell, 2, layer);
    const int style = raw_style < 0 || raw_style > 20 ? g_dstyle : raw_style;
    g_set_the_font = int16_t(raw_size);
    platform::text_font(font);
    platform::text_size(size);
    platform::text_face(style);
    SetRGColor(3, cell, layer, 0);

    Rect r = cellr;
    if (format == 3 || format == 4)
        value = FormatNumbers(cell, layer, value);
    else if ((format == 5 || format == 6 || format == 9) &&
             (gAT == kSalesOrderTab || gAT == kDocumentLayoutTab || gAT == kTouchPadLayer))
        value = FormatTouchKeys(cell, layer, value);

    if (layer == kOrderControlsLayer) { // the touch keys of the order window
        if (gSM == 0 && (cell == g_productNA || text_value(g_array_A[30]) > 0)) {
            platform::set_back_color(kRed); // the key's item cannot be sold
            gBackRGB = gRGB = kRed;
            value += g_array_A[610];
        }
        if (cell == 79) value.clear();
        if (cell == 100) SetRGColor(2, g_background, layer, 0);
    }

    const int box = wfield_at(cell, 4, layer);
    const Rect unpulled = r;
    if (box == 10) {
        // no box
    } else if (box >= 11 && box <= 16) {
        if (r.right > W0 - 20) r.right = int16_t(W0 - 20);
        DrawRect(r, int16_t(platform::port_window()), shape == kShapeRounded ? 4 : 7, int16_t(box));
        platform::set_fore_color(cell_colour(78, gAT, 0)); // the shadow colour frames it
    } else if (shape == kShapeRounded) {
        platform::erase_round_rect(r, kRoundCorner, kRoundCorner);
    } else {
        platform::erase_rect(r);
    }
    if (wfield_at(cell, 5, layer) == kFramed) {
        if (shape == kShapeRounded)
            platform::frame_round_rect(unpulled, kRoundCorner, kRoundCorner);
        else
            platform::frame_rect(r);
    }

    const RGBColor text_colour = cell_colour(cell, layer, 3);
    platform::set_fore_color(text_colour);
    gRGBfr = text_colour.red / 65535.0;
    gRGBfg = text_colour.green / 65535.0;
    gRGBfb = text_colour.blue / 65535.0;

    if (g_invoice_print_form == kTipReceiptForm && (cell == 68 || cell == 71)) {
        platform::pen_size(3, 3);
        platform::move_to(r.left + 3, r.bottom + 1);
        platform::line_to(r.right + 1, r.bottom + 1);
        platform::pen_size(1, 1);
    }

    r.top = int16_t(r.top + 3);
    r.left = int16_t(r.left + g_fieldoffrect);
    r.right = int16_t(r.right - g_fieldoffrect);

    if (screen) {
        if (layer <= 9) {
            NewCenterText(r, value, int16_t(alignment), int16_t(font), size);
            if (gAT == kItemsTab) {
                // Beside the field (from its right edge + 5 to + 100): the margin of a price, or
                // the tab-order number while the tab order is being assigned.
                Rect beside =
                    platform::make_rect(r.bottom - 11, r.right + 5, r.bottom, r.right + 100);
                if (cell >= 3 && cell <= 6) {
                    double cost = text_value(CFIndexGet(kRecordStringList, 10));
                    double price = text_value(CFIndexGet(kRecordStringList, cell));
                    if (cost > 0 && price > 0 && gEM != 0 && g_print_layout == 0) {
                        platform::text_size(9);
                        MyThemeTextBox(format_number(" ##", (1 - cost / price) * 100), 200, beside,
                                       0, 0);
                    }
                }
                int order = font_at(cell, 5, gAT);
                if (g_assign_field_order != 0 && order > 0) {
                    platform::text_size(9);
                    MyThemeTextBox(format_number("##", order), 200, beside, 0, 0);
                }
            }
        } else {
            if (shape == kShapeRounded) {
                r.left = int16_t(r.left - 5);
                r.right = int16_t(r.right + 5);
            }
            if (cell != 100) NewCenterText(r, value, int16_t(alignment), int16_t(font), size);
        }
    } else {
        r.bottom = int16_t(r.bottom - 1);
        platform::TextJust just = alignment == 2   ? platform::TextJust::Center
                                  : alignment == 3 ? platform::TextJust::Right
                                                   : platform::TextJust::Left;
        platform::text_box(value, r, just);
    }

    if (gOutineLayout == 1 && gLM != 0 && layer != 0) {
        platform::set_fore_color(kRed);
        if (cell == g_cell_clicked && g_controlrect_clicked == 0) g_last_rect = stored;
        if (gDisplayFields == 1) platform::frame_rect(cellr);
        platform::frame_rect(
            platform::make_rect(cellr.bottom - 4, cellr.right - 4, cellr.bottom, cellr.right));
        platform::set_fore_color(platform::kBlack);
    }

    gLr = r;
    draw_label(cell, layer);
}
