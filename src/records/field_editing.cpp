// Field editing (see field_editing.h).
#include "records/field_editing.h"

#include "common/alerts.h"
#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/design_state.h"
#include "common/drawing.h"
#include "common/field_buffer.h"
#include "common/front_window.h"
#include "common/item_options.h"
#include "common/loop_requests.h"
#include "common/menu_command_state.h"
#include "common/numbers.h"
#include "common/platform_wrappers.h"
#include "common/preference_numbers.h"
#include "common/session_state.h"
#include "common/swipe_capture.h"
#include "common/tab_numbers.h"
#include "common/text_rules.h"
#include "common/upcalls.h"
#include "common/window_numbers.h"
#include "designer/designer_state.h"
#include "designer/palette_actions.h"
#include "drawer/edit_mode.h"
#include "drawer/time_clock.h"
#include "layout/backdrop_and_palettes.h"
#include "layout/window_placement.h"
#include "orders/order_numbers.h"
#include "orders/order_window_redraw.h"
#include "orders/payment_window.h"
#include "orders/price_shortcuts.h"
#include "platform/controls.h"
#include "platform/menus.h"
#include "platform/windows.h"
#include "records/auto_pricing.h"
#include "records/combo_boxes.h"
#include "records/order_field_entry.h"
#include "records/record_ids.h"
#include "records/record_save.h"
#include "setup/font_panel_handlers.h"
#include "storage/cell_tables.h"
#include "storage/edit_log.h"
#include "storage/field_grid.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "tender/card_swipes.h"
#include "tender/tender_entry.h"
#include "touchkeys/on_screen_keyboards.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int kLastEditWindow = 120;  // edit state is kept for windows 0-120
constexpr int kLastEditedField = 222; // fields an edit can end in
constexpr int kLastTabField = 99;     // fields a tab search visits
constexpr int kTabRound = 100;        // candidates of one round of a tab search
constexpr int kFormatMoney = 3;
constexpr int kFormatWholeNumber = 4;
constexpr int kTabOrderRow = 5;      // row of g_font_A holding a cell's tab order
constexpr int kEntryFormatRow = 3;   // row of g_wfield_A holding a cell's entry format
constexpr int kAlignmentRow = 2;     // row of g_wfield_A holding a cell's alignment
constexpr int kOffWindowMargin = 15; // an edit whose left edge is this near the right opens not

// Fields with a rule of their own.
constexpr int kIdField = 1;
constexpr int kPrice1Field = 3;
constexpr int kPrice4Field = 6;
constexpr int kCostField = 10;
constexpr int kLogoField = 37;
constexpr int kPictureField = 39;
constexpr int kContactNeverOpens = 93;
constexpr int kHomeLogOnField = 83;
constexpr int kQuickItemField = 97;
constexpr int kPaymentAmountField = 18;
constexpr int kPaymentBalanceField = 20;

// Button bar buttons (window 41).
constexpr int16_t kEditDoneButton = 9010;
constexpr int16_t kRecordButtons[] = {9009, 9011};

// Internal commands.
constexpr int16_t kRefreshThenDoubleClick = 15900; // refresh, then open the last cell again
constexpr int16_t kCardSwipePayments = 16002;      // a card swipe begun in the payments tab
constexpr int16_t kCardSwipeDetails = 16003;       // a card swipe begun in window 53
constexpr int16_t kChangeCalculation = 16004;      // the change of the payments tab
constexpr int16_t kIdUsedCommand = 19004;          // "This ID ... already exists"

// Characters of the key filter.
constexpr int kEnterChar = 3;
constexpr int kBackspaceChar = 8;
constexpr int kTabChar = 9;
constexpr int kReturnChar = 13;
constexpr int kFirstArrowChar = 28; // 28-31: the arrow keys
constexpr int kLastArrowChar = 31;
constexpr int kTrack1Sentinel = '%';
constexpr int kTrack2Sentinel = ';';

bool record_tab(int tab) {
    return tab == kItemsTab || tab == kContactsTab;
}

// The active tab follows the window whose edit is worked on.
void tab_of_window(int window) {
    switch (window) {
    case kItemsWindow:
        gAT = kItemsTab;
        break;
    case kContactsWindow:
        gAT = kContactsTab;
        break;
    case kPaymentsWindow:
        gAT = kPaymentsTab;
        break;
    default:
        break; // window 1 keeps its tab: the order, home or seating
    }
}

