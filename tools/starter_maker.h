// The starter database maker: reads the readable description of a database (layouts, list
// files, preferences) and writes the database folder through the program's own writers, so the
// files are exactly what the program itself would save.
//
// A description is a folder of UTF-8 text files; a line whose first non-blank character is '#'
// is a comment, and so is the rest of a line from a lone '#', blank lines are ignored, texts with
// blanks are written in double quotes (a double quote inside one is written \", a line break \r).
//
//   layouts/*.txt   one layout record each:
//                     file "DB Layout"           the layout file (folder 5)
//                     record 3                   the record number within it (or a range,
//                                                record 1-110: the same cells in each)
//                     labels "DB OrderFields" 1  optional: where the cells' labels are kept (the
//                                                field-name file and its set, 1 = entries 1-100,
//                                                2 = entries 101-200); without it no cell may
//                                                carry a label
//                   then one line per cell:
//                     cell top left bottom right kind shape align format box frame
//                          font size style back text [options] "label"
//                   shape square|rounded|n, align default|left|centre|right|n,
//                   format text|picture|money|number|barcode|box|n, box plain|none|n,
//                   frame none|framed|n, font Arial|Times|Courier|n, style plain or words
//                   joined by '+' (bold, italic, underline, outline, shadow) or n, colours
//                   #rrggbb. Options: grid (a column of the lines area), anchor=d (kept d
//                   pixels from the right edge), order=n (field tab order), and the raw rows
//                   c4= c5= f4= f5= for what has no name.
//   lists/*.txt     one list file each: file "Name", optional folder n (default 5), then
//                   lines n "text" (entry n). Labels of layouts are merged into field-name
//                   files described here or made anew.
//   records/*.txt   record files: folder n, fields f1 f2 ... (f1 = 1, the key), then one line
//                   of quoted texts per record, saved as a list file named by its key.
//   pictures/n/*    pictures for database folder n, copied as they are; a PNG named
//                   "x.jpg.png" is written as the JPEG "x.jpg" (the names the program asks for).
//   preferences.txt lines n "text": preference n, saved as the preference file.
//
// Several descriptions make one database, each adding to the ones before it (the demo shop on
// the starter database): list entries and layout records add up (two texts for one entry are a
// mistake), a later description may add cells to a single record an earlier one made (never a
// cell it has), and a later preference replaces an earlier one.
//
// The maker checks everything before it writes anything: a cell number outside 0-100, a
// rectangle whose bottom or right lies above or left of its top or left, a number out of
// range, an unknown word or two texts for one list entry are reported with file and line.
// It never writes a password: the preference entries of the role passwords are refused.
#pragma once

#include "common/folder_numbers.h"
#include "common/list_numbers.h"
#include "platform/draw.h"
#include "platform/files.h"
#include "platform/fonts.h"
#include "platform/text.h"
#include "storage/cell_tables.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/layout_records.h"
#include "storage/list_files.h"
#include "storage/preferences.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace starter {

// One thing wrong with a description, where it was found.
struct Problem {
    std::string file;
    int line = 0;
    std::string text;
};

inline std::string describe(const Problem& p) {
    return p.file + (p.line > 0 ? ":" + std::to_string(p.line) : std::string()) + ": " + p.text;
}

// One cell as the description gives it, already in the tables' terms.
struct Cell {
    int number = 0;
    int16_t rect[6] = {};             // g_cell_A rows 0-5
    int16_t font[6] = {};             // g_font_A rows 0-5
    uint16_t color[6] = {};           // g_color_A rows 0-5
    int16_t wfield[6] = {};           // g_wfield_A rows 0-5
    std::optional<std::string> label; // Mac Roman; absent when "-" is given
    int line = 0;
};

struct Layout {
    std::string source; // the description file's name
    std::string file;   // layout file name (Mac Roman)
    int record = -1;
    int last_record = -1;    // the range's last record; -1: the one record alone
    std::string labels_file; // empty: no labels kept
    int label_set = 1;
    std::vector<Cell> cells;
};

struct ListFile {
    std::string source;
    std::string file;
    int folder = kDefaultFolder;
    std::map<int, std::string> entries; // Mac Roman texts by entry number
    std::map<int, std::string> origin;  // where each entry was given, for conflicts
};

// A picture the database holds: a file of a description's pictures folder.
struct Picture {
    std::string source;         // the description file's name
    std::filesystem::path path; // where it is read from
    int folder = 0;             // the database folder it goes to
    std::string name;           // its name there (Mac Roman)
};

