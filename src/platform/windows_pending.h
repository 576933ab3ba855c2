// Window services used before the numbered windows are built.
#pragma once

#include <cstdint>

namespace platform {

// Number of the front window, 0 when none is open.
int32_t front_window();

} // namespace platform