int entry_format(int field, int layer) {
    return wfield_at(field, kEntryFormatRow, layer);
}

bool numeric_format(int format) {
    return format == kFormatMoney || format == kFormatWholeNumber;
}

void window_size(int window, int& width, int& height) {
    const platform::Rect r = platform::window_bounds(window);
    width = r.right - r.left;
    height = r.bottom - r.top;
}

platform::TextJust justification(int alignment) {
    if (alignment == 2) return platform::TextJust::Center;
    if (alignment == 3) return platform::TextJust::Right;
    return platform::TextJust::Left;
}

// The edit rectangle over a cell: one text line high for a cell less than two lines high.
platform::Rect edit_rect(int field, int layer, const std::string& text) {
    platform::Rect cell;
    RectCell(field, layer, cell);
    const int line = textheight(int16_t(field), text);
    platform::Rect r;
    r.left = int16_t(cell.left + 8);
    r.right = int16_t(cell.right - 8);
    r.top = int16_t(cell.top + 4);
    r.bottom =
        cell.bottom - cell.top < 2 * line ? int16_t(cell.top + line + 4) : int16_t(cell.bottom + 4);
    return r;
}

std::string trimmed(const std::string& text) {
    return ltrim(rtrim(text));
}

// The prices a change of price 1 or of the cost recomputes, as price_discount leaves them in the
// item's list: each paired with what the list held before.
void recompute_prices(int first, int last, int method, std::vector<RecordField>& changes) {
    for (int field = first; field <= last; ++field) {
        const int percent = g_itemoptions_A[size_t(option_percent_position(field - 2))];
        if (percent == 0) continue;
        const std::string before = CFIndexGet(kItemsTab, field);
        if (price_discount(int16_t(field), int16_t(method), percent) == 1) {
            changes.emplace_back(field, CFIndexGet(kItemsTab, field), before);
            CFIndexSet(kItemsTab, field, before); // the save applies it against the stored text
        }
    }
}

// Steps 8-9 of the end of a record edit: the price rules, then the one save.
void store_record_field(int table, int field, std::string text) {
    const std::string base = CFIndexGet(table, field);
    std::vector<RecordField> changes;
    if (table == kItemsTab && field >= kPrice1Field && field <= kPrice4Field) {
        itemoptions(kItemsTab);
        const bool auto_pricing = g_itemoptions_A[kOptionAutoPricing] == 1;
        const bool from_price1 = g_itemoptions_A[kOptionDiscountPrice1] == 1;
        g_editfieldstring = text;
        if (field != kPrice1Field || !from_price1) {
            price_calculate(int16_t(field));
            text = g_editfieldstring;
        } else if (auto_pricing) {
            set_field_cell(kPrice1Field, kItemsTab, text);
            price_calculate(int16_t(field));
            text = g_editfieldstring;
            set_field_cell(kPrice1Field, kItemsTab, text);
            changes.emplace_back(field, text, base);
            recompute_prices(kPrice1Field + 1, kPrice4Field, kDiscountPrice1, changes);
        }
    } else if (table == kItemsTab && field == kCostField) {
        itemoptions(kItemsTab);
        if (g_itemoptions_A[kOptionAutoPricing] == 1) {
            int method = 0;
            if (g_itemoptions_A[kOptionMargin] == 1)
                method = kMarginPercent;
            else if (g_itemoptions_A[kOptionMarkup] == 1)
                method = kMarkupFromCost;
            if (g_itemoptions_A[kOptionDiscountPrice1] == 1) method = 0;
            set_field_cell(kCostField, kItemsTab, text);
            changes.emplace_back(field, text, base);
            if (method != 0) recompute_prices(kPrice1Field, kPrice4Field, method, changes);
        }
    }
    if (changes.empty()) changes.emplace_back(field, text, base);

    const std::string id = CFIndexGet(table, kIdField);
    int flags = kSaveStamp;
    if (g_addnewrecord == 1) flags |= kSaveNewFile; // the offered ID is still to be claimed
    const int err = save_record(table, id, changes, flags);
    if (err == kRecordIdUsed) {
        g_editfieldstring = id;
        queue_command(kIdUsedCommand);
        return;
    }
    if (err != 0) {
        // Nothing was stored: the window shows the record as it is.
        for (int k = 1; k <= 100; ++k)
            set_field_cell(k, table, CFIndexGet(table, k));
        return;
    }
    g_addnewrecord = 0;
}

