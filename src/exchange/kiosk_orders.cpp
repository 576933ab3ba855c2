// Kiosk and photo-lab order files (see kiosk_orders.h).
#include "exchange/kiosk_orders.h"

#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/dates.h"
#include "common/field_buffer.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/list_numbers.h"
#include "common/notices.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/preference_numbers.h"
#include "common/session_state.h"
#include "common/tab_numbers.h"
#include "common/tender_state.h"
#include "common/text_rules.h"
#include "common/window_numbers.h"
#include "orders/order_numbers.h"
#include "platform/app.h"
#include "platform/files.h"
#include "storage/field_grid.h"
#include "storage/file_status.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/order_files.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"

#include <charconv>
#include <vector>

namespace {

constexpr int kFieldBytes = 254;    // a field keeps at most this many bytes
constexpr int kMaxPieces = 100;     // pieces of a kiosk line
constexpr int kLastOrderLine = 200; // lines an order holds
constexpr int kReplyLines = 100;    // lines the reply carries
constexpr int kMessageBeside = 2;   // message placement beside the window
constexpr const char* kItemMissingDepartment = "99999";

// Tested before kept(), so these bytes end a field and are not part of its text. CR and LF each
// count, so a CR LF pair yields an extra empty field.
bool separator(unsigned char c) {
    return c == '\t' || c == '\n' || c == '\r' || c == '~';
}

// Lets through codes 12, 18 and 32 to 122 except the listed signs. Bytes above 122, accented
// letters included, are dropped without ending the field.
bool kept(unsigned char c) {
    if (c == 12 || c == 18) return true;
    if (c < 32 || c > 122) return false;
    return c != '"' && c != '$' && c != '[' && c != '\\' && c != ']' && c != '^';
}

// The fields of a file, numbered from 1 (entry 0 unused); the end of the file ends the last.
std::vector<std::string> split_fields(const std::string& bytes) {
    std::vector<std::string> fields(1);
    std::string field;
    // Tells whether any byte followed the last separator: "a~b" gives two fields and "a~" only
    // one.
    bool open = false;
    for (unsigned char c : bytes) {
        if (separator(c)) {
            fields.push_back(std::move(field));
            field.clear();
            open = false;
            continue;
        }
        // Set even for a byte that is then dropped, so a last field made only of dropped bytes
        // still counts, as an empty one.
        open = true;
        if (kept(c) && field.size() < size_t(kFieldBytes)) field.push_back(char(c));
    }
    if (open) fields.push_back(std::move(field));
    return fields;
}

// Splits at every comma, with no quoting, so a comma inside a description shifts the pieces after
// it. "A1,Mug,,2,5.00,10.00" gives pieces 1 to 6, with piece 3 empty.
std::vector<std::string> split_pieces(const std::string& line) {
    std::vector<std::string> pieces(1);
    std::string piece;
    for (char c : line) {
        if (c == ',') {
            if (int(pieces.size()) >= kMaxPieces) break;
            pieces.push_back(std::move(piece));
            piece.clear();
        } else {
            piece.push_back(c);
        }
    }
    if (int(pieces.size()) <= kMaxPieces) pieces.push_back(std::move(piece));
    // Also pads a short line with empty pieces, so callers may read pieces 1 to 6 without checking
    // the size.
    pieces.resize(7); // pieces 1-6; those after the sixth are not used
    return pieces;
}

// A whole decimal number (blanks around it allowed), as a quantity or price must be.
bool is_number(const std::string& text, bool empty_allowed) {
    const std::string t = ltrim(rtrim(text));
    if (t.empty()) return empty_allowed;
    double value = 0;
    // from_chars accepts a leading minus but not a plus, so a plus is stepped over first.
    const char* first = t.data() + (t[0] == '+' ? 1 : 0);
    const auto [end, error] = std::from_chars(first, t.data() + t.size(), value);
    // The whole text must be used up: "2x" stops at the x and is refused.
    return error == std::errc() && end == t.data() + t.size();
}

std::string order_field(int field) {
    return field_cell(field, kOrderTable);
}

// The order line of one kiosk line (20 fields, each with its TAB, then CR).
std::string order_line(const std::vector<std::string>& piece) {
    // Clears the work list so that fields of the item looked up for the line before cannot show
    // through.
    CFIndexClear(kWorkList);
    const bool item = !piece[1].empty() && open_list(kItemFolder, kWorkList, piece[1]) == 0;
    const auto item_field = [](int k) { return CFIndexGet(kWorkList, k); };
    const double quantity = text_value(piece[4]);
    std::string f[21];
    f[1] = piece[1];
    f[2] = item ? item_field(2) : piece[2];
    const double price = item ? text_value(item_field(3)) : 0;
    // An item with a price of its own overrides the kiosk's: at 2.50 and quantity 4 the line total
    // is 10. An unknown item, or one priced at zero, takes the price and total from the kiosk line
    // as they stand.
    if (item && !money_is_zero(price)) {
        f[3] = item_field(3);
        f[4] = number_text(price * quantity);
    } else {
        f[3] = piece[5];
        f[4] = piece[6];
    }
    f[6] = order_field(1);
    if (item)
        f[8] = item_field(8);
    else if (g_pref_A[kPrefTaxableByDefault] > 0)
        f[8] = number_text(g_pref_A[kPrefTaxLevel]);
    // Comes after the item's and the default tax level, because a customer at tax level 0
    // overrides both.
    if (g_customer_tax_level == 0) f[8] = "0";
    f[9] = piece[4];
    f[10] = g_current_clerk.substr(0, 12);
    f[11] = g_active_drawer.substr(0, 10);
    if (gSM == 1)
        f[12] = "20-Buy";
    else if (g_valid_GC == 1)
        f[12] = "10-Sell Gift Card";
    else
        f[12] = quantity < 0 ? "10-Sell [Return]" : "10-Sell";
    f[13] = piece[3].substr(0, 100);
    f[14] = localdate(0);
    f[15] = order_field(30);
    // An item ID not found gets the fixed department; an item found with an empty department gets
    // "Unassigned" on the next line.
    f[16] = item ? item_field(13) : kItemMissingDepartment;
    if (f[16].empty()) f[16] = "Unassigned";
    f[18] = g_orderfolderpath;
    f[19] = g_sales_order_file;
    f[20] = g_version;
    std::string line;
    // Fields left unset, such as 5, 7 and 17, still write their TAB, which keeps the later fields
    // in their places.
    for (int k = 1; k <= 20; ++k)
        line += f[k] + "\t";
    return line + "\r";
}

// Why a file cannot become an order; empty when it can.
std::string refusal_of(const std::vector<std::string>& fields, int first_line) {
    const int count = int(fields.size()) - 1;
    if (count > kOrderFileMaxFields)
        return "it has " + std::to_string(count) + " fields (at most " +
               std::to_string(kOrderFileMaxFields) + ")";
    int lines = 0;
    for (int k = first_line; k <= count; ++k) {
        // Fields under 3 bytes are no order lines. import_vuskfile skips by the same test; the two
        // must agree, or a line could be written unchecked.
        if (fields[size_t(k)].size() < 3) continue;
        const std::vector<std::string> piece = split_pieces(fields[size_t(k)]);
        // A quantity is required, while the two prices below may be empty. The line number in the
        // text counts order lines only, not skipped fields.
        if (!is_number(piece[4], false))
            return "line " + std::to_string(lines + 1) + " has the quantity \"" + piece[4] + "\"";
        if (!is_number(piece[5], true) || !is_number(piece[6], true))
            return "line " + std::to_string(lines + 1) + " has a price that is no number";
        ++lines;
    }
    if (lines > kLastOrderLine)
        return "it has " + std::to_string(lines) + " lines (an order holds " +
               std::to_string(kLastOrderLine) + ")";
    return {};
}

// Commas and tildes delimit the reply's values and lines, so inside a value they become blanks.
std::string reply_value(std::string text) {
    for (char& c : text)
        if (c == ',' || c == '~') c = ' ';
    return text;
}

} // namespace

