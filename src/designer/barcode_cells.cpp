// Barcode cells (see barcode_cells.h).
#include "designer/barcode_cells.h"

#include "common/front_window.h"
#include "common/text_rules.h"
#include "layout/barcodes.h"
#include "layout/layout_state.h"
#include "platform/draw.h"
#include "storage/cell_tables.h"
#include "storage/field_grid.h"

namespace {

constexpr platform::RGBColor kFrameRed{0xFFFF, 0, 0};
constexpr int kFrameBelow = 2; // the frame reaches below the cell, round the bars' last row

} // namespace

int print_a_barcode(int16_t cell, const std::string&) {
    const int layer = gAT;
    // Both indexes are checked before any table is read, since the active tab gives the layer.
    if (cell < 0 || cell >= kLayoutCells || layer < 0 || layer >= kLayoutLayers) return 0;
    const int16_t top = cell_at(cell, 0, layer);
    if (top < 1) return 0; // hidden or never placed
    g_barcodestring = rtrim(field_cell(cell, gAT));
    // The text and three edges go into the barcode globals before barcode is called; the call
    // itself passes only text, cell and layer.
    g_barstart = cell_at(cell, 1, layer);
    g_bctop = top;
    g_bcbottom = cell_at(cell, 2, layer);
    barcode(g_barcodestring, cell, int16_t(layer));
    // The frame comes after the bars, from the cell's own edges: a bottom of 200 is framed to 202.
    // Black is set again so that later drawing does not come out red.
    if (gLM == 1) {
        platform::set_fore_color(kFrameRed);
        platform::frame_rect(platform::make_rect(top, cell_at(cell, 1, layer),
                                                 cell_at(cell, 2, layer) + kFrameBelow,
                                                 cell_at(cell, 3, layer)));
        platform::set_fore_color(platform::kBlack);
    }
    return 0;
}
