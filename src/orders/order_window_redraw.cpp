// The order window redraw (see order_window_redraw.h). The steps are numbered as they run.
#include "orders/order_window_redraw.h"

#include "common/card_tracks.h"
#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/dates.h"
#include "common/design_state.h"
#include "common/drawing.h"
#include "common/front_window.h"
#include "common/list_boxes.h"
#include "common/lookup.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/order_lines.h"
#include "common/platform_wrappers.h"
#include "common/preference_numbers.h"
#include "common/program_names.h"
#include "common/session_state.h"
#include "common/tab_numbers.h"
#include "common/tender_state.h"
#include "common/toolbar_state.h"
#include "common/upcalls.h"
#include "common/window_numbers.h"
#include "designer/barcode_cells.h"
#include "designer/palette_choices.h"
#include "drawer/authorisation.h"
#include "drawer/authorisation_window.h"
#include "drawer/serial_devices.h"
#include "drawer/session_window.h"
#include "exchange/kiosk_orders.h"
#include "layout/command_buttons.h"
#include "layout/field_drawing.h"
#include "layout/layout_state.h"
#include "orders/add_item.h"
#include "orders/add_item_window.h"
#include "orders/customer_window.h"
#include "orders/order_lines_area.h"
#include "orders/order_modes.h"
#include "orders/order_numbers.h"
#include "orders/payment_list.h"
#include "orders/selling_window.h"
#include "platform/app.h"
#include "platform/card_masking.h"
#include "platform/controls.h"
#include "platform/draw.h"
#include "platform/menus.h"
#include "platform/windows.h"
#include "reports/order_adding.h"
#include "storage/cell_tables.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/layout_records.h"
#include "storage/list_files.h"
#include "storage/order_files.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"
#include "tender/card_processing.h"
#include "tender/order_totals.h"
#include "touchkeys/key_formatting.h"
#include "touchkeys/picture_cache.h"
#include "touchkeys/record_pictures.h"
#include "touchkeys/touch_pad.h"
#include "touchkeys/touchkeys_state.h"
#include "touchkeys/touchpad_window.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

using platform::Rect;

