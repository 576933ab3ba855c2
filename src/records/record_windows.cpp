// The item, contact and document-layout windows (see record_windows.h).
#include "records/record_windows.h"

#include "common/alerts.h"
#include "common/card_tracks.h"
#include "common/design_state.h"
#include "common/drawing.h"
#include "common/field_buffer.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/item_options.h"
#include "common/menu_command_state.h"
#include "common/notices.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/preference_numbers.h"
#include "common/session_state.h"
#include "common/tender_state.h"
#include "common/text_rules.h"
#include "common/toolbar_helpers.h"
#include "common/toolbar_state.h"
#include "common/upcalls.h"
#include "common/window_numbers.h"
#include "designer/alert_window.h"
#include "designer/barcode_cells.h"
#include "layout/command_buttons.h"
#include "layout/field_drawing.h"
#include "layout/layout_scaling.h"
#include "layout/layout_state.h"
#include "layout/rulers.h"
#include "layout/window_placement.h"
#include "orders/order_lines_area.h"
#include "orders/payment_list.h"
#include "platform/controls.h"
#include "platform/draw.h"
#include "platform/files.h"
#include "platform/window_limits.h"
#include "platform/windows.h"
#include "records/find_window.h"
#include "records/options_window.h"
#include "records/record_save.h"
#include "reports/graphs.h"
#include "reports/list_browsers.h"
#include "reports/list_selection.h"
#include "reports/report_window.h"
#include "storage/cell_tables.h"
#include "storage/field_grid.h"
#include "storage/file_status.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"
#include "tender/card_swipes.h"
#include "touchkeys/picture_cache.h"
#include "touchkeys/record_pictures.h"

#include <algorithm>

