// The printed report view and report printing. See printed_report.h.
#include "reports/printed_report.h"

#include "common/dates.h"
#include "common/design_state.h"
#include "common/drawing.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/list_state.h"
#include "common/lookup.h"
#include "common/numbers.h"
#include "common/platform_wrappers.h"
#include "common/print_state.h"
#include "common/report_state.h"
#include "common/tab_numbers.h"
#include "common/text_rules.h"
#include "common/upcalls.h"
#include "common/window_numbers.h"
#include "layout/layout_state.h"
#include "layout/print_jobs.h"
#include "layout/window_placement.h"
#include "platform/draw.h"
#include "platform/fonts.h"
#include "platform/windows.h"
#include "reports/order_adding.h"
#include "reports/report_browser.h"
#include "reports/report_columns.h"
#include "reports/report_rows.h"
#include "reports/report_window.h"
#include "storage/cell_tables.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"

#include <algorithm>
#include <cstdio>

namespace {

using platform::Rect;

constexpr int L = kReportListLayer; // layer 31
constexpr int kColumns = 10;        // printed columns
constexpr int kLineFontCell = 75;
constexpr int kTitleCell = 77; // titles' font; even lines' colour
constexpr int kTextColourCell = 78;
constexpr int kRuleColourCell = 79;
constexpr int kOddLineCell = 80;
constexpr int kFieldRow = 4;         // font row 4: a printed column's field
constexpr int kAlignRow = 2;         // field-attribute row 2: alignment
constexpr int kFormatRow = 3;        // field-attribute row 3: entry format
constexpr int kPaperPageWidth = 612; // a page without a page format
constexpr int kPaperPageHeight = 790;
constexpr int kScreenBottomGap = 72; // window 31: lines end this far above the window's bottom
constexpr int kTitleBlockLines = 5;
constexpr int kCompanyPref = 10;
constexpr int kInfoTitle = 27, kInfoSubtitle = 28, kInfoDateLine = 29;
constexpr const char* kHeaderPicture = "_reportheader.pdf";

// What is printed (g_databrowser_print).
constexpr int kPrintRecordList = 0;
constexpr int kPrintReportRows = 1;
constexpr int kPrintItemRows = 2;

int g_header_right = 0; // right edge of the header picture drawn on this page; 0 none

// "HH:mm:ss" of a moment.
std::string clock_text(int64_t seconds) {
    const DateTime t = date_time_of(seconds);
    char text[12];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.hour, t.minute, t.second);
    return text;
}

// Clamps the active tab to the rows g_listfield_A has, so an out-of-range tab uses the first or
// last row instead of indexing outside the array.
int list_tab() {
    return std::clamp<int>(g_active_report_tab, 0, int(g_listfield_A.size()) - 1);
}

// Returns a reference: fill_listfields writes the field numbers through it, and the drawing code
// reads them back for the same tab.
int16_t& listfield(int k) {
    return g_listfield_A[size_t(list_tab())][size_t(std::clamp(k, 0, 100))];
}

// A negative stored count is taken as 0, which makes PrintReport treat all its lines as past the
// end.
int32_t list_count() {
    return std::max<int32_t>(gDBCount_A[size_t(std::clamp<int>(g_active_report_tab, 0, 29))], 0);
}

// Decided by the current port alone: a port other than the report window's counts as paper. The
// caller must therefore set the port before PrintReport asks.
bool on_paper() {
    return platform::port_window() != kReportWindow;
}

platform::RGBColor cell_colour(int cell) {
    return {uint16_t(color_at(cell, 0, L)), uint16_t(color_at(cell, 1, L)),
            uint16_t(color_at(cell, 2, L))};
}

void use_font(int cell) {
    platform::text_font(font_at(cell, 0, L));
    platform::text_size(font_at(cell, 1, L));
    platform::text_face(font_at(cell, 2, L));
}

// The page the layout is drawn for: the job's page, 612 x 790 without one.
int page_bottom() {
    // A zero or negative page edge means no page format is set, and the default height is used.
    return g_pageRect[2] > 0 ? g_pageRect[2] : kPaperPageHeight;
}
int page_right() {
    return g_pageRect[3] > 0 ? g_pageRect[3] : kPaperPageWidth;
}

Rect cell_rect(int cell) {
    return platform::make_rect(cell_at(cell, 0, L), cell_at(cell, 1, L), cell_at(cell, 2, L),
                               cell_at(cell, 3, L));
}

