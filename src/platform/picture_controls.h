// Decoded pictures (platform/draw.h) shown in controls.
#pragma once

namespace platform {

// Shows a decoded picture in an image well or bevel button, fitted and centred; made once at the
// control's size. 0, or -43 for an unknown picture.
int set_control_picture_of(int window, int control, int picture);

} // namespace platform