namespace {

using platform::Rect;

// For items and contacts the table number, the string list and the data layer are the same number,
// 1 or 2. The code below relies on it: make_record_window passes `table` to cell_back as the
// layer, and the print functions read lists 1 and 2 directly.
constexpr int kItemDataLayer = 1;
constexpr int kContactDataLayer = 2;
constexpr int kLayoutDataLayer = 5;
constexpr int kItemToolbar = 1;
constexpr int kContactToolbar = 2;
constexpr int kLayoutToolbar = 5;
constexpr int kRecordHeight = 600; // default size of windows 2 and 3
constexpr int kRecordWidth = 800;
constexpr int kLayoutHeight = 400; // default size of window 4
constexpr int kLayoutWidth = 800;
constexpr int kItemMinWidth = 188;
constexpr int kItemMinHeight = 500;
constexpr int kRecordMaxWidth = 1600; // items and contacts alike
constexpr int kRecordMaxHeight = 920;
constexpr int kEditControl = 99;  // the edit field laid over a data cell
constexpr int kPictureFormat = 2; // entry format: a picture cell
constexpr int kBarcodeFormat = 8; // entry format: a Code 39 barcode of the field
constexpr int kLabelOnlyFormat = 100;
constexpr int kRoundedShape = 4;
constexpr int kFramedBox = 4;
constexpr int kFilledShadowBox = 1;
constexpr int kShadowColourCell = 78;
constexpr int kLogoCell = 37;
constexpr int kPictureCell = 39;
constexpr int kPositionField = 59;
constexpr int kOrderTotalField = 90;
constexpr int kStockField = 9;
constexpr int kPaymentListCell = 92;
constexpr int kSignatureCell = 93;
constexpr int kGridFields = 100;
constexpr int kPrintFormFormat = 1;
constexpr int kLabelPictureName = 60; // a label used as a picture name is cut to this
constexpr int kShortestPictureName = 5;
constexpr int kShortestPanelPicture = 4;
constexpr int kContactSearchSlot = 617; // field-buffer slots keeping the list searches' texts
constexpr int kOrderSearchSlot = 622;
// Controls of the list windows' panels and their searches.
constexpr int kItemSearchField = 1131, kContactSearchField = 2131, kOrderSearchField = 3300;
constexpr int kItemPanelPicture = 1140, kContactPanelPicture = 2140;
constexpr int kItemAddButton = 1132, kItemOtherButton = 1135;
constexpr int kContactSessionButton = 2132, kContactPickButton = 2133;
// The same controls that show_item fills. show_blankitem empties them from this list, so a control
// added to one belongs in the other too.
constexpr int kItemPanelFields[] = {8001, 8002, 8004, 8010, 8003, 8007};

// A window counts as open only when the program's own state and the platform agree, so neither a
// stale state nor a window not yet marked open gets drawn into.
bool open_window(int w) {
    return window_state(w) != 0 && platform::window_exists(w);
}

platform::RGBColor cell_back(int cell, int layer) {
    return {uint16_t(color_at(cell, 0, layer)), uint16_t(color_at(cell, 1, layer)),
            uint16_t(color_at(cell, 2, layer))};
}

// Fills a rounded rectangle (12 x 12 corners) with a colour.
void fill_round(const Rect& r, const platform::RGBColor& colour) {
    platform::set_fore_color(colour);
    platform::paint_round_rect(r, 12, 12);
}

// Cells keep their edges in the order top, left, bottom, right, which is also the order make_rect
// takes.
Rect cell_rect(int cell, int layer) {
    return platform::make_rect(cell_at(cell, 0, layer), cell_at(cell, 1, layer),
                               cell_at(cell, 2, layer), cell_at(cell, 3, layer));
}

// Step 4: the background of the layer's background cell, shaded or plain, and its text colour
// as the pen.
void background(int layer, int H, int W) {
    // The cell's background colour has to be set before the erase, which paints with it. The
    // second SetRGColor call comes last because what it sets is the pen for the drawing that
    // follows.
    SetRGColor(2, g_background, int16_t(layer), 0);
    if (g_pref_A[kPrefGradientBackgrounds] == 1)
        ShadeWindowBounds();
    else
        platform::erase_rect(platform::make_rect(0, 0, H, W));
    SetRGColor(1, g_background, int16_t(layer), 0);
}

// Step 5: the control buttons and the pictures of their picture cells.
void control_layer(int layer, int H, int W, bool by_right_edge) {
    const int controls = layer + kControlLayerOffset;
    g_command_print = 1;
    print_commands(int16_t(controls));
    // Counting down puts lower-numbered cells on top where pictures overlap, since they are drawn
    // last.
    for (int c = 100; c >= 1; --c) {
        const int top = cell_at(c, 0, controls);
        // The print functions set g_toolbar_top to 0 before they come here. With it at 0, a cell
        // whose top is 4 or less is passed over, which also leaves out cells that have no place
        // (top 0).
        if (top <= g_toolbar_top + 4 || wfield_at(c, 3, controls) != kPictureFormat) continue;
        // By the left edge a picture may be cut off at the window's side; by the right edge it
        // must fit whole. In a port 800 wide the limit is 790: a picture from 780 to 840 is drawn
        // in the item window but not in the contact window.
        const int edge = cell_at(c, by_right_edge ? 3 : 1, controls);
        if (top >= 1 && top < H - 15 && edge < W - 10)
            IconDisplay(0, 0, "", int16_t(g_iconfolder), int16_t(c), int16_t(controls));
    }
    g_command_print = 0;
}

// Only the top left corner is tested, so a picture that starts inside and runs past the right or
// bottom edge still counts as inside.
bool picture_cell_inside(int cell, int layer, int H, int W) {
    return wfield_at(cell, 3, layer) == kPictureFormat && cell_at(cell, 0, layer) >= 1 &&
           cell_at(cell, 0, layer) < H && cell_at(cell, 1, layer) < W;
}

void company_logo(int layer, int H, int W) {
    if (!picture_cell_inside(kLogoCell, layer, H, W)) return;
    const std::string& logo = g_prefstring_A[kPrefCompanyLogo];
    ShowPicture(0, 0, logo.empty() ? "_CompanyLogo.png" : logo, int16_t(g_iconfolder), kLogoCell,
                int16_t(layer));
}

// Step 7: the data fields inside the limits; grid columns are not drawn here.
void data_fields(int layer, int width_limit, int height_limit, bool skip_time_clock) {
    for (int c = 1; c <= g_totalfields; ++c) {
        // A top of 0 or less means the field is not placed. The limits themselves are already
        // outside: with a width limit of 790, a field starting at 789 is drawn and one at 790 is
        // not.
        if (cell_at(c, 0, layer) <= 0 || cell_at(c, 1, layer) >= width_limit ||
            cell_at(c, 0, layer) >= height_limit || font_at(c, 3, layer) == 1)
            continue;
        if (skip_time_clock && c >= 91 && c <= 94) continue;
        if (wfield_at(c, 3, layer) == kBarcodeFormat) {
            print_a_barcode(int16_t(c), "");
        } else if (layer == kItemDataLayer && c == kStockField &&
                   g_pref_A[kPrefNoNegativeStock] == 1 &&
                   text_value(CFIndexGet(kItemDataLayer, kStockField)) <= 0) {
            // No stock of 0 or less is shown; the record's field keeps its value.
            const std::string stock = CFIndexGet(kItemDataLayer, kStockField);
            // print_field is given no text, so the list itself is blanked for the one call. The
            // restore must follow on every path: a save takes the base of a field from this list,
            // so a stock left blank would look like a change made at another station.
            CFIndexSet(kItemDataLayer, kStockField, "");
            print_field(int16_t(c), 1, int16_t(layer));
            CFIndexSet(kItemDataLayer, kStockField, stock);
            // The grid's copy is set along with the list, so the two agree again once the field is
            // drawn.
            set_field_cell(kStockField, kItemDataLayer, stock);
        } else {
            print_field(int16_t(c), 1, int16_t(layer));
        }
    }
}

// Steps 1-2: the position text and the grid copy of fields 1-100.
void position_and_grid(int table) {
    const int32_t row = g_last_record_A[size_t(table)];
    // Set before the loop below, so that the grid receives the new position text as well. Row 3 of
    // 120 records gives "3 of 120".
    CFIndexSet(table, kPositionField,
               number_text(double(row)) + " of " + number_text(double(gDBCount_A[size_t(table)])));
    for (int k = 1; k <= kGridFields; ++k)
        set_field_cell(k, table, CFIndexGet(table, k));
}

// True also for a window that is not open. A redraw during an edit would paint over the edit field
// or the open combo, so both print functions return without drawing while this holds.
bool record_window_busy(int16_t window) {
    return !open_window(window) || window_state(kEditFieldWindow) != 0 ||
           (window < int(gACombo_A.size()) && gACombo_A[size_t(window)] != 0) ||
           platform::control_exists(window, kEditControl);
}

void make_record_window(int window, int table) {
    if (table == 1) MakeNoSheetWindow();
    Rect r;
    SetWindowSize(0, window, r, kRecordHeight, kRecordWidth);
    r = record_window_rect(window, r); // as large as its layout, scaled where the room is less
    // A failure is not returned. make_and_show finds it by asking whether the window exists, and
    // stops there.
    if (platform::create_window(window, platform::WindowKind::Document, r,
                                table == 1 ? "Items" : "Contacts") != 0)
        return;
    platform::set_window_background(window, cell_back(g_background, table));
    up::InstallMyWindowHandler(window);
    gAT = int16_t(table);
    const int toolbar = table == 1 ? kItemToolbar : kContactToolbar;
    up::BuildToolbar(int8_t(toolbar));
    if (gEM == 0) ToolbarItemSet(toolbar, gTBid_A[1], false);
    ToolbarAttachToWindow(toolbar, window, g_pref_A[kPrefRecordToolbars] == 1 ? 1 : 0);
    if (table == 1) platform::set_window_min_size(window, kItemMinWidth, kItemMinHeight);
    platform::set_window_max_size(window, kRecordMaxWidth, kRecordMaxHeight);
    if (g_pref_A[kPrefNoWindowResizing] == 1) platform::set_window_resizable(window, false);
}

// The order matters: the window is made, the row is brought into range, the record is loaded into
// the table's list, and only then is the window shown and printed, because printing reads that
// list.
int make_and_show(int window, int table) {
    if (!open_window(window)) make_record_window(window, table);
    if (!platform::window_exists(window)) return 0;
    int32_t& row = g_last_record_A[size_t(table)];
    const int32_t rows = gDBCount_A[size_t(table)];
    // `row` is a reference, so the correction is kept. With 120 records, a row of 0 or 500 becomes
    // 120, the last one. With no records it becomes 0, and load_record_shown then clears the list.
    if (row < 1 || row >= rows) row = rows;
    // Skipped while a new record is being added on this tab, as loading would replace the fields
    // entered so far. gAT is compared here before the next line sets it. A failed read has already
    // been reported, and the window still opens with the empty record.
    if (g_addnewrecord == 0 || gAT != table) (void)load_record_shown(table);
    gAT = int16_t(table);
    platform::show_window(window);
    platform::select_window(window);
    // Marked open before the print call, because the print functions return at once for a window
    // that open_window finds closed.
    g_windowopen_A[window] = kWindowOpen;
    gactiveWnd = window;
    if (table == 1)
        print_item_window(int16_t(window));
    else
        print_contact_window(int16_t(window));
    return 0;
}

// Answers an empty path both for an empty name and when folder_file_path fails, so callers have
// one case to test.
std::string picture_path(int folder, const std::string& name) {
    std::string path;
    if (name.empty() || folder_file_path(folder, name, path) != platform::kNoErr) return {};
    return path;
}

void panel_picture(int window, int control, const std::string& name) {
    const std::string path =
        name.size() >= kShortestPanelPicture ? picture_path(g_picturefolder, name) : "";
    // Without a usable picture the control is hidden, or the previous record's picture would stay
    // beside the new record's texts. The picture is set before the control is shown for the same
    // reason.
    if (path.empty()) {
        platform::hide_control(window, control);
        return;
    }
    platform::set_control_picture(window, control, path);
    platform::show_control(window, control);
}

} // namespace

