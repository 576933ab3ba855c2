// Property lists: the stored form of list files.
//
// Our own reader and writer, for one shape only: a root array of strings. The writer produces
// exactly the stored form (declaration, document type, tab-indented <string> lines, LF line ends,
// only &amp; &lt; &gt; escaped, a carriage return kept as itself). The reader keeps a carriage
// return inside a string (stock XML parsers turn it into a line feed) and also reads files from
// other writers: <string/>, any indentation and line ends, character references, CDATA, comments.
//
// Texts on both sides are the system's 8-bit texts (Mac Roman). Nothing here throws, and no input
// can make the reader read past its buffer.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Serialises the texts as a list file (element i is texts[i]).
std::string plist_write_strings(const std::vector<std::string>& texts);
// The same, appended to `out` (lets a caller reuse one buffer).
void plist_append_strings(std::string& out, const std::vector<std::string>& texts);
// The same, written into `scratch` (which keeps its memory from call to call and holds nothing
// of interest outside the result): the stored form is the returned view, valid until the
// scratch is used again. The quickest form for a caller that writes list after list.
std::string_view plist_write_strings_to(std::string& scratch,
                                        const std::vector<std::string>& texts);

// Parses a property list whose root is an array. Each element becomes one text of `out`: a string
// converted to Mac Roman; an element that is not a string, is longer than `max_chars`, or holds a
// character Mac Roman cannot represent becomes an empty text. Returns false (and leaves `out`
// empty) when the bytes are not a property list with an array at its root.
bool plist_read_strings(std::string_view bytes, std::vector<std::string>& out,
                        size_t max_chars = 255);

} // namespace platform
