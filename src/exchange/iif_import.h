// The accounting (IIF) import mapping: row tags, header rows and the fields their columns fill.
//
// Only the first field of a line is its tag. Header rows ("!CUST", "!INVITEM") set the column of
// each record field for the rows of their kind, each kind in its own field order; data rows
// ("CUST", "INVITEM") become records, customers only in the contacts table and items only in the
// items table. Every other tag ("!HDR", "!ACCNT", "!TRNS", "!SPL", "!ENDTRNS", their rows ...)
// makes no record. Tags are compared exactly, so lower-case tags are no tags.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The row kind of an IIF line, by its first field.
enum class IifRow { None, ItemHeader, CustomerHeader, Item, Customer };

IifRow iif_row_kind(const std::string& tag);

// Field orders of one import: entry k is the column (1-based) that fills record field k.
struct IifFieldOrders {
    std::array<int16_t, 101> item{};
    std::array<int16_t, 101> customer{};
};

// Takes a header row's column names into its kind's field order (later headers add to and
// overwrite earlier ones).
void iif_take_header(IifRow kind, const std::vector<std::string>& columns, IifFieldOrders& orders);
// The record field a header column name fills (0: none) for items or customers.
int iif_item_field(const std::string& name);
int iif_customer_field(const std::string& name);
