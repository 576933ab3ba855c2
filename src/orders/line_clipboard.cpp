// The line clipboard and the order backup.
#include "orders/line_clipboard.h"

#include "common/command_numbers.h"
#include "common/front_window.h"
#include "common/lookup.h"
#include "common/open_order.h"
#include "common/order_lines.h"
#include "common/route_trace.h"
#include "orders/add_item.h"
#include "orders/line_deletion.h"
#include "orders/line_record.h"
#include "platform/menus.h"
#include "storage/list_files.h"
#include "storage/order_files.h"

#include <vector>

namespace {

// Keeps two tables of order lines, the clipboard and the order backup, and moves lines between
// them and the open order. copy_line packs the selected lines into the clipboard and paste_line
// puts them into free slots, after copy_order has saved the state that restore_order brings back.
// A line and its companion travel together, 400 slots apart. The undo state carries the order's
// file name so that it can be matched against the order now open.
constexpr int16_t kUndoLines = 1000; // g_restore_record: Undo restores the order backup

// An index past the end of the list gives an empty text. Otherwise the reference points into the
// list itself and shows later writes to that slot.
const std::string& invoice_entry(int k) {
    static const std::string none;
    const auto& list = gStringList_A[size_t(g_invoice_array)];
    return size_t(k) < list.size() ? list[size_t(k)] : none;
}

// Writes in place when the slot exists and the text fits; growing the list and overlong texts are
// left to CFIndexSet.
void set_invoice_entry(int k, const std::string& text) {
    auto& list = gStringList_A[size_t(g_invoice_array)];
    if (size_t(k) < list.size() && text.size() <= kMaxEntryChars)
        list[size_t(k)] = text;
    else
        CFIndexSet(g_invoice_array, k, text);
}

// The line with field 19 (the order file) replaced; a line written with fewer fields gets the
// empty ones it lacks.
std::string with_order_file(const std::string& line, const std::string& file) {
    std::string body = line;
    if (!body.empty() && body.back() == '\r') body.pop_back();
    std::vector<std::string> parts;
    for (size_t start = 0;;) {
        const size_t tab = body.find('\t', start);
        parts.push_back(
            body.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    // One part more than the field count, so that the last field is followed by a TAB too.
    if (parts.size() < size_t(kLineFields) + 1) parts.resize(size_t(kLineFields) + 1);
    parts[size_t(kLineOrderFile) - 1] = file;
    std::string out;
    for (size_t k = 0; k < parts.size(); ++k)
        out += (k ? "\t" : "") + parts[k];
    out += '\r';
    // A result over the entry limit is given up and the line comes back unchanged, still naming
    // its old order file.
    return out.size() <= kMaxEntryChars ? out : line;
}

} // namespace

int32_t first_free_line() {
    for (int n = 1; n <= kLastLine; ++n)
        if (invoice_entry(n).size() <= 1) return n;
    return kLastLine + 1;
}

void set_undo_title(const std::string& title) {
    platform::menu_item_set_title(kEditMenu, kEditUndo, title);
    platform::menu_item_enable(kEditMenu, kEditUndo, true);
}

void take_line_undo() {
    g_line_undo_order = g_sales_order_file;
}

// An order without a file name never matches, so two unnamed orders are not taken for the same
// one.
bool line_undo_is_here() {
    return !g_line_undo_order.empty() && g_line_undo_order == g_sales_order_file;
}

void forget_line_undo() {
    // Worked out before the marks are cleared. g_cutitem is tested as well because a paste sets it
    // without setting g_restore_record; an Undo that belongs to something else keeps its title.
    const bool lines_undo = g_restore_record == kUndoLines || g_cutitem != 0;
    g_cutitem = 0;
    g_pasteitem = 0;
    g_deleted_element.clear();
    g_line_undo_order.clear();
    if (g_restore_record == kUndoLines) g_restore_record = 0;
    if (lines_undo) {
        platform::menu_item_set_title(kEditMenu, kEditUndo, "Undo");
        platform::menu_item_enable(kEditMenu, kEditUndo, false);
    }
}

int copy_order() {
    // Emptied first, so lines of an earlier, longer backup cannot come back with this one.
    for (auto& slot : g_lineitemcopy_A)
        slot.clear();
    for (int n = 1; n <= kLastLine; ++n) {
        const std::string& line = invoice_entry(n);
        if (line.size() >= kShortestLine) g_lineitemcopy_A[size_t(n)] = line;
        const std::string& companion = invoice_entry(kCompanionEntry + n);
        if (companion.size() >= kShortestLine)
            g_lineitemcopy_A[size_t(kCompanionEntry + n)] = companion;
    }
    return 0;
}

int restore_order() {
    for (int n = 1; n <= kLastLine; ++n) {
        g_line_selected_A[size_t(n)] = 0;
        const std::string& line = g_lineitemcopy_A[size_t(n)];
        // Slots without a backed-up line are written empty, which removes lines added since the
        // backup.
        set_invoice_entry(n, line.size() >= kShortestLine ? line : std::string());
        const std::string& companion = g_lineitemcopy_A[size_t(kCompanionEntry + n)];
        set_invoice_entry(kCompanionEntry + n,
                          companion.size() >= kShortestLine ? companion : std::string());
    }
    g_pasteitem = 0;
    g_cutitem = 0;
    g_next_item_to_add = first_free_line();
    gWR = 1;
    return 0;
}

int copy_line(int) {
    for (auto& slot : g_lineitem_A)
        slot.clear();
    int k = 0;
    for (int n = 1; n <= kLastLine; ++n) {
        if (g_line_selected_A[size_t(n)] <= 0) continue;
        ++k;
        g_lineitem_A[size_t(k)] = invoice_entry(n);
        g_lineitem_A[size_t(kCompanionEntry + k)] = invoice_entry(kCompanionEntry + n);
    }
    if (k > 0) {
        platform::menu_item_enable(kEditMenu, kEditCut, false);
        platform::menu_item_enable(kEditMenu, kEditCopy, false);
        platform::menu_item_enable(kEditMenu, kEditPaste, true);
    }
    return 0;
}

int paste_line(int) {
    // Lines go only into an open order; a posted one is never changed.
    if (g_orderstatus != 1) return 0;
    copy_order();
    set_undo_title("Remove Pasted Items ");
    int k = 1;
    for (int n = 1; n <= kLastLine && k <= kLastLine; ++n) {
        if (g_lineitem_A[size_t(k)].empty()) break;
        if (invoice_entry(n).size() > 1) continue;
        // The copied line still names the order it came from, so its order file is replaced.
        set_invoice_entry(n, with_order_file(g_lineitem_A[size_t(k)], g_sales_order_file));
        set_invoice_entry(kCompanionEntry + n, g_lineitem_A[size_t(kCompanionEntry + k)]);
        ++k;
    }
    // Lets forget_line_undo recognise that Undo now belongs to the pasted lines.
    g_cutitem = 1;
    g_update_order = 1;
    g_next_item_to_add = first_free_line();
    take_line_undo();
    gWR = 1;
    return 0;
}

int xcv_selected_items(int16_t op) {
    if (gAT != kSalesOrderTab || g_orderstatus != 1) return 0;
    bool any_selected = false;
    for (int line = 1; line <= 200 && line < int(g_line_selected_A.size()); ++line)
        if (g_line_selected_A[line] >= 1) any_selected = true;
    // Applies to paste as well. It also means that delete_line's branch for no selection, which
    // removes the last line, is not reached from here.
    if (!any_selected) return 0;
    switch (op) {
    case 3:
        note_route("paste_line", 0);
        paste_line(0);
        break;
    case 2:
        note_route("copy_line", 0);
        copy_line(0);
        break;
    case 1:
        note_route("delete_line", 0);
        delete_line(0);
        break;
    default:
        break;
    }
    return 0;
}
