// Reading XML answers of outside services (the card gateway's SOAP replies) into a flat list of
// elements in document order.
//
// A real XML parser reads the text: entities and character references are decoded, CDATA is
// text, names lose their namespace prefix. White space around an element's text is dropped, and
// text that is only white space is no text. Texts come back in the system's 8-bit text (Mac
// Roman); a character it lacks becomes "?". No DTD is loaded and no entity of a DTD expanded.
// Nothing here throws.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace platform {

struct XmlElement {
    std::string name; // local name, without a namespace prefix
    std::string text; // the element's own text (its children's texts are theirs)
    int depth = 0;    // 0 the root
    bool leaf = true; // false once a child element was seen
};

// Reads at most `max_elements` elements (the rest of the text is still checked). False, and
// `out` as far as it got, when the text is not well-formed XML.
bool read_xml_elements(const std::string& utf8_text, std::vector<XmlElement>& out,
                       size_t max_elements);

} // namespace platform
