// The list-file property-list reader and writer (see plist.h).
#include "platform/plist.h"

#include "platform/text.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace platform {

namespace {

constexpr std::string_view kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                   "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                                   "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                                   "<plist version=\"1.0\">\n"
                                   "<array>\n";
constexpr std::string_view kTail = "</array>\n</plist>\n";

// The stored form of each Mac Roman byte inside a <string>: its UTF-8 form, or the predefined
// entity for the three markup characters. Built once.
struct ByteForms {
    std::array<std::string, 256> form;
    std::array<uint8_t, 256> length; // form[c].size()
    ByteForms() {
        for (int c = 0; c < 256; ++c) {
            if (c == '&')
                form[c] = "&amp;";
            else if (c == '<')
                form[c] = "&lt;";
            else if (c == '>')
                form[c] = "&gt;";
            else {
                std::string s;
                append_utf8(s, macroman_to_unicode(static_cast<unsigned char>(c)));
                form[c] = s;
            }
            length[c] = uint8_t(form[c].size());
        }
    }
};

// True when none of the eight bytes needs a stored form of its own: no byte with the high bit,
// no '&', '<' or '>'.
inline bool plain_word(uint64_t w) {
    constexpr uint64_t kOnes = 0x0101010101010101ULL;
    constexpr uint64_t kHigh = 0x8080808080808080ULL;
    auto has = [](uint64_t v, unsigned char c) {
        uint64_t x = v ^ (kOnes * c);
        return ((x - kOnes) & ~x & kHigh) != 0;
    };
    return (w & kHigh) == 0 && !has(w, '&') && !has(w, '<') && !has(w, '>');
}

const ByteForms& byte_forms() {
    static const ByteForms forms;
    return forms;
}

bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// A forward-only cursor over the document. Every access is bounds-checked.
struct Cursor {
    const char* p;
    const char* end;

    bool at_end() const { return p >= end; }
    bool starts(std::string_view s) const {
        return size_t(end - p) >= s.size() && std::memcmp(p, s.data(), s.size()) == 0;
    }
    void skip_space() {
        while (p < end && is_space(*p))
            ++p;
    }
    // Moves past the next occurrence of `s`; false when there is none.
    bool skip_past(std::string_view s) {
        while (size_t(end - p) >= s.size()) {
            const void* hit = std::memchr(p, s[0], size_t(end - p) - s.size() + 1);
            if (!hit) break;
            p = static_cast<const char*>(hit);
            if (std::memcmp(p, s.data(), s.size()) == 0) {
                p += s.size();
                return true;
            }
            ++p;
        }
        p = end;
        return false;
    }
    // Skips the document type declaration, including an internal subset in brackets.
    bool skip_doctype() {
        int bracket = 0;
        char quote = 0;
        for (; p < end; ++p) {
            char c = *p;
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '[') {
                ++bracket;
            } else if (c == ']') {
                --bracket;
            } else if (c == '>' && bracket <= 0) {
                ++p;
                return true;
            }
        }
        return false;
    }
    // Skips white space, declarations, processing instructions and comments between elements.
    bool skip_misc() {
        for (;;) {
            skip_space();
            if (starts("<?")) {
                if (!skip_past("?>")) return false;
            } else if (starts("<!--")) {
                if (!skip_past("-->")) return false;
            } else if (starts("<!DOCTYPE")) {
                if (!skip_doctype()) return false;
            } else {
                return true;
            }
        }
    }
};

struct Tag {
    std::string_view name;
    bool closing = false;
    bool empty = false; // <name/>
};

// Reads one tag at the cursor (which must stand on '<'), attributes skipped.
bool read_tag(Cursor& c, Tag& tag) {
    if (c.at_end() || *c.p != '<') return false;
    ++c.p;
    tag = Tag{};
    if (!c.at_end() && *c.p == '/') {
        tag.closing = true;
        ++c.p;
    }
    const char* name = c.p;
    while (!c.at_end() && !is_space(*c.p) && *c.p != '/' && *c.p != '>')
        ++c.p;
    tag.name = std::string_view(name, size_t(c.p - name));
    if (tag.name.empty()) return false;
    char quote = 0;
    for (; !c.at_end(); ++c.p) {
        char ch = *c.p;
        if (quote) {
            if (ch == quote) quote = 0;
        } else if (ch == '"' || ch == '\'') {
            quote = ch;
        } else if (ch == '>') {
            tag.empty = c.p[-1] == '/';
            ++c.p;
            return !(tag.closing && tag.empty);
        }
    }
    return false;
}

