// The layout tests' fixture: a temporary home, a selling window (window 1) with a 600 x 400 port,
// clean cell tables, field grid, labels, string lists and preferences, and helpers to lay out
// cells and to read what was drawn.
#pragma once

#include "common/drawing.h"
#include "layout/layout_state.h"
#include "platform/draw.h"
#include "platform/geometry.h"
#include "platform/windows.h"
#include "storage/cell_tables.h"
#include "support/fixture.h"

#include <functional>
#include <string>

namespace layout_test {

inline constexpr platform::RGBColor kRed{65535, 0, 0};
inline constexpr platform::RGBColor kGreen{0, 65535, 0};
inline constexpr platform::RGBColor kBlue{0, 0, 65535};
using platform::kBlack;
using platform::kWhite;
inline constexpr int kPortWidth = 600;
inline constexpr int kPortHeight = 400;

// A cell's attributes, as the designer would set them.
struct CellLook {
    platform::RGBColor back = kWhite;
    platform::RGBColor text = kBlack;
    int kind = 0, shape = 0, align = 1, format = 0, box = 0, frame = 0;
    int font = 0, size = 12, style = 0;
};

class LayoutTest : public TempHome {
protected:
    void SetUp() override;
    void TearDown() override;

    // Puts a cell on a layer with a look.
    void place(int cell, int layer, const platform::Rect& r, const CellLook& look = {});
    // The colour of a pixel of a port (the window's by default).
    platform::RGBColor at(int x, int y, int port = 1);
    // Pixels of a rectangle of a port that are not `paper` (white by default).
    int ink(const platform::Rect& r, int port = 1, platform::RGBColor paper = kWhite);
    // The bounding box of such pixels (empty when none).
    platform::Rect ink_box(const platform::Rect& r, int port = 1,
                           platform::RGBColor paper = kWhite);
    // True when two ports show the same pixels inside `r`.
    bool same_pixels(int port_a, int port_b, const platform::Rect& r);
    // Erases the window's port to white.
    void wipe(int port = 1);
    // Draws cell `cell` of `layer` with print_field into the window, and the same cell showing
    // `text` as a plain field (document tab, no special handling) into a reference port; true
    // when both show the same pixels in the cell's rectangle widened by `margin`.
    bool shows(int cell, int layer, const std::string& text, int margin = 0);
    // True when print_field drew the cell at all (its background, red here, was painted).
    bool drawn(int cell, int layer);

    int reference = 0; // an off-screen port of the window's size
};

} // namespace layout_test
