// Text made safe inside an XML document: the markup characters become references.
//
// The input is UTF-8 (a caller holding the system's 8-bit text converts it first); bytes other
// than the markup characters are copied as they are.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// What is escaped besides '&', '<' and '>'.
struct XmlEscape {
    bool quotes = false;       // '"' and '\'' too, for attribute values and strict peers
    bool cr_reference = false; // CR as "&#13;", which XML readers would otherwise turn into LF
};

void xml_escape_into(std::string& out, std::string_view utf8, XmlEscape how = {});
std::string xml_escaped(std::string_view utf8, XmlEscape how = {});

} // namespace platform