struct Description {
    std::vector<Layout> layouts;
    std::vector<Picture> pictures;
    std::map<std::pair<int, std::string>, ListFile> lists; // by folder and file name
    std::map<int, std::string> preferences;
    std::map<std::pair<std::string, int>, std::string> records; // layout (file, record) -> source
};

namespace detail {

constexpr int kScratchLayer = 150; // the layer the maker packs records from
constexpr int kLastPreference = 499;
constexpr int kFirstRolePassword = 91; // entries 91-96 hold the role passwords
constexpr int kLastRolePassword = 96;

// Splits a line into words; a double-quoted text is one word (its quotes kept, so an empty text
// stays a word). False when a quote is left open.
inline bool split_words(const std::string& line, std::vector<std::string>& words) {
    words.clear();
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        if (i >= line.size()) break;
        std::string w;
        if (line[i] == '"') {
            w += '"';
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '\\' && i < line.size()) {
                    char n = line[i++];
                    w += n == 'r' ? '\r' : n == 't' ? '\t' : n;
                } else if (c == '"') {
                    closed = true;
                    break;
                } else {
                    w += c;
                }
            }
            if (!closed) return false;
            w += '"';
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t')
                w += line[i++];
            if (w == "#") break; // the rest of the line is a comment
        }
        words.push_back(w);
    }
    return true;
}

inline bool quoted(const std::string& w) {
    return w.size() >= 2 && w.front() == '"' && w.back() == '"';
}

inline std::string unquote(const std::string& w) {
    return quoted(w) ? w.substr(1, w.size() - 2) : w;
}

inline std::optional<long> number(const std::string& w) {
    if (w.empty()) return std::nullopt;
    char* end = nullptr;
    long v = std::strtol(w.c_str(), &end, 10);
    if (*end != '\0') return std::nullopt;
    return v;
}

// A word that is a number in [lo, hi] or one of the named values.
inline std::optional<int> choice(const std::string& w, const std::map<std::string, int>& names,
                                 long lo, long hi) {
    auto it = names.find(w);
    if (it != names.end()) return it->second;
    auto n = number(w);
    if (n && *n >= lo && *n <= hi) return int(*n);
    return std::nullopt;
}

inline std::optional<uint16_t> colour_part(const std::string& hex) {
    char* end = nullptr;
    long v = std::strtol(hex.c_str(), &end, 16);
    if (*end != '\0' || hex.size() != 2) return std::nullopt;
    return uint16_t(v * 257); // 0xff becomes 0xffff
}

inline bool colour(const std::string& w, uint16_t out[3]) {
    if (w.size() != 7 || w[0] != '#') return false;
    for (int k = 0; k < 3; ++k) {
        auto part = colour_part(w.substr(size_t(1 + 2 * k), 2));
        if (!part) return false;
        out[k] = *part;
    }
    return true;
}

inline std::optional<int> style(const std::string& w) {
    static const std::map<std::string, int> bits = {
        {"plain", 0}, {"bold", 1}, {"italic", 2}, {"underline", 4}, {"outline", 8}, {"shadow", 16}};
    if (auto n = number(w))
        return *n >= 0 && *n <= 127 ? std::optional<int>(int(*n)) : std::nullopt;
    int v = 0;
    std::stringstream parts(w);
    std::string part;
    while (std::getline(parts, part, '+')) {
        auto it = bits.find(part);
        if (it == bits.end()) return std::nullopt;
        v |= it->second;
    }
    return v;
}

inline std::optional<int> font(const std::string& w) {
    if (auto n = number(w))
        return *n >= 0 && *n <= 32767 ? std::optional<int>(int(*n)) : std::nullopt;
    for (const char* known : {"Arial", "Helvetica", "Times", "Courier"})
        if (w == known) return platform::font_number(w);
    return std::nullopt;
}

inline bool read_text_file(const std::filesystem::path& p, std::string& out) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// Lines of a description file without comments and blank lines, with their numbers.
inline std::vector<std::pair<int, std::string>> content_lines(const std::string& text) {
    std::vector<std::pair<int, std::string>> lines;
    std::stringstream in(text);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        lines.emplace_back(n, line);
    }
    return lines;
}

inline std::optional<std::string> mac_text(const std::string& utf8) {
    std::string out;
    if (!platform::utf8_to_macroman(utf8, out) || out.size() > kMaxText) return std::nullopt;
    return out;
}

