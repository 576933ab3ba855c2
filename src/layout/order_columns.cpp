// Order-line columns (see order_columns.h).
#include "layout/order_columns.h"

#include "common/design_state.h"
#include "common/lookup.h"
#include "layout/layout_state.h"
#include "platform/draw.h"
#include "storage/cell_tables.h"

#include <algorithm>
#include <vector>

namespace {

// Moves the repeat area so that its bottom-left corner meets the frame cell, then lines the
// columns up to its right. The columns are first sorted by their old left edges into g_list_row_A.
// The second pass reads that list while it rewrites the edges, so the list must be complete before
// a column moves.
constexpr int kFrameCell = 79; // on the command layer: the lines area's bottom-left corner
constexpr int kFirstColumn = 40;
constexpr int kLastColumn = 57;
constexpr int kPlacedColumns = 20;
constexpr int kColumnGap = 2;

} // namespace

void AdjustOrderColumns(int16_t layer) {
    const int repeat = g_repeat_field;
    const int controls = layer + 10;
    const int height = cell_at(repeat, 2, layer) - cell_at(repeat, 0, layer);
    const int width = cell_at(repeat, 3, layer) - cell_at(repeat, 1, layer);
    const int top79 = cell_at(kFrameCell, 0, controls);
    const int left79 = cell_at(kFrameCell, 1, controls);
    // Height and width were taken before these writes, which overwrite the edges they come from.
    // With a height of 12 and the corner at 500, the area runs from 488 to 500.
    cell_at(repeat, 0, layer) = int16_t(top79 - height);
    cell_at(repeat, 2, layer) = int16_t(top79);
    cell_at(repeat, 1, layer) = int16_t(left79);
    cell_at(repeat, 3, layer) = int16_t(left79 + width);
    g_left_invoice = int16_t(left79);

    g_list_row_A.fill(0);
    const int W = platform::port_rect().width();
    if (W < 1) return;
    // By left edge, from 1 to W; of several cells at one left edge only the lowest-numbered.
    std::vector<std::pair<int, int>> placed; // (left, cell)
    for (int cell = kFirstColumn; cell <= kLastColumn; ++cell) {
        int left = cell_at(cell, 1, layer);
        if (left >= 1 && left <= W) placed.emplace_back(left, cell);
    }
    std::sort(placed.begin(), placed.end());
    // Slot 0 stays 0; the placed cells fill the slots from 1, and a zero after them means no
    // column.
    size_t k = 1;
    for (size_t i = 0; i < placed.size(); ++i) {
        if (i > 0 && placed[i].first == placed[i - 1].first) continue;
        g_list_row_A[k++] = int16_t(placed[i].second);
    }

    int P = cell_at(repeat, 3, layer);
    for (int e = 1; e <= kPlacedColumns; ++e) {
        int cell = g_list_row_A[size_t(e)];
        if (cell == 0) continue;
        int w = cell_at(cell, 3, layer) - cell_at(cell, 1, layer);
        // A column 30 wide after an edge at 100 spans 102 to 132, and the next starts at 134.
        int left = P + kColumnGap;
        cell_at(cell, 1, layer) = int16_t(left);
        cell_at(cell, 3, layer) = int16_t(left + w);
        cell_at(cell, 0, layer) = g_top_invoice;
        P = left + w;
    }
}