namespace {

constexpr int kInCellEditControl = 99;
constexpr int kOrderAuthenticationLevel = 101;
constexpr int kLastPaymentLine = 49; // payments are shown in line slots 1-49 at most
constexpr int kPaymentEntryBase = 310;
constexpr int kCompanionBase = 400;
constexpr int kFieldMirrorBase = 200;
constexpr std::array<int, 3> kFiledTotals = {69, 70, 71}; // subtotal, tax and total
constexpr int kEntryPaid = 302;
constexpr int kEntryCardText = 306;
constexpr int kEntryChange = 307;
constexpr int kEntryTendered = 308;
constexpr int kEntryCardReference = 362;
constexpr int kEntryLastChange = 226;
constexpr int kLastKeypadPage = 1000; // category pages run to 1000 (keypad entries to 100000)
constexpr int kSeatingPictureCell = 99;
constexpr int kSeatingCompanionLayer = 9;
constexpr int kCompanyLogoCell = 37;
constexpr int kRecordPictureCell = 39;
constexpr int kItemPictureCell = 74;
constexpr int kCaptionCell = 69;
constexpr int kPaymentListCell = 92;
constexpr int kSignatureCell = 93;
constexpr int kFrameCell = 79;
constexpr int kPictureFormat = 2;
constexpr int kBarcodeFormat = 8;
constexpr int kRoundedShape = 4;
constexpr int kResizing = 1;
constexpr int kResizingLive = 99;
constexpr int16_t kLabelLayoutView = 3;
constexpr int16_t kInvoiceFormView = 1;
constexpr int kSaveButton = 9010;
constexpr int16_t kQuickAddCommand = 603;
constexpr int kCompanyCityChars = 50;
constexpr int kCompanyPostalChars = 25;
constexpr int kCompanyPhoneChars = 30;
constexpr std::array<int, 4> kTouchPadOnlyFields = {70, 71, 84, 99};

std::string first_chars(const std::string& text, size_t n) {
    return text.substr(0, std::min(n, text.size()));
}

std::string trim_right(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r'))
        text.pop_back();
    return text;
}

const std::string& order_field(int k) {
    return field_cell(k, kSalesOrderTab);
}

void set_order_field(int k, const std::string& text) {
    set_field_cell(k, kSalesOrderTab, text);
}

// The last row of the line table with data (a posted order's payment rows follow its lines).
int32_t g_rows_with_data = 0;

// Step 9: the order's status, and the line table rebuilt from the invoice list. On an order that
// is not open the payments follow its lines in the list, without staying in the line slots.
void rebuild_lines() {
    const std::string& status = order_field(29);
    if (status == "Active" || status == "ACTIVE" || status == "Logged")
        g_orderstatus = 1;
    else if (status == "Posted")
        g_orderstatus = 2;
    else
        g_orderstatus = 0;
    if (g_orderstatus == 0) set_order_field(30, "");
    if (cell_at(g_repeat_field, 0, kSalesOrderLayer) <= 0) return;

    const int t = g_invoice_array;
    int payments = 0;
    int last_shown = 0;
    double quantity = 0;
    for (int n = 1; n <= kLastOrderLine; ++n) {
        if (CFIndexGet(t, n).empty()) {
            CFIndexSet(t, kCompanionBase + n, "");
            logical_record_A[size_t(n)] = 0;
            if (g_orderstatus != 1) {
                ++payments;
                const std::string payment = CFIndexGet(t, kPaymentEntryBase + payments);
                if (n <= kLastPaymentLine && !payment.empty())
                    CFIndexSet(t, n, platform::mask_card_digits(payment));
            }
        }
        quantity += parse_list_data(n, payments);
        if (logical_record_A[size_t(n)] == 1) last_shown = n;
        if (payments > 0) CFIndexSet(t, n, "");
        if (g_lastselected_order != g_ordernumber) g_line_selected_A[size_t(n)] = 0;
    }
    g_rows_with_data = last_shown;
    set_order_field(85, money_is_zero(quantity) ? std::string() : number_text(quantity));
}

// Step 10: the home tab's clerk, drawer and change due.
void home_fields() {
    set_field_cell(83, kHomeTab, g_current_clerk);
    if (g_displaychange == 1) {
        if (std::fabs(g_change_amount) < 0.001) {
            g_change_amount = 0;
            set_field_cell(82, kHomeTab, "");
        } else {
            set_field_cell(82, kHomeTab, "Change Due " + format_number(g_dollar, g_change_amount));
        }
    } else {
        g_change_amount = 0;
        set_field_cell(82, kHomeTab, "");
    }
    set_field_cell(1, kHomeTab, g_current_clerk);
    set_field_cell(2, kHomeTab, g_active_drawer);
}

// Step 11.6. Card texts are kept masked: entry 306 holds the number's last four and no expiry,
// 362 the gateway's reference. An older order's scrambled texts are decoded only to be masked,
// and the in-memory order keeps the masked form, so the next save drops the old text.
void card_texts() {
    if (g_pref_A[kPrefPreAuthorisations] != 1) {
        set_order_field(96, "");
        return;
    }
    const int t = g_invoice_array;
    std::string card = CFIndexGet(t, kEntryCardText);
    const std::string decoded = decrypt(card);
    if (platform::mask_card_digits(decoded) != decoded) {
        const std::string number = decoded.substr(0, decoded.find(':'));
        card = mask_card_number(trim_right(number)) + ":";
        CFIndexSet(t, kEntryCardText, card);
    } else if (platform::mask_card_digits(card) != card) {
        card = platform::mask_card_digits(card.substr(0, card.find(':'))) + ":";
        CFIndexSet(t, kEntryCardText, card);
    }
    const std::string reference = decrypt(CFIndexGet(t, kEntryCardReference));
    if (platform::mask_card_digits(reference) != reference) // an old file's track data
        CFIndexSet(t, kEntryCardReference, "");
    if (g_orderstatus == 1) {
        g_creditcard_info_A[1] =
            card.empty() ? std::string() : trim_right(card.substr(0, card.find(':')));
        g_creditcard_info_A[4].clear();
    }
    set_order_field(96, platform::mask_card_digits(order_field(96)));
}

// Step 11.10: "00007" up to 9999, the plain six-place form above.
std::string order_number_text(int32_t number) {
    const char* mask = number <= 9      ? "0000#"
                       : number <= 99   ? "000##"
                       : number <= 999  ? "00###"
                       : number <= 9999 ? "0####"
                                        : "######";
    if (number < 0) mask = "######";
    return format_number(mask, number);
}

std::string time_text(int64_t seconds) {
    DateTime t = date_time_of(seconds);
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", t.hour % 100, t.minute % 100,
                  t.second % 100);
    return buffer;
}

