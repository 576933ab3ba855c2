// List boxes over the platform's list-box controls (which count rows and columns from 0).
#include "common/list_boxes.h"

#include "common/upcalls.h"
#include "platform/controls.h"
#include "platform/draw.h"
#include "platform/windows.h"
#include "storage/preferences.h"

namespace {

// The window that each list call below acts on: the window of the current drawing port, or the
// front window when there is no port window (0). A caller that draws into a window behind the
// front one therefore reaches that window's list.
int output_window() {
    int w = platform::port_window();
    return w ? w : platform::front_window();
}

} // namespace

int ListCreate(int32_t button, int16_t state, const ListParams& params,
               const platform::Rect& bounds) {
    int window = output_window();
    int err = platform::create_list_box(window, button, bounds, params.rows, params.columns,
                                        params.cell_width, params.cell_height);
    if (err)
        return err;
    // Reached only when creation returned 0, so a failed list box is never enabled or disabled.
    platform::set_control_enabled(window, button, state != 0);
    return 0;
}

// Row and column are shifted to the platform's base, so cell (1, 1) is asked for as (0, 0);
// callers must start at 1.
std::string ListGetCell(int32_t button, int16_t row, int16_t column) {
    return platform::list_cell(output_window(), button, row - 1, column - 1);
}

void ListSetCell(int32_t button, int16_t row, int16_t column, const std::string& text) {
    platform::set_list_cell(output_window(), button, row - 1, column - 1, text);
}

void ListAddRow(int32_t button, int16_t row, int16_t count) {
    platform::list_insert_rows(output_window(), button, row <= 1 ? 0 : row - 1, count);
}

void ListDeleteRow(int32_t button, int16_t row, int16_t count) {
    int window = output_window();
    int from = row <= 1 ? 0 : row - 1;
    // Count 0 is replaced by the full row count, so clearing a list goes with row 0 or 1.
    int n = count == 0 ? platform::list_rows(window, button) : count;
    platform::list_delete_rows(window, button, from, n);
}

int32_t ListGetSelect(int32_t button) {
    int row = 0, column = 0;
    if (!platform::list_selection(output_window(), button, row, column))
        return 0;
    // Row 3 of column 1 arrives as 2 and 0 and gives 3 + 65536 = 65539. A selection cannot give 0,
    // because both halves are at least 1.
    return int32_t(uint32_t(row + 1) | (uint32_t(column + 1) << 16));
}

int close_list_window(int16_t window) {
    up::CloseWindow(window);
    g_create_new_order = 0;
    g_request_clerk = 0;
    g_logoff = 0;
    return 0;
}