// Parses the cell words (the line starts with a number); false with a problem added.
inline bool parse_cell(const std::vector<std::string>& w, Cell& cell, std::string& why) {
    static const std::map<std::string, int> shapes = {{"square", 0}, {"rounded", 4}};
    static const std::map<std::string, int> aligns = {
        {"default", 0}, {"left", 1}, {"centre", 2}, {"center", 2}, {"right", 3}};
    static const std::map<std::string, int> formats = {{"text", 0},   {"picture", 2}, {"money", 3},
                                                       {"number", 4}, {"barcode", 8}, {"box", 100}};
    static const std::map<std::string, int> boxes = {{"plain", 0}, {"none", 10}};
    static const std::map<std::string, int> frames = {{"none", 0}, {"framed", 4}};
    constexpr size_t kFixedWords = 16; // cell .. text colour
    if (w.size() < kFixedWords + 1) {
        why = "a cell line needs 16 values and a label";
        return false;
    }
    auto n = number(w[0]);
    if (!n || *n < 0 || *n >= kLayoutStoredCells) {
        why = "cell number " + w[0] + " is not 0-100";
        return false;
    }
    cell.number = int(*n);
    for (int k = 0; k < 4; ++k) {
        auto v = number(w[size_t(1 + k)]);
        if (!v || *v < -32768 || *v > 32767) {
            why = "rectangle value " + w[size_t(1 + k)] + " is not a number";
            return false;
        }
        cell.rect[k] = int16_t(*v);
    }
    if (cell.rect[2] < cell.rect[0] || cell.rect[3] < cell.rect[1]) {
        why = "rectangle ends before it starts";
        return false;
    }
    struct Field {
        const std::map<std::string, int>* names;
        long lo, hi;
        int16_t* target;
        const char* what;
    };
    static const std::map<std::string, int> none;
    const Field fields[] = {
        {&none, 0, 32767, &cell.wfield[0], "kind"},
        {&shapes, 0, 32767, &cell.wfield[1], "shape"},
        {&aligns, 0, 3, &cell.wfield[2], "alignment"},
        {&formats, 0, 32767, &cell.wfield[3], "format"},
        {&boxes, 0, 32767, &cell.wfield[4], "box"},
        {&frames, 0, 32767, &cell.wfield[5], "frame"},
    };
    for (size_t k = 0; k < 6; ++k) {
        auto v = choice(w[5 + k], *fields[k].names, fields[k].lo, fields[k].hi);
        if (!v) {
            why = std::string(fields[k].what) + " " + w[5 + k] + " is not known";
            return false;
        }
        *fields[k].target = int16_t(*v);
    }
    auto f = font(w[11]);
    auto size = number(w[12]);
    auto st = style(w[13]);
    if (!f) {
        why = "font " + w[11] + " is not known";
        return false;
    }
    if (!size || *size < 0 || *size > 200) {
        why = "size " + w[12] + " is not 0-200";
        return false;
    }
    if (!st) {
        why = "style " + w[13] + " is not known";
        return false;
    }
    cell.font[0] = int16_t(*f);
    cell.font[1] = int16_t(*size);
    cell.font[2] = int16_t(*st);
    if (!colour(w[14], cell.color) || !colour(w[15], cell.color + 3)) {
        why = "colours are written #rrggbb";
        return false;
    }
    bool anchored = false, ordered = false;
    for (size_t k = kFixedWords; k + 1 < w.size(); ++k) {
        const std::string& o = w[k];
        if (o == "grid") {
            cell.font[3] = 1;
            continue;
        }
        size_t eq = o.find('=');
        auto v = eq == std::string::npos ? std::nullopt : number(o.substr(eq + 1));
        std::string key = eq == std::string::npos ? o : o.substr(0, eq);
        if (!v || *v < -32768 || *v > 32767) {
            why = "option " + o + " is not known";
            return false;
        }
        if (key == "anchor") {
            cell.rect[5] = 1;
            cell.font[5] = int16_t(*v);
            anchored = true;
        } else if (key == "order") {
            cell.font[5] = int16_t(*v);
            ordered = true;
        } else if (key == "c4") {
            cell.rect[4] = int16_t(*v);
        } else if (key == "c5") {
            cell.rect[5] = int16_t(*v);
        } else if (key == "f4") {
            cell.font[4] = int16_t(*v);
        } else if (key == "f5") {
            cell.font[5] = int16_t(*v);
        } else {
            why = "option " + o + " is not known";
            return false;
        }
    }
    if (anchored && ordered) {
        why = "anchor and order share one row: give one";
        return false;
    }
    const std::string& label = w.back();
    if (label == "-") {
        cell.label.reset();
    } else if (!quoted(label)) {
        why = "the label comes last, in double quotes (or -)";
        return false;
    } else {
        auto text = mac_text(unquote(label));
        if (!text) {
            why = "label is not a text of at most 255 Mac Roman characters";
            return false;
        }
        cell.label = *text;
    }
    return true;
}

} // namespace detail

