// The font-number registry: fixed numbers for the classic families, stable numbers derived from
// the name for the rest, and the installed family that draws each.
#include "platform/fonts.h"

#include "platform/text.h"

#include <cctype>
#include <map>
#include <mutex>

namespace platform {

namespace {

struct FontEntry {
    std::string name;      // family name as the system knows it
    std::string installed; // family that draws it here
};

std::mutex g_font_mutex;
std::map<int, FontEntry> g_fonts_by_number; // number -> family
std::map<std::string, int> g_numbers_by_name; // upper-cased name -> number

const char* const kSans = "Liberation Sans";
const char* const kSerif = "Liberation Serif";
const char* const kMono = "Liberation Mono";

std::string upper(const std::string& s) {
    std::string u = s;
    for (char& c : u)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return u;
}

// The installed twin of a family name; the name itself when it is not one we map.
std::string twin_of(const std::string& name) {
    std::string u = upper(name);
    if (u == "ARIAL" || u == "HELVETICA" || u == "GENEVA" || u == "LUCIDA GRANDE" ||
        u == "HELVETICA NEUE" || u == "CHICAGO" || u == "CHARCOAL")
        return kSans;
    if (u == "TIMES" || u == "TIMES NEW ROMAN" || u == "NEW YORK" || u == "GEORGIA")
        return kSerif;
    if (u == "COURIER" || u == "COURIER NEW" || u == "MONACO")
        return kMono;
    return name;
}

void add_fixed(int number, const char* name) {
    g_fonts_by_number[number] = FontEntry{name, twin_of(name)};
    g_numbers_by_name.emplace(upper(name), number);
}

void ensure_registry() {
    if (!g_fonts_by_number.empty())
        return;
    add_fixed(kSystemFont, "Lucida Grande");
    add_fixed(kApplicationFont, "Geneva");
    add_fixed(2, "New York");
    add_fixed(3, "Geneva");
    add_fixed(4, "Monaco");
    add_fixed(20, "Times");
    add_fixed(21, "Helvetica");
    add_fixed(22, "Courier");
    add_fixed(kArialFont, "Arial");
    // Numbers old layouts stored for Arial.
    g_fonts_by_number[2001] = FontEntry{"Arial", kSans};
    g_fonts_by_number[47136] = FontEntry{"Arial", kSans};
}

} // namespace

std::string font_name(int font_number) {
    std::lock_guard<std::mutex> lock(g_font_mutex);
    ensure_registry();
    auto it = g_fonts_by_number.find(font_number & 0xFFFF);
    return it == g_fonts_by_number.end() ? std::string() : it->second.name;
}

int font_number(const std::string& family_name) {
    std::lock_guard<std::mutex> lock(g_font_mutex);
    ensure_registry();
    if (family_name.empty())
        return kSystemFont;
    std::string key = upper(family_name);
    auto it = g_numbers_by_name.find(key);
    if (it != g_numbers_by_name.end())
        return it->second;
    // A stable number from the name (FNV-1a), in 1024-32767, probing past numbers in use, so a
    // layout that stored it finds the same family in the next session.
    uint32_t h = 2166136261u;
    for (unsigned char c : key)
        h = (h ^ c) * 16777619u;
    int n = 1024 + int(h % (32768 - 1024));
    while (g_fonts_by_number.count(n))
        n = n + 1 > 32767 ? 1024 : n + 1;
    g_fonts_by_number[n] = FontEntry{family_name, twin_of(family_name)};
    g_numbers_by_name[key] = n;
    return n;
}

std::string installed_family(int number) {
    std::lock_guard<std::mutex> lock(g_font_mutex);
    ensure_registry();
    auto it = g_fonts_by_number.find(number & 0xFFFF);
    return it == g_fonts_by_number.end() ? std::string(kSans) : it->second.installed;
}

std::vector<std::string> known_font_names() {
    std::lock_guard<std::mutex> lock(g_font_mutex);
    ensure_registry();
    std::vector<std::string> names;
    for (const auto& [upper_name, number] : g_numbers_by_name)
        names.push_back(g_fonts_by_number[number].name);
    return names;
}

} // namespace platform