// Returns the file's size in bytes, or 0 when nothing was imported. After a 0,
// g_order_file_refusal is filled for a refused file and empty for a missing, unreadable or empty
// one.
int import_vuskfile(const std::string& name, int folder, int form) {
    g_order_file_refusal.clear();
    for (int k = 0; k <= 100; ++k)
        g_array_A[size_t(k)].clear();
    std::string path;
    int status = folder_file_path(folder, name, path);
    const int64_t size = status == 0 ? platform::file_size(path) : -1;
    // Tested before reading, so an oversized file is never loaded into memory.
    if (status == 0 && size > kOrderFileMaxBytes) {
        g_order_file_refusal = "it is larger than 256 KiB";
        platform::console_line("Order Import Error " + name + ": " + g_order_file_refusal);
        return 0;
    }
    std::string bytes;
    if (status == 0) status = platform::read_whole_file(path, bytes);
    if (status != 0) {
        platform::console_line("Order Import Error " + name + number_text(status));
        return 0;
    }
    if (bytes.empty()) return 0; // an empty file counts as missing
    const std::vector<std::string> fields = split_fields(bytes);
    // Order lines start at field 9 in form 1 and at field 10 otherwise.
    const int first_line = form == 1 ? 9 : 10;
    g_order_file_refusal = refusal_of(fields, first_line);
    if (!g_order_file_refusal.empty()) {
        platform::console_line("Order Import Error " + name + ": " + g_order_file_refusal);
        return 0;
    }
    // Set only after every check has passed, so a refused file is not marked for deletion.
    if (form == 1) g_photolab_file_to_delete = name; // deleted once its order is saved
    // The active record table's count follows its rows; other tabs' slots are list counts.
    if (gAT == kItemsTab || gAT == kContactsTab || gAT == kSalesOrderTab)
        gDBCount_A[size_t(gAT)] = DBCount(gAT);
    // Gives empty text past the last field, so a short file still produces a header with all nine
    // TABs.
    const auto field = [&](int k) {
        return k < int(fields.size()) ? fields[size_t(k)] : std::string();
    };
    g_vusk_header.clear();
    for (int k = 1; k <= 9; ++k) {
        g_vusk_header += field(k) + "\t";
        if (k == 5) g_vusk_header += "\r";
    }
    int entry = 0;
    for (int k = first_line; k < int(fields.size()); ++k) {
        if (fields[size_t(k)].size() < 3) continue;
        // The entry number grows only for lines that are kept, so skipped fields leave no gaps in
        // the array.
        CFIndexSet(g_invoice_array, ++entry, order_line(split_pieces(fields[size_t(k)])));
    }
    if (window_state(kSellingWindow) != 0) gWR = 1;
    return int(bytes.size());
}

