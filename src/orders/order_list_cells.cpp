// Order list cells and column headings (see order_list_cells.h).
#include "orders/order_list_cells.h"

#include "common/dates.h"
#include "common/design_state.h"
#include "common/drawing.h"
#include "common/front_window.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/order_lines.h"
#include "common/tab_numbers.h"
#include "layout/layout_state.h"
#include "orders/order_lines_area.h"
#include "platform/draw.h"
#include "storage/cell_tables.h"
#include "storage/field_grid.h"
#include "storage/layout_saves.h"
#include "storage/preferences.h"

#include <algorithm>
#include <array>

using platform::Rect;
using platform::RGBColor;

namespace {

// Columns 40-57 use one number for two things: the design cell in the layer's tables and the
// value's position in a row of g_list_data_A. Renumbering a column therefore means changing both.
constexpr int kFirstColumn = 40;
constexpr int kLastColumn = 57;
constexpr int kQuantityColumn = 40;
constexpr int kDescriptionColumn = 42;
constexpr int kDateColumn = 49;
constexpr int kFirstCompanionColumn = 51;
constexpr int kFrameCell = 79;
constexpr int kFarthestColumnLeft = 4399; // columns dragged beyond it are left out
constexpr int kNoFrame = 10;              // cell 79's box style that draws no frame
constexpr int kHeadingInset = 4;          // a left heading's text from its column's left
constexpr int kRoundedShape = 4;
constexpr int kNoteIndent = 50;
constexpr int kWrapInsets = 4; // a left-aligned text's inset and a little room at its right
constexpr int kHeadingBand = 20;
constexpr int16_t kInvoiceFormView = 1; // g_print_layout: the invoice form is shown
constexpr int16_t kMoneyFormat = 3;
constexpr int16_t kWholeNumberFormat = 4;
// Item fields the line companion carries, headings of columns 51-57 in that order.
constexpr std::array<int, 7> kCompanionItemFields = {18, 24, 25, 3, 12, 9, 10};

// A cell's colours lie in consecutive rows of the colour table, three components each: first_row 0
// gives the background and first_row 3 the text colour.
RGBColor cell_rgb(int cell, int layer, int first_row) {
    auto comp = [&](int row) { return uint16_t(color_at(cell, first_row + row, layer)); };
    return RGBColor{comp(0), comp(1), comp(2)};
}

// Keeps the text colour a second time as fractions, so a component of 65535 becomes 1.0. The
// callers set it together with the port's fore colour, and the two must stay in step.
void set_text_fraction(const RGBColor& c) {
    gRGBfr = c.red / 65535.0;
    gRGBfg = c.green / 65535.0;
    gRGBfb = c.blue / 65535.0;
}

bool is_grid_column(int cell, int layer) {
    return font_at(cell, 3, layer) == 1;
}

bool is_remote_form(int form) {
    return form == 4 || form == 6 || form == 7;
}

// Text on paper: right-aligned 2 pixels in from the right, centred, or 2 pixels in from the left.
void plain_text(const std::string& text, Rect r, int alignment) {
    // The rect is a by-value copy, so insetting it here leaves the caller's rect alone.
    platform::TextJust just = platform::TextJust::Left;
    if (alignment == 3) {
        just = platform::TextJust::Right;
        r.right = int16_t(r.right - 2);
    } else if (alignment == 2) {
        just = platform::TextJust::Center;
    } else {
        r.left = int16_t(r.left + 2);
    }
    platform::text_box(text, r, just);
}

void vertical_line(int x, int top, int bottom) {
    platform::move_to(x, top);
    platform::line_to(x, bottom);
}

void horizontal_line(int y, int left, int right) {
    platform::move_to(left, y);
    platform::line_to(right, y);
}

} // namespace

