// Field values that act as links: a web address, a picture file or a document file.
//
// The pointer over such a field becomes the pointing hand. Only a click opens anything (mode 1):
// Control-click opens a web address, Command-click opens a picture from the picture folder or a
// document from the text folder with its application. Hover calls mode 0, which only sets the
// cursor, so moving the pointer with a key held never opens a file or a page. Only "http://" and
// "https://" addresses reach the browser.
#pragma once

#include <string>

// The text of the last web address clicked.
inline std::string g_tempstring;

// Looks at field `cell` of table `table` in the field grid; mode 0 hover, 1 click. Returns 0.
int check_fieldtype(int cell, int table, int mode);

// Sets every global above back to its value at program start.
inline void reset_field_links() {
    g_tempstring = {};
}
