// List-box controls: small scrolling grids of text cells inside windows, addressed by their
// button number in the current output window and by 1-based row and column.
#pragma once

#include "platform/geometry.h"

#include <cstdint>
#include <string>

// Shell flags a list window may have set: a new order, a clerk request, a log-off.
inline int16_t g_create_new_order = 0;
inline int16_t g_request_clerk = 0;
inline int16_t g_logoff = 0;

// What the caller of ListCreate fills in.
struct ListParams {
    int16_t rows = 0;
    int16_t columns = 1;
    int16_t cell_height = 0;
    int16_t cell_width = 0;
    uint8_t vertical_scroll = 1;
    uint8_t horizontal_scroll = 0;
    uint8_t auto_size = 0;
    uint8_t grow_space = 0;
};

// Creates the list box as button `button` of the current output window, with its state
// (0 disabled) and one selectable cell; the platform status of the creation.
int ListCreate(int32_t button, int16_t state, const ListParams& params,
               const platform::Rect& bounds);
std::string ListGetCell(int32_t button, int16_t row, int16_t column);
void ListSetCell(int32_t button, int16_t row, int16_t column, const std::string& text);
// Inserts `count` empty rows before `row` (0 and 1 both mean before the first).
void ListAddRow(int32_t button, int16_t row, int16_t count);
// Deletes `count` rows from `row` (0 and 1 both mean the first); count 0 deletes all.
void ListDeleteRow(int32_t button, int16_t row, int16_t count);
// The first selected cell: row in the low 16 bits, column in the high 16 bits; 0 when none.
int32_t ListGetSelect(int32_t button);
// Closes the window and clears the three shell flags; result 0.
int close_list_window(int16_t window);

// Sets every global above back to its value at program start.
inline void reset_list_boxes() {
    g_create_new_order = 0;
    g_request_clerk = 0;
    g_logoff = 0;
}
