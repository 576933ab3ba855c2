// Pictures of record windows and customer screens: a picture file drawn into a layout cell
// (ShowOldPicture) and the pictures whose names follow from the window and cell (IconDisplay).
//
// Both draw through the picture cache (picture_cache.h): a file is decoded once per name and
// read only from inside its database folder; a missing or unreadable file draws nothing.
#pragma once

#include "platform/geometry.h"
#include "touchkeys/picture_cache.h" // CustomImageFileToPict, which callers reached through here

#include <cstdint>
#include <string>

// Draws the picture file `name` of folder `folder` into cell `cell` of `layer` (placement h, v
// as ShowPicture's). Cell 37 shows the company logo (preference text 185; the receipt logo, 81,
// in window 4). 1 drawn (also for an empty name, nothing drawn), 0 the cell is hidden, 10 the file
// could not be read.
int16_t ShowOldPicture(int16_t h, int16_t v, const std::string& name, int16_t folder, int16_t cell,
                       int16_t layer);
// The picture of a picture cell of a record window, its name built from the active tab and the
// cell ("item-05.jpg", "shared-11.jpg", a label for cell 80 and cells 95 and above). 0 nothing
// to draw, else ShowPicture's result; a file that cannot be read shows "_missing.jpg" from the
// program's resources (not for cells 74 and 80) and gives 10.
int16_t IconDisplay(int16_t h, int16_t v, const std::string& ignored, int16_t folder, int16_t cell,
                    int16_t layer);
// The picture on the home window from its top down to 20 pixels above the bottom, centred in
// a band 400 wide; without a home window, nothing.
void display_picmain(const std::string& picture, int16_t top, int16_t left);
// The file name IconDisplay draws for a cell of a layer on the active tab.
std::string icon_display_name(int16_t cell, int16_t layer);
