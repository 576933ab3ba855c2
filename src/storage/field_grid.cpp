// The field grid, field labels, the field-order map, field-name files, report names and seating.
#include "storage/field_grid.h"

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

bool in_grid(int field, int table) {
    return field >= 0 && field < kGridFields && table >= 0 && table < kGridTables;
}

bool in_labels(int field, int table) {
    return field >= 0 && field < kLabelFields && table >= 0 && table < kGridTables;
}

std::string_view bounded(std::string_view text) { return text.substr(0, kMaxText); }

} // namespace

const std::string& field_cell(int field, int table) {
    return in_grid(field, table) ? gFD_A[size_t(field)][size_t(table)] : kEmpty;
}

void set_field_cell(int field, int table, std::string_view text) {
    if (in_grid(field, table))
        gFD_A[size_t(field)][size_t(table)].assign(bounded(text));
}

const std::string& field_label(int field, int table) {
    return in_labels(field, table) ? g_field_label_A[size_t(field)][size_t(table)] : kEmpty;
}

void set_field_label(int field, int table, std::string_view text) {
    if (in_labels(field, table))
        g_field_label_A[size_t(field)][size_t(table)].assign(bounded(text));
}

int field_order(int column, int table) {
    if (column < 0 || column >= kLabelFields || table < 0 || table >= kOrderMapTables)
        return -1;
    return g_field_order_A[size_t(column)][size_t(table)];
}

void set_field_order(int column, int table, int field) {
    if (column >= 0 && column < kLabelFields && table >= 0 && table < kOrderMapTables)
        g_field_order_A[size_t(column)][size_t(table)] = int16_t(field);
}
