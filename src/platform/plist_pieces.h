// The stored form of a list file in pieces (see plist.h for the form), for a writer that keeps
// the elements of texts that did not change and writes only the others.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Into a buffer of plist_room(texts) bytes go the head, then for each text either its element as
// plist_put_element writes it or an element kept from an earlier form of the same text, then the
// tail; each returns where the next piece goes. (A piece may store a few bytes past its end,
// which the next pieces overwrite; the room allows for that.)
size_t plist_room(const std::vector<std::string>& texts);
char* plist_put_head(char* w);
char* plist_put_element(char* w, std::string_view text);
char* plist_put_tail(char* w);

} // namespace platform
