// The field grid, field labels, the field-order map, field-name files, report names and seating.
#include "storage/field_grid.h"
#include "common/open_order.h"

#include "common/numbers.h"
#include "storage/list_files.h"
#include "storage/shared_records.h"

#include <functional>

std::array<std::array<std::string, kGridTables>, kGridFields> gFD_A;
std::array<std::array<std::string, kGridTables>, kLabelFields> g_field_label_A;
std::array<std::array<int16_t, kOrderMapTables>, kLabelFields> g_field_order_A{};
std::array<std::string, kReportNames> g_reportname_A;
std::array<std::string, kOrderTypes> g_ordertype_A;
int g_ordertype_count = 0;
int16_t g_totalfields = 100;
std::array<std::string, 2> g_fieldname_list_A = {"DB OrderFields", "DB POFields"};

namespace {

const std::string kEmpty;
constexpr int kNamesFolder = 5;    // field-name files and "DB Reports"
constexpr int kSeatingFolder = 17; // "DB Seating" lives with the sessions
constexpr int kSeatingTable = 9;   // locations and seating
constexpr int kLabels = 100;       // labels 1-100 per set
constexpr int kSecondSet = 10;     // table t + 10 holds table t's second label set
const char* const kReportsFile = "DB Reports";
const char* const kSeatingFile = "DB Seating";

bool in_grid(int field, int table) {
    return field >= 0 && field < kGridFields && table >= 0 && table < kGridTables;
}

bool in_labels(int field, int table) {
    return field >= 0 && field < kLabelFields && table >= 0 && table < kGridTables;
}

std::string_view bounded(std::string_view text) {
    return text.substr(0, kMaxText);
}

// Entries 1..count of string list kNamesList as a base (entry 0 unused).
std::vector<std::string> names_read(int count) {
    std::vector<std::string> entries(size_t(count) + 1);
    for (int e = 1; e <= count; ++e)
        entries[size_t(e)] = CFIndexGet(kNamesList, e);
    return entries;
}

// Writes entries 1..count of a shared names file under its lock, merged with what it holds now:
// an entry whose text here differs from the base was changed here and is written; any other
// takes the stored text, handed to `take`. Entries past `count` stay as stored.
int save_merged_names(const std::string& file, int count, std::vector<std::string>& base,
                      const std::function<std::string(int)>& ours,
                      const std::function<void(int, const std::string&)>& take) {
    std::vector<std::string> written;
    const int err = update_shared_record(
        kNamesFolder, file, kNamesList,
        [&](SharedReadState state) {
            // Without a stored file or a base every entry is this station's.
            const bool merge = state == kSharedRead && base.size() == size_t(count) + 1;
            for (int e = 1; e <= count; ++e) {
                const std::string mine = ours(e);
                if (!merge || mine != base[size_t(e)]) CFIndexSet(kNamesList, e, mine);
            }
            written = names_read(count);
            return kSharedWrite;
        },
        false);
    CFIndexClear(kNamesList);
    if (err != 0) return err;
    base.assign(size_t(count) + 1, {});
    for (int e = 1; e <= count; ++e) {
        take(e, written[size_t(e)]);
        base[size_t(e)] = ours(e);
    }
    return 0;
}

} // namespace

const std::string& field_cell(int field, int table) {
    return in_grid(field, table) ? gFD_A[size_t(field)][size_t(table)] : kEmpty;
}

void set_field_cell(int field, int table, std::string_view text) {
    if (in_grid(field, table)) gFD_A[size_t(field)][size_t(table)].assign(bounded(text));
}

const std::string& field_label(int field, int table) {
    return in_labels(field, table) ? g_field_label_A[size_t(field)][size_t(table)] : kEmpty;
}

void set_field_label(int field, int table, std::string_view text) {
    if (in_labels(field, table))
        g_field_label_A[size_t(field)][size_t(table)].assign(bounded(text));
}

int field_order(int column, int table) {
    if (column < 0 || column >= kLabelFields || table < 0 || table >= kOrderMapTables) return -1;
    return g_field_order_A[size_t(column)][size_t(table)];
}

void set_field_order(int column, int table, int field) {
    if (column >= 0 && column < kLabelFields && table >= 0 && table < kOrderMapTables)
        g_field_order_A[size_t(column)][size_t(table)] = int16_t(field);
}

std::string field_name_file(int table) {
    switch (table) {
    case 1:
        return "DB ItemFields";
    case 2:
        return "DB CustomerFields";
    case 3:
    case 7:
        return g_fieldname_list_A[gSM == 1 ? 1 : 0];
    case 4:
        return "DB PaymentFields";
    case 6:
        return "DB Fields";
    case 9:
        return "DB Locations";
    default:
        return {};
    }
}

int read_field_labels(int table) {
    // The default names: each field's number, as the program ships no label resources.
    for (int p = 1; p <= kLabels; ++p) {
        std::string name = "Field " + std::to_string(p);
        set_field_label(p, table, name);
        set_field_label(p, table + kSecondSet, name);
        set_field_order(p, table, p);
    }
    return 0;
}