// Step 11: the order tab's derived fields.
void order_header(int16_t window) {
    if (g_additems_to_order != 0) g_current_order = g_ordernumber;
    if (g_customsplit_amount > 0 && g_customsplit_amount <= kLastOrderLine)
        g_line_selected_A[size_t(g_customsplit_amount)] = 1;

    g_blockread = 0;
    g_customer_discount_level = int16_t(text_int(order_field(14)));
    if (g_customer_discount_level < 1) {
        g_customer_discount_level = 1;
        set_order_field(14, "1");
    }
    g_customer_tax_level = int16_t(text_int(order_field(15)));
    if (gLM != 0) {
        set_order_field(62, g_prefstring_A[kPrefReceiptMessage1]);
        set_order_field(63, g_prefstring_A[kPrefReceiptMessage2]);
    }
    // A line is filed as it is written, before its totals are worked out here: when they change
    // an open order, it is filed again (else a held order lists and keeps its old totals).
    std::array<std::string, kFiledTotals.size()> filed;
    for (size_t k = 0; k < kFiledTotals.size(); ++k)
        filed[k] = CFIndexGet(g_invoice_array, kFieldMirrorBase + kFiledTotals[k]);
    total_the_order();
    if (g_orderstatus == 1 && g_update_order == 0)
        for (size_t k = 0; k < kFiledTotals.size(); ++k)
            if (CFIndexGet(g_invoice_array, kFieldMirrorBase + kFiledTotals[k]) != filed[k]) {
                g_update_order = 1;
                break;
            }

    set_order_field(37, g_prefstring_A[kPrefCompanyName]);
    set_order_field(36, g_prefstring_A[kPrefAddress1]);
    set_order_field(35, first_chars(g_prefstring_A[kPrefCity], kCompanyCityChars) + ", " +
                            first_chars(g_prefstring_A[kPrefState], kCompanyCityChars) + "  " +
                            first_chars(g_prefstring_A[kPrefPostalCode], kCompanyPostalChars) +
                            "\r" + first_chars(g_prefstring_A[kPrefPhone], kCompanyPhoneChars));
    card_texts();

    if (gLM == 0 && window_state(kCustomerOrderWindow) == kWindowOpen && gSM == 0) {
        const int16_t keep = g_start_line;
        if (g_orderstatus == 1) {
            g_start_line = 0;
            ghost_window(kCustomerOrderLayer);
        } else {
            CustomerDisplayWindow(gDisplayFile, int16_t(kCustomerOrderWindow));
        }
        platform::set_port_window(window);
        g_start_line = keep;
    }
    if (g_touchpad == 0) set_order_field(99, field_label(kCaptionCell, kOrderControlsLayer));

    if (gSM == 1) {
        if (order_field(58).empty()) set_order_field(58, "Purchase Order");
        if (g_orderstatus == 0) set_order_field(58, "Purchasing");
        g_last_po_order = g_ordernumber;
    } else {
        if (money_compare(g_total_order, 0) < 0)
            set_order_field(58, "Sales Credit");
        else if (order_field(58) == "Sales Credit")
            set_order_field(58, field_label(58, kSalesOrderTab));
        g_last_sales_order = g_ordernumber;
        const int t = g_invoice_array;
        set_order_field(82, CFIndexGet(t, kEntryChange));
        set_order_field(81, CFIndexGet(t, kEntryPaid));
        set_order_field(83, CFIndexGet(t, kEntryTendered));
    }
    set_order_field(59, order_number_text(g_ordernumber));
    g_order_number = g_ordernumber;
    if (g_orderstatus == 1 && g_update_order != 0) {
        const std::string stamp = localdate(g_dateformat) + " " + time_text(stamp_now());
        set_order_field(26, stamp);
        CFIndexSet(g_invoice_array, kEntryLastChange, stamp);
    }
}

