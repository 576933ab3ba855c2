// Importing item and contact files: read whole, checked line by line, then written.
#include "exchange/file_import.h"

#include "common/dates.h"
#include "common/field_buffer.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/list_numbers.h"
#include "common/notices.h"
#include "common/numbers.h"
#include "common/report_state.h"
#include "common/session_state.h"
#include "common/sheets.h"
#include "common/tab_numbers.h"
#include "common/text_rules.h"
#include "exchange/iif_import.h"
#include "exchange/import_text.h"
#include "layout/backdrop_and_palettes.h"
#include "platform/app.h"
#include "platform/dialogs.h"
#include "platform/event_pump.h"
#include "platform/files.h"
#include "records/record_save.h"
#include "storage/dynamic_arrays.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/record_cache.h"
#include "storage/shared_records.h"
#include "storage/tab_import.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <unordered_map>
#include <unordered_set>

namespace {

constexpr size_t kFieldChars = 254;
constexpr size_t kMaxFields = 850;
constexpr int kColumns = 100;
constexpr int kStockColumn = 9;
constexpr int kComponentQtyBase = 300;
constexpr int kComponentIdBase = 310;
constexpr int kHistoryFirst = 500;
// From this many lines the record folder is listed once rather than each key looked up.
constexpr size_t kListFromLines = 500;

// One line as read: columns from 1 (entry 0 unused), and its number as an editor counts.
struct Line {
    int32_t number = 0;
    std::vector<std::string> cols;
    std::vector<size_t> cut; // columns whose text was longer than a field keeps
    const std::string& col(size_t c) const {
        static const std::string none;
        return c < cols.size() ? cols[c] : none;
    }
};

// The characters an imported field keeps: 12, 18 and 32-122 without '$' and '[' .. '^'; the
// double quote too unless `no_quote`. Letters above 127 only from a converted UTF-8 file.
bool keeps(unsigned char c, bool converted, bool no_quote) {
    if (c >= 128) return converted;
    if (c == 12 || c == 18) return true;
    if (c < 32 || c > 122) return false;
    if (c == '$' || (c >= 91 && c <= 94)) return false;
    return !(no_quote && c == '"');
}

// A field a spreadsheet quoted because it holds a line break: "Two<CR>Lines" with "" for a quote.
struct QuotedField {
    std::string text;   // the value without its quotes, each line break (CR, LF, CR LF) a blank
    int32_t breaks = 0; // the line breaks inside; 0: not such a field (read as it stands)
    size_t end = 0;     // the index after the closing quote
};

// How far a quoted field may run before its opening quote is taken as a plain character.
constexpr size_t kQuotedFieldSpan = 32 * 1024;

// The quoted field opening at text[open]: closed by a quote before a TAB, a line end or the end
// of the text. A one-line quoted value is left as it stands (it keeps its quotes).
QuotedField quoted_field(const std::string& text, size_t open) {
    QuotedField q;
    const size_t limit = std::min(text.size(), open + kQuotedFieldSpan);
    for (size_t i = open + 1; i < limit; ++i) {
        const char c = text[i];
        if (c == '"') {
            if (i + 1 < text.size() && text[i + 1] == '"') {
                q.text += '"';
                ++i;
                continue;
            }
            const bool closes = i + 1 == text.size() || text[i + 1] == '\t' ||
                                text[i + 1] == '\r' || text[i + 1] == '\n';
            if (!closes) break;
            q.end = i + 1;
            return q.breaks > 0 ? q : QuotedField{};
        }
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            q.text += ' ';
            ++q.breaks;
        } else {
            q.text += c;
        }
    }
    return {};
}