// Can be called at any time: a window that is closed or being edited is left alone, by the test
// here or by record_window_busy in the print function.
void redraw_record_window(int table) {
    if (table == 1 && open_window(kItemsWindow)) print_item_window(kItemsWindow);
    if (table == 2 && open_window(kContactsWindow)) print_contact_window(kContactsWindow);
}

// Reads the row named by g_last_record_A into the table's own list. A good read and an empty table
// both clear g_record_unreadable, a failed read sets it, so the flag always matches what the list
// holds. A table without a record folder changes nothing. The result is 0 or the storage status.
int load_record_shown(int table) {
    const int folder = record_folder(table);
    const int32_t row = g_last_record_A[size_t(table)];
    if (folder < 0) return 0;
    if (row < 1 || row > gDBCount_A[size_t(table)]) { // no records: nothing is shown
        CFIndexClear(table);
        g_record_unreadable[size_t(table)] = 0;
        return 0;
    }
    const std::string id = row_key(table, row);
    // The row may name a file that differs from the ID; the ID serves as the file name only when
    // the row names none.
    std::string file = row_file_name(table, row);
    if (file.empty()) file = id;
    const int err = open_list(folder, table, file);
    if (err == 0) {
        g_record_unreadable[size_t(table)] = 0;
        return 0;
    }
    // Never the previous record's fields under this ID, and nothing stored into it.
    CFIndexClear(table);
    CFIndexSet(table, 1, id);
    g_record_unreadable[size_t(table)] = 1;
    report_file_failure(file, "read", err, "it is shown empty and nothing is stored into it");
    showmessage("The record " + id + " could not be read");
    return err;
}