// Works in three steps: reject cells that would fall outside the list, settle text and colours,
// then erase and draw. The early returns draw nothing and leave the globals untouched, so a caller
// may pass hidden columns or rows past the end. The selected argument matters only on screen.
void print_list(int16_t c, int16_t L, int16_t r, const std::string& text, int16_t selected) {
    const bool line_number = c == g_repeat_field;
    // The line number has no grid column of its own, so it starts 2 pixels inside the list's left
    // side and skips the grid column test below.
    int x = line_number ? g_left_invoice + 2 : cell_at(c, 1, L);
    if (x < 1 || x >= g_right_invoice) return;
    if (!line_number && !is_grid_column(c, L)) return;
    if (r < 1 || r > kLastOrderLine) return;
    // g_position_A holds row bottoms, so the top is one row height higher. With a height of 20 and
    // a start of 100, row 3 ends at 160 and starts at 140.
    const int y = g_position_A[size_t(r)] - g_line_height;
    if (y >= g_invoice_area || y < g_start_invoice_pos) return;

    // The right side is cut at the list's edge, so a column that reaches past the frame cannot
    // paint over it.
    Rect rect = platform::make_rect(y, x, g_position_A[size_t(r)] - 2,
                                    std::min(cell_at(c, 3, L) + 1, g_right_invoice - 1));
    RGBColor back = cell_rgb(c, L, 0);
    RGBColor fore = cell_rgb(c, L, 3);

    std::string shown = text;
    const int format = wfield_at(c, 3, L);
    // Both number formats show zero as blank; any other format passes the text through unchanged.
    if (format == kWholeNumberFormat || format == kMoneyFormat) {
        double value = text_value(text);
        shown = money_is_zero(value)                ? std::string()
                : format == kWholeNumberFormat ? whole_number_text(value)
                                               : format_number(g_dollar, value);
    }

    int size = font_at(c, 1, L);
    if (size < 1) size = 12;
    platform::text_font(font_at(c, 0, L));
    platform::text_face(font_at(c, 2, L));
    // The line-number column is drawn inverted: cell 80's text colour becomes its background. Its
    // size is fixed at 12 whatever the layout says.
    if (line_number) {
        std::swap(back, fore);
        size = 12;
    }
    platform::text_size(size);

    // Together with the 2 taken off above, the cell ends one pixel short of the row's bottom: 159
    // for a row that ends at 160.
    rect.bottom = int16_t(rect.bottom + 1);
    g_last_print_line = std::max<int16_t>(g_last_print_line, rect.bottom);
    Rect text_rect = rect;
    text_rect.top = int16_t(text_rect.top + 2);

    if (c == kDescriptionColumn) {
        const int shown_line = r + g_start_line + g_subtractline - g_wrapped_rows;
        if (shown_line >= 0 && shown_line < kListDataRows) {
            const auto& row = g_list_data_A[size_t(shown_line)];
            // A line counts as a note when its quantity is zero or its description begins with two
            // asterisks; rfind with position 0 tests only the beginning.
            const bool note = money_is_zero(text_value(row[kQuantityColumn])) ||
                              row[kDescriptionColumn].rfind("**", 0) == 0;
            // Outside the invoice form a note takes cell 80's text colour as background, the same
            // colour the swap above gives the line-number column.
            if (note && gAT == kSalesOrderTab && g_print_layout != kInvoiceFormView)
                back = cell_rgb(g_repeat_field, L, 3);
            if (note && gAT == kSalesOrderTab && g_print_layout == kInvoiceFormView &&
                is_remote_form(g_invoice_print_form)) {
                // On forms 4, 6 and 7 a note is set apart by an indent and capitals instead. Only
                // a-z are changed, so accented letters stay as they are.
                text_rect.left = int16_t(text_rect.left + kNoteIndent);
                for (char& ch : shown)
                    if (ch >= 'a' && ch <= 'z') ch = char(ch - 'a' + 'A');
            }
        }
    }
    // Recorded before the selection is considered, so a selected row leaves the column's own
    // background here and not the red.
    gRGBcopy = back;
    gRGBForeCopy = fore;

    // Paper gets a plain erased cell. The screen cell starts one pixel lower, and box styles 11-16
    // go through DrawRect instead of a plain erase.
    if (g_print != 0) {
        platform::set_back_color(back);
        platform::erase_rect(rect);
    } else {
        rect.top = int16_t(rect.top + 1);
        // A selected row is a red band; its text keeps the column's own colour.
        gRGB = selected == 1 ? RGBColor{kSelectedRed, 1, 1} : back;
        platform::set_back_color(gRGB);
        const int box = wfield_at(c, 4, L);
        if (box >= 11 && box <= 16)
            DrawRect(rect, int16_t(platform::port_window()),
                     int16_t(wfield_at(c, 1, L) == kRoundedShape ? kRoundedShape : 0),
                     int16_t(box));
        else
            platform::erase_rect(rect);
    }
    platform::set_fore_color(fore);
    set_text_fraction(fore);

    const int alignment = wfield_at(c, 2, L);
    if (gAA == 1) {
        // On the payments tab column 40 holds the payment's type, not a quantity.
        if (c == kQuantityColumn && gAT != kPaymentsTab && money_is_zero(text_value(shown)))
            shown.clear();
        // The date arrives as a count of seconds written as text; an empty one is left empty and
        // not turned into a date.
        if (c == kDateColumn && gAT != kPaymentsTab && !shown.empty())
            shown = datefromseconds(int64_t(text_value(shown)));
        centerText(text_rect, shown, int16_t(alignment));
    } else {
        plain_text(shown, text_rect, alignment);
    }
}