// Splits the text into lines (CR, LF or CR LF end one) and fields (TAB); an IIF file loses its
// quotes once a line has begun with a tag.
std::vector<Line> read_lines(const std::string& text, bool converted, bool iif) {
    std::vector<Line> lines;
    Line line;
    std::string field;
    bool tagged = false; // an IIF row tag has been seen
    int32_t number = 1;
    bool field_cut = false;
    auto keep = [&](unsigned char c, bool no_quote) {
        if (!keeps(c, converted, no_quote)) return;
        if (field.size() < kFieldChars)
            field += char(c);
        else
            field_cut = true;
    };
    auto close_field = [&]() {
        if (field_cut) line.cut.push_back(line.cols.size());
        field_cut = false;
        if (line.cols.size() <= kMaxFields) line.cols.push_back(field);
        field.clear();
    };
    auto close_line = [&]() {
        close_field();
        line.number = number++;
        if (iif && !tagged && iif_row_kind(line.col(1)) != IifRow::None) tagged = true;
        lines.push_back(std::move(line));
        line = Line{};
        line.cols.emplace_back(); // column 0
    };
    line.cols.emplace_back();
    bool pending = false;
    int32_t inner_breaks = 0; // line breaks inside quoted fields of the line being read
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '"' && field.empty() && !(iif && tagged)) {
            const QuotedField q = quoted_field(text, i);
            if (q.breaks > 0) {
                for (char k : q.text)
                    keep(static_cast<unsigned char>(k), false);
                inner_breaks += q.breaks;
                i = q.end - 1;
                pending = true;
                continue;
            }
        }
        if (c == 13 || c == 10) {
            close_line();
            number += inner_breaks;
            inner_breaks = 0;
            if (c == 13 && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            pending = false;
        } else if (c == 9) {
            close_field();
            pending = true;
        } else {
            pending = true;
            keep(c, iif && tagged);
        }
    }
    if (pending) close_line();
    return lines;
}