bool append_code_point(std::string& out, unsigned long u) {
    if (u == 0 || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) return false;
    append_utf8(out, char32_t(u));
    return true;
}

// Decodes one entity or character reference at the cursor (standing on '&').
bool read_entity(Cursor& c, std::string& out) {
    const char* semi = static_cast<const char*>(std::memchr(c.p, ';', size_t(c.end - c.p)));
    if (!semi || semi - c.p > 12) return false;
    std::string_view ent(c.p + 1, size_t(semi - c.p - 1));
    c.p = semi + 1;
    if (ent == "amp")
        out += '&';
    else if (ent == "lt")
        out += '<';
    else if (ent == "gt")
        out += '>';
    else if (ent == "quot")
        out += '"';
    else if (ent == "apos")
        out += '\'';
    else if (ent.size() >= 2 && ent[0] == '#') {
        bool hex = ent[1] == 'x' || ent[1] == 'X';
        std::string_view digits = ent.substr(hex ? 2 : 1);
        if (digits.empty()) return false;
        unsigned long u = 0;
        for (char d : digits) {
            int v;
            if (d >= '0' && d <= '9')
                v = d - '0';
            else if (hex && d >= 'a' && d <= 'f')
                v = d - 'a' + 10;
            else if (hex && d >= 'A' && d <= 'F')
                v = d - 'A' + 10;
            else
                return false;
            u = u * (hex ? 16 : 10) + unsigned(v);
            if (u > 0x10FFFF) return false;
        }
        return append_code_point(out, u);
    } else {
        return false;
    }
    return true;
}

// True when no byte of [p, p + n) has its high bit set, eight bytes at a time.
bool all_ascii(const char* p, size_t n) {
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        if (w & 0x8080808080808080ULL) return false;
    }
    for (; i < n; ++i)
        if (static_cast<unsigned char>(p[i]) >= 0x80) return false;
    return true;
}

// Reads the content of a <string> element up to and including its closing tag, as UTF-8.
// `text` gets the content: a view straight into the document when it is one plain run (almost
// every string), else a view of `utf8`, where references and CDATA were decoded.
bool read_string_content(Cursor& c, std::string& utf8, std::string_view& text) {
    utf8.clear();
    text = {};
    bool decoded = false;
    for (;;) {
        const char* lt = static_cast<const char*>(std::memchr(c.p, '<', size_t(c.end - c.p)));
        if (!lt) return false;
        // The characters before the markup, with their references decoded.
        const char* amp = static_cast<const char*>(std::memchr(c.p, '&', size_t(lt - c.p)));
        if (!decoded && !amp && c.end - lt >= 9 && std::memcmp(lt, "</string>", 9) == 0) {
            text = std::string_view(c.p, size_t(lt - c.p));
            c.p = lt + 9;
            return true;
        }
        decoded = true;
        while (amp) {
            utf8.append(c.p, size_t(amp - c.p));
            c.p = amp;
            if (!read_entity(c, utf8) || c.p > lt) return false;
            amp = static_cast<const char*>(std::memchr(c.p, '&', size_t(lt - c.p)));
        }
        utf8.append(c.p, size_t(lt - c.p));
        c.p = lt;
        if (c.starts("<![CDATA[")) {
            c.p += 9;
            const char* start = c.p;
            if (!c.skip_past("]]>")) return false;
            utf8.append(start, size_t(c.p - 3 - start));
        } else if (c.starts("<!--")) {
            if (!c.skip_past("-->")) return false;
        } else {
            Tag tag;
            text = std::string_view(utf8);
            return read_tag(c, tag) && tag.closing && tag.name == "string";
        }
    }
}

// Skips an element whose opening tag was just read, with everything nested in it.
bool skip_element(Cursor& c) {
    int depth = 1;
    while (depth > 0) {
        if (!c.skip_past("<")) return false;
        --c.p;
        if (c.starts("<!--")) {
            if (!c.skip_past("-->")) return false;
            continue;
        }
        if (c.starts("<![CDATA[")) {
            if (!c.skip_past("]]>")) return false;
            continue;
        }
        Tag tag;
        if (!read_tag(c, tag)) return false;
        if (tag.closing)
            --depth;
        else if (!tag.empty)
            ++depth;
    }
    return true;
}