// Parses one layout description; problems are added to `problems`.
inline Layout parse_layout(const std::string& text, const std::string& source,
                           std::vector<Problem>& problems) {
    Layout layout;
    layout.source = source;
    std::vector<std::string> w;
    std::map<int, int> seen; // cell number -> line
    for (const auto& [n, line] : detail::content_lines(text)) {
        if (!detail::split_words(line, w)) {
            problems.push_back({source, n, "a double quote is left open"});
            continue;
        }
        if (w[0] == "file" && w.size() == 2 && detail::quoted(w[1])) {
            auto name = detail::mac_text(detail::unquote(w[1]));
            if (!name || name->empty() || name->size() > kLayoutFileNameMax)
                problems.push_back({source, n, "the file name is empty or too long"});
            else
                layout.file = *name;
        } else if (w[0] == "record" && w.size() == 2) {
            const size_t dash = w[1].find('-', 1);
            auto r = detail::number(w[1].substr(0, dash));
            auto last = dash == std::string::npos ? r : detail::number(w[1].substr(dash + 1));
            if (!r || !last || *r < 0 || *last > 200 || *last < *r) {
                problems.push_back({source, n, "record " + w[1] + " is not 0-200"});
            } else {
                layout.record = int(*r);
                layout.last_record = dash == std::string::npos ? -1 : int(*last);
            }
        } else if (w[0] == "labels" && w.size() == 3 && detail::quoted(w[1])) {
            auto set = detail::number(w[2]);
            auto name = detail::mac_text(detail::unquote(w[1]));
            if (!set || (*set != 1 && *set != 2) || !name || name->empty()) {
                problems.push_back({source, n, "labels take a file name and set 1 or 2"});
            } else {
                layout.labels_file = *name;
                layout.label_set = int(*set);
            }
        } else if (detail::number(w[0])) {
            Cell cell;
            cell.line = n;
            std::string why;
            if (!detail::parse_cell(w, cell, why)) {
                problems.push_back({source, n, why});
                continue;
            }
            if (seen.count(cell.number)) {
                problems.push_back({source, n,
                                    "cell " + std::to_string(cell.number) +
                                        " is given again (first on line " +
                                        std::to_string(seen[cell.number]) + ")"});
                continue;
            }
            seen[cell.number] = n;
            if (cell.label && !cell.label->empty() && layout.labels_file.empty())
                problems.push_back({source, n, "a label needs a labels line before the cells"});
            layout.cells.push_back(cell);
        } else {
            problems.push_back({source, n, "not understood: " + w[0]});
        }
    }
    if (layout.file.empty()) problems.push_back({source, 0, "no file line"});
    if (layout.record < 0) problems.push_back({source, 0, "no record line"});
    return layout;
}

// Parses a list description (`file`, `folder`, entries).
inline ListFile parse_list(const std::string& text, const std::string& source,
                           std::vector<Problem>& problems) {
    ListFile list;
    list.source = source;
    std::vector<std::string> w;
    for (const auto& [n, line] : detail::content_lines(text)) {
        if (!detail::split_words(line, w)) {
            problems.push_back({source, n, "a double quote is left open"});
            continue;
        }
        if (w[0] == "file" && w.size() == 2 && detail::quoted(w[1])) {
            auto name = detail::mac_text(detail::unquote(w[1]));
            if (!name || name->empty())
                problems.push_back({source, n, "the file name is empty or not Mac Roman"});
            else
                list.file = *name;
        } else if (w[0] == "folder" && w.size() == 2) {
            auto f = detail::number(w[1]);
            if (!f || *f < 0 || *f >= kFolderSlots)
                problems.push_back({source, n, "folder " + w[1] + " is not a folder number"});
            else
                list.folder = int(*f);
        } else if (auto k = detail::number(w[0]); k && w.size() == 2 && detail::quoted(w[1])) {
            auto value = detail::mac_text(detail::unquote(w[1]));
            if (*k < 1 || *k > 100000 || !value) {
                problems.push_back({source, n, "entry " + w[0] + " is out of range or too long"});
            } else if (list.entries.count(int(*k))) {
                problems.push_back({source, n, "entry " + w[0] + " is given twice"});
            } else {
                list.entries[int(*k)] = *value;
                list.origin[int(*k)] = source + ":" + std::to_string(n);
            }
        } else {
            problems.push_back({source, n, "not understood: " + w[0]});
        }
    }
    if (list.file.empty()) problems.push_back({source, 0, "no file line"});
    return list;
}