bool picture_cell_fits(int cell, int layer, int W, int H, int min_top) {
    return wfield_at(cell, 3, layer) == kPictureFormat && cell_at(cell, 0, layer) >= min_top &&
           cell_at(cell, 0, layer) < H && cell_at(cell, 1, layer) < W;
}

// Step 15: control buttons and their pictures; on the seating tab each control places its
// caption cell on layer 9.
void control_layer(int L, int W, int H) {
    const int controls = L + kControlLayerOffset;
    platform::pen_normal();
    platform::set_fore_color(platform::kBlack);
    platform::set_back_color(platform::kWhite);
    g_command_print = 1;
    if (L == kSeatingTab && cell_at(kSeatingPictureCell, 0, kSeatingControlsLayer) > 0 &&
        cell_at(kSeatingPictureCell, 0, kSeatingControlsLayer) < H &&
        cell_at(kSeatingPictureCell, 3, kSeatingControlsLayer) < W)
        IconDisplay(0, 0, "", int16_t(g_iconfolder), kSeatingPictureCell, kSeatingControlsLayer);
    if (g_itemjustadded == 0) print_commands(int16_t(controls));
    for (int c = 100; c >= 1; --c) {
        if (cell_at(c, 0, controls) < 2) continue;
        if (controls == kSeatingControlsLayer) {
            const int S = kSeatingCompanionLayer;
            cell_at(c, 0, S) = int16_t(cell_at(c, 2, controls) + 5);
            cell_at(c, 2, S) = int16_t(cell_at(c, 2, controls) + 30);
            cell_at(c, 1, S) = cell_at(c, 1, controls);
            cell_at(c, 3, S) = cell_at(c, 3, controls);
            font_at(c, 0, S) = font_at(c, 0, controls);
            font_at(c, 2, S) = font_at(c, 2, controls);
            font_at(c, 1, S) = 12;
            for (int row = 3; row <= 5; ++row)
                font_at(c, row, S) = 0;
            for (int row = 0; row < 6; ++row)
                color_at(c, row, S) = color_at(c, row, controls);
            for (int row = 0; row <= 3; ++row)
                wfield_at(c, row, S) = 0;
        } else if (wfield_at(c, 3, controls) == kPictureFormat && cell_at(c, 0, controls) > 0 &&
                   cell_at(c, 3, controls) < W && cell_at(c, 0, controls) < H) {
            IconDisplay(0, 0, "", int16_t(g_iconfolder), int16_t(c), int16_t(controls));
        }
    }
    g_command_print = 0;
}

// Steps 17 and 18: the company logo and the record picture.
void pictures(int L, int W, int H) {
    if (picture_cell_fits(kCompanyLogoCell, L, W, H, 2))
        ShowPicture(0, 0, g_prefstring_A[kPrefCompanyLogo], int16_t(g_iconfolder), kCompanyLogoCell,
                    int16_t(L));
    g_payment_total = 0;
    std::string name = trim_right(field_cell(kRecordPictureCell, L));
    int folder = g_picturefolder;
    if (name.empty()) {
        name = gSM == 1 ? "_vendor.jpg" : "_contact.jpg";
        folder = kResourcesFolder;
    }
    if (g_print_layout == kLabelLayoutView && (gAT == kItemsTab || gAT == kSalesOrderTab))
        name = "_label.pdf";
    if (picture_cell_fits(kRecordPictureCell, L, W, H, 2))
        ShowPicture(0, 0, name, int16_t(folder), kRecordPictureCell, int16_t(L));
}