int MakeItemWindow() {
    return make_and_show(kItemsWindow, 1);
}

int MakeContactWindow() {
    return make_and_show(kContactsWindow, 2);
}

int print_item_window(int16_t window) {
    if (record_window_busy(window)) return 0;
    platform::set_port_window(window);
    gAT = kItemsTab;
    g_last_rect = {};
    g_toolbar_top = 0;
    const int L = kItemDataLayer;
    position_and_grid(1);
    itemoptions(1);
    // Field 90 shows cell 71 of the sales order tab while g_orderstatus is 1 and is blank
    // otherwise. position_and_grid has already copied the fields to the grid, so this one has to
    // be copied again.
    CFIndexSet(1, kOrderTotalField, g_orderstatus == 1 ? field_cell(71, kSalesOrderTab) : "");
    set_field_cell(kOrderTotalField, 1, CFIndexGet(1, kOrderTotalField));
    const Rect port = platform::port_rect();
    const int H = port.height(), W = port.width();
    // Lives until the function returns, so all the drawing below falls within the one batch.
    platform::DrawingBatch batch;
    background(L, H, W);
    // Other windows may be passed in; they get the record's data without the control buttons.
    if (window == kItemsWindow) control_layer(L, H, W, false);
    company_logo(L, H, W);
    if (picture_cell_inside(kPictureCell, L, H, W)) {
        const Rect r = cell_rect(kPictureCell, L);
        SetRGColor(2, kPictureCell, int16_t(L), 0);
        // A rounded cell is erased with rounded corners so that the window's background stays
        // visible outside them.
        if (wfield_at(kPictureCell, 1, L) == kRoundedShape)
            platform::erase_round_rect(r, 12, 12);
        else
            platform::erase_rect(r);
        const std::string name = rtrim(CFIndexGet(1, kPictureCell));
        // A result of 10 is handled like an empty name: the stock picture from the resources
        // folder is drawn in the cell instead.
        if (name.empty() ||
            ShowPicture(0, 0, name, int16_t(g_picturefolder), kPictureCell, int16_t(L)) == 10)
            ShowPicture(0, 0, "_missing.jpg", int16_t(kResourcesFolder), kPictureCell, int16_t(L));
    }
    data_fields(L, W - 10, H - 15, false);
    for (int c : {35, 36, 41, 42}) {
        if (cell_at(c, 0, L) < 1 || cell_at(c, 0, L) >= H - 15 || cell_at(c, 1, L) >= W - 10)
            continue;
        SetRGColor(2, int16_t(c), int16_t(L), 0);
        platform::erase_rect(cell_rect(c, L));
        // The four cells map to graphs 0 to 3: cell 35 gives 0, 36 gives 1, 41 gives 2 and 42
        // gives 3.
        graph_item_data_in_cell(int16_t(c), int16_t(c <= 36 ? c - 35 : c - 39));
    }
    platform::set_fore_color(platform::kBlack);
    platform::set_back_color(platform::kWhite);
    if (open_window(kOptionsWindow) && gWR == 0) BuildItemOptionsWnd();
    return 0;
}