// Parses the preferences description; the role passwords are refused.
inline std::map<int, std::string> parse_preferences(const std::string& text,
                                                    const std::string& source,
                                                    std::vector<Problem>& problems) {
    std::map<int, std::string> prefs;
    std::vector<std::string> w;
    for (const auto& [n, line] : detail::content_lines(text)) {
        auto k = detail::split_words(line, w) && w.size() == 2 && detail::quoted(w[1])
                     ? detail::number(w[0])
                     : std::nullopt;
        auto value = k ? detail::mac_text(detail::unquote(w[1])) : std::nullopt;
        if (!k || !value || *k < 1 || *k > detail::kLastPreference) {
            problems.push_back({source, n, "a preference line is: number \"text\""});
        } else if (*k >= detail::kFirstRolePassword && *k <= detail::kLastRolePassword) {
            problems.push_back(
                {source, n, "role passwords are installation settings, never files"});
        } else if (prefs.count(int(*k))) {
            problems.push_back({source, n, "preference " + w[0] + " is given twice"});
        } else {
            prefs[int(*k)] = *value;
        }
    }
    return prefs;
}

// Files of a description folder's subfolder, in name order.
inline std::vector<std::filesystem::path> description_files(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec))
        if (e.is_regular_file() && e.path().extension() == ".txt") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

// Parses a record table: `folder n`, `fields f1 f2 ...`, then one row of quoted texts per
// record, written as a list file named by its field 1 (an item or contact record file).
inline std::vector<ListFile> parse_records(const std::string& text, const std::string& source,
                                           std::vector<Problem>& problems) {
    std::vector<ListFile> records;
    std::vector<std::string> w;
    std::vector<int> fields;
    int folder = -1;
    for (const auto& [n, line] : detail::content_lines(text)) {
        if (!detail::split_words(line, w)) {
            problems.push_back({source, n, "a double quote is left open"});
            continue;
        }
        if (w[0] == "folder" && w.size() == 2) {
            auto f = detail::number(w[1]);
            if (!f || *f < 0 || *f >= kFolderSlots)
                problems.push_back({source, n, "folder " + w[1] + " is not a folder number"});
            else
                folder = int(*f);
        } else if (w[0] == "fields") {
            fields.clear();
            for (size_t k = 1; k < w.size(); ++k) {
                auto f = detail::number(w[k]);
                if (!f || *f < 1 || *f > 100000) {
                    problems.push_back({source, n, "field " + w[k] + " is not a field number"});
                    break;
                }
                fields.push_back(int(*f));
            }
            if (fields.empty() || fields.front() != 1)
                problems.push_back({source, n, "the fields start with field 1, the record's key"});
        } else if (detail::quoted(w[0])) {
            if (folder < 0 || fields.empty()) {
                problems.push_back({source, n, "a record needs folder and fields lines first"});
                continue;
            }
            if (w.size() != fields.size()) {
                problems.push_back(
                    {source, n, "a record has " + std::to_string(fields.size()) + " fields"});
                continue;
            }
            ListFile r;
            r.source = source;
            r.folder = folder;
            bool ok = true;
            for (size_t k = 0; k < w.size() && ok; ++k) {
                auto value =
                    detail::quoted(w[k]) ? detail::mac_text(detail::unquote(w[k])) : std::nullopt;
                if (!value) {
                    problems.push_back({source, n, "field values are quoted texts"});
                    ok = false;
                } else if (!value->empty()) {
                    r.entries[fields[k]] = *value;
                    r.origin[fields[k]] = source + ":" + std::to_string(n);
                }
            }
            r.file = r.entries.count(1) ? r.entries[1] : std::string();
            if (ok && r.file.empty()) problems.push_back({source, n, "a record needs its key"});
            if (ok && !r.file.empty()) records.push_back(r);
        } else {
            problems.push_back({source, n, "not understood: " + w[0]});
        }
    }
    return records;
}

