// Placeholders for the touch keys' picture services, until they are built; their owner replaces
// this file with the pictures topic's header.
#pragma once

#include "platform/geometry.h"

#include <cstdint>
#include <string>

// Imports the named picture of a folder; its bounds at the origin go to `bounds`. 0 = none.
int CustomImageFileToPict(int16_t folder, platform::Rect& bounds, const std::string& name);
// Draws the named picture of a folder into a layout cell's rectangle; the status.
int16_t ShowOldPicture(int16_t kind, int16_t option, const std::string& name, int16_t folder,
                       int16_t cell, int16_t layer);