// The end of an edit on the item or contact tab.
void record_edit_done(int table, int field, const std::string& text) {
    if (field == kIdField) {
        (void)change_record_id(table, text); // tells the user itself
        return;
    }
    std::string typed = text;
    if (field == kPrice1Field) typed = stripmagcard(typed, 0, 0);
    if (typed == CFIndexGet(table, field)) return; // the same value stores nothing
    if (gEM != 1) return;
    store_record_field(table, field, typed);
}

// The home tab's employee log-on field; other home and seating fields store nothing.
void home_edit_done(int field, const std::string& text) {
    if (gAT != kHomeTab || field != kHomeLogOnField) return;
    const std::string id = stripmagcard(text, 0, 0);
    if (id.empty() || authorize_employee(id) != 1) return;
    g_swiped = 1;
    g_current_clerk = id;
    set_field_cell(kHomeLogOnField, kHomeTab, id);
}

// The on-screen keyboard follows the edit; with none up nothing else (the backdrop) is touched.
void close_keyboard_if_open() {
    if (window_state(kKeyboardWindow) != kWindowClosed) checkkeyboard(1);
}

void redraw_after_edit(int window) {
    if (window == kSellingWindow) print_window(int16_t(kSellingWindow));
    if (window == kPaymentsWindow) print_payment_window(int16_t(kPaymentsWindow));
    // Windows 2 and 3 were redrawn once by the end of the edit.
}

} // namespace

std::string edit_text_of(const std::string& typed) {
    std::string text = typed.substr(0, kEditTextChars);
    std::erase_if(text, [](char c) { return c == '\t' || c == '\r' || c == '\n'; });
    return trimmed(text);
}

int EditField(int16_t field) {
    if (gLM == 1 || g_assign_field_order != 0 || window_state(kTouchKeySetupWindow) != 0) return 0;
    const int window = platform::front_window();
    if (window < 0 || window > kLastEditWindow) return 0;
    tab_of_window(window);
    if (gACombo_A[size_t(window)] != 0) close_combo(int16_t(window), "");
    const int layer = gAT;
    const bool order_tab = gAT == kSalesOrderTab;

    if (order_tab && order_field_never_opens(field)) return 0;
    if (gAT == kContactsTab && field == kContactNeverOpens) return 0;

    up::buttontext(kEditDoneButton, 1);
    g_editfieldstring.clear();
    g_keyboard_type = 0;

    if (window == kPaymentsWindow) {
        // The payment window keeps one amount edit, placed over field 18 or 20.
        if (field != kPaymentAmountField && field != kPaymentBalanceField) return 0;
        set_payment(field, payment_edit_start(field));
        return 0;
    }

    OrderEditStart start;
    if (gAT == kHomeTab) {
        start.text = field_cell(field, kHomeTab);
    } else if (record_tab(gAT)) {
        start.text = CFIndexGet(gAT, field);
        for (int16_t b : kRecordButtons)
            up::buttontext(b, 0);
    } else if (order_tab) {
        if (!order_edit_start(field, start)) return 0;
    }
    if (start.numeric) g_keyboard_type = 1;

    const int format = entry_format(field, layer);
    if (numeric_format(format) && !start.own_rect) {
        const double value = text_value(start.text);
        if (value == 0) {
            start.text.clear();
            set_field_cell(field, gAT, "");
        } else {
            start.text = trimmed(format == kFormatMoney ? format_number(g_dollar, value)
                                                        : whole_number_text(value));
        }
        g_keyboard_type = 1;
    }
    if (record_tab(gAT) && field == kPictureField) return 0;
    start.text = trimmed(start.text);

    const platform::Rect r = start.own_rect ? start.rect : edit_rect(field, layer, start.text);
    int width = 0, height = 0;
    window_size(window, width, height);
    if (!(r.left > 0 && r.left < width - kOffWindowMargin && r.top > 0 && r.top < height)) return 0;

    platform::dispose_control(window, kEditFieldControl); // never two
    if (platform::create_control(window, kEditFieldControl, platform::ControlKind::EditText, r) !=
        0)
        return 0;
    platform::ControlFont font;
    font.font = font_at(field, 0, layer);
    font.size = font_at(field, 1, layer);
    font.style = font_at(field, 2, layer);
    font.just = justification(wfield_at(field, kAlignmentRow, layer));
    platform::set_control_font(window, kEditFieldControl, font);
    platform::set_control_text(window, kEditFieldControl, start.text);
    EUTCInstallReturnKeyToTabKeyFilter(window, kEditFieldControl);
    platform::set_keyboard_focus(window, kEditFieldControl);
    InstallWindowFocusHandler(window);
    if (window >= kSellingWindow && window <= kPaymentsWindow) {
        platform::menu_item_enable(kEditMenu, kEditUndo, true);
        platform::menu_item_enable(kEditMenu, 7, true); // Clear
        platform::menu_item_enable(kEditMenu, kEditFieldList, true);
        platform::menu_item_enable(kFileMenu, kFileSave, true);
    }
    if ((record_tab(gAT) || order_tab) && !start.list_open && g_pref_A[kPrefVirtualKeyboard] == 1 &&
        window_state(kKeyboardWindow) == kWindowClosed)
        g_openkeyboard = 1;

    g_editfield = field;
    gEFS_A[size_t(window)] = field;
    gAE_A[size_t(window)] = 1;
    return 0;
}

