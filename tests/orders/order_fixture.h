// The order tests' shop: a database with the walk-in contact "_SALES", a customer at level 3
// with terms, and items of each kind, and the order-entry globals set back before each test.
#pragma once

#include "common/dates.h"
#include "common/field_buffer.h"
#include "common/lookup.h"
#include "common/numbers.h"
#include "common/order_lines.h"
#include "common/session_state.h"
#include "common/sheets.h"
#include "common/tender_state.h"
#include "drawer/serial_devices.h"
#include "drawer/session_files.h"
#include "orders/add_item.h"
#include "orders/item_price.h"
#include "orders/line_record.h"
#include "orders/line_routines.h"
#include "orders/order_modes.h"
#include "orders/order_numbers.h"
#include "orders/payment_record.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/testing_gui.h"
#include "storage/day_totals.h"
#include "storage/dynamic_arrays.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/journal.h"
#include "storage/list_files.h"
#include "storage/order_files.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"
#include "storage/tab_import.h"
#include "support/fixture.h"
#include "support/records.h"
#include "tender/card_processing.h"
#include "touchkeys/touchkeys_state.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

// A moment of local wall-clock time.
inline int64_t moment(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    DateTime t;
    t.year = year;
    t.month = month;
    t.day = day;
    t.hour = hour;
    t.minute = minute;
    t.second = second;
    return seconds_of(t);
}

inline int count_tabs(const std::string& record) {
    return int(std::count(record.begin(), record.end(), '\t'));
}

class OrderTest : public TempHome {
protected:
    void SetUp() override;
    void TearDown() override;

    // Record files (entry k = field k) in the items or contacts folder (see save_record).
    void save_item(const std::string& id, const Fields& fields) { save_record(7, id, fields); }
    void save_contact(const std::string& id, const Fields& fields) { save_record(4, id, fields); }
    // Rebuilds the item and contact row tables from the record folders.
    void scan_records();
    // The item-table row of an id (scan_records first).
    int32_t item_row(const std::string& id) { return itemRecord(id); }
    // Loads an item record into memory as the adding routes do (string list 4, field buffer,
    // options).
    void load_item(const std::string& id);

    // The invoice list.
    std::string entry(int k) { return CFIndexGet(g_invoice_array, k); }
    std::string line_field(int line, int k) { return record_field(entry(line), k); }
    int line_count();
    bool order_file(int folder, const std::string& name);
    // Where the file of a name goes in a folder (found ignoring case when it exists).
    std::string path_in(int folder, const std::string& name) {
        std::string path;
        int found = folder_file_path(folder, name, path);
        return found == 0 || !path.empty() ? path : std::string();
    }

    // Starts a sales order for the walk-in account.
    void open_sale();
    // Adds the item of an id (mode 1) with a quantity text.
    void add_item(const std::string& id, const std::string& quantity = "1");
    // Fills the order with `lines` simple lines (ids L1, L2, ...) with companions.
    void fill_lines(int lines);
};

// Pole lines sent through the stand-in: (line number, text).
inline std::vector<std::pair<int, std::string>> g_test_pole_lines;
