// The posting record (see posting_record.h) and the carrying out of its effects.
//
// Stored form: fields in a fixed order, each "<length>\n<bytes>\n", lists as their count and
// then their items; then "end\n"; then one line "done <effect>\n" per effect noted done,
// appended and flushed as the effects complete (a torn last line, without its "\n", is ignored).
#include "tender/posting_record.h"

#include "common/folder_numbers.h"
#include "common/open_order.h"
#include "platform/app.h"
#include "platform/files.h"
#include "storage/folders.h"
#include "storage/journal.h"
#include "storage/list_files.h"

#include <cstdio>
#include <string_view>

namespace {

constexpr const char* kPostingName = ".posting";
constexpr int kScratchList = kWorkList;

// Empty when the active-orders folder has no path; writing, reading and discarding the record turn
// that into kNoFolderErr.
std::string record_path() {
    const std::string folder = folder_path(kActiveOrdersFolder);
    return folder.empty() ? std::string() : platform::join_path(folder, kPostingName);
}

// The length goes first so that the text may itself hold newlines: "Sale-00042" is stored as "10",
// a newline, the ten characters and a closing newline.
void put(std::string& out, std::string_view text) {
    out += std::to_string(text.size());
    out += '\n';
    out += text;
    out += '\n';
}

void put_list(std::string& out, const std::vector<std::string>& items) {
    put(out, std::to_string(items.size()));
    for (const std::string& item : items)
        put(out, item);
}

// Reads back what put wrote. A failure sticks: once ok is false, take gives empty text and number
// gives 0, so a caller can read on through many fields and test ok once at the end.
struct Reader {
    std::string_view in;
    size_t at = 0;
    bool ok = true;

    std::string take() {
        size_t nl = in.find('\n', at);
        if (!ok || nl == std::string_view::npos) {
            ok = false;
            return {};
        }
        const size_t length = size_t(std::stoull(std::string(in.substr(at, nl - at)).empty()
                                                     ? "0"
                                                     : std::string(in.substr(at, nl - at))));
        at = nl + 1;
        // The extra 1 is the newline that closes the field, so a field cut off just before it
        // counts as damaged.
        if (at + length + 1 > in.size()) {
            ok = false;
            return {};
        }
        std::string text(in.substr(at, length));
        at += length + 1;
        return text;
    }
    int number() { return std::atoi(take().c_str()); }
    std::vector<std::string> list() {
        // A negative count gives an empty list.
        std::vector<std::string> items(size_t(std::max(0, number())));
        for (std::string& item : items)
            item = take();
        return items;
    }
};

// The order of the fields here is the stored form: read_posting_record takes them back in the same
// order, so a change must be made in both and needs a new form name on the first field.
std::string record_bytes(const PostingRecord& r) {
    std::string out;
    put(out, "Lorvik posting 2");
    put(out, r.id);
    put(out, r.order_name);
    put(out, std::to_string(r.order_folder));
    put(out, std::to_string(r.remove_from));
    put_list(out, r.order_entries);
    put_list(out, r.payments);
    put(out, r.session_name);
    put(out, std::to_string(r.session_after));
    put(out, r.session_records);
    put(out, r.clerk_name);
    put(out, r.clerk_records);
    put(out, std::to_string(r.shared.size()));
    for (const SharedEffect& e : r.shared) {
        put(out, std::to_string(e.folder));
        put(out, e.name);
        put(out, std::to_string(e.adds.size()));
        for (const EntryAdd& a : e.adds) {
            put(out, std::to_string(a.entry));
            char delta[32];
            // Seventeen significant digits bring a double back exactly; 0.1 is written as
            // 0.10000000000000001.
            std::snprintf(delta, sizeof delta, "%.17g", a.delta);
            put(out, delta);
            put(out, a.mask);
            put(out, std::to_string(a.op));
            put(out, a.text);
        }
        put(out, std::to_string(e.reserve_entry));
    }
    put(out, r.prepared ? "1" : "0");
    out += "end\n";
    return out;
}

// Notes an effect done: one flushed append to the record.
int mark(PostingRecord& r, const std::string& effect) {
    if (r.marks.count(effect)) return 0;
    const std::string path = record_path();
    int err = platform::append_file(path, "done " + effect + "\n", true);
    // Noted in memory only after the append succeeded, so a failed mark is tried again instead of
    // being taken for done.
    if (err == 0) r.marks.insert(effect);
    return err;
}

// Stores a list file from entries (entry 0 left empty) through the scratch list.
int store_entries(const std::vector<std::string>& entries, const std::string& name, int folder,
                  int list) {
    // Cleared first, or entries the scratch list still held from its last use would be saved into
    // this file too.
    CFIndexClear(list);
    for (size_t k = 1; k < entries.size(); ++k)
        CFIndexSet(list, long(k), entries[k]);
    return save_list(list, name, folder, kFlushToDisk);
}

// Hands err back unchanged, so a caller can log a failure and test it in one expression; 0 logs
// nothing.
int report(const std::string& what, int err) {
    if (err != 0)
        platform::console_line("Posting: " + what + " could not be written (" +
                               std::to_string(err) + "); it is completed at the next try.");
    return err;
}

} // namespace

