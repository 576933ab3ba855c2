// The text of an imported or downloaded file as the system holds it.
//
// A file that is valid UTF-8 and holds letters beyond ASCII is converted to the system's 8-bit
// text, so its accents survive (re-imported exports and web-store orders are UTF-8); the
// readers then keep those letters. Any other file is taken byte for byte and its bytes above 127
// are dropped by the readers' character rules, as before.
#pragma once

#include <string>
#include <string_view>

// True when `bytes` is well-formed UTF-8 holding at least one character beyond ASCII.
bool is_utf8_beyond_ascii(std::string_view bytes);
// `bytes` converted when it is UTF-8 beyond ASCII (`converted` true), else unchanged.
std::string import_text_form(std::string bytes, bool& converted);