int print_contact_window(int16_t window) {
    if (record_window_busy(window)) return 0;
    platform::set_port_window(window);
    gAT = kContactsTab;
    g_last_rect = {};
    g_toolbar_top = 0;
    // Counted again before position_and_grid, which writes the count into the position text.
    gDBCount_A[2] = DBCount(2);
    const int L = kContactDataLayer;
    position_and_grid(2);
    const Rect port = platform::port_rect();
    const int H = port.height(), W = port.width();
    platform::DrawingBatch batch;
    background(L, H, W);
    if (window == kContactsWindow) control_layer(L, H, W, true);
    company_logo(L, H, W);
    const std::string type = CFIndexGet(2, 13);
    if (picture_cell_inside(kPictureCell, L, H, W)) {
        std::string name = rtrim(CFIndexGet(2, kPictureCell));
        int folder = g_picturefolder;
        // Only an empty name takes a stock picture, chosen by the type in field 13; a type other
        // than Vendor or Employee gets the general one. The folder changes with it, since stock
        // pictures are not in the picture folder.
        if (name.empty()) {
            name = type == "Vendor"     ? "_vendor.jpg"
                   : type == "Employee" ? "_employee.jpg"
                                        : "_contact.jpg";
            folder = kResourcesFolder;
        }
        ShowPicture(0, 0, name, int16_t(folder), kPictureCell, int16_t(L));
    }
    // The margins are wider than in the item window: in a port of 800 by 600, fields starting at
    // 740 or further right, or at 560 or lower, are left out. Fields 91 to 94 are drawn for an
    // employee, or for any contact when gLM is not 0.
    data_fields(L, W - 60, H - 40, gLM == 0 && type != "Employee");
    for (int c : {35, 36}) {
        if (cell_at(c, 0, L) < 1 || cell_at(c, 0, L) >= H - 15 || cell_at(c, 1, L) >= W - 10)
            continue;
        SetRGColor(2, int16_t(c), int16_t(L), 0);
        platform::erase_rect(cell_rect(c, L));
        graph_item_data_in_cell(int16_t(c), int16_t(c - 35));
    }
    platform::set_fore_color(platform::kBlack);
    platform::set_back_color(platform::kWhite);
    return 0;
}

