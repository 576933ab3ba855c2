// Drawing one key of a touch pad, and the touch-key colour numbers.
//
// A key is drawn from its keypad-file fields (already split into the field buffer) into its key
// cell on layer 18: the box in the key's colour and the pad's box style, the caption in the key's
// font (through the font registry) fitted into the key, the price, the options line and the
// picture, all at the key's own size. A key marked not available shows red with " -NA" unless it
// has a colour of its own. Nothing here reads the keypad file or changes a key.
#pragma once

#include "platform/geometry.h"

#include <cstdint>
#include <string>

// The colour of touch-key colour number n: 2-11 name colours, any other number is black.
platform::RGBColor touch_key_color(int32_t n);
// Sets the drawing back colour (and the box colour gRGB) to colour number n. Result 0.
int SetTKColor(int32_t n);
// Sets the drawing text colour (pen and fitted text) to colour number n. Result 0.
int SetTKText(int32_t n);

// What a key needs to know of the pad it is drawn in.
struct PadKeyLook {
    int16_t area = 0;            // the keypad area cell on layer 13
    int16_t window = 1;          // the window drawn into
    int16_t mid = 0;             // the area's centre line (box styles 12 and 13 mirror about it)
    int16_t box = 0;             // the area's box style
    int16_t shape = 0;           // the area's shape (4 rounded)
    int16_t frame = 0;           // the area's frame attribute (4: a frame in cell 78's colour)
    bool order_pad = false;      // the order window's pad: the editor's frame is drawn here only
    bool arrows = false;         // the order window's pad with window 1 in front
    bool previous_arrow = false; // this slot is the previous-keys arrow
    bool next_arrow = false;     // this slot is the next-keys arrow
};

// Draws the key split into the field buffer into key cell `cell` of layer 18 (its rectangle and
// looks already set), as keypad-file entry `entry`.
void draw_pad_key(int16_t cell, int32_t entry, const PadKeyLook& look);

// The parts of a key: the text area above the price strip and whether price and picture show.
struct KeyParts {
    platform::Rect text_area;
    platform::Rect price_strip;
    bool price_shows = false;
    bool picture_shows = false;
};
// The rules for a key rectangle with a price text and a picture name.
KeyParts key_parts(const platform::Rect& key, const std::string& price, const std::string& picture);

// The size and font a key's caption is drawn at: field 21's size (9-127; 24 for a caption of at
// most 11 characters otherwise) and font number, over the cell's own.
void key_font(const std::string& field21, const std::string& caption, int& font, int& size);
