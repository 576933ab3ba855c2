// Search fields: an edit text with a search button at its left end and a cancel button at its
// right end, as a control (ControlKind::SearchField) and as the toolbar's search view.
//
// Each button is a square as high as the field; the cancel button shows only while the field
// holds text. A field tells its handler three things: the text changed as a person typed it (not
// when the program sets it), the search accepted (Return, Enter or the search button, which also
// gives the field the focus) and the search cancelled (Escape or the cancel button; the field is
// emptied first). Return, Enter and Escape are the field's own: they are not typed into it and go
// no further. The program's key filter of an edit text (controls.h) sees the keys first.
#pragma once

#include <functional>
#include <string>

namespace platform {

// Events of a search field.
constexpr int kSearchTextChanged = 1;
constexpr int kSearchAccepted = 2;  // the search button, Return or Enter
constexpr int kSearchCancelled = 3; // the cancel button or Escape; the text is empty by then

// The handler of a search-field control; `text` is the field's text (Mac Roman).
using SearchFieldEvents =
    std::function<void(int window, int control, int event, const std::string& text)>;
// Installs (or, empty, removes) the handler of a search-field control; nothing for another kind.
void set_search_field_handler(int window, int control, SearchFieldEvents handler);

} // namespace platform
