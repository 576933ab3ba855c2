// The XML element reader over expat.
#include "platform/xml_elements.h"

#include "platform/text.h"

#include <expat.h>

#include <cstring>

namespace platform {

namespace {

// State the callbacks share during one parse. open and texts grow and shrink together, one entry
// per open element; open holds indices, not pointers, because a push_back on *out may move the
// elements.
struct Reader {
    std::vector<XmlElement>* out = nullptr;
    size_t max = 0;
    std::vector<long> open;         // index in *out of each open element (-1 past the limit)
    std::vector<std::string> texts; // text gathered for each open element
    bool refused = false;           // a DTD was declared
    XML_Parser parser = nullptr;
};

// Cuts after the last colon: "soap:Body" gives "Body", and a name without a colon stays whole.
std::string local_name(const char* name) {
    const char* colon = std::strrchr(name, ':');
    return colon ? colon + 1 : name;
}

std::string trimmed(const std::string& text) {
    const char* blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return {};
    const size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

void XMLCALL on_start(void* user, const XML_Char* name, const XML_Char**) {
    auto* r = static_cast<Reader*>(user);
    // Done before the limit is checked, so a child that is not stored still clears its parent's
    // leaf flag.
    if (!r->open.empty() && r->open.back() >= 0) (*r->out)[size_t(r->open.back())].leaf = false;
    long index = -1;
    if (r->out->size() < r->max) {
        XmlElement e;
        e.name = utf8_to_macroman(local_name(name));
        // The element is not yet on open, so the root gets 0 and its child 1.
        e.depth = int(r->open.size());
        r->out->push_back(std::move(e));
        index = long(r->out->size() - 1);
    }
    // Pushed even past the limit, so that on_end pops the entry of the matching element.
    r->open.push_back(index);
    r->texts.emplace_back();
}

void XMLCALL on_end(void* user, const XML_Char*) {
    auto* r = static_cast<Reader*>(user);
    if (r->open.empty()) return;
    if (r->open.back() >= 0)
        (*r->out)[size_t(r->open.back())].text = utf8_to_macroman(trimmed(r->texts.back()));
    r->open.pop_back();
    r->texts.pop_back();
}

void XMLCALL on_text(void* user, const XML_Char* s, int len) {
    auto* r = static_cast<Reader*>(user);
    // The size is checked before appending, so one piece may carry the text past 65536 bytes;
    // later pieces are dropped.
    if (!r->texts.empty() && r->texts.back().size() < 65536) r->texts.back().append(s, size_t(len));
}

void XMLCALL on_doctype(void* user, const XML_Char*, const XML_Char*, const XML_Char*, int) {
    auto* r = static_cast<Reader*>(user);
    r->refused = true;
    // XML_FALSE makes the stop final, so XML_Parse returns an error.
    XML_StopParser(r->parser, XML_FALSE); // an answer with a DTD is not one of ours
}

} // namespace

bool read_xml_elements(const std::string& utf8_text, std::vector<XmlElement>& out,
                       size_t max_elements) {
    out.clear();
    XML_Parser parser = XML_ParserCreate("UTF-8");
    if (!parser) return false;
    Reader reader;
    reader.out = &out;
    reader.max = max_elements;
    reader.parser = parser;
    XML_SetUserData(parser, &reader);
    XML_SetElementHandler(parser, on_start, on_end);
    XML_SetCharacterDataHandler(parser, on_text);
    XML_SetStartDoctypeDeclHandler(parser, on_doctype);
    XML_SetParamEntityParsing(parser, XML_PARAM_ENTITY_PARSING_NEVER);
    // The last argument marks the input as complete, so empty text or an unclosed element fails
    // here.
    const bool ok = XML_Parse(parser, utf8_text.data(), int(utf8_text.size()), 1) == XML_STATUS_OK;
    XML_ParserFree(parser);
    return ok && !reader.refused;
}

} // namespace platform
