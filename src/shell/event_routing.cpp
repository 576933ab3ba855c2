// Event routing: the mouse vector doMouse and the event vector DoMacEvent (see event_routing.h).
#include "shell/event_routing.h"

#include "common/alerts.h"
#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/front_window.h"
#include "common/list_state.h"
#include "common/loop_requests.h"
#include "common/notices.h"
#include "common/open_order.h"
#include "common/report_state.h"
#include "common/route_trace.h"
#include "common/sheets.h"
#include "common/swipe_capture.h"
#include "designer/cell_selection.h"
#include "designer/layout_mode.h"
#include "drawer/authorisation_window.h"
#include "drawer/reconcile.h"
#include "drawer/security_setup.h"
#include "drawer/serial_devices.h"
#include "drawer/session_files.h"
#include "drawer/session_window.h"
#include "layout/context_menus.h"
#include "layout/hit_testing.h"
#include "layout/label_setup.h"
#include "orders/add_item_window.h"
#include "orders/item_entry.h"
#include "orders/order_scrolling.h"
#include "platform/app.h"
#include "platform/controls.h"
#include "platform/draw.h"
#include "platform/event_pump.h"
#include "platform/menus.h"
#include "platform/windows.h"
#include "records/add_contact.h"
#include "records/field_editing.h"
#include "records/find_window.h"
#include "records/inventory_adjustment.h"
#include "records/kit_components.h"
#include "records/serial_numbers.h"
#include "records/special_pricing.h"
#include "reports/printed_report.h"
#include "reports/report_window.h"
#include "setup/printer_window.h"
#include "shell/dialog_routing.h"
#include "shell/key_routing.h"
#include "storage/cell_tables.h"
#include "storage/preferences.h"
#include "tender/card_processing.h"
#include "tender/gift_cards.h"
#include "tender/payment_details_window.h"
#include "tender/tender_entry.h"
#include "touchkeys/pad_setup.h"

namespace {

using platform::current_event;

constexpr uint8_t kPercent = '%';
constexpr uint8_t kSemicolon = ';';
constexpr uint8_t kQuestion = '?';
// The keys of one scan come within this many ticks of each other.
constexpr uint32_t kScanKeyGapTicks = 30;

bool record_window(int w) {
    return w >= 1 && w <= 5;
}

void consume() {
    current_event().kind = platform::kNullEvent;
}

// Starts a capture in `state`: both buffers emptied, the clock started, two characters for the
// second buffer.
void start_capture(int16_t state) {
    g_creditcard_scanned = state;
    g_cctrackdata.clear();
    g_cctrackdata2.clear();
    gLastCardScan = platform::tick_count();
    g_creditcard_track = 2;
}

// Tab, by front window.
void route_tab() {
    switch (gactiveWnd) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
        consume();
        handle_keys(9);
        break;
    case 9:
        keypress_label_setup(9);
        break;
    case 19:
        if (g_gift_card_sale == 1) {
            consume();
            return;
        }
        if (g_trans_type_edit <= 2 || g_trans_type_edit == 11) {
            g_edit_tab_field++;
            // The window's key handler sees the Tab too: it looks the typed id up.
            note_route("keypress_add_item", 9);
            keypress_add_item(9);
        } else {
            consume();
            AlertSound();
        }
        break;
    case 32:
    case 35:
    case 36:
    case 53:
    case 58:
        g_edit_tab_field++;
        break;
    case 52:
        handle_find_window(9);
        break;
    default:
        break;
    }
}

bool is_special_key(uint8_t c) {
    switch (c) {
    case 1:
    case 3:
    case 4:
    case 5:
    case 11:
    case 12:
    case 13:
    case 27:
    case 127:
        return true;
    default:
        return false;
    }
}