// Step 19: the lines area, re-placing the anchored cells first while the window is resized.
void lines_area(int16_t window, int L, int W) {
    if (cell_at(g_repeat_field, 0, L) <= 0) return;
    if (g_print_form == 0 && (g_windowresize == kResizing || g_windowresize == kResizingLive) &&
        CheckKeys() != kKeysOption) {
        if (g_pref_A[kPrefAutoAdjustOrderLayout] == 1) {
            platform::set_port_window(kSellingWindow);
            moveItemList(kSalesOrderLayer);
            gList.left = cell_at(kFrameCell, 1, kOrderControlsLayer);
            save_layoutmode(kSalesOrderLayer, kOrderLayoutCopyLayer);
            platform::set_port_window(window);
        }
        g_suppresslist = 0;
    }
    if (cell_at(g_repeat_field, 1, L) < W && g_suppresslist == 0) {
        // The payment rows lie past the order's last line: the list shows them too, while the
        // order's own count of lines stays as it is.
        const int32_t lines = g_next_item_to_add;
        if (gAT == kSalesOrderTab && g_orderstatus != 1)
            g_next_item_to_add = std::max<int32_t>(lines, g_rows_with_data + 1);
        print_repeating_list(gAT);
        g_next_item_to_add = lines;
    }
}

// Step 20: the fields, and on the order tab the mirror of every order field into the invoice
// list (entries 201-300), drawn or not.
void fields(int L, int W, int H) {
    if (g_showtouchpadonly == 1) {
        for (int c : kTouchPadOnlyFields)
            print_field(int16_t(c), 1, gAT);
        return;
    }
    for (int c = g_print_layout == kLabelLayoutView ? 2 : 1; c <= g_totalfields; ++c) {
        if (cell_at(c, 0, L) > 0 && cell_at(c, 1, L) < W - 50 && cell_at(c, 0, L) < H - 25 &&
            font_at(c, 3, L) != 1) {
            if (wfield_at(c, 3, L) == kBarcodeFormat)
                print_a_barcode(int16_t(c), "");
            else
                print_field(int16_t(c), 1, gAT);
        }
        if (gAT == kSalesOrderTab)
            CFIndexSet(g_invoice_array, kFieldMirrorBase + c, order_field(c));
    }
}

// Step 21: the payment list (and, on the invoice form, the signature) and the item picture.
void payments_and_item_picture(int L, int W, int H) {
    auto payment_list = [&] {
        if (cell_at(kPaymentListCell, 0, L) > 0 && cell_at(kPaymentListCell, 1, L) < W)
            print_payment_list(int16_t(L), cell_at(kPaymentListCell, 0, L));
    };
    if (g_print_layout == kInvoiceFormView) {
        payment_list();
        if (cell_at(kSignatureCell, 0, L) > 0 && cell_at(kSignatureCell, 1, L) < W)
            print_signature(int16_t(L), 0);
    } else if (gAT == kSalesOrderTab) {
        const int P = kOrderControlsLayer;
        if (!g_picture_name.empty() && cell_at(kItemPictureCell, 0, P) > 0 &&
            cell_at(kItemPictureCell, 0, P) < H && cell_at(kItemPictureCell, 1, P) < W) {
            const Rect r = platform::make_rect(
                cell_at(kItemPictureCell, 0, P), cell_at(kItemPictureCell, 1, P),
                cell_at(kItemPictureCell, 2, P), cell_at(kItemPictureCell, 3, P));
            SetRGColor(2, kItemPictureCell, int16_t(P), 0);
            if (wfield_at(kItemPictureCell, 1, P) == kRoundedShape)
                platform::erase_round_rect(r, 12, 12);
            else
                platform::erase_rect(r);
            g_err = ShowOldPicture(0, 0, trim_right(g_picture_name), int16_t(g_picturefolder),
                                   kItemPictureCell, int16_t(P));
        }
        payment_list();
    }
    g_picture_name.clear();
    platform::set_fore_color(platform::kBlack);
    platform::set_back_color(platform::kWhite);
    if (gactiveWnd == kSellingWindow && gAT == kSalesOrderTab && g_update_order != 0) {
        platform::menu_item_enable(kFileMenu, kFileSave, true);
        up::buttontext(kSaveButton, 1);
    }
}

