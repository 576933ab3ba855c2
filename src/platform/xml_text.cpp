// Text made safe inside an XML document (see xml_text.h).
#include "platform/xml_text.h"

namespace platform {

// Appends to out without clearing it. Working byte by byte is sound for UTF-8, since the bytes of
// a multi-byte character never equal an ASCII one. Text already escaped is escaped again: "&amp;"
// becomes "&amp;amp;".
void xml_escape_into(std::string& out, std::string_view utf8, XmlEscape how) {
    out.reserve(out.size() + utf8.size());
    for (char c : utf8) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            if (how.quotes)
                out += "&quot;";
            else
                out.push_back(c);
            break;
        case '\'':
            if (how.quotes)
                out += "&apos;";
            else
                out.push_back(c);
            break;
        // An XML parser turns a literal carriage return into a line feed; only the reference keeps
        // it.
        case '\r':
            if (how.cr_reference)
                out += "&#13;";
            else
                out.push_back(c);
            break;
        default:
            out.push_back(c);
        }
    }
}

std::string xml_escaped(std::string_view utf8, XmlEscape how) {
    std::string out;
    xml_escape_into(out, utf8, how);
    return out;
}

} // namespace platform