// Writes the stored header and then one record per filled order line: seven values each followed
// by a comma, then field 8 and a tilde. It needs the header left by import_vuskfile and overwrites
// g_array_A through extract.
int save_replyfile(const std::string& name) {
    std::string text = g_vusk_header;
    for (int k = 1; k <= kReplyLines; ++k) {
        if (CFIndexGet(g_invoice_array, k).empty()) continue;
        extract(k, g_invoice_array);
        for (int f : {1, 2, 13, 9, 3, 4, 7})
            text += reply_value(g_array_A[size_t(f)]) + ",";
        text += reply_value(g_array_A[8]) + "~";
    }
    text += "\r";
    std::string path;
    int status = folder_file_path(kStationFolder, name, path);
    // A reply file that does not exist yet is no failure, since it is about to be written.
    if (status == platform::kFileNotFound) status = 0;
    if (status == 0) status = platform::replace_file(path, text);
    report_file_failure(name, "written", status, "the kiosk application gets no reply");
    return status;
}

// Returns -1 when the text is not a six-digit number above zero, 0 when the order file is missing
// or empty, and otherwise its size. " 001234 " looks for "001234.txt".
int search_keldaron_order_filename(const std::string& text) {
    const std::string number = ltrim(rtrim(text));
    // Cleared first, so that a failed search does not leave an earlier request to import standing.
    g_import_vuskorder = 0;
    bool digits = number.size() == 6;
    for (char c : number)
        digits = digits && c >= '0' && c <= '9';
    if (!digits || text_value(number) <= 0) return -1;
    const std::string name = number + ".txt";
    g_photolab_order_file = name;
    std::string path;
    const int64_t size =
        folder_file_path(kKioskDataFolder, name, path) == 0 ? platform::file_size(path) : -1;
    if (size <= 0) {
        message("Cannot Find Order  for " + name, int16_t(kFindWindow), kMessageBeside);
        return 0;
    }
    queue_command(kCommandMenu, kCommandNewOrder);
    g_import_vuskorder = 1;
    return int(size);
}

// Does nothing unless a form 1 import left a file name. Only the name was kept, so the file is
// looked for in kKioskDataFolder.
void photolab_order_saved() {
    if (g_photolab_file_to_delete.empty()) return;
    std::string path;
    if (folder_file_path(kKioskDataFolder, g_photolab_file_to_delete, path) == 0)
        platform::remove_file(path); // a failed delete is passed over
    // Cleared even when the delete failed, so saving a later order does not act on this file
    // again.
    g_photolab_file_to_delete.clear();
}