std::string upper(std::string s) {
    for (char& c : s)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Item fields that hold figures (prices, stock, costs, reorder point and maximum, on order, the
// to-date sums and the units).
constexpr int kFigureFields[] = {3, 4, 5, 6, 9, 10, 11, 19, 20, 21, 27, 28, 31, 33, 34};

bool is_figure_field(int table, int field) {
    return table == kItemsTab && std::find(std::begin(kFigureFields), std::end(kFigureFields),
                                           field) != std::end(kFigureFields);
}

bool has_digit(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool is_number(const std::string& text) {
    const std::string t = rtrim(ltrim(text));
    if (t.empty()) return false;
    char* end = nullptr;
    std::strtod(t.c_str(), &end);
    return end && *end == '\0';
}

// What one line does to one record.
struct Planned {
    int32_t line = 0;
    std::string key;
    std::map<int, std::string> sets; // record field -> text
    bool stock = false;              // column 9 changes the stock by a figure
    int stock_field = 0;
    double stock_figure = 0;
    int component = 0; // 1-10: the component place this line fills
};

struct Skip {
    int32_t line;
    std::string reason;
};

// The column map of the own format, by table.
std::array<int16_t, kColumns + 1> own_format_map(int table) {
    std::array<int16_t, kColumns + 1> m{};
    if (table == kItemsTab) {
        m[2] = 1;
        m[3] = 2;
        for (int c = 4; c <= 9; ++c)
            m[size_t(c)] = int16_t(c + 8); // 12-17
        m[10] = 9;
        m[11] = 10;
        m[12] = 11;
        for (int c = 13; c <= 16; ++c)
            m[size_t(c)] = int16_t(c - 10); // prices 1-4
        m[18] = 19;
        m[19] = 20;
        m[20] = 7;
    } else {
        m[2] = 2;
        m[3] = 3;
        m[4] = 4;
        m[5] = 6;
        m[6] = 7;
        m[7] = 8;
        m[8] = 1;
        m[11] = 10;
        m[12] = 12;
        m[13] = 13;
    }
    return m;
}

// The header row of a tab-delimited file: each column's field by its label (the highest field
// of an equal label wins), or by its number where no label is that text (the database export
// names an unlabelled field so).
std::array<int16_t, kColumns + 1> header_map(const Line& header, int table) {
    std::array<int16_t, kColumns + 1> m{};
    for (int c = 1; c <= kColumns; ++c) {
        const std::string label = upper(ltrim(rtrim(header.col(size_t(c)))));
        if (label.empty()) continue;
        for (int f = 1; f <= kColumns; ++f)
            if (upper(rtrim(g_field_label_A[size_t(f)][size_t(table)])) == label)
                m[size_t(c)] = int16_t(f);
        const bool digits =
            label.size() <= 3 &&
            std::all_of(label.begin(), label.end(), [](char d) { return d >= '0' && d <= '9'; });
        if (m[size_t(c)] == 0 && digits) {
            const int f = std::atoi(label.c_str());
            if (f >= 1 && f <= kColumns) m[size_t(c)] = int16_t(f);
        }
    }
    return m;
}

bool record_exists(int folder, const std::string& key) {
    std::string path;
    return folder_file_path(folder, key, path) == platform::kNoErr;
}

// Keys that name one record file: the file lookup ignores the case of letters.
std::string file_key(const std::string& key) {
    std::string k = key;
    for (char& c : k)
        if (c >= 'A' && c <= 'Z') c = char(c + 32);
    return k;
}

// The lines of one record, written together under one lock.
struct RecordRun {
    std::string key;
    bool exists = false;       // stored before the import
    std::vector<size_t> lines; // into Importer::planned, in file order
};

class Importer {
public:
    Importer(int table, int folder, size_t lines)
        : table_(table), folder_(folder), listed_(lines < kListFromLines ? -1 : 0) {}

    void plan(const std::vector<Line>& lines);
    void write();
    std::vector<Skip> skips;
    std::vector<Skip> notes; // lines taken, but cut or doubtful
    std::vector<Planned> planned;
    std::vector<RecordRun> runs;
    int32_t created = 0, changed = 0;
    bool failed = false;
    std::vector<std::string> written;

private:
    void plan_mapped(const Line& line, const std::array<int16_t, kColumns + 1>& map);
    void plan_iif(const Line& line);
    void check_and_keep(Planned p, const Line& line);
    std::vector<RecordField> changes_of(const RecordRun& r, const std::vector<std::string>& stored,
                                        std::vector<std::string>& rec);

    int table_, folder_;
    std::string last_record_key_; // the key of the last record line (components)
    bool last_record_ok_ = false;
    int components_ = 0;
    bool stored(const std::string& key);
    bool listed_free(const std::string& key) const;

    IifFieldOrders iif_;
    std::unordered_map<std::string, size_t> run_of_; // file key -> its entry of runs
    // The record folder's names, listed once (lower-case); `listed_` 0 not yet, 1 listed, -1
    // each key is looked up (a short file, or the folder could not be listed). Names beyond ASCII
    // fold otherwise: misses then look again.
    int listed_ = 0;
    bool folded_others_ = false;
    std::unordered_set<std::string> names_;
};

bool Importer::stored(const std::string& key) {
    if (listed_ == 0) {
        int err = platform::kNoErr;
        const auto entries = platform::list_folder(folder_path(folder_), &err, false);
        listed_ = err == platform::kNoErr ? 1 : -1;
        for (const auto& e : entries) {
            names_.insert(file_key(e.name));
            for (char c : e.name)
                folded_others_ = folded_others_ || static_cast<unsigned char>(c) >= 128;
        }
    }
    if (listed_ < 0) return record_exists(folder_, key);
    const std::string disk = platform::db_file_name(key);
    if (names_.count(file_key(disk)) != 0) return true;
    const bool ascii = std::all_of(disk.begin(), disk.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 128; });
    return ascii && !folded_others_ ? false : record_exists(folder_, key);
}

// A new record may be written without a look at the folder: its names, listed under the folder's
// lock, hold neither the record nor a pending change of it. Names that fold beyond ASCII are
// looked up.
bool Importer::listed_free(const std::string& key) const {
    if (listed_ != 1 || folded_others_) return false;
    const std::string disk = platform::db_file_name(key);
    const bool ascii = std::all_of(disk.begin(), disk.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 128; });
    return ascii && names_.count(file_key(disk)) == 0 &&
           names_.count(file_key("." + disk + ".pending")) == 0;
}

void Importer::check_and_keep(Planned p, const Line& line) {
    (void)line;
    p.key = rtrim(ltrim(p.key));
    if (p.key.empty()) {
        skips.push_back({p.line, "no key"});
        return;
    }
    if (p.key.size() > size_t(kMaxKeyChars)) {
        skips.push_back({p.line, "key longer than 29 characters"});
        return;
    }
    if (p.stock && !is_number(p.sets.count(-1) ? p.sets[-1] : std::string())) {
        skips.push_back({p.line, "stock figure is no number"});
        return;
    }
    p.sets.erase(-1);
    // Each record is looked up once: later lines of it know whether it is stored or planned.
    const std::string fk = file_key(p.key);
    auto run = run_of_.find(fk);
    const bool exists = run != run_of_.end() || stored(p.key);
    if (p.component == 0) {
        auto f1 = p.sets.find(1);
        if (f1 != p.sets.end() && f1->second != p.key) {
            skips.push_back({p.line, "field 1 differs from the key"});
            return;
        }
        if (!exists && f1 == p.sets.end()) {
            skips.push_back({p.line, "a new record without field 1"});
            return;
        }
    }
    if (run == run_of_.end()) {
        run = run_of_.emplace(fk, runs.size()).first;
        runs.push_back({p.key, exists, {}});
    } else if (p.component == 0) {
        for (size_t i : runs[run->second].lines)
            if (planned[i].component == 0) {
                notes.push_back({p.line, "ID " + p.key + " is on line " +
                                             std::to_string(planned[i].line) +
                                             " too; this later line's fields win"});
                break;
            }
    }
    runs[run->second].lines.push_back(planned.size());
    planned.push_back(std::move(p));
}

void Importer::plan_mapped(const Line& line, const std::array<int16_t, kColumns + 1>& map) {
    Planned p;
    p.line = line.number;
    const bool tab = g_importmethod == kImportTabDelimited;
    std::string first = line.col(1);
    if (tab && !first.empty() && first[0] == '*') {
        // A component of the last record line.
        if (!last_record_ok_) {
            skips.push_back({p.line, "a component without a record line"});
            return;
        }
        ++components_;
        if (components_ > kMaxComponents) {
            skips.push_back({p.line, "component past the tenth"});
            return;
        }
        if (table_ != kItemsTab) {
            skips.push_back({p.line, "a component outside the items table"});
            return;
        }
        p.key = last_record_key_;
        p.component = components_;
        p.sets[kComponentIdBase + components_] = first.substr(1);
        p.sets[kComponentQtyBase + components_] = line.col(3);
        check_and_keep(std::move(p), line);
        return;
    }
    p.key = tab ? first : line.col(2);
    components_ = 0;
    for (int c = 1; c <= kColumns; ++c) {
        const std::string& v = line.col(size_t(c));
        if (v.empty() || map[size_t(c)] <= 0) continue;
        const int f = map[size_t(c)];
        if (table_ == kItemsTab && c == kStockColumn &&
            (g_inventory_update_method == 1 || g_inventory_update_method == 2)) {
            p.stock = true;
            p.stock_field = f;
            p.stock_figure = text_value(v);
            p.sets[-1] = v; // checked, then dropped
            continue;
        }
        if (table_ == kItemsTab && c == kStockColumn && g_inventory_update_method != 0) continue;
        if (is_figure_field(table_, f) && !has_digit(v))
            notes.push_back({p.line, "field " + std::to_string(f) + " \"" + v +
                                         "\" is no number (stored as it stands)"});
        for (size_t cut : line.cut)
            if (cut == size_t(c))
                notes.push_back({p.line, "column " + std::to_string(c) + " cut to its first " +
                                             std::to_string(kFieldChars) + " characters"});
        p.sets[f] = v;
    }
    const size_t before = planned.size();
    const std::string key = rtrim(ltrim(p.key));
    check_and_keep(std::move(p), line);
    last_record_ok_ = planned.size() > before;
    last_record_key_ = key;
}

void Importer::plan_iif(const Line& line) {
    const IifRow kind = iif_row_kind(line.col(1));
    if (kind == IifRow::ItemHeader || kind == IifRow::CustomerHeader) {
        iif_take_header(kind, line.cols, iif_);
        return;
    }
    if (kind == IifRow::None) return; // other tags and their rows make no record
    if ((kind == IifRow::Item) != (table_ == kItemsTab)) return; // the other table's rows
    const auto& order = kind == IifRow::Item ? iif_.item : iif_.customer;
    Planned p;
    p.line = line.number;
    p.key = line.col(2);
    for (int f = 1; f <= kColumns; ++f) {
        const int c = order[size_t(f)];
        if (c > 0 && !line.col(size_t(c)).empty()) p.sets[f] = line.col(size_t(c));
    }
    check_and_keep(std::move(p), line);
}

// The columns of a line up to its last one with text.
size_t columns_used(const Line& line) {
    size_t n = line.cols.size();
    while (n > 1 && line.cols[n - 1].empty())
        --n;
    return n - 1;
}

void Importer::plan(const std::vector<Line>& lines) {
    std::array<int16_t, kColumns + 1> map{};
    size_t named = 0; // the header's columns
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        if (g_importmethod == kImportIif) {
            plan_iif(line);
            continue;
        }
        if (i == 0) {
            map = g_importmethod == kImportOwnFormat ? own_format_map(table_)
                                                     : header_map(line, table_);
            for (int c = 0; c <= kColumns; ++c)
                g_field_import_A[size_t(c)] = map[size_t(c)];
            named = columns_used(line);
            continue;
        }
        // An empty line (a CR LF pair's second half in other programs' counting) is no record.
        if (line.cols.size() <= 2 && line.col(1).empty()) continue;
        // A short row leaves the fields of its missing columns as they are: a column may have
        // slipped, so it is named too.
        const size_t has = line.cols.size() - 1;
        if (g_importmethod == kImportTabDelimited && columns_used(line) > named)
            notes.push_back({line.number, std::to_string(columns_used(line)) +
                                              " columns where the header names " +
                                              std::to_string(named) +
                                              "; the columns past it were not read"});
        else if (g_importmethod == kImportTabDelimited && has < named)
            notes.push_back({line.number, std::to_string(has) + " columns where the header names " +
                                              std::to_string(named) +
                                              "; the missing ones were left as they are"});
        plan_mapped(line, map);
    }
}

