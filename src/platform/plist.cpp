// The list-file property-list reader and writer (see plist.h).
#include "platform/plist.h"
#include "platform/plist_pieces.h"

#include "platform/text.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

namespace {

constexpr std::string_view kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                   "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                                   "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                                   "<plist version=\"1.0\">\n"
                                   "<array>\n";
constexpr std::string_view kTail = "</array>\n</plist>\n";
constexpr std::string_view kOpen = "\t<string>";
constexpr std::string_view kClose = "</string>\n";
constexpr size_t kLongestForm = 5; // "&amp;"

// The stored form of each Mac Roman byte inside a <string>: its UTF-8 form, or the predefined
// entity for the three markup characters. Built once.
struct ByteForms {
    std::array<std::string, 256> form;
    std::array<uint8_t, 256> length;             // form[c].size()
    std::array<std::array<char, 8>, 256> padded; // form[c], zero-padded to eight bytes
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
            padded[c] = {};
            std::memcpy(padded[c].data(), form[c].data(), form[c].size());
        }
    }
};

// Texts are scanned sixteen bytes at a time: a block's mask has bit k set when byte k is one of
// the bytes that needs more than copying (a byte with the high bit, or one of the markup
// characters given), so runs of plain text are copied whole and only those bytes are looked at.
constexpr size_t kBlock = 16;

template <char A, char B, char C> inline unsigned block_mask(const char* p) {
#if defined(__SSE2__)
    __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    __m128i markup = _mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi8(b, _mm_set1_epi8(A)), _mm_cmpeq_epi8(b, _mm_set1_epi8(B))),
        _mm_cmpeq_epi8(b, _mm_set1_epi8(C)));
    return unsigned(_mm_movemask_epi8(_mm_or_si128(b, markup))); // the high bit, or markup
#else
    unsigned mask = 0;
    for (size_t k = 0; k < kBlock; ++k) {
        char c = p[k];
        if ((static_cast<unsigned char>(c) & 0x80) || c == A || c == B || c == C) mask |= 1u << k;
    }
    return mask;
#endif
}

// Bytes the writer must store in another form.
inline unsigned escape_mask(const char* p) {
    return block_mask<'&', '<', '>'>(p);
}
// Bytes the reader must decode: only references and UTF-8 do.
inline unsigned decode_mask(const char* p) {
    return block_mask<'&', '&', '&'>(p);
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

// The usual <string> element: character data, perhaps with references and UTF-8, straight up
// to "</string>". Decoded in one pass into the Mac Roman text. Equal in result to decoding the
// references into UTF-8 and converting that (a reference never yields a continuation byte, so
// no UTF-8 sequence can straddle one).

// The code point of a character reference or predefined entity at p (standing on '&', with its
// ';' before `end`); p moves past it. False when it is malformed: the document is then refused.
bool read_reference(const char*& p, const char* end, char32_t& u) {
    constexpr size_t kLongest = 12; // characters between '&' and ';'
    size_t room = std::min(size_t(end - p), kLongest + 1);
    const char* semi = static_cast<const char*>(std::memchr(p, ';', room));
    if (!semi) return false;
    std::string_view ent(p + 1, size_t(semi - p - 1));
    p = semi + 1;
    if (ent == "amp")
        u = '&';
    else if (ent == "lt")
        u = '<';
    else if (ent == "gt")
        u = '>';
    else if (ent == "quot")
        u = '"';
    else if (ent == "apos")
        u = '\'';
    else if (ent.size() >= 2 && ent[0] == '#') {
        bool hex = ent[1] == 'x' || ent[1] == 'X';
        std::string_view digits = ent.substr(hex ? 2 : 1);
        if (digits.empty()) return false;
        unsigned long v = 0;
        for (char d : digits) {
            int x;
            if (d >= '0' && d <= '9')
                x = d - '0';
            else if (hex && d >= 'a' && d <= 'f')
                x = d - 'a' + 10;
            else if (hex && d >= 'A' && d <= 'F')
                x = d - 'A' + 10;
            else
                return false;
            v = v * (hex ? 16 : 10) + unsigned(x);
            if (v > 0x10FFFF) return false;
        }
        if (v == 0 || (v >= 0xD800 && v <= 0xDFFF)) return false;
        u = char32_t(v);
    } else {
        return false;
    }
    return true;
}

// The code point of the UTF-8 sequence at p (a byte with the high bit), which must end before
// `end`; p moves past it, or by one byte when it is broken (result false).
bool read_utf8(const char*& p, const char* end, char32_t& u) {
    unsigned char b = static_cast<unsigned char>(*p);
    int extra = (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0 || end - p <= extra) {
        ++p;
        return false;
    }
    u = b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char cb = static_cast<unsigned char>(p[k]);
        if ((cb & 0xC0) != 0x80) {
            ++p;
            return false;
        }
        u = (u << 6) | (cb & 0x3F);
    }
    p += extra + 1;
    return true;
}