// Positions 0-10: each column's rectangle from the list top down to `bottom`; a layout cell's
// width outside its limits becomes 100 (on paper, from position 2, one above `widest` 199).
void lay_out_columns(int bottom, int widest, bool paper) {
    int left = g_left_columnprint;
    for (int i = 0; i <= kColumns; ++i) {
        // Position i shows layout cell c. Cell 0 takes up width like the others, but its edges are
        // not written back below.
        const int c = std::clamp<int>(g_browser_columns_A[size_t(i)], 0, 100);
        int width = cell_at(c, 3, L) - cell_at(c, 1, L);
        // On screen with widest 300, a width of 340 becomes 100. On paper with widest 200, 340
        // becomes 199 from position 2 on but stays 340 at position 1. A width of 8 becomes 100 in
        // both.
        if (width < 10 || (!paper && width > widest)) width = 100;
        if (paper && i >= 2 && width > widest) width = widest - 1;
        // Positions 0 and 1 both start at the left margin, so position 0 pushes nothing to the
        // right. With a margin of 20 and widths 80 and 120, position 1 covers 20-100 and position
        // 2 covers 100-220.
        if (i <= 1) left = g_left_columnprint;
        auto& r = gColRect_A[size_t(i)];
        r = {int16_t(kReportListTop), int16_t(left), int16_t(bottom), int16_t(left + width)};
        // The edges go back into the layout cell because draw_titles and PrintReport place text by
        // the cells, not by gColRect_A. The width was read from these same edges first, so laying
        // out again keeps an accepted width.
        if (c >= 1) {
            cell_at(c, 1, L) = int16_t(left);
            cell_at(c, 3, L) = int16_t(left + width);
        }
        left += width;
    }
}

// The field list of the printed columns for the list printed.
void fill_listfields(bool paper) {
    // Item rows on paper match no branch and leave the list as it was; PrintReport does not need
    // it there, since it takes the column number itself as the field. Report rows on screen and
    // record lists take their fields from the layout's font row.
    const int mode = g_databrowser_print;
    if (mode == kPrintItemRows && !paper) {
        for (int k = 1; k <= kColumns; ++k)
            listfield(k) = int16_t(k);
    } else if (mode == kPrintReportRows && paper) {
        for (int k = 1; k <= 100; ++k)
            listfield(k) = int16_t(k);
    } else if (mode != kPrintItemRows) {
        for (int k = 1; k <= 100; ++k)
            listfield(k) = font_at(k, kFieldRow, L);
    }
}

// The title band above the columns: each column's title centred in the titles' font.
void draw_titles(bool paper) {
    // Sets the top of the title band, which draw_title_block and the rules in PrintReport use
    // later, so the titles must be drawn before them.
    g_print_top = kReportTitleTop;
    const int tab = list_tab();
    if (tab == kSalesOrderTab) build_transactionheader(3);
    use_font(kTitleCell);
    // A column is left out as soon as its right edge reaches g_right_column: with a limit of 598,
    // an edge at 597 still gets its title and one at 598 does not.
    for (int k = 1; k <= kColumns; ++k) {
        // The title is drawn between the column's own edges: the last position's rectangle
        // runs on to the page's limit, and a column that fits the page keeps its title.
        if (std::min<int>(cell_at(k, 3, L), g_right_column) >= g_right_column) continue;
        std::string title;
        // Record lists name a column after the field shown in it; report and item rows use the
        // browser's own labels, by column number.
        if (g_databrowser_print == kPrintRecordList)
            title = field_label(listfield(k), tab == kSalesOrderTab ? 0 : tab);
        else
            title = gcBrowserlabel_A[size_t(k)];
        Rect box = platform::make_rect(g_print_top, cell_at(k, 1, L),
                                       g_print_top + kReportTitleHeight, cell_at(k, 3, L));
        platform::erase_rect(box);
        box.top = int16_t(box.top + 4);
        box.left = int16_t(box.left + 4);
        // Limits the centring width on paper. A cell from 40 to 300 gives a box starting at 44 and
        // 256 wide, which is cut to end at 243.
        if (paper && box.width() > 200) box.right = int16_t(box.left + 199);
        if (paper)
            platform::text_box(title, box, platform::TextJust::Center);
        else
            MyThemeTextBox(title, 0, box, 0, 2);
        cell_at(k, 0, L) = int16_t(g_print_top);
    }
}

