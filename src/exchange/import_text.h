// The text of an imported or downloaded file as the system holds it.
//
// A file that holds letters beyond ASCII keeps them: valid UTF-8 (re-imported exports, web-store
// orders) and Latin-1 are converted to the system's 8-bit text (Mac Roman), any other 8-bit file
// is taken as Mac Roman already. Latin-1 is read when its small accented letters (0xE0-0xFF)
// outnumber the bytes 0x80-0x9F that are Mac Roman's and no Latin-1 letter. An ASCII file is
// taken byte for byte.
#pragma once

#include <string>
#include <string_view>

// True when `bytes` is well-formed UTF-8 holding at least one character beyond ASCII.
bool is_utf8_beyond_ascii(std::string_view bytes);
// True when 8-bit bytes read as Latin-1 rather than Mac Roman.
bool reads_as_latin1(std::string_view bytes);
// `bytes` as the system's text; `converted` is true when it holds letters beyond ASCII (the
// readers then keep them).
std::string import_text_form(std::string bytes, bool& converted);