// Decodes one reference or UTF-8 sequence at p into `w`. False when a reference is malformed.
inline bool decode_one(const char*& p, const char* end, char*& w, bool& unconvertible) {
    char32_t u = 0;
    if (*p == '&') {
        if (!read_reference(p, end, u)) return false;
    } else if (!read_utf8(p, end, u)) {
        unconvertible = true;
        return true;
    }
    int m = unicode_to_macroman(u);
    if (m < 0)
        unconvertible = true;
    else
        *w++ = char(m);
    return true;
}

// Decodes the character data [p, end) (no markup in it) into `out` as Mac Roman; the document
// goes on readable up to `limit` (the closing tag at least). False when a reference is
// malformed; `unconvertible` is set when a character has no Mac Roman form or the UTF-8 is
// broken.
bool decode_text(const char* p, const char* end, const char* limit, std::string& out,
                 bool& unconvertible) {
    // The text is never longer than its stored form and the output never runs ahead of the
    // input, so with one block of room to spare a whole block can be copied ahead of where the
    // next special byte lands; bytes past `end` are copied but not counted.
    out.resize(size_t(end - p) + kBlock);
    char* w = out.data();
    while (p < end && size_t(limit - p) >= kBlock) {
        unsigned mask = decode_mask(p);
        std::memcpy(w, p, kBlock);
        size_t left = size_t(end - p);
        if (left < kBlock) mask &= (1u << left) - 1;
        if (mask == 0) {
            size_t n = std::min(left, kBlock);
            p += n;
            w += n;
            continue;
        }
        int plain = __builtin_ctz(mask);
        p += plain;
        w += plain;
        if (!decode_one(p, end, w, unconvertible)) return false;
    }
    while (p < end) { // only at the very end of a document
        unsigned char b = static_cast<unsigned char>(*p);
        if (b < 0x80 && b != '&') {
            *w++ = char(b);
            ++p;
        } else if (!decode_one(p, end, w, unconvertible)) {
            return false;
        }
    }
    out.resize(size_t(w - out.data()));
    return true;
}

// Copies n bytes (n < 16) with a few fixed-size moves.
inline void copy_short(char* w, const char* p, size_t n) {
    if (n >= 8) {
        uint64_t a, b;
        std::memcpy(&a, p, 8);
        std::memcpy(&b, p + n - 8, 8);
        std::memcpy(w, &a, 8);
        std::memcpy(w + n - 8, &b, 8);
    } else if (n >= 4) {
        uint32_t a, b;
        std::memcpy(&a, p, 4);
        std::memcpy(&b, p + n - 4, 4);
        std::memcpy(w, &a, 4);
        std::memcpy(w + n - 4, &b, 4);
    } else if (n > 0) {
        w[0] = p[0];
        w[n / 2] = p[n / 2];
        w[n - 1] = p[n - 1];
    }
}

// The escape mask of the last n bytes of a text (n < 16), bit k for byte end - n + k. A text
// of a block or more is read as its last block; a shorter one byte by byte.
inline unsigned tail_mask(std::string_view t, size_t n, const ByteForms& forms) {
    const char* end = t.data() + t.size();
    if (t.size() >= kBlock) return escape_mask(end - kBlock) >> (kBlock - n);
    unsigned mask = 0;
    for (size_t k = 0; k < n; ++k)
        mask |= unsigned(forms.length[static_cast<unsigned char>(end[-std::ptrdiff_t(n - k)])] != 1)
                << k;
    return mask;
}

// Writes the stored form of the texts at `w`, which has room for it; the end of what was
// written. Whole blocks, and each byte's form padded to eight bytes, are stored ahead of where
// the next piece lands and then overwritten: a block is stored only while a block of the text is
// left, and a byte's form is followed by at least the closing tag and the tail, so nothing is
// stored outside the room.
char* write_element(char* w, std::string_view t, const ByteForms& forms) {
    static_assert(kClose.size() + kTail.size() >= 8);
    auto put = [&w](std::string_view s) {
        std::memcpy(w, s.data(), s.size());
        w += s.size();
    };
    auto put_byte = [&w, &forms](unsigned char c) {
        std::memcpy(w, forms.padded[c].data(), 8);
        w += forms.length[c];
    };
    put(kOpen);
    const char* p = t.data();
    const char* end = p + t.size();
    while (size_t(end - p) >= kBlock) {
        unsigned mask = escape_mask(p);
        std::memcpy(w, p, kBlock);
        if (mask == 0) {
            p += kBlock;
            w += kBlock;
            continue;
        }
        int plain = __builtin_ctz(mask);
        p += plain;
        w += plain;
        put_byte(static_cast<unsigned char>(*p++));
    }
    if (size_t left = size_t(end - p)) {
        for (unsigned mask = tail_mask(t, left, forms); mask != 0;) {
            int plain = __builtin_ctz(mask);
            copy_short(w, p, size_t(plain));
            p += plain;
            w += plain;
            put_byte(static_cast<unsigned char>(*p++));
            mask >>= plain + 1;
        }
        copy_short(w, p, size_t(end - p));
        w += end - p;
    }
    put(kClose);
    return w;
}