// One column text as printed: quantities by "#######", money by the money mask, 0 empty.
std::string printed_text(const std::string& text, bool money, bool quantity) {
    // Plain text passes through untouched. For a number, a value of 0 gives an empty text, so zero
    // amounts print as blanks, and the mask's leading padding is trimmed because the caller aligns
    // the text itself. Money wins if both flags are set.
    if (text.empty() || (!money && !quantity)) return text;
    const double value = text_value(text);
    if (value == 0) return {};
    return ltrim(format_number(money ? g_dollar : g_qtyformat, value));
}

// Reads line n's values into the field grid: report rows and item rows by column (dates from
// seconds), records through get_data. A line past the end reads nothing.
void load_line(int32_t n, int table) {
    const int mode = g_databrowser_print;
    if (mode == kPrintRecordList) {
        // get_data takes a 16-bit line number, so the line is capped before the cast; 40000 would
        // otherwise turn negative. The values land in table 0, the table PrintReport chooses for
        // record lists.
        get_data(int16_t(std::min<int32_t>(n, 32767)), int16_t(list_tab()));
        return;
    }
    const int columns = mode == kPrintReportRows ? 12 : 9;
    for (int c = 1; c <= columns; ++c) {
        std::string text = mode == kPrintReportRows ? report_text(kReportRowsArray, n, c)
                                                    : row_column(kItemsTab, n, c);
        // Column 1 of an item row is the row's key, not a stored column text.
        if (c == 1 && mode == kPrintItemRows) text = row_key(kItemsTab, n);
        // Date columns hold a moment in seconds as text. A moment of 0 means no date and prints as
        // blank.
        if (g_dbformat_A[size_t(c)] == kColumnDate) {
            const int64_t seconds = stamp_of_text(text);
            text = seconds == 0 ? std::string() : datefromseconds(seconds);
        }
        // PrintReport reads the values back from the same table, so both must be given the same
        // table number.
        set_field_cell(c, table, text);
    }
}

// Empties the 12 cells that report rows can fill. A record's cells above 12 keep their values,
// which does not show, because PrintReport draws no column text for a line past the end.
void clear_line(int table) {
    for (int c = 1; c <= 12; ++c)
        set_field_cell(c, table, "");
}

// The key matters for record lists, where an empty one makes PrintReport leave the line blank;
// report and item rows are drawn whatever their key is.
std::string key_text(int32_t n) {
    switch (g_databrowser_print) {
    case kPrintRecordList:
        return CFIndexGet(list_tab(), n);
    case kPrintReportRows:
        return report_text(kReportRowsArray, n, 1);
    default:
        return row_key(kItemsTab, n);
    }
}

// The five lines of the title block above the title band.
void draw_title_block(bool paper) {
    // The block starts 10 to the right of the header picture, or at 30 without one. The erase
    // below begins at this edge too, which keeps it from wiping the picture.
    const int left = g_header_right > 0 ? g_header_right + 10 : 30;
    platform::erase_rect(platform::make_rect(0, left, g_print_top, g_right_column));
    platform::text_font(platform::kSystemFont); // Lucida Grande
    platform::text_size(14);
    platform::text_face(platform::kBold);
    use_font(kTitleCell);
    // The spacing follows the font just set from the titles' cell. With a line height of 16 the
    // step is 18, so the five lines start at 10, 28, 46, 64 and 82.
    const int step = platform::font_metrics().line_height() + 2;
    const std::string lines[kTitleBlockLines] = {
        g_prefstring_A[kCompanyPref] + "   " + localdate(g_dateformat) + "  " +
            clock_text(stamp_now()),
        machine_name(),
        g_browserinfo_A[kInfoTitle],
        g_browserinfo_A[kInfoSubtitle],
        g_browserinfo_A[kInfoDateLine],
    };
    for (int i = 0; i < kTitleBlockLines; ++i) {
        const Rect box =
            platform::make_rect(10 + i * step, left, 10 + (i + 1) * step, g_right_column);
        if (paper)
            platform::text_box(lines[i], box, platform::TextJust::Left);
        else
            MyThemeTextBox(lines[i], 0, box, 0, 0);
    }
}

} // namespace

// Takes the tallest of the ten column fonts, so one height fits all columns. With a port the real
// font metrics are used; without one the height is estimated as the size plus a quarter, so size
// 12 gives 15.
int16_t report_line_height() {
    int height = 0;
    const bool port = platform::current_port() != 0;
    // Measuring goes through use_font, which changes the port's font, so the current settings are
    // kept here and put back at the end.
    const int font = platform::current_text_font(), size = platform::current_text_size(),
              face = platform::current_text_face();
    for (int c = 1; c <= kColumns; ++c) {
        const int s = font_at(c, 1, L);
        int h = s > 0 ? s + s / 4 : 0;
        if (port) {
            use_font(c);
            h = platform::font_metrics().line_height();
        }
        height = std::max(height, h);
    }
    if (port) {
        platform::text_font(font);
        platform::text_size(size);
        platform::text_face(face);
    }
    // At least 1, because ReportWindow divides the window's height by the result.
    return int16_t(std::max(height, 1));
}