void apply_defaults(std::vector<std::string>& rec, int table) {
    auto at = [&](int f) -> std::string& {
        if (rec.size() <= size_t(f)) rec.resize(size_t(f) + 1);
        return rec[size_t(f)];
    };
    auto fill = [&](int f, const char* text) {
        if (at(f).empty()) at(f) = text;
    };
    if (table == kContactsTab) {
        fill(13, "Customer");
        fill(14, "1");
        fill(15, "1");
        return;
    }
    if (at(8) == "Y") at(8) = "1";
    if (at(8) == "N") at(8) = "0";
    if (g_importmethod == kImportOwnFormat) at(8) = "1";
    fill(29, "1");
    fill(31, "1");
    fill(30, "Each");
    fill(32, "Each");
    fill(15, "Inventory");
}

// The changes the run's lines make to the record as stored (empty for a new one): `rec` gets the
// record they leave. The stock lines' history lines are made in the record list, which then
// holds the stored record with them.
std::vector<RecordField> Importer::changes_of(const RecordRun& r,
                                              const std::vector<std::string>& stored,
                                              std::vector<std::string>& rec) {
    static const std::string kNone;
    rec = stored;
    auto at = [&](int f) -> std::string& {
        if (rec.size() <= size_t(f)) rec.resize(size_t(f) + 1);
        return rec[size_t(f)];
    };
    std::vector<RecordField> changes;
    std::vector<double> figures; // the stock changes, in file order
    int stock_field = 0;
    bool defaults = false;
    for (size_t i : r.lines) {
        const Planned& p = planned[i];
        for (const auto& [f, v] : p.sets)
            at(f) = v;
        defaults = defaults || p.component == 0;
        if (!p.stock) continue;
        if (figures.empty()) gStringList_A[kRecordList] = stored;
        figures.push_back(p.stock_figure);
        stock_field = p.stock_field;
        create_import_entry(r.key, p.stock_figure, "Import update");
    }
    if (!figures.empty()) {
        const bool add = g_inventory_update_method == 1;
        RecordField stock(stock_field, {});
        stock.from_stored = [figures, add](const std::string& s) {
            std::string t = s;
            for (double figure : figures)
                t = number_text(text_value(t) + (add ? figure : -figure));
            return t;
        };
        changes.push_back(std::move(stock));
        const std::vector<std::string>& history = gStringList_A[kRecordList];
        for (size_t f = size_t(kHistoryFirst); f < history.size(); ++f)
            if (f >= stored.size() || history[f] != stored[f])
                changes.emplace_back(int(f), history[f]);
    }
    if (defaults) apply_defaults(rec, table_);
    for (size_t f = 1; f < rec.size(); ++f) {
        const std::string& old = f < stored.size() ? stored[f] : kNone;
        if (rec[f] != old) changes.emplace_back(int(f), rec[f]);
    }
    return changes;
}

