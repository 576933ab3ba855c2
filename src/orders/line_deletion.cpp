// Deleting order lines and whole orders.
#include "orders/line_deletion.h"

#include "common/array_numbers.h"
#include "common/command_numbers.h"
#include "common/field_buffer.h"
#include "common/front_window.h"
#include "common/lookup.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/order_lines.h"
#include "common/platform_wrappers.h"
#include "common/preference_numbers.h"
#include "common/report_state.h"
#include "common/sheets.h"
#include "drawer/authorisation.h"
#include "drawer/authorisation_window.h"
#include "exchange/kiosk_link.h"
#include "exchange/kiosk_orders.h"
#include "layout/backdrop_and_palettes.h"
#include "orders/add_item.h"
#include "orders/line_clipboard.h"
#include "orders/line_record.h"
#include "orders/line_routines.h"
#include "orders/order_lookup.h"
#include "orders/order_numbers.h"
#include "orders/order_window_redraw.h"
#include "platform/controls.h"
#include "platform/files.h"
#include "platform/menus.h"
#include "platform/windows.h"
#include "storage/dynamic_arrays.h"
#include "storage/edit_log.h"
#include "storage/field_grid.h"
#include "storage/file_status.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/order_files.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"

#include <vector>

namespace {

// Removes single lines, selected lines or the whole open order, and leaves behind what Undo needs.
// delete_transaction takes out one line and closes the gap; delete_line rebuilds the order from
// the unselected lines, or passes the last line to delete_transaction when none is selected. Both
// hold back lines already sent until authorisation is given, and both call copy_order before
// changing the order. delete_order works on files first and empties the order in memory once the
// file steps have succeeded.
constexpr int16_t kUndoLines = 1000;    // g_restore_record: Undo restores the order backup
constexpr int16_t kSentLinesLevel = 13; // authorisation level: removing lines already sent
constexpr int kCompanionSent = 10;      // companion field 10: "X" once sent
constexpr int kFieldStatus = 29;        // order field: "Active", "Posted", "Logged"
constexpr int kEntryPaid = 302;         // paid so far
constexpr int kLastOrderEntry = 600;    // lines, fields, payments and companions
constexpr int kOrderListNameAt = 1472;  // order list row: the file name column
constexpr int kOrderListNameBytes = 64;
constexpr int kCancelOrderEvent = 2003; // kiosk event: the order was cancelled
constexpr int kDeletedOrderLog = 4;     // log_edit kind: an order deleted

const std::string& invoice_entry(int k) {
    static const std::string none;
    const auto& list = gStringList_A[size_t(g_invoice_array)];
    return size_t(k) < list.size() ? list[size_t(k)] : none;
}

// Fields count from 1. A missing companion or field gives an empty text, so such a line counts as
// not sent.
std::string companion_field(int line, int k) {
    const std::string& companion = invoice_entry(kCompanionEntry + line);
    size_t start = 0;
    for (int n = 1; n < k; ++n) {
        start = companion.find('\t', start);
        if (start == std::string::npos) return {};
        ++start;
    }
    size_t end = companion.find_first_of("\t\r", start);
    return companion.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

bool sent(int line) {
    return companion_field(line, kCompanionSent) == "X";
}

// True when removing sent lines must wait for authorisation; then the window is open.
bool sent_lines_wait(int count) {
    // Nothing waits when no sent line is involved, security is off or order editing is already
    // authorised. Callers take true as a signal to stop and return with the order unchanged.
    if (count < 1 || g_security_enabled != 1 || g_ordereditauthenticated != 0) return false;
    g_authentication_level = kSentLinesLevel;
    BuildPassWordAuthWnd(0);
    return true;
}

// The Add to Order window shows which item went, and closes.
void reset_add_window() {
    // Does nothing unless the window exists and is in front. The message uses g_itemid and
    // g_itemdescription, so the caller must have set them to the deleted line's values first.
    if (window_state(kAddToOrderWindow) == 0 || platform::front_window() != int(kAddToOrderWindow))
        return;
    const int w = kAddToOrderWindow;
    platform::set_control_enabled(w, 5, true);
    platform::set_control_text(
        w, 45, "Last Item deleted: " + g_itemid + " : " + g_itemdescription.substr(0, 30));
    platform::set_control_text(w, 4, format_number(g_qtyformat, 1));
    for (int control : {5, 6, 15, 22, 23, 25})
        platform::set_control_text(w, control, "");
    platform::set_control_enabled(w, 21, false);
    g_trans_type_edit = 0;
    close_additemwindow();
    if (window_state(kSellingWindow) != 0) platform::select_window(kSellingWindow);
}

// Both the status number and the status field must agree, and the text is matched in these two
// spellings alone.
bool open_order_here() {
    return g_orderstatus == 1 && (field_cell(kFieldStatus, kOrderTable) == "Active" ||
                                  field_cell(kFieldStatus, kOrderTable) == "ACTIVE");
}

} // namespace

// A line number out of range returns 0, the same as success. The other results tell the caller
// that the order is not open or that authorisation is needed; in those cases nothing has changed.
int delete_transaction(int32_t line) {
    if (line < 1 || line > kLastLine) return 0;
    if (g_orderstatus != 1) return kOrderNotOpen;
    if (sent_lines_wait(sent(line) ? 1 : 0)) return kLineNeedsAuthorisation;
    // The backup first: Undo Remove Item puts back exactly this state.
    copy_order();

    // Cleared before the split so that a line with few fields does not show values left from an
    // earlier record.
    for (int k = 1; k <= 100; ++k)
        g_array_A[size_t(k)].clear();
    extract(line, g_invoice_array);
    g_itemid = g_array_A[kLineItemId];
    g_itemdescription = g_array_A[kLineDescription];
    const double quantity = text_value(g_array_A[kLineQuantity]);
    // The quantity goes in negated, a line of 3 as -3, and is read while the line is still in its
    // slot.
    update_shipping(number_text(-quantity), g_itemid, 1);
    for (int k = 1; k <= 100; ++k)
        g_array_A[size_t(k)].clear();

    // Taken now because the loop below overwrites this slot.
    g_deleted_element = invoice_entry(line);
    // Lines and companions below move up one; selections move with their lines. The order
    // fields (201-300) and what follows the companions (601, 602) keep their places.
    for (int n = line; n < kLastLine; ++n) {
        CFIndexSet(g_invoice_array, n, invoice_entry(n + 1));
        CFIndexSet(g_invoice_array, kCompanionEntry + n, invoice_entry(kCompanionEntry + n + 1));
        g_line_selected_A[size_t(n)] = g_line_selected_A[size_t(n + 1)];
    }
    // After the shift the last slot still holds what was also copied to the one before it, so
    // line, companion and selection are emptied here.
    CFIndexSet(g_invoice_array, kLastLine, "");
    CFIndexSet(g_invoice_array, kCompanionEntry + kLastLine, "");
    g_line_selected_A[size_t(kLastLine)] = 0;
    for (auto& cell : g_list_data_A[size_t(line)])
        cell.clear();
    if (g_start_line > 0) --g_start_line;
    // This value marks Undo as the lines' own; forget_line_undo tests for it.
    g_restore_record = kUndoLines;
    // Counted after the shift, so the slot that has just become free is found.
    g_next_item_to_add = first_free_line();

    reset_add_window();
    if (g_pref_A[kPrefConfirmationSound] == 1) playanote();

    gWR = 1;
    g_update_order = 1;
    take_line_undo();
    set_undo_title("Undo Remove Item");
    return 0;
}

// Returns 0 in all cases, including when the order is not open or the deletion is held back for
// authorisation.
int delete_line(int) {
    if (g_orderstatus != 1) return 0;
    int selected = 0, sent_selected = 0;
    for (int n = 1; n <= kLastLine; ++n) {
        if (g_line_selected_A[size_t(n)] <= 0) continue;
        ++selected;
        if (sent(n)) ++sent_selected;
    }
    // One sent line in the selection holds back the whole deletion, unsent lines included.
    if (sent_lines_wait(sent_selected)) return 0;

    set_undo_title("Restore the Deleted Items ");
    // Both copies must be made before the order is rewritten, and copy_line needs the selection
    // that the loop below clears. The first serves Undo, the second Paste.
    copy_order();
    copy_line();

    if (selected > 0) {
        // Holds copies, not references, because the slots they come from are overwritten below.
        std::vector<std::pair<std::string, std::string>> kept;
        kept.reserve(kLastLine);
        for (int n = 1; n <= kLastLine; ++n) {
            const std::string& line = invoice_entry(n);
            // Blank lines are dropped along with the selected ones, so existing gaps close too.
            if (g_line_selected_A[size_t(n)] > 0 || line.size() <= 1) continue;
            kept.emplace_back(line, invoice_entry(kCompanionEntry + n));
        }
        g_pasteitem = 1;
        g_cutitem = 1;
        g_restore_record = kUndoLines;
        for (int n = 1; n <= kLastLine; ++n) {
            const size_t at = n <= int(kept.size()) ? size_t(n - 1) : kept.size();
            CFIndexSet(g_invoice_array, n, at < kept.size() ? kept[at].first : std::string());
            CFIndexSet(g_invoice_array, kCompanionEntry + n,
                       at < kept.size() ? kept[at].second : std::string());
            logical_record_A[size_t(n)] = 0;
            g_line_selected_A[size_t(n)] = 0;
        }
        g_next_item_to_add = first_free_line();
        take_line_undo();
    } else {
        const int32_t last = first_free_line() - 1;
        if (last >= 1 && !sent(last)) delete_transaction(last);
        // Set after the call because delete_transaction gives Undo a title of its own.
        set_undo_title("Restore Deleted Item");
    }

    g_update_order = 1;
    print_window(int16_t(kSellingWindow));
    if (gactiveWnd > 0 && platform::window_exists(int(gactiveWnd)))
        platform::select_window(int(gactiveWnd));
    platform::menu_item_enable(kEditMenu, kEditCut, false);
    platform::menu_item_enable(kEditMenu, kEditCopy, false);
    platform::menu_item_enable(kEditMenu, kEditPaste, true);
    return 0;
}

// Removes the first row with this file name and stops, since the row count read at the start no
// longer holds after a removal. An empty name is refused so that it cannot match a row with a
// blank name.
void remove_order_list_row(const std::string& name) {
    if (name.empty()) return;
    const int32_t last = dyn_rows(kOrderListArray);
    for (int32_t row = 1; row <= last; ++row) {
        const uint8_t* r = dyn_peek(kOrderListArray, row);
        if (!r || get_fixed_text(r + kOrderListNameAt, kOrderListNameBytes) != name) continue;
        dyn_remove(kOrderListArray, row);
        if (gDBCount_A[3] > 0) --gDBCount_A[3];
        return;
    }
}

// Refuses an order that is not active, has a paid amount or has no file name. An error from a file
// step is returned before the order in memory is touched.
int delete_order(int32_t number) {
    if (!open_order_here()) return kOrderNotOpen;
    if (!money_is_zero(text_value(invoice_entry(kEntryPaid)))) return kOrderHasPayment;
    const std::string name = g_sales_order_file;
    if (name.empty()) return kOrderNotOpen;
    // The same choice serves twice: the file is removed from this folder, and the folder is noted
    // below in g_db_deleted_from.
    const int from = (gSM == 0 && g_all_posted == 2) ? kQueuedOrdersFolder : kActiveOrdersFolder;

    // The copy Undo reads back, written and checked before anything is removed.
    int err = save_list(g_invoice_array, name, kDeletedFolder, kFlushToDisk);
    std::string kept_path;
    // A save that reported success still has to be found on disk; if it is not, the deletion stops
    // here with the order's file in place.
    if (err == 0 && folder_file_path(kDeletedFolder, name, kept_path) != 0)
        err = platform::kFileNotFound;
    if (err != 0) {
        report_file_failure(name, "kept for Restore", err, "the order was not deleted");
        return err;
    }
    std::string path;
    if (folder_file_path(from, name, path) == 0) { // a missing file counts as removed
        err = platform::remove_file(path);
        if (err != 0) {
            report_file_failure(name, "removed", err, "the order was not deleted");
            return err;
        }
    }

    // Holds the list number and not the line-undo value, so forget_line_undo does not take this
    // Undo for one of its own.
    g_restore_record = int16_t(g_invoice_array);
    g_lastdeleted_filename = name;
    g_db_deleted_from = int16_t(from);
    g_deleted_folder = kDeletedFolder;
    // The lines' undo marks are dropped, because the order they belong to is leaving memory.
    g_cutitem = 0;
    g_pasteitem = 0;
    g_line_undo_order.clear();
    // Empties the lines, the order fields, the payments and the companions. This has to follow the
    // save, which reads the same list.
    for (int k = 1; k <= kLastOrderEntry; ++k)
        CFIndexSet(g_invoice_array, k, "");
    g_line_selected_A.fill(0);
    g_next_item_to_add = 1;
    remove_order_list_row(name);
    log_edit(number, kDeletedOrderLog);
    if (g_doVUSK != 0) doVUSKscript(kCancelOrderEvent);
    remove_fromlocation(name);
    return 0;
}

int delete_order() {
    return delete_order(g_ordernumber);
}