int report_lines_per_page(int page_bottom_edge, int line_height) {
    // Whole lines only: a room of 610 with a line height of 17 gives 35 lines. A page too short
    // for a single line still counts as one, so paging moves forward.
    const int room = page_bottom_edge - kReportPaperBottomGap - kReportListTop;
    return std::max(room / std::max(line_height, 1), 1);
}

int32_t report_page_first_line(int page, int lines) {
    return int32_t(std::max(page, 1) - 1) * std::max(lines, 1) + 1;
}

// Opens the window when needed, then lays out the columns again and draws the titles on each call.
// It draws no rows: PrintReport does that, using the line height, column edges and right limit
// left here.
int ReportWindow() {
    g_print_layout = 4;
    gAT = g_search_array = g_active_report_tab;
    // Both the open state and the window itself are checked. A window that exists but is marked
    // closed is shown again without being created; if creation fails, the function returns before
    // marking anything open.
    if (g_windowopen_A[kReportWindow] == 0 || !platform::window_exists(kReportWindow)) {
        Rect bounds;
        SetWindowSize(0, kReportWindow, bounds, kReportViewHeight, kReportViewWidth);
        if (!platform::window_exists(kReportWindow) &&
            platform::create_window(kReportWindow, platform::WindowKind::Document, bounds,
                                    "Printed Report View") != 0)
            return 0;
        up::InstallMyWindowHandler(kReportWindow);
        g_windowopen_A[kReportWindow] = 1;
        g_activelistwindow = kReportWindow;
        gactiveWnd = kReportWindow;
        platform::show_window(kReportWindow);
        platform::select_window(kReportWindow);
    }
    // Must come before the layout: the port's size, the measured line height and the titles all
    // depend on the current port.
    platform::set_port_window(kReportWindow);
    const Rect port = platform::port_rect();
    platform::set_back_color(platform::kWhite);
    platform::erase_rect(port);
    fill_listfields(false);
    gLineHt = report_line_height();
    g_listheader_height = 48;
    // Counts the whole lines between the toolbar and the bottom gap, and keeps at least one in a
    // very low window. It needs the line height set just above.
    g_linesinscroll = std::max((port.height() - g_toolbar_toplist - kScreenBottomGap) / gLineHt, 1);
    g_scrollPageSize = int16_t(std::min<int32_t>(g_linesinscroll, 32767));
    lay_out_columns(kReportListTop + g_linesinscroll * gLineHt, 300, false);
    g_windowwidth = int16_t(port.width());
    // With gLM at 1 the columns run to 16 short of the window's width; otherwise they end at the
    // page's right edge.
    g_right_column = int16_t(gLM == 1 ? port.width() - 16 : page_right());
    gColRect_A[kColumns][3] = g_right_column;
    // With gLM at 1 this is one less than g_right_column, so the last column passes the edge test
    // in draw_titles and keeps its title.
    cell_at(kColumns, 3, L) = int16_t(port.width() - 17);
    draw_titles(false);
    return 0;
}

// Prepares a page in the current port: measures, lays out the columns, then draws the header
// picture and titles. It must run before PrintReport on paper, which relies on the line count,
// column edges and title position set here.
int printinitlist() {
    gAT = g_search_array = g_active_report_tab;
    gLineHt = report_line_height();
    g_listheader_height = 48;
    const int bottom = page_bottom();
    g_linesinscroll = report_lines_per_page(bottom, gLineHt);
    fill_listfields(true);
    lay_out_columns(kReportListTop + g_linesinscroll * gLineHt, 200, true);
    // Without a page format the page is 612 wide, so the last column's rectangle ends at 602 and
    // drawing stops at 598.
    const int limit = page_right() - 10;
    gColRect_A[kColumns][3] = int16_t(limit);
    g_right_column = int16_t(limit - 4);
    // Reset first, so a page whose picture is missing or fails to load does not keep the earlier
    // picture's edge and shift its title block.
    g_header_right = 0;
    std::string path;
    if (folder_file_path(g_picturefolder, kHeaderPicture, path) == 0) {
        const int picture = platform::load_picture_bounded(path, 2000);
        if (picture != 0) {
            // Moves the picture 20 down and 20 right without changing its size. After the release,
            // just its right edge is kept, for placing the title block.
            Rect frame = platform::picture_frame(picture);
            frame = platform::make_rect(frame.top + 20, frame.left + 20, frame.bottom + 20,
                                        frame.right + 20);
            platform::draw_picture(picture, frame);
            platform::release_picture(picture);
            g_header_right = frame.right;
        }
    }
    draw_titles(true);
    return 0;
}