// Measures with the column's own font, which it leaves set in the port. The result counts
// characters from the start, and a break at a space leaves that space at the head of the
// remainder.
size_t description_wrap(int16_t L, const std::string& text) {
    const int c = kDescriptionColumn;
    // The room plain_text leaves: the cell's rect less its inset and a margin on the right.
    const int room = std::min(cell_at(c, 3, L) + 1, g_right_invoice - 1) - cell_at(c, 1, L) -
                     kWrapInsets;
    if (room <= 0 || text.empty()) return 0;
    int size = font_at(c, 1, L);
    platform::text_font(font_at(c, 0, L));
    platform::text_face(font_at(c, 2, L));
    platform::text_size(size < 1 ? 12 : size);
    if (platform::string_width(text) <= room) return 0;
    // Starts at 1 so that even a column narrower than one character takes something, and a caller
    // that continues with the rest moves forward.
    size_t fit = 1;
    while (fit < text.size() && platform::string_width(text.substr(0, fit + 1)) <= room)
        ++fit;
    // The search includes the character just after the part that fits, so a word ending exactly
    // there stays whole. In "Blue cotton shirt" a fit of 11 breaks at 11, a fit of 8 goes back to
    // 4. A space at position 0 is ignored, since it would give the 0 that means no wrap.
    const size_t space = text.rfind(' ', fit);
    return space != std::string::npos && space > 0 ? space : fit;
}

