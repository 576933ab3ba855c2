// Field editing: typing into a data cell of the item, contact, order and payment windows and of
// the home tab.
//
// Data fields are cells of a designed layout, not controls. To type into one, a single edit field
// (control 99) is laid over the cell; when the edit ends its text is checked, converted and
// stored, and the window redraws once. Tab (and Return on the item and contact tabs) ends the
// edit and opens the next field in the layout's tab order.
//
// Invariants:
//   - at most one edit field per window; gAE_A(w) is 1 and gEFS_A(w) names its field exactly
//     while control 99 of window w is up (an ended edit clears both);
//   - an edit ends before the next one opens: every caller (a click, Tab, a menu) ends it first;
//   - a record field is stored only through the one record save, and only when its text differs
//     from the record's entry; TAB and CR never reach a stored text (a TAB would turn an entry
//     into a kit line);
//   - the key filter only records state, blocks or passes keys and queues commands.
#pragma once

#include <cstdint>
#include <string>

// The edit field laid over a data cell.
inline constexpr int kEditFieldControl = 99;
// The longest text an edit stores.
inline constexpr size_t kEditTextChars = 250;

// The tab-order number of the field where a tab search started, 0 when the layout has none.
inline int16_t g_edit_order = 0;

// Opens field `field` of the window in front for typing (nothing in layout mode, while tab
// orders are assigned or while the touch-key editor is open, or for a cell off the window).
int EditField(int16_t field);
// Ends the edit of window `window`: stores the text by the field's rules and redraws once. The
// second argument is not read (the window knows its field).
int EditDone(int16_t window, int16_t unused_field);
// The field after `field` in the tab order (key 9 or 1 forward, 267 back); 0 when none
// qualifies within one round of 100 candidates.
int16_t NextField(int16_t field, int key);
// The Tab key of the record, order and payment windows (other keys do nothing).
int handle_keys(int key);
// A double click on (or Edit Data of) a data field.
int doubleclickfield(int field);

// Installs the return-to-tab key filter on an edit control; 0.
int EUTCInstallReturnKeyToTabKeyFilter(int window, int control);
// The key filter: 1 passes the key to the field, 0 blocks it. Return and Enter never reach a
// field; a numeric field (entry format 3 or 4) takes only digits, "-", ".", backspace and the
// arrows; the first character of a card swipe in the payment windows starts the capture.
int EUTCReturnKeyToTabKeyFilter(int window, int control, int char_code, int modifiers);

// The text an edit field gives: cut to 250 characters, TAB, CR and line feeds dropped, blanks
// trimmed at both ends.
std::string edit_text_of(const std::string& typed);

// Sets every global above back to its value at program start.
inline void reset_field_editing() {
    g_edit_order = 0;
}