char* write_texts(char* w, const std::vector<std::string>& texts) {
    const ByteForms& forms = byte_forms();
    std::memcpy(w, kHead.data(), kHead.size());
    w += kHead.size();
    for (const auto& t : texts)
        w = write_element(w, t, forms);
    std::memcpy(w, kTail.data(), kTail.size());
    return w + kTail.size();
}

// What the bytes of `mask` (bit k for p[k]) add beyond themselves when stored.
inline size_t extra_bytes(const char* p, unsigned mask, const ByteForms& forms) {
    size_t extra = 0;
    for (; mask != 0; mask &= mask - 1)
        extra += forms.length[static_cast<unsigned char>(p[__builtin_ctz(mask)])] - 1u;
    return extra;
}

// The size of the stored form with every byte at its longest form.
size_t longest_form(const std::vector<std::string>& texts) {
    size_t bytes = kHead.size() + kTail.size() + texts.size() * (kOpen.size() + kClose.size());
    for (const auto& t : texts)
        bytes += t.size() * kLongestForm;
    return bytes;
}

// Scratch memory is kept up to this size; a longer list is sized exactly.
constexpr size_t kScratchKept = size_t(1) << 20;

} // namespace

void plist_append_strings(std::string& out, const std::vector<std::string>& texts) {
    const ByteForms& forms = byte_forms();
    // Sized exactly first: each byte that is not stored as itself adds its form's extra bytes.
    size_t need = kHead.size() + kTail.size() + texts.size() * (kOpen.size() + kClose.size());
    for (const auto& t : texts) {
        const char* p = t.data();
        size_t n = t.size(), i = 0;
        need += n;
        for (; i + kBlock <= n; i += kBlock)
            need += extra_bytes(p + i, escape_mask(p + i), forms);
        if (n > i) need += extra_bytes(p + i, tail_mask(t, n - i, forms), forms);
    }
    size_t at = out.size();
    out.resize(at + need);
    write_texts(out.data() + at, texts);
}

std::string_view plist_write_strings_to(std::string& scratch,
                                        const std::vector<std::string>& texts) {
    size_t room = longest_form(texts);
    if (room > kScratchKept) {
        scratch.clear();
        plist_append_strings(scratch, texts);
        return scratch;
    }
    // Room for the longest form: one pass, no sizing. The scratch is grown, never shrunk, so
    // its bytes are set (zero-filled) only once.
    if (scratch.size() < room) scratch.resize(room);
    char* end = write_texts(scratch.data(), texts);
    return std::string_view(scratch.data(), size_t(end - scratch.data()));
}

size_t plist_room(const std::vector<std::string>& texts) {
    return longest_form(texts);
}

char* plist_put_head(char* w) {
    std::memcpy(w, kHead.data(), kHead.size());
    return w + kHead.size();
}

char* plist_put_element(char* w, std::string_view text) {
    return write_element(w, text, byte_forms());
}

char* plist_put_tail(char* w) {
    std::memcpy(w, kTail.data(), kTail.size());
    return w + kTail.size();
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
            c.skip_space();
            if (c.starts("<string>")) { // the usual element, without the general tag reader
                c.p += 8;
                const char* lt =
                    static_cast<const char*>(std::memchr(c.p, '<', size_t(c.end - c.p)));
                if (lt && c.end - lt >= 9 && std::memcmp(lt, "</string>", 9) == 0) {
                    std::string& entry = next();
                    bool unconvertible = false;
                    if (!decode_text(c.p, lt, c.end, entry, unconvertible)) return fail();
                    if (unconvertible || entry.size() > max_chars) entry.clear();
                    c.p = lt + 9;
                    continue;
                }
                tag = Tag{"string", false, false}; // markup inside: the general reader
            } else if (!c.skip_misc() || !read_tag(c, tag)) {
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