int EditDone(int16_t window, int16_t) {
    // The caller (handle_edit) may have taken the window's edit flag down already: the field
    // the window is editing tells whether an edit is open.
    if (window < 0 || window > kLastEditWindow) return 0;
    const int field = gEFS_A[size_t(window)];
    if (field < 1 || field > kLastEditedField) return 0;
    tab_of_window(window);
    if (window == kPaymentsWindow) {
        // The payment window's amount edit is the tender entry's own; amounts are never logged.
        return payment_edit_done(int16_t(field));
    }
    if (!(window == kSellingWindow && field == kQuickItemField)) close_keyboard_if_open();

    if (!platform::control_exists(window, kEditFieldControl)) {
        if (gACombo_A[size_t(window)] != 0) close_combo(window, "");
        gAE_A[size_t(window)] = 0;
        gEFS_A[size_t(window)] = 0;
        g_editfieldstring.clear();
        g_editfield = 0;
        return 0;
    }

    const std::string text = edit_text_of(platform::control_text(window, kEditFieldControl));
    if (text.empty()) close_keyboard_if_open();
    g_editfieldstring = text;
    const int tab = gAT;
    if (tab == kSalesOrderTab) log_edit(field, 0); // record fields are logged by their save
    gAE_A[size_t(window)] = 1; // ClearEdit takes the edit field down and redraws once

    if (record_tab(tab)) {
        // Stored first, so the one redraw of the edit's end shows the stored record.
        record_edit_done(tab, field, text);
        ClearEdit(window, field);
    } else {
        ClearEdit(window, field);
        if (tab == kSalesOrderTab)
            order_edit_done(field, text);
        else
            home_edit_done(field, text);
    }
    gEFS_A[size_t(window)] = 0;
    redraw_after_edit(window);
    return 0;
}

int16_t NextField(int16_t field, int key) {
    if (field == 0) return 0;
    const int layer = gAT;
    const int window = platform::front_window();
    int width = 0, height = 0;
    window_size(window, width, height);
    const bool by_order = font_at(field, kTabOrderRow, layer) > 0;
    int n = by_order ? font_at(field, kTabOrderRow, layer) : field;
    g_edit_order = by_order ? int16_t(n) : 0;
    // One round of candidates: a layout where none qualifies ends without a field.
    for (int round = 0; round < kTabRound; ++round) {
        if (key == kTabChar || key == kKeysTab) {
            n = n + 1 > kTabRound ? 1 : n + 1;
        } else if (key == kKeysShiftTab) {
            n = std::max(1, n - 1);
        }
        int candidate = n;
        if (by_order) {
            candidate = 0;
            for (int c = 1; c <= kLastTabField && candidate == 0; ++c)
                if (font_at(c, kTabOrderRow, layer) == n) candidate = c;
            if (candidate == 0) {
                candidate = 1;
                n = 1;
            }
        } else if (n < 1 || n > kLastTabField) {
            continue;
        }
        platform::Rect r;
        RectCell(candidate, layer, r);
        if (r.left < 1 || r.left >= width || r.top < 1 || r.top >= height) continue;
        if (gAT == kItemsTab && (candidate == 35 || candidate == 36 || candidate == 41 ||
                                 candidate == 42 || candidate == 59))
            continue; // the graphs and the position field
        if (gAT == kContactsTab && (candidate == 35 || candidate == 36 || candidate == 59))
            continue;
        return int16_t(candidate);
    }
    return 0;
}

