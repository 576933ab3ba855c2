// Picture buttons over the bevel button (see picture_button.h).
#include "platform/picture_button.h"

#include "platform/controls.h"

namespace platform {

int create_picture_button(int window, int control, const Rect& bounds, const std::string& path,
                          const std::string& caption) {
    int err = create_control(window, control, ControlKind::BevelButton, bounds);
    if (err != 0) return err;
    // An empty path or a failed picture leads to the caption and still returns 0, so the caller is
    // not told which face the button got.
    if (path.empty() || set_control_picture(window, control, path) != 0)
        set_control_text(window, control, caption);
    return 0;
}

} // namespace platform
