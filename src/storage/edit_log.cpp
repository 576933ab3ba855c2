#include "storage/edit_log.h"

#include "common/front_window.h"
#include "common/numbers.h"
#include "common/upcalls.h"
#include "platform/app.h"
#include "platform/card_masking.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/order_files.h"
#include "storage/preferences.h"

#include <string>
#include <string_view>

namespace {

constexpr int kEditLogPreference = 183;
constexpr int kKeyField = 1;

// The first n characters of a text as the line shows it. Card numbers are masked before the cut,
// so that a cut can never leave the front of a number standing in clear.
std::string first(std::string_view text, size_t n) {
    return platform::mask_card_digits(text).substr(0, n);
}

// Fields whose content is a secret: a contact's stored card data (95) and password (99), and the
// order's card note (95).
bool secret_field(int table, int field) {
    if (table == 2) return field == 95 || field == 99;
    if (table == 3 || table == 4) return field == 95;
    return false;
}

} // namespace

int log_edit(int32_t k, int kind) {
    if (g_pref_A[kEditLogPreference] == 0) return 0;
    const int table = gAT;
    const std::string& key = field_cell(kKeyField, table);
    switch (kind) {
    case 0:
        return log_field_edit(table, table == 3 || table == 4 ? g_sales_order_file : key, k,
                              field_cell(k, table), g_editfieldstring);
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

int log_field_edit(int table, std::string_view key, int32_t field, std::string_view old_text,
                   std::string_view new_text) {
    if (g_pref_A[kEditLogPreference] == 0 || old_text == new_text) return 0;
    std::string prefix = "Edit:";
    if (table >= 1 && table <= 4) prefix += key;
    std::string line = first(prefix, 30) + ":" + first(field_label(field, table), 20) + ":";
    if (secret_field(table, field))
        line += "(changed)";
    else
        line += first(old_text, 80) + " > " + first(new_text, 80);
    platform::console_line(line);
    return 0;
}