// Cell 12 gives "icon12-1.pdf", cell 25 gives "icon25-5.pdf", and cell 75 gives the start of its
// own label. The length test matters for labels, as the built names are always longer; a short
// label or a cell below 1 gives an empty name, and the caller draws nothing.
std::string layout_picture_name(int cell) {
    std::string name;
    if (cell >= 70 && cell <= 100)
        name =
            field_label(cell, kLayoutDataLayer + kControlLayerOffset).substr(0, kLabelPictureName);
    else if (cell >= 10 && cell <= 19)
        name = "icon" + std::to_string(cell) + "-1.pdf";
    else if (cell >= 1)
        name = "icon" + std::to_string(cell) + "-" + std::to_string(kLayoutDataLayer) + ".pdf";
    return name.size() < kShortestPictureName ? std::string() : name;
}

int print_layout_window(int16_t window) {
    gAT = kDocumentLayoutTab;
    const int L = kLayoutDataLayer;
    const int controls = L + kControlLayerOffset;
    if (platform::window_exists(window)) platform::set_port_window(window);
    const Rect port = platform::port_rect();
    const int W = port.width() - 50, H = port.height() - 25;
    platform::DrawingBatch batch;
    SetRGColor(2, g_background, int16_t(L), 0);
    platform::erase_rect(port);
    SetRGColor(1, g_background, int16_t(L), 0);
    // Any other window gets just the background. g_print_layout is reset on this way out as well
    // as at the end, so it does not carry over into the next call.
    if (window != kDocumentLayoutWindow) {
        g_print_layout = 0;
        return 0;
    }
    // The rulers run to the window's own size, not that of the window last resized.
    g_windowwidth = int16_t(port.width());
    g_windowheight = int16_t(port.height());
    draw_rulers(gLayoutFormat);
    for (int c = 100; c >= 1; --c) {
        const int top = cell_at(c, 0, controls);
        if (top <= g_toolbar_top + 4) continue;
        const int format = wfield_at(c, 3, controls);
        const Rect r = cell_rect(c, controls);
        if (format == kLabelOnlyFormat && g_itemjustadded == 0 && g_showtouchpadonly == 0) {
            const int box = wfield_at(c, 4, controls);
            if (wfield_at(c, 1, controls) == kRoundedShape) {
                // The shadow is drawn first so that the box covers all of it but a strip along the
                // bottom and right. A box of 100, 100, 140, 200 (top, left, bottom, right) has its
                // shadow at 105, 102, 148, 205.
                const Rect shadow =
                    platform::make_rect(r.top + 5, r.left + 2, r.bottom + 8, r.right + 5);
                if (box == kFramedBox) {
                    SetRGColor(1, int16_t(c), int16_t(controls), 0);
                    platform::frame_round_rect(shadow, 12, 12);
                } else if (box == kFilledShadowBox) {
                    fill_round(shadow, cell_back(kShadowColourCell, controls));
                }
            }
            fill_round(r, cell_back(c, controls));
            if (box == kFramedBox) {
                // The pen must be set again here, because fill_round has just left it at the box's
                // fill colour and the frame would not show.
                SetRGColor(1, int16_t(c), int16_t(controls), 0);
                platform::frame_round_rect(r, 12, 12);
            }
            if (gLM == 1) platform::frame_rect(r);
        } else if (format == kPictureFormat && top >= 1 && r.right < W && top < H) {
            const std::string name = layout_picture_name(c);
            if (!name.empty())
                ShowPicture(0, 0, name, int16_t(g_iconfolder), int16_t(c), int16_t(controls));
        }
    }
    // Comes after the loop, unlike in control_layer, because the boxes filled above would
    // otherwise paint over the command buttons.
    g_command_print = 1;
    print_commands(int16_t(controls));
    g_command_print = 0;
    company_logo(L, H, W);
    if (picture_cell_inside(kPictureCell, L, H, W)) {
        const std::string name = g_labeldatabase == 1 || g_labeldatabase == 3
                                     ? "_label.pdf"
                                     : rtrim(field_cell(kPictureCell, L));
        // The folder follows from the name, not from g_labeldatabase, so a record whose picture
        // field itself says "_label.pdf" is also served from the resources folder.
        ShowPicture(0, 0, name, int16_t(name == "_label.pdf" ? kResourcesFolder : g_picturefolder),
                    kPictureCell, int16_t(L));
    }
    if (cell_at(g_repeat_field, 0, L) > 0 && cell_at(g_repeat_field, 1, L) < W)
        print_repeating_list(int16_t(L));
    data_fields(L, W, H, false);
    // The payment list and the signature belong to the print form alone; in other formats their
    // cells are not drawn here even when they have a place.
    if (gLayoutFormat == kPrintFormFormat) {
        if (cell_at(kPaymentListCell, 0, L) > 0 && cell_at(kPaymentListCell, 1, L) < W)
            print_payment_list(int16_t(L), cell_at(kPaymentListCell, 0, L));
        if (cell_at(kSignatureCell, 0, L) > 0 && cell_at(kSignatureCell, 1, L) < W)
            print_signature(int16_t(L), 0);
    }
    platform::set_fore_color(platform::kBlack);
    platform::set_back_color(platform::kWhite);
    g_print_layout = 0;
    return 0;
}