int write_posting_record(const PostingRecord& record) {
    const std::string path = record_path();
    if (path.empty()) return kNoFolderErr;
    return platform::replace_file(path, record_bytes(record), true);
}

int read_posting_record(PostingRecord& r) {
    const std::string path = record_path();
    if (path.empty()) return kNoFolderErr;
    std::string bytes;
    int err = platform::read_whole_file(path, bytes);
    if (err != 0) return err;
    Reader in{bytes};
    const std::string form = in.take();
    // Form 1 has no op, text, reserve_entry or prepared. These keep their defaults, and with
    // prepared false a form 1 record counts as committed.
    const bool v2 = form == "Lorvik posting 2";
    if (!v2 && form != "Lorvik posting 1") return kListFileDamaged;
    // Cleared only once the form is known: a failed read or an unknown form leaves the caller's
    // record as it was, while damage found further on leaves it partly filled. Use r only when the
    // result is 0.
    r = PostingRecord{};
    r.id = in.take();
    r.order_name = in.take();
    r.order_folder = in.number();
    r.remove_from = in.number();
    r.order_entries = in.list();
    r.payments = in.list();
    r.session_name = in.take();
    r.session_after = in.number();
    r.session_records = in.take();
    r.clerk_name = in.take();
    r.clerk_records = in.take();
    const int shared = in.number();
    // Testing ok in both loops stops at the first damaged field; otherwise a large count would go
    // on adding empty effects.
    for (int k = 0; k < shared && in.ok; ++k) {
        SharedEffect e;
        e.folder = in.number();
        e.name = in.take();
        const int adds = in.number();
        for (int a = 0; a < adds && in.ok; ++a) {
            EntryAdd add;
            add.entry = in.number();
            add.delta = std::atof(in.take().c_str());
            add.mask = in.take();
            if (v2) {
                add.op = in.number();
                add.text = in.take();
            }
            e.adds.push_back(add);
        }
        if (v2) e.reserve_entry = in.number();
        r.shared.push_back(e);
    }
    if (v2) r.prepared = in.number() != 0;
    // "end" must stand exactly where the last field stopped. This tells a whole record from one
    // cut short or read out of step, before any mark is looked at.
    if (!in.ok || bytes.compare(in.at, 4, "end\n") != 0) return kListFileDamaged;
    std::string_view rest = std::string_view(bytes).substr(in.at + 4);
    while (!rest.empty()) {
        size_t nl = rest.find('\n');
        if (nl == std::string_view::npos) break; // a torn last mark
        std::string_view line = rest.substr(0, nl);
        // The text after "done " is the effect's name as mark was given it: "done shared 0" puts
        // "shared 0" into marks. Other lines are passed over.
        if (line.substr(0, 5) == "done ") r.marks.insert(std::string(line.substr(5)));
        rest = rest.substr(nl + 1);
    }
    return 0;
}

int commit_posting_record(PostingRecord& r) {
    // From this mark on, apply_posting_record carries the posting out instead of dropping its
    // holds. A second call finds the mark and writes nothing.
    return mark(r, "commit");
}