int open_field_names(int table) {
    std::string file = field_name_file(table);
    if (!file.empty() && open_list(kNamesFolder, kNamesList, file) != 0) {
        // Missing (or not a list file): the defaults, and no base to merge with.
        if (table >= 0 && table < kGridTables) g_field_names_base_A[size_t(table)].clear();
        read_field_labels(table);
        for (int p = 1; p <= g_totalfields; ++p)
            set_field_order(p, table, p);
        CFIndexClear(kNamesList);
        return 0;
    }
    if (table >= 0 && table < kGridTables)
        g_field_names_base_A[size_t(table)] = names_read(2 * kLabels);
    if (table == kSeatingTable)
        g_ordertype_count = 0; // loading again must not add the same order types twice
    for (int p = 1; p <= kLabels; ++p) {
        std::string entry = CFIndexGet(kNamesList, p);
        set_field_label(p, table, entry);
        if (table == kSeatingTable) set_field_cell(p, kSeatingTable, entry);
        set_field_order(p, table, p);
    }
    for (int e = kLabels + 1; e <= 2 * kLabels; ++e) {
        int p = e - kLabels;
        std::string entry = CFIndexGet(kNamesList, e);
        if (table == kSeatingTable && entry.empty() && e < 199)
            entry = "-" + format_number("##", p); // a numbered place that is no order type
        if (entry.empty()) continue;
        set_field_label(p, table + kSecondSet, entry);
        if (table == kSeatingTable && entry[0] != '-' && g_ordertype_count < kOrderTypes - 1)
            g_ordertype_A[size_t(++g_ordertype_count)] = entry.substr(0, kMaxText);
    }
    CFIndexClear(kNamesList);
    return 0;
}

int save_field_names(int table) {
    if (table < 0 || table >= kGridTables) return 0;
    if (table == kSeatingTable)
        for (int p = 1; p <= kLabels; ++p)
            set_field_label(p, kSeatingTable, field_cell(p, kSeatingTable));
    // Table 7 is loaded from the file of the current mode: only in purchase mode does it hold the
    // purchase-order names. In sales mode it holds the sales names, which must reach neither
    // file through it.
    std::string file =
        table == 7 ? (gSM == 1 ? g_fieldname_list_A[1] : std::string()) : field_name_file(table);
    int err = 0;
    if (!file.empty())
        err = save_merged_names(
            file, 2 * kLabels, g_field_names_base_A[size_t(table)],
            [table](int e) {
                return e <= kLabels ? field_label(e, table)
                                    : field_label(e - kLabels, table + kSecondSet);
            },
            [table](int e, const std::string& text) {
                if (e > kLabels) {
                    set_field_label(e - kLabels, table + kSecondSet, text);
                    return;
                }
                set_field_label(e, table, text);
                if (table == kSeatingTable) set_field_cell(e, kSeatingTable, text);
            });

    const int report_err = save_merged_names(
        kReportsFile, kReportNames - 1, g_report_names_base,
        [](int k) { return g_reportname_A[size_t(k)]; },
        [](int k, const std::string& text) {
            if (!text.empty()) g_reportname_A[size_t(k)] = text; // else the default name stays
        });
    return err != 0 ? err : report_err;
}

int open_report_names() {
    g_report_names_base.clear();
    if (open_list(kNamesFolder, kNamesList, kReportsFile) == 0) {
        g_report_names_base.assign(size_t(kReportNames), {});
        for (int k = 1; k < kReportNames; ++k) {
            std::string name = CFIndexGet(kNamesList, k);
            if (!name.empty()) g_reportname_A[size_t(k)] = name;
        }
    }
    // The base is what is shown: a stored empty entry shows the report's default name.
    if (!g_report_names_base.empty())
        for (int k = 1; k < kReportNames; ++k)
            g_report_names_base[size_t(k)] = g_reportname_A[size_t(k)];
    CFIndexClear(kNamesList);
    return 0;
}

int OpenSeating(int table) {
    int err = table == kSeatingTable ? open_list(kSeatingFolder, kNamesList, kSeatingFile)
                                     : open_list(kNamesFolder, kNamesList, field_name_file(table));
    if (err == 0) {
        for (int p = 1; p <= kLabels; ++p) {
            std::string entry = CFIndexGet(kNamesList, p);
            set_field_label(p, table, entry);
            if (table == kSeatingTable) set_field_cell(p, kSeatingTable, entry);
            set_field_order(p, table, p);
        }
    }
    CFIndexClear(kNamesList);
    return 0;
}

int SaveSeating(int table) {
    CFIndexClear(kNamesList);
    for (int p = 1; p <= kLabels; ++p) {
        if (table == kSeatingTable) set_field_label(p, kSeatingTable, field_cell(p, kSeatingTable));
        CFIndexSet(kNamesList, p, field_label(p, table));
    }
    int err = save_list(kNamesList, kSeatingFile, kSeatingFolder);
    CFIndexClear(kNamesList);
    return err;
}