// The Mac Roman text of a string element, or empty when it is too long or not representable.
void store_text(std::string_view utf8, std::string& out, size_t max_chars) {
    out.clear();
    if (all_ascii(utf8.data(), utf8.size())) {
        if (utf8.size() <= max_chars) out.assign(utf8);
        return;
    }
    if (!utf8_to_macroman(utf8, out) || out.size() > max_chars) out.clear();
}

} // namespace

void plist_append_strings(std::string& out, const std::vector<std::string>& texts) {
    const ByteForms& forms = byte_forms();
    // Size the result exactly, then fill it through a pointer. A text with nothing to escape
    // or convert (the usual case) is copied whole.
    constexpr std::string_view kOpen = "\t<string>";
    constexpr std::string_view kClose = "</string>\n";
    size_t need = kHead.size() + kTail.size() + texts.size() * (kOpen.size() + kClose.size());
    for (const auto& t : texts) {
        const char* p = t.data();
        size_t n = t.size(), i = 0;
        for (; i + 8 <= n; i += 8) {
            uint64_t w;
            std::memcpy(&w, p + i, 8);
            if (plain_word(w)) {
                need += 8;
                continue;
            }
            for (size_t k = i; k < i + 8; ++k)
                need += forms.length[static_cast<unsigned char>(p[k])];
        }
        for (; i < n; ++i)
            need += forms.length[static_cast<unsigned char>(p[i])];
    }
    size_t at = out.size();
    out.resize(at + need);
    char* w = out.data() + at;
    auto put = [&w](std::string_view s) {
        std::memcpy(w, s.data(), s.size());
        w += s.size();
    };
    auto put_byte = [&w, &forms](unsigned char ch) {
        if (ch < 0x80 && forms.length[ch] == 1) {
            *w++ = char(ch);
        } else {
            std::memcpy(w, forms.form[ch].data(), forms.length[ch]);
            w += forms.length[ch];
        }
    };
    put(kHead);
    for (const auto& t : texts) {
        put(kOpen);
        const char* p = t.data();
        size_t n = t.size(), i = 0;
        for (; i + 8 <= n; i += 8) {
            uint64_t word;
            std::memcpy(&word, p + i, 8);
            if (plain_word(word)) {
                std::memcpy(w, &word, 8);
                w += 8;
                continue;
            }
            for (size_t k = i; k < i + 8; ++k)
                put_byte(static_cast<unsigned char>(p[k]));
        }
        for (; i < n; ++i)
            put_byte(static_cast<unsigned char>(p[i]));
        put(kClose);
    }
    put(kTail);
}

std::string plist_write_strings(const std::vector<std::string>& texts) {
    std::string out;
    plist_append_strings(out, texts);
    return out;
}

bool plist_read_strings(std::string_view bytes, std::vector<std::string>& out, size_t max_chars) {
    // Texts already in `out` are overwritten in place, so a caller that reads file after file
    // into the same vector reuses its memory.
    size_t n = 0;
    auto fail = [&out] {
        out.clear();
        return false;
    };
    auto next = [&out, &n]() -> std::string& {
        if (n == out.size()) out.emplace_back();
        std::string& t = out[n++];
        t.clear();
        return t;
    };
    Cursor c{bytes.data(), bytes.data() + bytes.size()};
    if (c.starts("\xEF\xBB\xBF")) c.p += 3;
    Tag tag;
    if (!c.skip_misc() || !read_tag(c, tag) || tag.closing) return fail();
    bool in_plist = false;
    if (tag.name == "plist") {
        if (tag.empty || !c.skip_misc() || !read_tag(c, tag) || tag.closing) return fail();
        in_plist = true;
    }
    if (tag.name != "array") return fail();
    if (!tag.empty) {
        std::string utf8;
        for (;;) {
            if (!c.skip_misc()) return fail();
            if (c.starts("<string>")) { // the usual element, without the general tag reader
                c.p += 8;
                tag = Tag{"string", false, false};
            } else if (!read_tag(c, tag)) {
                return fail();
            }
            if (tag.closing) {
                if (tag.name != "array") return fail();
                break;
            }
            std::string& entry = next();
            if (tag.name == "string") {
                if (tag.empty) continue;
                std::string_view text;
                if (!read_string_content(c, utf8, text)) return fail();
                store_text(text, entry, max_chars);
            } else if (!tag.empty && !skip_element(c)) {
                return fail();
            }
        }
    }
    // A document cut short (a torn write by another program) is not a list file.
    if (in_plist && (!c.skip_misc() || !read_tag(c, tag) || !tag.closing || tag.name != "plist"))
        return fail();
    out.resize(n);
    return true;
}

} // namespace platform
