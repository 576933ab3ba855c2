// Placeholders for the touch keys' picture services, until they are built; their owner replaces
// this file with the pictures topic's header.
#pragma once

#include "platform/geometry.h"
#include "touchkeys/picture_cache.h" // CustomImageFileToPict, which callers reached through here

#include <cstdint>
#include <string>

// Draws the named picture of a folder into a layout cell's rectangle; the status.
int16_t ShowOldPicture(int16_t kind, int16_t option, const std::string& name, int16_t folder,
                       int16_t cell, int16_t layer);