void Importer::write() {
    // The row table grows once for the new records, not row by row.
    const int array = row_table_of(table_);
    int32_t made = 0;
    for (const RecordRun& r : runs)
        made += r.exists ? 0 : 1;
    if (array >= 0 && made > 0) dyn_reserve(array, dyn_rows(array) + made + 1);

    constexpr int flags = kSaveStamp | kSaveQuiet;
    int shown = 1; // the bar shows 1 when the file has been read
    for (size_t i = 0; i < runs.size(); ++i) {
        // The bar follows the records written; the window repaints only when it moved.
        const int percent = 1 + int(int64_t(99) * int64_t(i) / int64_t(runs.size()));
        if (percent != shown) {
            shown = percent;
            set_progress_bar(percent);
            platform::keep_windows_painted();
        }
        const RecordRun& r = runs[i];
        int err = 0;
        if (!r.exists) {
            // A new record is written whole.
            std::vector<std::string> rec;
            CFIndexClear(kRecordList);
            const std::vector<RecordField> changes = changes_of(r, {}, rec);
            if (changes.empty()) continue; // nothing would change: not written, not listed
            gStringList_A[kRecordList] = std::move(rec);
            err = save_record(table_, r.key, changes,
                              flags | (listed_free(r.key) ? kSaveListedNew : 0), kRecordList);
        } else {
            // A stored record is changed field by field from what its lock finds stored: read
            // once, so another station's change of it since the listing is built on.
            bool planned_now = false, unchanged = false;
            err = save_record_planned(
                table_, r.key,
                [&](std::vector<RecordField>& changes) {
                    planned_now = true;
                    std::vector<std::string> stored = std::move(gStringList_A[kRecordList]);
                    std::vector<std::string> rec;
                    changes = changes_of(r, stored, rec);
                    gStringList_A[kRecordList] = std::move(stored);
                    unchanged = changes.empty();
                    return unchanged ? kSharedRefused : 0;
                },
                flags, kRecordList);
            if (unchanged) continue; // nothing would change: not written, not listed
            const bool unread =
                err == kRecordMissing || err == kRecordDamaged ||
                (!planned_now && err != platform::kLockErr && err != platform::kLockHeldErr);
            if (err != 0 && unread) {
                skips.push_back(
                    {planned[r.lines.front()].line, "the stored record could not be read"});
                continue;
            }
        }
        if (err != 0) {
            failed = true;
            written.push_back("Line " + std::to_string(planned[r.lines.front()].line) + ": " +
                              r.key + " could not be written (" + std::to_string(err) +
                              "); the import stopped here");
            return;
        }
        (r.exists ? changed : created) += 1;
        written.push_back(std::string(r.exists ? "Changed " : "Created ") + r.key);
    }
}