// Special keys by front window. Returns true when routing stops here.
bool route_special_key(uint8_t key) {
    const bool ret_or_enter = key == platform::kReturnChar || key == platform::kEnterChar;
    const bool escape = key == platform::kEscapeChar;
    switch (gactiveWnd) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5: {
        if (g_valid_creditcard_scanned == 1) {
            g_paymentrequest = 0;
            queue_command(kCardSwipedCommand);
            consume();
            return true;
        }
        const bool pref139 = g_pref_A[kPrefNoReturnInPayment] == 1;
        if (ret_or_enter && gactiveWnd == kSellingWindow && g_lastcell == 97) {
            consume(); // still handled below
        } else if (key == platform::kReturnChar && pref139 && gAT == kPaymentsTab) {
            consume();
            return true;
        } else if (key == platform::kEnterChar && pref139 && g_creditcard_scanned == 0 &&
                   gAT == kPaymentsTab) {
            consume();
            return true;
        } else if (ret_or_enter && g_creditcard_scanned != 0 && gAT == kPaymentsTab) {
            consume();
            return true;
        }
        keypress(key);
        return false;
    }
    case 6: {
        // Return types a line break in the message fields; elsewhere it is Update.
        const int focus = platform::keyboard_focus(6);
        const bool message = focus == 84 || focus == 85 || focus == 89 || focus == 106;
        if (ret_or_enter && !(message && key == platform::kReturnChar)) {
            consume();
            queue_command(kReturnTypedCommand);
            return true;
        }
        return false;
    }
    case 9:
        consume();
        keypress_label_setup(key);
        return false;
    case 99: // Assign Printers: Escape leaves it unsaved, also from a pop-up
        if (!escape) return false;
        consume();
        keypress_printers(key);
        return true;
    case 11:
        if (key == platform::kHomeChar) return false;
        if (escape) {
            g_windowtoclose = kTouchKeySetupWindow;
            consume();
            return true;
        }
        consume();
        if (key == platform::kEnterChar) {
            queue_command(kNextTouchKeyCommand);
            return false;
        }
        return true;
    case 14:
        consume();
        button_touchpadsize(12555);
        return false;
    case 15:
        if (ret_or_enter) {
            button_editgiftcard(19);
            consume();
            return true;
        }
        return false;
    case 19:
        keypress_add_item(key);
        consume();
        return true;
    case 20:
        return false;
    case 32:
        consume();
        keypress_add_customer(key);
        return false;
    case 35:
        consume();
        keypress_reconcile(key);
        return false;
    case 36:
        consume();
        keypress_cashdrawer(key);
        return false;
    case 52:
        consume();
        handle_find_window(key);
        return false;
    case 53:
        if (ret_or_enter) {
            button_click_payment(1);
            consume();
            return true;
        }
        if (escape) {
            keypress_payment(27);
            consume();
            return true;
        }
        return false;
    case 57:
        consume();
        button_scanid(key);
        return false;
    case 58: // only Return, Enter and Escape are the window's; other keys edit its fields
        if (!ret_or_enter && !escape) return false;
        consume();
        button_scaninventory(key);
        return false;
    case 60:
        consume();
        button_password(key);
        return false;
    case 61:
        if (key == platform::kHomeChar) {
            consume();
            keypress_browser(133);
        } else if (key == platform::kEndChar) {
            consume();
            return true;
        } else if (key == platform::kPageUpChar || key == platform::kPageDownChar) {
            platform::set_keyboard_focus(61, 2);
        } else if (escape) {
            platform::set_control_text(61, 29, "Report Cancelled");
        }
        return false;
    case 63:
        if (ret_or_enter) {
            consume();
            addtocomponents();
        }
        return false;
    case 65:
        consume();
        button_passwordauth(key, 0);
        return false;
    case 67:
        consume();
        button_serialnum(key);
        return false;
    case 87:
        if (ret_or_enter) consume();
        key_giftcards(key);
        return false;
    case 89:
        if (ret_or_enter) consume();
        key_specialpricing(key);
        return false;
    case 123:
        if (escape) g_sheet_menu = 1;
        return false;
    case 21:
    case 22:
    case 33:
        if (escape) {
            g_windowtoclose = static_cast<int16_t>(gactiveWnd);
            consume();
            return true;
        }
        return false;
    default:
        if (escape) {
            consume();
            return true;
        }
        return false;
    }
}

// A character while a capture runs. Returns true when routing stops.
bool capture_character(uint8_t key) {
    if (g_cctrackdata.size() < kSwipeBufferLimit && key != kPercent) {
        g_cctrackdata.push_back(static_cast<char>(key));
        consume();
    }
    if (g_creditcard_track != 0) {
        g_creditcard_track--;
        if (key != kPercent && g_cctrackdata2.size() < kSwipeBufferLimit) {
            g_cctrackdata2.push_back(static_cast<char>(key));
            consume();
        }
        return true;
    }
    return false;
}

// Other characters in the selling, payments and payment-details windows. Returns true
// when routing stops.
bool route_entry_character(uint8_t key) {
    const bool left_right = key == platform::kLeftArrowChar || key == platform::kRightArrowChar;
    const bool up_down = key == platform::kUpArrowChar || key == platform::kDownArrowChar;
    const bool card_reader_wedge = g_pref_A[kPrefCardProcessorKind] == 2 &&
                                   (gAT == kSalesOrderTab || gAT == kPaymentsTab) &&
                                   g_orderstatus == 1;
    if (left_right && gLM == 0) {
        if (g_pref_A[kPrefArrowKeysScroll] == 0) consume();
        if (g_orderstatus == 1 && g_lastpaymenttype >= 2 && g_lastpaymenttype <= 7) {
            start_capture(2);
            consume();
        }
    } else if (up_down || left_right) {
        // straight to the capture step
    } else if (key == kPercent && card_reader_wedge) {
        start_capture(1);
        consume();
    } else if (key == kQuestion && card_reader_wedge) {
        if (g_creditcard_scanned == 1) {
            g_creditcard_scanned = 2;
        } else if (g_creditcard_scanned == 2) {
            g_creditcard_scanned = 0;
            g_valid_creditcard_scanned = 1;
        }
        g_paymentrequest = 0;
        consume();
        return true;
    }
    if (g_creditcard_scanned != 0) return capture_character(key);
    if (gactiveWnd == kPaymentDetailsWindow && keypress_payment(key) == 1) {
        consume();
        return true;
    }
    return false;
}