// Step 23: a new open order is filed and listed once; a filed one arms the autosave.
void file_or_arm_autosave() {
    if (gAT != kSalesOrderTab || g_orderstatus != 1) return;
    if (g_save_new_order == 1) {
        save_layoutmode(kSalesOrderLayer, kOrderLayoutCopyLayer);
        g_request_clerk = 0;
        g_insert_sort = index_order();
        // The new order takes the row after the last one of the order list.
        gDBCount_A[3] = DBCount(3) + 1;
        addOrderList(gDBCount_A[3], g_insert_sort, g_invoice_array);
        g_update_order = 1;
        // A failed write is reported there; the autosave retries. A photo-lab file goes only
        // once the order it became is on disk, so that filing waits for the disk; any other
        // goes to the order writer, and the first line of a sale never waits on a slow disk.
        const int filed = g_photolab_file_to_delete.empty() ? save_order_queued(g_ordernumber)
                                                            : save_order(g_ordernumber);
        if (filed == 0) photolab_order_saved();
        g_save_new_order = 0;
        const int pole = g_pref_A[kPrefDisplayPole];
        if (pole == 1 || pole == 2) {
            print_display_pole("Welcome", 2);
            print_display_pole("Clerk: " + g_current_clerk, 1);
        }
        if (g_pref_A[kPrefAddItemsByScan] == 1)
            queue_command(kAddItemsWindowCommand);
        else if (g_pref_A[kPrefAddItemsByScan] == 0)
            queue_command(kShowOrderCommand);
    } else if (g_update_order == 1) {
        gSaveOrderTick =
            g_salesfolder != g_activeordersfolder ? platform::tick_count() + kAutosaveTicks : 0;
    } else {
        gSaveOrderTick = 0;
    }
}

// A written line (a scan, a tap) changes the lines area, the totals and a few texts of the order.
// The redraw after it is drawn limited to them when nothing else that is drawn changed since the
// last redraw: the same tab, order, pad page and window size, the same layout tables, no other
// drawing into the window since, nothing shown pressed or highlighted. Every step still runs, in
// order, so the limited area ends with the pixels a whole redraw gives it.
struct DrawnOrder {
    bool valid = false;
    std::vector<int> key;            // what the whole window's look depends on, besides the below
    std::vector<std::string> fields; // the order's field texts the redraw drew from
    std::vector<std::string> paid;   // the order's payment entries as drawn
    std::vector<int16_t> cells, fonts, wfields;
    std::vector<int32_t> colors;
    uint64_t drawing_count = 0; // the window's drawing calls when the redraw ended
};
DrawnOrder g_drawn;
bool g_last_limited = false;

constexpr int kLimitMargin = 6; // frames, shadows and text leaning past a cell's rectangle
constexpr int kListRectCell = 101;

std::vector<int> drawn_key(int W, int H) {
    const int front = platform::front_window();
    return {W,
            H,
            gAT,
            g_ordernumber,
            front == kSellingWindow ? g_keypad_page : gOrderkeypad_page,
            gTPoffset,
            g_touchpad,
            g_print_layout,
            gLM,
            gEM,
            gSM,
            g_orderstatus,
            g_totalfields,
            g_repeat_field,
            g_background,
            g_pref_A[kPrefTouchPadInOrder],
            g_pref_A[kPrefGradientBackgrounds]};
}

