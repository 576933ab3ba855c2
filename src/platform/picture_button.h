// A picture button: a push button whose face is a picture file (a caption stands in when the
// picture cannot be read).
#pragma once

#include "platform/geometry.h"

#include <string>

namespace platform {

// Creates the button as control `control`; `path` is the picture's native path. 0 or a status of
// create_control.
int create_picture_button(int window, int control, const Rect& bounds, const std::string& path,
                          const std::string& caption);

} // namespace platform