// A scan, or typing, at the selling window when nothing there takes the keys: no field is being
// edited and no card swipe is being read (the sentinels and the captured tracks never come here).
bool stray_entry_key(const platform::RawEvent& e) {
    if (e.window != kSellingWindow || gLM != 0 || gAT != kSalesOrderTab) return false;
    if (e.modifiers & (platform::kCommandModifier | platform::kOptionModifier |
                       platform::kControlModifier))
        return false;
    if (g_creditcard_scanned != 0 || window_state(kEditFieldWindow) == 1 ||
        platform::control_exists(kSellingWindow, kEditFieldControl) ||
        platform::keyboard_focus(kSellingWindow) != 0)
        return false;
    const uint8_t key = e.char_code;
    const uint32_t now = platform::tick_count();
    // A card or clerk card swiped through a reader that types: from its start sentinel to its
    // end sentinel the keys are the swipe's, whoever reads them.
    if (key == kPercent || key == kSemicolon) g_swipe_tick = now;
    const bool in_swipe = g_swipe_tick != 0 && now - g_swipe_tick <= kScanKeyGapTicks;
    if (in_swipe) {
        g_swipe_tick = key == kQuestion ? 0 : now;
        return false;
    }
    if (key == platform::kReturnChar || key == platform::kEnterChar)
        return g_stray_scan_tick != 0 && now - g_stray_scan_tick <= kScanKeyGapTicks;
    return key > ' ' && key < platform::kDeleteChar && key != kQuestion;
}

// The stray key lands where the shop adds items by scan ("Add Items with Scan or Keyboard" on,
// an order open, Add to Order closed or waiting for an id): Add to Order opens and takes the key
// into its item id, Return adding the item. Elsewhere the scan is refused aloud: the error tone
// and a notice, once for the keys of one scan.
void stray_entry(uint8_t key) {
    const uint32_t now = platform::tick_count();
    const bool same_scan = g_stray_scan_tick != 0 && now - g_stray_scan_tick <= kScanKeyGapTicks;
    g_stray_scan_tick = now;
    const bool entry_open =
        window_state(kAddToOrderWindow) != 0 && platform::window_exists(kAddToOrderWindow);
    const bool lands = g_pref_A[kPrefAddItemsByScan] == 1 && g_orderstatus == 1 &&
                       (!entry_open || (g_trans_type_edit == 0 && g_gift_card_sale == 0));
    if (!lands) {
        if (!same_scan) {
            AlertSound();
            TemporaryAlert(0, "The scan was not added",
                           g_orderstatus != 1 ? "Start a New Order, then scan again"
                                              : "Open Add Item, then scan again");
        }
        if (key == platform::kReturnChar || key == platform::kEnterChar) g_stray_scan_tick = 0;
        return;
    }
    if (!entry_open) {
        note_route("add_items_window", key);
        add_items_window();
        platform::set_control_text(kAddToOrderWindow, kIdField, "");
    }
    if (key == platform::kReturnChar || key == platform::kEnterChar) {
        g_stray_scan_tick = 0;
        note_route("keypress_add_item", platform::kReturnChar);
        keypress_add_item(platform::kReturnChar);
        return;
    }
    platform::set_control_text(kAddToOrderWindow, kIdField,
                               platform::control_text(kAddToOrderWindow, kIdField) +
                                   char(key));
}

// The report window's column rectangles follow cells 1 .. g_maxcol_list of the report layer.
void reread_report_columns() {
    const int layer = g_activelistwindow;
    for (int c = 1; c <= g_maxcol_list && c < int(gColRect_A.size()); ++c) {
        gColRect_A[c][0] = gColRect_A[1][0];
        gColRect_A[c][2] = gColRect_A[1][2];
        gColRect_A[c][1] = cell_at(c, 1, layer);
        gColRect_A[c][3] = cell_at(c, 3, layer);
    }
    cell_at(g_maxcol_list, 3, layer) = static_cast<int16_t>(g_windowwidth - 16);
}

} // namespace