int handle_keys(int key) {
    if (key != kTabChar) return 0;
    const int window = platform::front_window();
    gactiveWnd = window;
    if (window < 0 || window > kLastEditWindow) return 0;
    if (gLM == 1 && window_state(kLayoutPaletteWindow) == 1) {
        (void)palette_typed_coordinates();
        return 0;
    }
    if (gACombo_A[size_t(window)] != 0) {
        close_combo(int16_t(window), "");
        g_lastcell = NextField(g_lastcell, kTabChar);
        up::RefreshWindow();
        if (g_lastcell > 0) MakeComboBox(field_cell(g_lastcell, gAT));
        return 0;
    }
    if (gAE_A[size_t(window)] == 0) return 0;
    const int field = gEFS_A[size_t(window)];
    g_tabkey = 1;
    up::handle_edit(int16_t(field));
    g_tabkey = 0;
    if (record_tab(gAT)) {
        const int held = CheckKeys();
        const int16_t next = NextField(int16_t(field), held == kKeysShiftTab ? held : kTabChar);
        if (next > 0) {
            g_lastcell = next;
            EditField(next);
        }
    } else if (gAT == kPaymentsTab) {
        EditField(field == kPaymentBalanceField ? kPaymentAmountField : kPaymentBalanceField);
        print_payment_window(int16_t(kPaymentsWindow));
    }
    return 0;
}

int doubleclickfield(int field) {
    const int window = platform::front_window();
    if (window >= 0 && window <= kLastEditWindow && gAE_A[size_t(window)] != 0) {
        up::handle_edit(g_editfield);
        g_editfield = 0;
        queue_command(kRefreshThenDoubleClick);
        return 0;
    }
    tab_of_window(window);
    if (gAT == kSalesOrderTab && order_doubleclick(field)) return 0;
    if (gAT == kItemsTab && field == kLogoField) return 0;
    if (gAT == kPaymentsTab && field != kPaymentAmountField && field != kPaymentBalanceField)
        return 0;
    if (field > 0 && g_menuNum == kNoCommand) EditField(int16_t(field));
    return 0;
}

int EUTCInstallReturnKeyToTabKeyFilter(int window, int control) {
    platform::set_edit_key_filter(window, control, [](int w, int c, uint8_t ch, uint16_t m) {
        return EUTCReturnKeyToTabKeyFilter(w, c, ch, m) == 1;
    });
    return 0;
}

int EUTCReturnKeyToTabKeyFilter(int window, int, int char_code, int) {
    const int front = platform::front_window();
    g_filterkey = int16_t(char_code);
    if (char_code == kReturnChar || char_code == kEnterChar) {
        // The window's key routing sees Return and Enter before the field and takes the Return
        // action there (on the item and contact tabs as Tab, in windows 52 and 53 their default
        // button); a second run of it from here would act twice. The filter only keeps them out
        // of the text.
        return 0;
    }
    if (char_code == kTrack1Sentinel || char_code == kTrack2Sentinel) {
        if (front == kPaymentDetailsWindow) {
            queue_command(kCardSwipeDetails);
            g_valid_creditcard_scanned = 1;
            return 0;
        }
        if ((front == kPaymentsWindow || front == kSellingWindow) && gAT == kPaymentsTab) {
            queue_command(kCardSwipePayments);
            return 0;
        }
        return 1;
    }
    int pass = 1;
    if (front == kPaymentDetailsWindow) {
        g_numberonly = 0;
    } else if (window >= 0 && window <= kLastEditWindow && gAE_A[size_t(window)] != 0 &&
               numeric_format(entry_format(g_editfield, gAT))) {
        // Only an edit over a data cell has an entry format; a window's own fields (the find
        // window's search text) take any key.
        g_numberonly = 1;
        const bool numeric_key = char_code == kBackspaceChar ||
                                 (char_code >= kFirstArrowChar && char_code <= kLastArrowChar) ||
                                 char_code == '-' || char_code == '.' ||
                                 (char_code >= '0' && char_code <= '9');
        if (!numeric_key) {
            AlertSound();
            pass = 0;
        }
    } else {
        g_numberonly = 0;
        if (char_code == kTabChar) pass = 0; // a TAB would make the entry a kit line
    }
    if (gAT == kPaymentsTab && g_editfield == kPaymentBalanceField)
        queue_command(kChangeCalculation);
    return pass;
}