std::string report_name() {
    const DateTime t = date_time_of(stamp_now());
    char buf[64];
    std::snprintf(buf, sizeof buf, "Import Report %04d-%02d-%02d %02d.%02d.%02d", t.year, t.month,
                  t.day, t.hour, t.minute, t.second);
    return buf;
}

void write_report(ImportOutcome& out) {
    std::string text;
    for (const std::string& l : out.report_lines)
        text += l + "\r";
    std::string path;
    const std::string name = report_name();
    const int where = folder_file_path(kStationFolder, name, path);
    if ((where == platform::kNoErr || where == platform::kFileNotFound) &&
        platform::replace_file(path, text) == platform::kNoErr)
        out.report = name;
    else
        platform::console_line("The import report could not be written");
}

} // namespace

void import_bytes(const std::string& raw) {
    ImportOutcome out;
    const int table = gAT;
    const int folder = table == kItemsTab ? kItemFolder : kContactFolder;
    g_database_folder = int16_t(folder);
    bool converted = false;
    const std::string text = import_text_form(raw, converted);
    const std::vector<Line> lines = read_lines(text, converted, g_importmethod == kImportIif);
    out.lines = int32_t(lines.size());

    Importer imp(table, folder, lines.size());
    // One lock for the whole import: other stations' record changes wait for it, no lock file is
    // made for each record, and the folder's names the plan lists stay true while it writes.
    const HeldRowColumns columns; // no layout changes while the records are written
    const int lock = with_folder_lock(folder, [&] {
        const RowsInStepWithFolder rows(table);
        imp.plan(lines);
        imp.write();
        return 0;
    });
    if (lock != 0) {
        imp.plan(lines); // the report still names the lines that would have been skipped
        imp.failed = true;
        imp.written.push_back("The records could not be locked (" + std::to_string(lock) +
                              "); nothing was written");
    }

    out.created = imp.created;
    out.changed = imp.changed;
    out.skipped = int32_t(imp.skips.size());
    out.failed = imp.failed;
    out.report_lines.push_back("Import Report " + localdate(0));
    for (const Skip& s : imp.skips)
        out.report_lines.push_back("Line " + std::to_string(s.line) + " skipped: " + s.reason);
    std::vector<Skip> notes = imp.notes;
    std::stable_sort(notes.begin(), notes.end(),
                     [](const Skip& a, const Skip& b) { return a.line < b.line; });
    for (const Skip& s : notes)
        out.report_lines.push_back("Line " + std::to_string(s.line) + ": " + s.reason);
    out.noted = int32_t(notes.size());
    for (const std::string& w : imp.written)
        out.report_lines.push_back(w);
    write_report(out);
    showmessage("Import: " + std::to_string(out.created) + " created, " +
                std::to_string(out.changed) + " changed, " + std::to_string(out.skipped) +
                " skipped" +
                (out.noted > 0 ? ", " + std::to_string(out.noted) + " lines to check" : "") +
                (out.failed ? "; a write failed" : ""));
    g_last_import = std::move(out);
}