void clear_swipe_capture() {
    g_creditcard_scanned = 0;
    gLastCardScan = 0;
    g_creditcard_track = 0;
    g_cctrackdata.assign(g_cctrackdata.size(), '\0');
    g_cctrackdata2.assign(g_cctrackdata2.size(), '\0');
    g_cctrackdata.clear();
    g_cctrackdata2.clear();
}

int doMouse() {
    platform::RawEvent& e = current_event();
    g_last_mouse_route = MouseRoute::Ignored;
    bool ordinary = false;
    // A press in one of the program's windows finds the program active: as the receipt's print
    // dialog goes, the desktop reports it inactive for a moment, and the press must not be lost.
    if (g_program_active == 0 && e.window > 0 && platform::window_exists(e.window))
        g_program_active = 1;
    if (g_program_active == 1) {
        gactiveWnd = platform::front_window();
        platform::set_port_window(static_cast<int>(gactiveWnd)); // drawing goes to the front window
        g_mouseclick = e.click;
        gX = e.h;
        gY = e.v;
        // A context click: Control alone with a single click, or a click already released
        // (a secondary-button click).
        const bool control_alone = e.modifiers == platform::kControlModifier;
        const bool context =
            (control_alone && (g_mouseclick == 1 || g_mouseclick == -1)) || g_mouseclick == 1;
        if (context && g_controlwindow == 0) {
            mouse_is_where();
            if (g_lastcell > 0) g_cell_clicked = g_lastcell;
            g_last_mouse_route = MouseRoute::ContextMenu;
            HandleContextMenu(static_cast<int>(gactiveWnd));
            return 0;
        }
        ordinary = g_mouseclick <= -1 && g_mouseclick >= -3;
        if (context) // with a control window up, a context click counts as an ordinary click
            ordinary = true;
        if (ordinary) {
            mouse_in_cell();
            const int w = static_cast<int>(gactiveWnd);
            if (record_window(w) || w == 18) {
                if (gDateControl != 0) {
                    close_date_button(gDateControl);
                    g_last_mouse_route = MouseRoute::DateClosed;
                    return 0;
                }
                if (gLM == 0) {
                    g_last_mouse_route = MouseRoute::RecordWindow;
                    handle_mouse();
                    return 0;
                }
            }
        }
    }
    // Windows below 50 (layout mode, dialogs, released double clicks).
    if (gactiveWnd < 50) {
        g_last_mouse_route = MouseRoute::HitTest;
        if (g_controlwindow == 0) mouse_is_where();
        if (g_update_window != 0) {
            move_fields(gAT, 0);
            RefreshWindow();
            if (g_Select_all == 1) {
                select_fields(gAT, 1);
                draw_selection_frame();
            }
            g_update_window = 0;
        }
    } else {
        g_last_mouse_route = MouseRoute::Other;
    }
    // The report window's columns follow the layout in layout mode.
    if (gactiveWnd == kReportWindow && gLM == 1) {
        reread_report_columns();
        ReportWindow();
        PrintReport(1);
    }
    return 0;
}

int DoMacEvent() {
    platform::RawEvent& e = current_event();
    if (e.kind == platform::kNullEvent || g_program_active == 0) return 0;
    const int front = platform::front_window();
    if (gLM == 1 && e.kind == platform::kMouseUpEvent && front >= 1 && front <= 5) buildmenus(gAT);
    if (e.kind != platform::kKeyDownEvent && e.kind != platform::kAutoKeyEvent) return 0;

    const uint8_t key = e.char_code;
    fadewindow(0);
    gactiveWnd = front;

    // The card-scan check of the payments window.
    if (gactiveWnd == kPaymentsWindow && (key == kPercent || key == kSemicolon) &&
        g_creditcard_scanned == 0) {
        g_filterkey = 59;
        cardscan_check();
        consume();
        g_filterkey = 0;
    }

    if (stray_entry_key(e)) {
        consume();
        stray_entry(key);
        return 0;
    }
    if (key == platform::kTabChar) {
        route_tab();
    } else if (is_special_key(key)) {
        if (route_special_key(key)) return 0;
    } else if (gactiveWnd == kSellingWindow || gactiveWnd == kPaymentsWindow ||
               gactiveWnd == kPaymentDetailsWindow) {
        if (route_entry_character(key)) return 0;
    } else if (gactiveWnd == kAddToOrderWindow) {
        // Every key of the Add to Order window reaches its handler; the character itself still
        // goes on to the focused field.
        note_route("keypress_add_item", key);
        keypress_add_item(key);
    }

    // Escape by key code in the record windows.
    if (e.kind == platform::kKeyDownEvent && record_window(front) &&
        e.key_code == platform::kEscapeKeyCode) {
        g_lastcell = 0;
        platform::menu_item_enable(2, 10, true);
        consume();
    }
    return 0;
}
