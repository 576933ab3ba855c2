#include "storage/edit_log.h"

#include "common/numbers.h"
#include "platform/app.h"
#include "shell/commands.h"
#include "storage/field_grid.h"
#include "storage/order_files.h"
#include "storage/preferences.h"

#include <string>
#include <string_view>

namespace {

constexpr int kEditLogPreference = 183;
constexpr int kKeyField = 1;

std::string first(std::string_view text, size_t n) {
    return std::string(text.substr(0, n));
}

// Fields whose content is a secret: a contact's stored card data (95) and password (99), and the
// order's card note (95).
bool secret_field(int table, int field) {
    if (table == 2) return field == 95 || field == 99;
    if (table == 3 || table == 4) return field == 95;
    return false;
}

// True when the text holds a run of 13-19 digits (blanks and dashes between them allowed) that
// passes the card-number check digit: a card number typed into some other field.
bool holds_card_number(std::string_view text) {
    std::string digits;
    auto check = [&]() {
        if (digits.size() < 13 || digits.size() > 19) return false;
        int sum = 0;
        bool twice = false;
        for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
            int d = *it - '0';
            if (twice && (d *= 2) > 9) d -= 9;
            sum += d;
            twice = !twice;
        }
        return sum % 10 == 0;
    };
    for (size_t i = 0; i <= text.size(); ++i) {
        char c = i < text.size() ? text[i] : '\0';
        if (c >= '0' && c <= '9') {
            digits.push_back(c);
        } else if ((c == ' ' || c == '-') && !digits.empty()) {
            continue;
        } else {
            if (check()) return true;
            digits.clear();
        }
    }
    return false;
}

} // namespace

int log_edit(int32_t k, int kind) {
    if (g_pref_A[kEditLogPreference] == 0) return 0;
    const int table = gAT;
    const std::string& key = field_cell(kKeyField, table);
    switch (kind) {
    case 0: {
        std::string prefix = "Edit:";
        if (table == 1 || table == 2)
            prefix += key;
        else if (table == 3 || table == 4)
            prefix += g_sales_order_file;
        const std::string& old_text = field_cell(k, table);
        if (g_editfieldstring == old_text) return 0;
        std::string line = first(prefix, 30) + ":" + first(field_label(k, table), 20) + ":";
        if (secret_field(table, k) || holds_card_number(old_text) ||
            holds_card_number(g_editfieldstring))
            line += "(changed)";
        else
            line += first(old_text, 80) + " > " + first(g_editfieldstring, 80);
        platform::console_line(line);
        break;
    }
    case 1:
        platform::console_line(key + " added");
        break;
    case 2:
        platform::console_line("Item : " + key + " deleted");
        break;
    case 3:
        platform::console_line("Contact : " + key + " deleted");
        break;
    case 4:
        platform::console_line("Order : " + number_text(k) + " deleted");
        break;
    default:
        break;
    }
    return 0;
}