int PrintReport(int mode) {
    const bool paper = on_paper();
    int32_t n = mode <= 1 ? 1 : report_page_first_line(mode, g_linesinscroll);
    if (n < 1) n = 1;
    g_startat_in_list = n;
    const int tab = list_tab();
    const int table = g_databrowser_print == kPrintRecordList ? 0 : tab;
    const int32_t count = list_count();
    const Rect pos1 =
        platform::make_rect(gColRect_A[1][0], gColRect_A[1][1], gColRect_A[1][2], gColRect_A[1][3]);

    // Drawing is limited to the page from the first column's left edge; with gLM at 1 the limit
    // also follows the window's size. The clip stays in force until clip_none at the end.
    Rect clip = platform::make_rect(0, pos1.left, page_bottom(), page_right());
    if (gLM == 1) {
        const Rect port = platform::port_rect();
        clip.right = int16_t(port.width());
        clip.bottom = int16_t(std::min<int>(page_bottom(), port.height()));
    }
    platform::clip_rect(clip);

    const int font = font_at(kLineFontCell, 0, L), size = font_at(kLineFontCell, 1, L),
              style = font_at(kLineFontCell, 2, L);
    // One font, from cell 75, serves all the row text. If its number or size is below 1, or its
    // style above 20, the rows are set in plain Arial 12 instead.
    const bool default_font = font < 1 || size < 1 || style > 20;
    Rect band =
        platform::make_rect(pos1.top + 1, pos1.left, pos1.top + 1 + gLineHt, g_right_column);
    int frame_bottom = clip.bottom;
    const int lines = std::max<int32_t>(g_linesinscroll, 1);
    // Draws a full page of bands even when the list ends sooner; bands past the end get their
    // stripe colour but no text.
    for (int drawn = 0; drawn < lines; ++drawn, ++n) {
        const bool in_list = n >= 1 && n <= count;
        std::string key;
        if (in_list) {
            key = key_text(n);
            load_line(n, table);
        } else {
            clear_line(table); // a band past the end reads no row
        }
        platform::set_back_color(cell_colour(n % 2 == 1 ? kOddLineCell : kTitleCell));
        platform::set_fore_color(cell_colour(kTextColourCell));
        platform::erase_rect(band);
        const bool skip = g_databrowser_print == kPrintRecordList && key.empty();
        for (int k = 1; k <= kColumns && in_list && !skip; ++k) {
            // f names both the field whose value is printed and the layout cell whose edges place
            // it.
            const int f = g_databrowser_print == kPrintItemRows ? k : listfield(k);
            // Unlike the titles, a column that starts before the right limit but runs past it is
            // still drawn, with its box cut at the limit.
            if (f < 1 || f > 100 || cell_at(f, 1, L) >= g_right_column) continue;
            int format;
            int16_t align;
            if (g_databrowser_print == kPrintRecordList) {
                format = wfield_at(k, kFormatRow, L);
                align = wfield_at(k, kAlignRow, L);
            } else {
                // Column codes 1 and 3 become money and 2 and 4 quantity; others print as plain
                // text. Fields above 20 use the code of column 20.
                const int code = g_dbformat_A[size_t(std::min(f, 20))];
                format = code == 1 || code == 3 ? 3 : code == 2 || code == 4 ? 4 : 0;
                align = 0;
            }
            const bool money = format == 3, quantity = format == 4;
            const std::string text = printed_text(field_cell(f, table), money, quantity);
            // Amounts are set to the right whatever alignment the column has.
            if (money || quantity) align = 3;
            Rect box = band;
            box.left = int16_t(cell_at(f, 1, L) + 4);
            box.right = int16_t(std::min<int>(cell_at(f, 3, L), g_right_column) - 4);
            use_font(f);
            if (default_font) {
                platform::text_font(platform::kArialFont);
                platform::text_size(12);
                platform::text_face(0);
            } else {
                platform::text_font(font);
                platform::text_size(size);
                platform::text_face(style);
            }
            if (paper)
                platform::text_box(text, box,
                                   align == 2   ? platform::TextJust::Center
                                   : align == 3 ? platform::TextJust::Right
                                                : platform::TextJust::Left);
            else
                MyThemeTextBox(text, 0, box, 0, align);
            // The frame ends 7 below the last line that had a column drawn, so empty bands do not
            // lengthen it. If no line was drawn it stays at the bottom of the clip.
            frame_bottom = band.bottom + 7;
        }
        band.top = int16_t(band.top + gLineHt);
        band.bottom = int16_t(band.bottom + gLineHt);
        g_last_in_list = n + 1;
        g_total_showing = n - g_storecount + 1;
    }
    if (frame_bottom > clip.bottom) frame_bottom = clip.bottom;

    // The last row's stripe colour is still the back colour, and draw_title_block erases its area,
    // so white must be set first.
    platform::set_back_color(platform::kWhite);
    platform::set_fore_color(platform::kBlack);
    draw_title_block(paper);

    platform::set_fore_color(cell_colour(kRuleColourCell));
    platform::pen_normal();
    for (int k = 1; k <= kColumns; ++k) {
        const int edge = gColRect_A[size_t(k)][3];
        // A rule is drawn at a column's right edge, except within 10 of the right limit, where it
        // would crowd the frame, and for columns whose label has fewer than two characters.
        if (edge < g_right_column - 10 && gcBrowserlabel_A[size_t(k)].size() >= 2) {
            platform::move_to(edge, g_print_top);
            platform::line_to(edge, frame_bottom);
        }
        cell_at(k, 0, L) = int16_t(g_print_top);
        cell_at(k, 2, L) = int16_t(frame_bottom - 1);
    }
    // Cells above the ten printed columns lose their edges here. A later layout finds a width of 0
    // for them and gives them 100.
    for (int c = kColumns + 1; c <= 100; ++c)
        for (int row = 0; row < 4; ++row)
            cell_at(c, row, L) = 0;
    const Rect frame = platform::make_rect(g_print_top, pos1.left, frame_bottom, g_right_column);
    platform::frame_rect(frame);
    platform::move_to(frame.left, frame.top + kReportTitleHeight);
    platform::line_to(frame.right - 1, frame.top + kReportTitleHeight);
    platform::move_to(g_right_column, frame.top);
    platform::line_to(g_right_column, frame.bottom);

    if (gLM == 1 && !paper) {
        platform::set_fore_color(platform::kBlack);
        platform::frame_rect(platform::make_rect(0, 0, page_bottom(), page_right()));
        // Outlines the cell in g_lastcell down to the page's bottom, cut at the page's right edge.
        // It uses the cell edges as they stand after the updates above.
        if (g_lastcell >= 1 && g_lastcell <= 100) {
            Rect r = cell_rect(g_lastcell);
            r.bottom = int16_t(page_bottom());
            r.right = int16_t(std::min<int>(r.right, page_right()));
            platform::frame_rect(r);
        }
    }
    platform::clip_none();
    platform::set_fore_color(platform::kBlack);
    return 0;
}