namespace detail {

// Adds a list file's entries to the description's file of that folder and name; an entry given
// two texts is a mistake.
inline void merge_list(Description& d, const ListFile& list, std::vector<Problem>& problems) {
    ListFile& into = d.lists[{list.folder, list.file}];
    if (into.file.empty()) {
        into.file = list.file;
        into.folder = list.folder;
        into.source = list.source;
    }
    for (const auto& [k, text] : list.entries) {
        auto it = into.entries.find(k);
        const std::string& here = list.origin.count(k) ? list.origin.at(k) : list.source;
        if (it != into.entries.end() && it->second != text) {
            const std::string there = into.origin.count(k) ? into.origin[k] : into.source;
            const auto colon = here.rfind(':');
            const int line = colon == std::string::npos ? 0 : std::atoi(here.c_str() + colon + 1);
            problems.push_back(
                {list.source, line,
                 "entry " + std::to_string(k) + " of \"" + list.file + "\" differs from " + there});
            continue;
        }
        into.entries[k] = text;
        into.origin[k] = here;
    }
}

// The layout an earlier description made for this one record, which `layout` adds cells to;
// null when it makes a record of its own (a range, a new record, or one its own folder made).
inline Layout* record_to_add_to(Description& d, const Layout& layout, const std::string& prefix) {
    if (layout.last_record >= 0) return nullptr;
    auto made = d.records.find({layout.file, layout.record});
    if (made == d.records.end() || made->second.rfind(prefix, 0) == 0) return nullptr;
    for (Layout& l : d.layouts)
        if (l.file == layout.file && l.record == layout.record && l.last_record < 0) return &l;
    return nullptr;
}

// Adds the cells of `layout` to `into`: both keep their labels in the same place, and no cell is
// given twice. False (with the problem) when they cannot be added.
inline bool add_cells(Layout& into, const Layout& layout, std::vector<Problem>& problems) {
    if (into.labels_file != layout.labels_file || into.label_set != layout.label_set) {
        problems.push_back(
            {layout.source, 0, "adds to " + into.source + " but keeps its labels elsewhere"});
        return false;
    }
    bool ok = true;
    for (const Cell& c : layout.cells)
        for (const Cell& there : into.cells)
            if (there.number == c.number) {
                problems.push_back({layout.source, c.line,
                                    "cell " + std::to_string(c.number) + " is given in " +
                                        into.source + " already"});
                ok = false;
            }
    if (ok) into.cells.insert(into.cells.end(), layout.cells.begin(), layout.cells.end());
    return ok;
}

} // namespace detail

// Reads one description folder into `d`, after what earlier folders gave: layouts and list
// entries add to theirs (giving one twice with two texts is a mistake), preferences replace.
// `name` prefixes the file names in problems when not empty.
inline void read_description(const std::filesystem::path& source, Description& d,
                             std::vector<Problem>& problems, const std::string& name = {}) {
    const std::string prefix = name.empty() ? std::string() : name + "/";
    std::string text;
    std::map<std::pair<int, std::string>, std::string> described; // this folder's list files
    for (const auto& p : description_files(source / "lists")) {
        detail::read_text_file(p, text);
        ListFile list = parse_list(text, prefix + "lists/" + p.filename().string(), problems);
        if (list.file.empty()) continue;
        if (described.count({list.folder, list.file})) {
            problems.push_back({list.source, 0,
                                "the list file is described twice, first in " +
                                    described[{list.folder, list.file}]});
            continue;
        }
        described[{list.folder, list.file}] = list.source;
        detail::merge_list(d, list, problems);
    }
    for (const auto& p : description_files(source / "records")) {
        detail::read_text_file(p, text);
        for (const ListFile& r :
             parse_records(text, prefix + "records/" + p.filename().string(), problems)) {
            if (d.lists.count({r.folder, r.file}))
                problems.push_back({r.source, 0, "record \"" + r.file + "\" is given twice"});
            else
                detail::merge_list(d, r, problems);
        }
    }
    for (const auto& p : description_files(source / "layouts")) {
        detail::read_text_file(p, text);
        Layout layout = parse_layout(text, prefix + "layouts/" + p.filename().string(), problems);
        // A later description may add cells to one record an earlier description made (the
        // demo shop's own payment buttons); within one description a record is made once.
        Layout* into = detail::record_to_add_to(d, layout, prefix);
        if (into && !detail::add_cells(*into, layout, problems)) continue;
        bool again = false;
        for (int r = layout.record; !into && r <= std::max(layout.record, layout.last_record);
             ++r) {
            auto key = std::make_pair(layout.file, r);
            if (d.records.count(key)) {
                problems.push_back({layout.source, 0, "the same record as " + d.records[key]});
                again = true;
                break;
            }
            d.records[key] = layout.source;
        }
        if (again) continue;
        if (!layout.labels_file.empty()) {
            ListFile labels;
            labels.file = layout.labels_file;
            labels.folder = kDefaultFolder;
            labels.source = layout.source;
            for (const Cell& c : layout.cells) {
                if (!c.label) continue;
                if (c.number < 1) {
                    problems.push_back({layout.source, c.line, "cell 0 has no label entry"});
                    continue;
                }
                const int entry = c.number + (layout.label_set == 2 ? 100 : 0);
                labels.entries[entry] = *c.label;
                labels.origin[entry] = layout.source + ":" + std::to_string(c.line);
            }
            detail::merge_list(d, labels, problems);
        }
        if (!into) d.layouts.push_back(layout);
    }
    std::error_code ec;
    std::vector<std::filesystem::path> pictures;
    for (const auto& e : std::filesystem::recursive_directory_iterator(source / "pictures", ec))
        if (e.is_regular_file()) pictures.push_back(e.path());
    std::sort(pictures.begin(), pictures.end());
    for (const auto& p : pictures) {
        Picture pic;
        pic.source = prefix + std::filesystem::relative(p, source).string();
        pic.path = p;
        auto folder = detail::number(p.parent_path().filename().string());
        auto name = detail::mac_text(p.filename().string());
        if (!folder || *folder < 0 || *folder >= kFolderSlots || !name ||
            p.parent_path().parent_path() != source / "pictures") {
            problems.push_back({pic.source, 0, "a picture lies in pictures/<folder number>/"});
            continue;
        }
        pic.folder = int(*folder);
        pic.name = *name;
        const std::string jpeg = ".jpg.png";
        if (pic.name.size() > jpeg.size() &&
            pic.name.compare(pic.name.size() - jpeg.size(), jpeg.size(), jpeg) == 0)
            pic.name.resize(pic.name.size() - 4);
        d.pictures.push_back(pic);
    }
    std::filesystem::path prefs = source / "preferences.txt";
    if (std::filesystem::exists(prefs)) {
        detail::read_text_file(prefs, text);
        for (const auto& [k, v] : parse_preferences(text, prefix + "preferences.txt", problems))
            d.preferences[k] = v;
    }
}

