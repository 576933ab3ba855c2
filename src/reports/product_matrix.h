// The product matrix: the items sharing a product number (item field 17) in window 23, one row
// per variant (its id and first attribute, field 24) and one column per distinct value of the
// second attribute (field 25), the variant's stock (field 9) under its own value's column.
//
// The matrix rows are dynamic array 1 (four texts each: fields 1, 25, 24 and 9); the column
// keys are the distinct non-empty field-25 values in the order first met, at most 99, of which
// keys 1-20 are columns.
#pragma once

#include "platform/browser.h"

#include <cstdint>
#include <string>
#include <vector>

constexpr int kMatrixMaxKeys = 99;
constexpr int kMatrixKeyColumns = 20;

// Collects the matrix rows of a product number (case and all characters count) and opens or
// refreshes the matrix window. 0.
int ShowMatrix(const std::string& product);
// Fills the matrix browser from the matrix rows; nothing while the window is closed. 0.
int FillMatrixBrowser(platform::BrowserRef browser);
// Adds the item of item table row `row` to the open order, with the item list's panel texts. 0.
int HIbrowser_additem(int32_t row);

// The matrix rows' fields (1 item id, 2 column attribute, 3 row attribute, 4 stock).
std::string matrix_text(int32_t row, int field);
// The column keys of the last fill.
std::vector<std::string> matrix_keys();
