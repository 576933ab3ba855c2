// Kits and choices: window 63, where the component list of the item being edited (dynamic array
// 11, loaded by store_components) is changed and stored back into the item's entries 301-320 and
// 331-350.
//
// Row r of the list (1-20) is a quantity text (a price for a choice item) and an entry text (a
// component's item id, or the text of a choice); a row with an empty quantity is free, and rows
// keep their places, so the list may have gaps. Row 0's entry names the item the list belongs to.
//
// The same entries hold a kit's ready-made order lines (orders/kits.h). An item that carries such
// lines gets no window 63 and is never written from it: its lines come from an order.
#pragma once

#include <cstdint>
#include <string>

// The component rows of the list.
constexpr int kComponentRows = 20;

// Opens window 63 for the loaded list (or brings it forward) and rebuilds its list box.
int component_window();
// Adds the typed quantity and entry in the first free row (Return, Enter or "+").
int addtocomponents();
// Frees the component row shown at list row `row` (1 and up) when its entry is `text`.
int removecomponents(int32_t row, const std::string& text);
// A list row was clicked: in edit mode "-" wakes and the row's texts go into the fields.
int component_selected(int32_t row);
// OK: stores the list into the item record named by row 0.
int updatecomponents();

// Row r's quantity and entry texts.
std::string component_quantity(int32_t r);
std::string component_entry(int32_t r);