// Makes one pass over the columns, drawing each heading and the grid line at its left, and then
// the border. It expects g_grid_col to be 0 on entry, because it only counts upward from there.
void print_grid_title(int16_t L) {
    const int repeat = g_repeat_field;
    const bool screen = g_print == 0;
    const Rect band = platform::make_rect(g_top_invoice - 2, g_left_invoice + 1,
                                          g_top_invoice + kHeadingBand, g_right_invoice);
    SetRGColor(2, int16_t(repeat), L, 0);
    if (screen && (L == kSalesOrderLayer || L == kPaymentsLayer))
        DrawGradient(0, band);
    else
        platform::erase_rect(band);
    const RGBColor heading_colour = cell_rgb(repeat, L, 3);
    g_maxrepeatinglist_right = 0;
    // Drops to false only on screen, when cell 79 has the style without a frame; a printed page
    // therefore keeps its grid lines.
    bool lines = true;
    const RGBColor grid_colour = cell_rgb(g_grid_color_rect, L, 3);

    for (int c = kFirstColumn; c <= kLastColumn; ++c) {
        const int left = cell_at(c, 1, L);
        if (!is_grid_column(c, L) || left < 1 || left > kFarthestColumnLeft ||
            left >= g_right_invoice)
            continue;
        // Drawing fits the column into the lines area; a save takes that for no change.
        set_drawn_cell(c, 3, L, int16_t(std::min<int>(cell_at(c, 3, L), g_right_invoice - 2)));
        const int16_t right = cell_at(c, 3, L);
        g_maxrepeatinglist_right = std::max(g_maxrepeatinglist_right, right);
        // The label must be copied from the items layer before the heading is read below. Column
        // 53, for example, is entry 2 of the table and takes the label of item field 25.
        if (c >= kFirstCompanionColumn) {
            set_field_label(
                c, L,
                field_label(kCompanionItemFields[size_t(c - kFirstCompanionColumn)], kItemsLayer));
        }
        const std::string heading = field_label(c, L);
        // A column without a heading also gets no grid line and no record in g_row_A, though its
        // right edge has already been counted above.
        if (heading.empty()) continue;

        int size = font_at(repeat, 1, L);
        // All headings share cell 80's font; a size outside 1-14 becomes 14 and a style of 21 or
        // more becomes plain.
        if (size < 1 || size > 14) size = 14;
        int style = font_at(repeat, 2, L);
        if (style >= 21) style = 0;
        platform::text_font(font_at(repeat, 0, L));
        platform::text_size(size);
        platform::text_face(style);
        platform::set_fore_color(heading_colour);
        set_text_fraction(heading_colour);
        const int alignment = wfield_at(c, 2, L);
        if (gAA == 1) {
            Rect r = platform::make_rect(g_top_invoice, left, g_bottom_invoice + 2, right - 2);
            centerText(r, heading, int16_t(alignment));
        } else {
            Rect r = platform::make_rect(g_top_invoice - 2, left - 1, g_bottom_invoice, right + 1);
            platform::TextJust just = alignment < 2    ? platform::TextJust::Left
                                      : alignment == 3 ? platform::TextJust::Right
                                                       : platform::TextJust::Center;
            // Kept off the grid line drawn at the column's left, as the rows' text is.
            if (just == platform::TextJust::Left) r.left = int16_t(left + kHeadingInset);
            platform::text_box(heading, r, just);
        }

        if (lines && screen && wfield_at(kFrameCell, 4, L) == kNoFrame) lines = false;
        if (!lines) continue;
        platform::set_fore_color(grid_colour);
        set_drawn_cell(c, 0, L, g_top_invoice);
        set_drawn_cell(c, 2, L, g_invoice_area);
        // The line beside the line numbers is drawn once, ahead of the first recorded column.
        if (g_grid_col == 0 && wfield_at(repeat, 0, L) != 0) {
            g_first_column_line = int16_t(cell_at(repeat, 3, L) + g_fieldoffset);
            vertical_line(g_first_column_line, g_top_invoice, g_invoice_area + 1);
        }
        // Guards the 40 records of g_row_A; a column beyond them would still get its line but no
        // record.
        if (g_grid_col < kGridRecords) {
            ++g_grid_col;
            g_row_A[size_t(g_grid_col)][1] = int16_t(left - g_fieldoffset);
            g_row_A[size_t(g_grid_col)][3] = int16_t(right + g_fieldoffset);
        }
        vertical_line(left - g_fieldoffset, g_top_invoice, g_invoice_area + 1);
    }

    g_top_line = g_top_invoice;
    g_top_invoice = int16_t(g_top_invoice - 3);
    g_bottom_of_invoice = g_invoice_area;

    // The sales order layer gets no border here.
    if ((lines || !screen) && L != kSalesOrderLayer) {
        if (g_invoice_area >= 1 && g_left_invoice >= 1) {
            platform::set_fore_color(grid_colour);
            const int right = g_right_invoice;
            // The heading's rule ends on the frame's right side, not a pixel past it.
            horizontal_line(cell_at(repeat, 2, L) - 1, g_left_invoice, right - 2);
            vertical_line(g_left_invoice, g_top_invoice, g_bottom_of_invoice + 1);
            horizontal_line(g_top_invoice, g_left_invoice, right - 2);
            horizontal_line(g_bottom_of_invoice + 2, g_left_invoice, right - 2);
            vertical_line(right - 2, g_top_invoice, g_bottom_of_invoice + 1);
        }
        g_top_invoice = g_top_line;
        platform::pen_size(1, 1);
    }
    g_line_scroll = 0;
}