namespace detail {

inline void clear_scratch() {
    for (int cell = 0; cell < kLayoutStoredCells; ++cell)
        for (int row = 0; row < kCellRows; ++row) {
            cell_at(cell, row, kScratchLayer) = 0;
            font_at(cell, row, kScratchLayer) = 0;
            color_at(cell, row, kScratchLayer) = 0;
            wfield_at(cell, row, kScratchLayer) = 0;
        }
}

inline int write_list(int folder, const std::string& name, const std::map<int, std::string>& e) {
    CFIndexClear(kNamesList);
    for (const auto& [k, text] : e)
        CFIndexSet(kNamesList, k, text);
    int err = save_list(kNamesList, name, folder);
    CFIndexClear(kNamesList);
    return err;
}

// Writes a PNG as the JPEG `to` through an off-screen port, as the program saves pictures.
inline bool png_to_jpeg(const std::string& from, const std::string& to) {
    const int picture = platform::load_picture(from);
    if (picture == 0) return false;
    const platform::Rect frame = platform::picture_frame(picture);
    const int keep = platform::current_port();
    const int port = platform::create_offscreen_port(frame.width(), frame.height());
    platform::set_port(port);
    platform::fill_rect(frame, platform::kWhite);
    platform::draw_picture(picture, frame);
    const bool ok = platform::save_port_image(port, to);
    platform::set_port(keep);
    platform::dispose_offscreen_port(port);
    platform::release_picture(picture);
    return ok;
}

// Copies the files the writers made (never hidden machinery files) into the output folder.
// The modes a database is installed with: the user's and the shop group's, no one else's.
inline void share_by_group(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    constexpr fs::perms kFolder = fs::perms::owner_all | fs::perms::group_all;
    constexpr fs::perms kFile = fs::perms::owner_read | fs::perms::owner_write |
                                fs::perms::group_read | fs::perms::group_write;
    std::error_code ec;
    fs::permissions(root, kFolder, ec);
    for (auto it = fs::recursive_directory_iterator(root, ec);
         it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (ec) break;
        fs::permissions(it->path(), it->is_directory() ? kFolder : kFile, ec);
    }
}

inline int copy_tree(const std::filesystem::path& from, const std::filesystem::path& to,
                     std::vector<Problem>& problems) {
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(from, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (ec) break;
        const auto& p = it->path();
        if (p.filename().string().rfind('.', 0) == 0) {
            if (it->is_directory()) it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file()) continue;
        auto target = to / std::filesystem::relative(p, from);
        std::filesystem::create_directories(target.parent_path(), ec);
        std::filesystem::copy_file(p, target, std::filesystem::copy_options::overwrite_existing,
                                   ec);
        if (ec) {
            problems.push_back({target.string(), 0, "could not be written: " + ec.message()});
            return 1;
        }
    }
    share_by_group(to);
    return 0;
}

} // namespace detail