Rect cell_rect(int cell, int layer, int margin) {
    return platform::make_rect(cell_at(cell, 0, layer) - margin, cell_at(cell, 1, layer) - margin,
                               cell_at(cell, 2, layer) + margin, cell_at(cell, 3, layer) + margin);
}

// The invoice list's entries the payment list is drawn from.
std::vector<std::string> payment_entries() {
    std::vector<std::string> entries;
    for (int e = kEntryPaid; e <= kPaymentEntryBase + kLastPaymentLine; ++e)
        entries.push_back(CFIndexGet(g_invoice_array, e));
    return entries;
}

// The order's field texts now. The drawing may change some (a whole-number field showing no
// number is emptied), so they are kept as the redraw found them.
std::vector<std::string> order_fields() {
    std::vector<std::string> texts(size_t(std::max<int>(0, g_totalfields)) + 1);
    for (int c = 1; c <= g_totalfields; ++c)
        texts[size_t(c)] = order_field(c);
    return texts;
}

// The area a limited redraw draws, or false when the window is to be drawn whole. `fields` are
// the order's field texts the redraw draws from.
bool limited_area(int L, int W, int H, const std::vector<std::string>& fields,
                  std::vector<Rect>& area) {
    const bool wanted = g_line_just_written != 0;
    g_line_just_written = 0;
    if (!wanted || !g_drawn.valid || gAT != kSalesOrderTab || g_save_new_order != 0 ||
        !g_picture_name.empty() || g_showtouchpadonly != 0 || g_itemjustadded != 0 ||
        g_windowresize != 0 || g_cell_inverted != 0 || g_control_cell_inverted != 0 ||
        g_print != 0 || g_drawn.drawing_count != platform::port_drawing_count() ||
        g_drawn.key != drawn_key(W, H) || g_drawn.cells != g_cell_A || g_drawn.fonts != g_font_A ||
        g_drawn.wfields != g_wfield_A || g_drawn.colors != g_color_A)
        return false;
    const int controls = L + kControlLayerOffset;
    area.push_back(cell_rect(kListRectCell, L, kLimitMargin));
    area.push_back(cell_rect(kFrameCell, controls, kLimitMargin));
    if (g_drawn.paid != payment_entries())
        area.push_back(cell_rect(kPaymentListCell, L, kLimitMargin));
    for (int c = 1; c <= g_totalfields; ++c)
        if (size_t(c) >= g_drawn.fields.size() || g_drawn.fields[size_t(c)] != fields[size_t(c)])
            area.push_back(cell_rect(c, L, kLimitMargin));
    return true;
}

// Keeps what the redraw that just ended drew from, for the next one.
void remember_drawn(int W, int H, std::vector<std::string>&& fields) {
    g_drawn.valid = gAT == kSalesOrderTab;
    if (!g_drawn.valid) return;
    g_drawn.key = drawn_key(W, H);
    g_drawn.fields = std::move(fields);
    g_drawn.paid = payment_entries();
    g_drawn.cells = g_cell_A;
    g_drawn.fonts = g_font_A;
    g_drawn.wfields = g_wfield_A;
    g_drawn.colors = g_color_A;
    g_drawn.drawing_count = platform::port_drawing_count();
}

// Steps 13-21: the selling window's drawing.
void draw_selling_window(int16_t window, int L, int W, int H) {
    SetRGColor(2, int16_t(g_background), int16_t(L), 0); // 13
    if (g_pref_A[kPrefGradientBackgrounds] == 1)
        ShadeWindowBounds();
    else
        platform::erase_rect(platform::make_rect(0, 0, H, W));
    if (g_keypad_page > kLastKeypadPage) g_keypad_page = 0; // 14
    if (gAT != kSalesOrderTab) g_touchpad = 0;
    control_layer(L, W, H);                                             // 15
    if (gAT == kSalesOrderTab && g_pref_A[kPrefTouchPadInOrder] != 0) { // 16
        gTKWindow = 1;
        const int front = platform::front_window();
        NewKeypad(20, 100, 0, 20, front == kSellingWindow ? g_keypad_page : gOrderkeypad_page);
        if (front == kTouchPadWindow) gTKWindow = kTouchPadWindow;
    }
    pictures(L, W, H);                  // 17, 18
    lines_area(window, L, W);           // 19
    fields(L, W, H);                    // 20
    payments_and_item_picture(L, W, H); // 21
}

} // namespace

