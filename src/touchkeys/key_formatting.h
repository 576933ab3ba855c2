// Touch keys placed as cells of a designed layout: the text, picture, colours and blanking of a
// key cell, and the frame of the key being assigned in the touch-key editor.
#pragma once

#include <cstdint>
#include <string>

// The touch key whose item the last sale attempt refused as not available (0 none).
inline int16_t g_productNA = 0;
// The label of a touch-key formatted field (set by FormatTouchKeys).
inline std::string g_touchpad_label;
// The touch pad's scroll offset: added to a cell number on layer 18 to make its picture slot.
inline int16_t gTPoffset = 0;

// The text a touch-key formatted cell (entry formats 5, 6, 9 on tabs 3, 5, 8) shows: the key of
// list-8 entry `cell` split into the field buffer; its picture name, else its description. Leaves
// the back and text colours set for the key, blanks an empty key cell (30-69) and draws a key's
// picture with the cell's label.
std::string FormatTouchKeys(int16_t cell, int16_t layer, const std::string& text);

// Sets every global above back to its value at program start.
inline void reset_touchkey_fields() {
    g_productNA = 0;
    g_touchpad_label = {};
    gTPoffset = 0;
}