// Writes the description's database into `database` (a "Lorvik Database" folder of the
// folder table already made by MakeFolderRefs). Result 0, or 1 with problems added.
inline int write_database(const Description& d, std::vector<Problem>& problems) {
    for (const Layout& layout : d.layouts) {
        detail::clear_scratch();
        const int L = detail::kScratchLayer;
        for (const Cell& c : layout.cells)
            for (int row = 0; row < kCellRows; ++row) {
                cell_at(c.number, row, L) = c.rect[row];
                font_at(c.number, row, L) = c.font[row];
                color_at(c.number, row, L) = c.color[row];
                wfield_at(c.number, row, L) = c.wfield[row];
            }
        for (int r = layout.record; r <= std::max(layout.record, layout.last_record); ++r)
            if (put_layout_record(L, r, layout.file, g_windowlayout_folder) != 0) {
                problems.push_back({layout.source, 0, "the layout record could not be written"});
                return 1;
            }
    }
    detail::clear_scratch();
    for (const auto& [key, list] : d.lists)
        if (detail::write_list(list.folder, list.file, list.entries) != 0) {
            problems.push_back({list.source, 0, "the list file could not be written"});
            return 1;
        }
    for (const Picture& pic : d.pictures) {
        std::string path;
        const int err = folder_file_path(pic.folder, pic.name, path);
        bool ok = err == platform::kNoErr || err == platform::kFileNotFound;
        if (ok && pic.path.filename().string() != pic.name) {
            ok = detail::png_to_jpeg(pic.path.string(), path);
        } else if (ok) {
            std::string bytes;
            ok = detail::read_text_file(pic.path, bytes) &&
                 platform::replace_file(path, bytes) == platform::kNoErr;
        }
        if (!ok) {
            problems.push_back({pic.source, 0, "the picture could not be written"});
            return 1;
        }
    }
    if (!d.preferences.empty()) {
        CFIndexClear(kPreferenceList);
        for (const auto& [k, text] : d.preferences)
            CFIndexSet(kPreferenceList, k, text);
        int err = save_preferences(0);
        CFIndexClear(kPreferenceList);
        if (err != 0) {
            problems.push_back({"preferences.txt", 0, "the preference file could not be written"});
            return 1;
        }
    }
    return 0;
}

// Makes a database from description folders (each adding to the ones before) into `output`
// (the "Lorvik Database" folder to make; what it held is replaced). `work` is an empty folder
// for the making. Result 0, or 1 with problems added; on problems nothing is written.
inline int make(const std::vector<std::filesystem::path>& sources,
                const std::filesystem::path& output, const std::filesystem::path& work,
                std::vector<Problem>& problems) {
    Description d;
    for (const auto& source : sources)
        read_description(source, d, problems,
                         sources.size() > 1 ? source.filename().string() : std::string());
    if (!problems.empty()) return 1;
    std::error_code ec;
    // Every place the folder table reaches lies in the work folder, never in the user's own.
    using platform::SpecialFolder;
    const std::pair<SpecialFolder, const char*> places[] = {
        {SpecialFolder::Documents, "Documents"},
        {SpecialFolder::Desktop, "Desktop"},
        {SpecialFolder::Preferences, "Preferences"},
        {SpecialFolder::Shared, "Shared"}};
    for (const auto& [which, name] : places) {
        std::filesystem::create_directories(work / name, ec);
        platform::set_special_folder(which, (work / name).string());
    }
    if (MakeFolderRefs(11) != 0) {
        finish_stale_sweep();
        problems.push_back({work.string(), 0, "the database folder tree could not be made"});
        return 1;
    }
    finish_stale_sweep();
    if (write_database(d, problems) != 0) return 1;
    std::filesystem::remove_all(output, ec);
    std::filesystem::create_directories(output, ec);
    return detail::copy_tree(work / "Documents" / "Lorvik Database", output, problems);
}

inline int make(const std::filesystem::path& source, const std::filesystem::path& output,
                const std::filesystem::path& work, std::vector<Problem>& problems) {
    return make(std::vector<std::filesystem::path>{source}, output, work, problems);
}

} // namespace starter