int MakeLayoutWindow() {
    if (!open_window(kDocumentLayoutWindow)) {
        Rect r;
        SetWindowSize(0, kDocumentLayoutWindow, r, kLayoutHeight, kLayoutWidth);
        // On failure nothing is shown or marked open, so a later call tries to make the window
        // again.
        if (platform::create_window(kDocumentLayoutWindow, platform::WindowKind::Document, r,
                                    " Document Layout ") != 0)
            return 0;
        platform::set_window_background(kDocumentLayoutWindow, platform::kWhite);
        up::InstallMyWindowHandler(kDocumentLayoutWindow);
        up::BuildToolbar(kLayoutToolbar);
        if (gEM == 0) ToolbarItemSet(kLayoutToolbar, gTBid_A[1], false);
        ToolbarAttachToWindow(kLayoutToolbar, kDocumentLayoutWindow, 1);
    }
    platform::show_window(kDocumentLayoutWindow);
    platform::select_window(kDocumentLayoutWindow);
    g_windowopen_A[kDocumentLayoutWindow] = kWindowOpen;
    gactiveWnd = kDocumentLayoutWindow;
    print_layout_window(kDocumentLayoutWindow);
    return 0;
}

// Fills the panel from string list 1, so the record has to be loaded there first.
int show_item() {
    if (!open_window(kItemListWindow)) return 0;
    const int w = kItemListWindow;
    platform::set_control_text(w, 8001, CFIndexGet(1, 1));
    platform::set_control_text(w, 8002, CFIndexGet(1, 2));
    platform::set_control_text(w, 8004, format_number(g_dollar, text_value(CFIndexGet(1, 3))));
    platform::set_control_text(w, 8010, CFIndexGet(1, 13));
    platform::set_control_text(w, 8003, "1");
    const double stock = text_value(CFIndexGet(1, kStockField));
    // A stock of exactly 0 is shown as blank; a negative one such as -2 is shown.
    platform::set_control_text(w, 8007, stock == 0 ? "" : format_number(g_qtyformat, stock));
    panel_picture(w, kItemPanelPicture, rtrim(CFIndexGet(1, kPictureCell)));
    if (open_window(kSellingWindow)) {
        // An item can be added only while the selling window is open. The other button is switched
        // off here when it is not, but never switched on by this function.
        platform::set_control_enabled(w, kItemAddButton, true);
    } else {
        platform::set_control_enabled(w, kItemAddButton, false);
        platform::set_control_enabled(w, kItemOtherButton, false);
    }
    return 0;
}

int show_blankitem() {
    for (int c : kItemPanelFields)
        platform::set_control_text(kItemListWindow, c, "");
    platform::set_control_enabled(kItemListWindow, kItemAddButton, false);
    platform::set_control_enabled(kItemListWindow, kItemOtherButton, false);
    return 0;
}