int import_file(const std::string& name, int folder, int mode) {
    (void)folder; // a named file always comes from the preferences folder
    g_last_import = {};
    for (int k = 0; k <= kColumns; ++k)
        g_array_A[size_t(k)].clear();
    g_field_import_A = {};
    g_import_field_order_A = {};
    g_QBimport = 0;
    g_array_A[kLastRecordKeySlot].clear();

    const int table = gAT;
    if (table != kItemsTab && table != kContactsTab) {
        g_last_import.refused = true;
        showmessage("Imports go into the items or the contacts table only");
        gWR = 1;
        return 0;
    }
    std::string path;
    if (mode == kImportAsk) {
        if (!platform::choose_file("Select the Data file to Import", {}, path)) path.clear();
    } else if (!name.empty()) {
        const int where = folder_file_path(kStationFolder, name, path);
        if (where != platform::kNoErr) path.clear();
    }
    if (!path.empty()) {
        std::string bytes;
        const int64_t size = platform::file_size(path);
        const bool small = size >= 0 && size <= kMaxImportBytes;
        if (small && platform::read_whole_file(path, bytes) == platform::kNoErr) {
            MakeProgressWindow();
            progress_status("Importing");
            set_progress_bar(1);
            import_bytes(bytes);
            closesheet();
        } else {
            g_last_import.refused = true;
            const std::string why = small ? "" : " (larger than 64 MiB)";
            platform::console_line("Import: " + path + " could not be read" + why);
            showmessage("The file " + platform::file_name_of(path) + " could not be read" + why);
        }
    }
    g_parent_total = g_last_import.lines;
    g_index_change_A[size_t(table)] = 1;
    gWR = 1;
    return 0;
}

int import_file(int mode) {
    return import_file(std::string(), kStationFolder, mode);
}