// Loads one record into table 0 of the field grid by way of work list 0. Lists other than items
// and contacts return at once and leave the grid as it was. The result is 0 in all cases, so a
// caller cannot tell a failed read from it.
int get_data(int16_t line, int16_t list) {
    if (list != kItemsTab && list != kContactsTab) return 0;
    std::string id = CFIndexGet(list, line);
    // An index entry may carry more text after a tab; the part before it is the record's id, so
    // "A100<tab>Bolt" gives "A100".
    if (const size_t tab = id.find('\t'); tab != std::string::npos) id.resize(tab);
    constexpr int kWorkList = 0;
    const int folder = list == kContactsTab ? kContactFolder : kItemFolder;
    if (id.empty() || open_list(folder, kWorkList, id) != 0) {
        // Without an id or a readable record, both the work list and the grid are emptied;
        // otherwise the values of the line read before would be printed again.
        for (int k = 1; k <= 100; ++k) {
            CFIndexSet(kWorkList, k, "");
            set_field_cell(k, 0, "");
        }
        return 0;
    }
    for (int k = 1; k <= 100; ++k)
        set_field_cell(k, 0, CFIndexGet(kWorkList, k));
    return 0;
}

// The same text that the title block prints as its third line.
std::string report_title() {
    return g_browserinfo_A[kInfoTitle];
}
