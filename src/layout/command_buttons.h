// The command layer of a designed window: its decorative boxes and its command buttons, the
// not-available marker of a button, and a single rounded button drawn into a given rectangle.
//
// A data layer L has a command layer L + 10 whose cells are buttons (their captions are their
// labels) and box cells (entry format 100, painted only as boxes, before the buttons).
#pragma once

#include <cstdint>
#include <string>

// Paints the boxes, then every visible button of a command layer, from cell 100 down to 1.
void print_commands(int16_t layer);
// Paints the box cells of a layer: shadow, shaded or plain box, frame.
void BoxFields(int16_t layer);
// Redraws button `cell` of layer tab + 10 as not available: " N / A " in white on red, at once;
// the stored caption and colours stay as they were (the mark lasts until the next redraw).
void flash_control(int16_t cell, int16_t tab);
// Paints a rounded button with a caption into gRect, in the look of the source cell, and makes
// gRect the target cell's rectangle (and the source's look the target's, when they differ).
void print_control(int16_t sourceCell, int16_t targetCell, int16_t sourceLayer, int16_t targetLayer,
                   const std::string& caption);
