// IIF row tags and column names.
#include "exchange/iif_import.h"

#include <cstring>

namespace {

// Pairs a header column name with the record field it fills; field numbers start at 1, so 0 can
// mean no field.
struct NameField {
    const char* name;
    int field;
};

constexpr NameField kCustomerNames[] = {
    {"NAME", 1},   {"CONT1", 2},   {"BADDR1", 3}, {"BADDR2", 4},
    {"BADDR3", 6}, {"PHONE1", 10}, {"TERMS", 24}, {"REFNUM", 26},
};
// "FAXNUMBER" and "TAXABLE" of a customer write nothing: no contact field holds them.

constexpr NameField kItemNames[] = {
    {"NAME", 1},          {"DESC", 2},       {"PRICE", 3},        {"ACCNT", 7},
    {"TAXABLE", 8},       {"COST", 10},      {"INVITEMTYPE", 15}, {"PREFVEND", 18},
    {"REORDERPOINT", 19}, {"COGSACCNT", 43}, {"ASSETACCNT", 44},  {"REFNUM", 46},
};

// Searches the table in order for an exact, case-sensitive match and gives 0 when the name is not
// in it.
template <size_t N> int field_of(const NameField (&table)[N], const std::string& name) {
    for (const NameField& nf : table)
        if (name == nf.name) return nf.field;
    return 0;
}

} // namespace

IifRow iif_row_kind(const std::string& tag) {
    if (tag == "!INVITEM") return IifRow::ItemHeader;
    if (tag == "!CUST") return IifRow::CustomerHeader;
    if (tag == "INVITEM") return IifRow::Item;
    if (tag == "CUST") return IifRow::Customer;
    return IifRow::None;
}

int iif_item_field(const std::string& name) {
    return field_of(kItemNames, name);
}

int iif_customer_field(const std::string& name) {
    return field_of(kCustomerNames, name);
}

// With columns {"", "!CUST", "NAME", "PHONE1"}, customer[1] becomes 2 and customer[10] becomes 3.
// Any kind other than the two header kinds leaves both orders untouched.
void iif_take_header(IifRow kind, const std::vector<std::string>& columns, IifFieldOrders& orders) {
    if (kind != IifRow::ItemHeader && kind != IifRow::CustomerHeader) return;
    auto& order = kind == IifRow::ItemHeader ? orders.item : orders.customer;
    // Column 1 is the tag itself.
    for (size_t c = 2; c < columns.size(); ++c) {
        const int f = kind == IifRow::ItemHeader ? iif_item_field(columns[c])
                                                 : iif_customer_field(columns[c]);
        // An unknown column name is skipped, so it cannot write entry 0. The highest field number
        // in the tables is 46, well inside the 101 entries.
        if (f > 0) order[size_t(f)] = int16_t(c);
    }
}
