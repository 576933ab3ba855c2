// Scaling a designed layout by a percentage.
//
// Scaling always starts from an unscaled copy, so repeated scalings never pile up truncation:
// layers 50 (data) and 60 (controls) hold the latest unscaled copy (layer 50 is also the layout
// designer's undo copy, so an Undo after scaling gives the unscaled layout back), and layers
// L + 50 and L + 60 the first unscaled copy ever taken of layout L (cell 120's top on layer
// L + 50 is 1 once it exists; it is never overwritten). After a scaling of layout L, cell 120's top
// on layer L + 10 holds the scale in percent.
#pragma once

#include <cstdint>

// Keeps the unscaled copy of layout `layer` in layer `keepLayer` (50) and, the first time, in
// layer keepLayer + layer. Nothing for a layer below 1. Returns 0.
int store_size(int16_t keepLayer, int16_t layer);
// Scales layout fromLayer (50, or L + 50) by `percent` into layout `layer` and asks for a
// redraw. Returns 0.
int adjust_size(int16_t fromLayer, int16_t layer, double percent);