// Each part brings its own separator, so a missing one leaves no empty line. "1 Main St", "",
// "Austin", "TX", "78701" gives two lines, the second "Austin, TX 78701". Without a city, the
// state and zip follow on the line before.
std::string address_block(const std::string& line1, const std::string& line2,
                          const std::string& city, const std::string& state,
                          const std::string& zip) {
    std::string block = line1;
    if (!line2.empty()) block += "\r" + line2;
    if (!city.empty()) block += "\r" + city;
    if (!state.empty()) block += ", " + state;
    if (!zip.empty()) block += " " + zip;
    return block;
}

// `row` is used only to set g_cust_id; the texts come from string list 2. The caller must have
// loaded that same row, or the ID and the panel would name different contacts.
int show_contact(int32_t, int32_t row) {
    if (!open_window(kContactListWindow)) return 0;
    const int w = kContactListWindow;
    if (g_select_newcustomer != 0) {
        platform::set_control_enabled(w, kContactPickButton, true);
        platform::set_control_enabled(w, kContactSessionButton, false);
    } else {
        platform::set_control_enabled(w, kContactPickButton, false);
        // With no drawer started the session button keeps the state it had.
        if (g_drawer_started != 0) platform::set_control_enabled(w, kContactSessionButton, true);
    }
    g_cust_id = row_key(2, row);
    const auto f = [](int k) { return CFIndexGet(2, k); };
    platform::set_control_text(w, 8101, f(1));
    platform::set_control_text(w, 8102, f(2));
    platform::set_control_text(w, 8103, address_block(f(4), f(5), f(6), f(7), f(8)));
    platform::set_control_text(w, 8104, f(10));
    platform::set_control_text(w, 8105, f(11));
    panel_picture(w, kContactPanelPicture, rtrim(f(kPictureCell)));
    return 0;
}

int show_blankcontact() {
    platform::set_control_enabled(kContactListWindow, kContactSessionButton, false);
    platform::set_control_enabled(kContactListWindow, kContactPickButton, false);
    for (int c = 8101; c <= 8105; ++c)
        platform::set_control_text(kContactListWindow, c, "");
    return 0;
}

namespace {

std::string search_text(int window, int control) {
    if (platform::window_exists(window)) platform::select_window(window);
    std::string text = stripmaggiftcard(platform::control_text(window, control), 0, 0);
    // Takes off as many line ends as there are: "lamp\r\n" becomes "lamp", and a field holding
    // only a Return becomes an empty search.
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n'))
        text.pop_back(); // the Return that ended the search
    return text;
}

} // namespace

// The argument is ignored; the text is read from the search field itself. Unlike the contact and
// order searches, this one keeps no copy in g_array_A.
int find_itemList(const std::string&) {
    const std::string text = search_text(kItemListWindow, kItemSearchField);
    item_Browser(0, text);
    return 0;
}

int find_ContactList(const std::string&) {
    const std::string text = search_text(kContactListWindow, kContactSearchField);
    g_array_A[kContactSearchSlot] = text;
    contact_Browser(0, text);
    return 0;
}

int find_OrderList() {
    const std::string text = search_text(kOrderListWindow, kOrderSearchField);
    g_array_A[kOrderSearchSlot] = text;
    // The list holds the open orders; a posted one is found by its number and opens read-only.
    const int32_t number = order_number_typed(text);
    // The tests run from cheap to costly. A number already in the list, or one that opens no
    // posted order, falls through to the text search below; when a posted order does open, the
    // list is left as it was.
    if (number > 0 && !order_listed(number) && open_posted_order(number)) return 0;
    fill_list(text);
    return 0;
}

int display_item_information(const std::string& id) {
    constexpr int kWorkList = 0;
    // List 0 is used so that the record shown, held in list 1, is not disturbed. It is cleared
    // first, so no earlier record's notes remain in it. An item that cannot be read, or has no
    // notes, shows nothing, and the result is 0 in every case.
    CFIndexClear(kWorkList);
    if (open_list(kItemFolder, kWorkList, id) != 0) return 0;
    const std::string notes = CFIndexGet(kWorkList, 38);
    if (!notes.empty()) {
        setparamtext();
        EZNoteAlert(CFIndexGet(kWorkList, 2), notes);
    }
    return 0;
}
