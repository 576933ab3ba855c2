// A window as it appears on screen (its port, its controls and its toolbar), saved as a picture:
// for looking at a window in a headless run.
#pragma once

#include <string>

namespace platform {

// Writes window `number` as drawn, with its controls and toolbar, to a PNG file. False when the
// window does not exist or the file cannot be written.
bool window_snapshot(int number, const std::string& png_path);

} // namespace platform