int discard_posting_record() {
    const std::string path = record_path();
    if (path.empty()) return kNoFolderErr;
    int err = platform::remove_file(path);
    // A record that is already gone counts as discarded, so this may be repeated.
    return err == platform::kFileNotFound ? 0 : err;
}

bool posting_committed(const PostingRecord& r) {
    return !r.prepared || r.marks.count("commit") != 0;
}

// Any failing step returns at once and leaves the record in place, so the next call starts again
// from the top. Each step must therefore bear repeating, by a mark, by the hold or pending change
// in the shared record, or by writing the same content again. A new step needs one of these and
// must come before the record is removed.
int apply_posting_record(PostingRecord& r, bool live) {
    int err = 0;
    if (!posting_committed(r)) {
        // Killed before its commit: nothing of it happened but its holds.
        for (const SharedEffect& e : r.shared)
            if (e.reserve_entry != 0 &&
                report(e.name, err = drop_hold(e.folder, e.name, kScratchList, r.id)) != 0)
                return err;
        // Reached only when every hold has been dropped: the record is what names the holds, so
        // deleting it earlier would leave them with nothing to find them by.
        if ((err = discard_posting_record()) != 0) return err;
        return kPostingRolledBack;
    }
    // 1. Shared records, each through its pending change; a held one from its hold.
    for (size_t k = 0; k < r.shared.size(); ++k) {
        const SharedEffect& e = r.shared[k];
        // The name comes from the position in r.shared, so the order of the stored list must not
        // change between tries. The third effect is "shared 2".
        const std::string effect = "shared " + std::to_string(k);
        // A held effect gets no mark: every try calls complete_hold again under the posting's id,
        // the same owner that drop_hold is given in a rollback.
        if (e.reserve_entry != 0) {
            if (report(e.name, err = complete_hold(e.folder, e.name, kScratchList, r.id, e.adds)) !=
                0)
                return err;
            continue;
        }
        // Owned by the effect, not the posting: two effects of one posting may change one
        // record (a customer's credit and history), and each must find its own change.
        err = add_shared_once(e.folder, e.name, kScratchList, r.id + " " + effect, e.adds,
                              r.marks.count(effect) != 0, [&]() { return mark(r, effect); });
        if (report(e.name, err) != 0) return err;
    }
    // 2. The station's own files: each written to the content the record gives, so doing it
    //    again changes nothing.
    if (!r.payments.empty() &&
        report(kPaymentsFile, err = store_entries(r.payments, kPaymentsFile, kActiveOrdersFolder,
                                                  kScratchList)) != 0)
        return err;
    // The session journal needs no mark, because session_after gives the last record before this
    // posting; the clerk's journal below has no such number and relies on its mark.
    if (!r.session_records.empty() &&
        report(r.session_name, err = append_journal_records(kActiveOrdersFolder, r.session_name,
                                                            r.session_records, r.session_after)) !=
            0)
        return err;
    // If the process dies between the append and the mark, the next try appends again, then with
    // kJournalAppendOnce. So live must be false for a record read back from disk, where the append
    // may already have happened.
    if (!r.clerk_records.empty() && !r.marks.count("clerk")) {
        err = append_journal_records(kDayJournalFolder, r.clerk_name, r.clerk_records,
                                     live ? kJournalAppendBlind : kJournalAppendOnce);
        if (report(r.clerk_name, err) != 0 || (err = mark(r, "clerk")) != 0) return err;
    }
    // The new file is stored before the old one is removed: dying in between leaves the order in
    // both folders, not in neither, and the next try finishes the move.
    if (report(r.order_name, err = store_entries(r.order_entries, r.order_name, r.order_folder,
                                                 kScratchList)) != 0)
        return err;
    // With equal folders the removal would delete the file just written. An order going from 20 to
    // 18 is stored in 18 and then removed from 20.
    if (r.remove_from != 0 && r.remove_from != r.order_folder) {
        std::string path;
        if (folder_file_path(r.remove_from, r.order_name, path) == platform::kNoErr &&
            report(r.order_name, err = platform::remove_file(path)) != 0)
            return err;
    }
    // 3. The end of the posting.
    err = platform::remove_file(record_path());
    return err == platform::kFileNotFound ? 0 : err;
}
