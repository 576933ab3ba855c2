// The layout cell tables: every designed window, printed form, label and report list is a set of
// cells on a layout layer, held here for the life of the process.
//
// A cell (0-199) on a layer (0-199) has a rectangle and attributes spread over four tables, each
// indexed cell × rows × 200 + row × 200 + layer. The storage layer reads and writes them as layout
// records; the layout engine draws from them. Out-of-range indexes reach a scratch element instead
// of memory outside the tables, so a bad cell number from a stored file can never overrun them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

constexpr int kLayoutCells = 200;  // cells 0-199 of a layer
constexpr int kLayoutLayers = 200; // layers 0-199
constexpr int kCellRows = 6;       // rows of g_cell_A, g_font_A and g_color_A
constexpr int kWfieldRows = 8;     // rows of g_wfield_A (6 and 7 are never stored)

// Cell rectangles: rows 0 top, 1 left, 2 bottom, 3 right, 4, 5 right-edge anchor flag.
inline std::vector<int16_t> g_cell_A(std::size_t(kLayoutCells) * kCellRows * kLayoutLayers);
// Cell fonts: rows 0 font, 1 size, 2 style, 3 grid-column flag, 4 (report column's field),
// 5 field tab order or distance from the right edge.
inline std::vector<int16_t> g_font_A(std::size_t(kLayoutCells) * kCellRows * kLayoutLayers);
// Cell colours, a 16-bit component in the low half (read it as uint16_t: a layout file gives it
// back sign-extended): rows 0-2 background, 3-5 text red/green/blue.
inline std::vector<int32_t> g_color_A(std::size_t(kLayoutCells) * kCellRows * kLayoutLayers);
// Field attributes: rows 0 field kind, 1 shape, 2 alignment, 3 entry format, 4 box style, 5 frame.
inline std::vector<int16_t> g_wfield_A(std::size_t(kLayoutCells) * kWfieldRows * kLayoutLayers);

// Element access by (cell, row, layer); out-of-range indexes give a scratch element.
int16_t& cell_at(int cell, int row, int layer);
int16_t& font_at(int cell, int row, int layer);
int32_t& color_at(int cell, int row, int layer);
int16_t& wfield_at(int cell, int row, int layer);