bool last_redraw_limited() {
    return g_last_limited;
}

int print_window(int16_t window) {
    if (g_first_logon == 1) { // 1
        g_first_logon = 2;
        up::change_tab(kHomeTab);
        return 0;
    }
    if (window_state(kSellingWindow) != kWindowOpen || !platform::window_exists(kSellingWindow) ||
        gACombo_A[kSellingWindow] != 0) // 2
        return 0;
    if (gAT == kSeatingTab && g_bistal == 0) { // 3
        up::change_tab(kHomeTab);
        return 0;
    }
    platform::set_port_window(window); // 4
    if (gAT != kSalesOrderTab && gAT != kHomeTab && gAT != kSeatingTab) gAT = kSalesOrderTab;
    if (platform::control_exists(window, kInCellEditControl)) return 0; // 5
    gLAT = gAT;                                                         // 6
    g_last_rect = {};
    gAA = 1;
    if (window == kSellingWindow) g_keypad_page = gOrderkeypad_page;
    g_layout_format = 0;
    g_toolbar_top = 0;
    if (gAT == kSalesOrderTab && g_authenticateorders == 1 &&
        g_ordernumber != g_orderauthenticated) { // 7
        g_authentication_level = kOrderAuthenticationLevel;
        BuildPassWordAuthWnd(2);
        return 0;
    }
    const Rect port = platform::port_rect(); // 8
    const int H = port.height(), W = port.width();
    const int L = gAT;

    if (window == kSellingWindow) {
        platform::DrawingBatch batch;
        if (gAT == kSalesOrderTab) rebuild_lines(); // 9
        g_search_array = gAT;                       // 10
        if (gAT == kHomeTab) home_fields();
        if (gAT == kSalesOrderTab) order_header(window); // 11
        if (gAT == kSalesOrderTab) {                     // 12
            set_field_cell(90, 45, order_field(71));
            set_field_cell(90, kItemsTab, order_field(71));
            g_suppresslist = 0;
            g_itemjustadded = 0;
        }
        std::vector<Rect> area;
        std::vector<std::string> drawn_from = order_fields();
        g_last_limited = limited_area(L, W, H, drawn_from, area);
        g_pad_missed_by_limit = false;
        if (g_last_limited) {
            const platform::LimitedDrawing limited(area);
            draw_selling_window(window, L, W, H);
        }
        if (g_pad_missed_by_limit) g_last_limited = false; // the pad changed: all of it again
        g_pad_missed_by_limit = false;
        if (!g_last_limited) draw_selling_window(window, L, W, H);
        remember_drawn(W, H, std::move(drawn_from));
    }

    g_kit_item = 0; // 22
    g_itemjustadded = 0;
    g_showtouchpadonly = 0;
    g_suppresslist = 0;
    g_updatewindow = 0;
    file_or_arm_autosave(); // 23

    gList.left = cell_at(kFrameCell, 1, kOrderControlsLayer); // 24
    if (platform::front_window() == kSellingWindow) {
        g_productNA = 0;
        g_add_itemonthefly = 0;
        g_trans_type_edit = 0;
        if (g_gift_card_sale == 1) g_gift_card_sale = 0;
        if (gAT != g_store_window1_tab) {
            save_layoutmode(kSalesOrderLayer, kOrderLayoutCopyLayer);
            up::UpdateUI(kSellingWindow);
        }
        g_store_window1_tab = gAT;
        if (gQuickAdd == 1) queue_command(kQuickAddCommand);
    }
    gWR = 0; // 25
    return 0;
}
