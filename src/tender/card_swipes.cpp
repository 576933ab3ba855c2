// Sentinels out of swiped texts (see card_swipes.h).
#include "tender/card_swipes.h"

#include "common/text_rules.h"
#include "platform/controls.h"

namespace {

bool is_sentinel(char c) {
    return c == '%' || c == ';' || c == '?' || c == '^';
}

} // namespace

std::string stripmagcard(const std::string& text, int control, int window) {
    std::string kept;
    bool dropped = false;
    for (char c : text) {
        if (is_sentinel(c))
            dropped = true;
        else
            kept.push_back(c);
    }
    kept = rtrim(kept);
    if (dropped && window != 0) platform::set_control_text(window, control, kept);
    return kept;
}

std::string stripmaggiftcard(const std::string& text, int control, int window) {
    return stripmagcard(ltrim(text), control, window);
}
