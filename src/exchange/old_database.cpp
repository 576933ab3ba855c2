// Converting the previous version's database.
#include "exchange/old_database.h"

#include "common/alerts.h"
#include "common/array_numbers.h"
#include "common/dates.h"
#include "common/field_buffer.h"
#include "common/folder_numbers.h"
#include "common/list_numbers.h"
#include "common/notices.h"
#include "common/sheets.h"
#include "exchange/browser_export.h"
#include "layout/backdrop_and_palettes.h"
#include "platform/app.h"
#include "platform/crypto.h"
#include "platform/files.h"
#include "platform/secrets.h"
#include "setup/preferences_window.h"
#include "storage/dynamic_arrays.h"
#include "storage/folders.h"
#include "storage/journal.h"
#include "storage/list_files.h"

#include <cctype>
#include <cstdio>
#include <utility>

namespace {

// The strings of an old file start at byte 16; of the header before them only the first two bytes
// are checked.
constexpr size_t kOldHeaderBytes = 16;
constexpr size_t kSessionNameChars = 16;
// Counted from 1, so the password is at index 135 of the entries vector.
constexpr int kUploadPasswordEntry = 136;

// Old folder slots.
constexpr int kOldContacts = 41;
constexpr int kOldDefault = 42;
constexpr int kOldItems = 44;
constexpr int kOldGiftCards = 51;
constexpr int kOldSessions = 52;
constexpr int kOldPostedSales = 53;
constexpr int kOldPurchases2010 = 58;
constexpr int kOldPurchases2011 = 59;

// Lines gather in memory and reach the disk only when write_report runs, so a note added after
// that call is not in the report file.
void note(const std::string& line) {
    g_conversion_report.push_back(line);
}

// A file of an old folder: its stored name and its path.
struct OldFile {
    std::string name;
    std::string path;
};

// The files of a folder slot; none when the old database has no such folder.
std::vector<OldFile> files_of(int folder) {
    // Subfolders and names starting with a dot are passed over. The stored name, not the raw file
    // name, is what later calls use to find the counterpart in the current database.
    const std::string path = folder_path(folder);
    if (path.empty()) return {};
    std::vector<OldFile> out;
    for (const auto& e : platform::list_folder(path))
        if (!e.folder && !e.name.empty() && e.name[0] != '.')
            out.push_back({platform::db_name_from_file(e.name), platform::join_path(path, e.name)});
    return out;
}

// The upload password of a converted "Preferences" goes to the secret store, never to a file.
// (entries[0] is entry 1.)
void take_upload_password(std::vector<std::string>& entries) {
    // A list of fewer than 136 entries has no password to take.
    if (entries.size() < size_t(kUploadPasswordEntry)) return;
    std::string& text = entries[size_t(kUploadPasswordEntry - 1)];
    // A secret already in the store wins over the old file's. The entry is wiped and emptied below
    // in either case, so the list saved afterwards holds an empty entry 136.
    if (!text.empty() && !platform::secret_lookup(kUploadPasswordKey))
        platform::secret_store(kUploadPasswordKey, text);
    platform::wipe_secret(text);
    text.clear();
}

// Names starting with "DB " are held back only on the way to the default folder. Four of them get
// their chance later through copy_if_missing.
bool is_program_file(const std::string& name, int to) {
    return to == kDefaultFolder && name.rfind("DB ", 0) == 0;
}

// Only kNoErr counts as stored; a missing file and any other status both give false.
bool stored_in(int folder, const std::string& name) {
    std::string path;
    return folder_file_path(folder, name, path) == platform::kNoErr;
}

// A current file about to be replaced keeps a dated copy first; without it the file stays.
bool replacing_kept(int to, const std::string& name, bool& replaced) {
    // Sets `replaced` for the caller's report line. The result is true when there is nothing to
    // replace or the dated copy was made, and false means the caller must not write.
    replaced = stored_in(to, name);
    if (!replaced || keep_dated_copy(to, name)) return true;
    note("Kept " + name + " (its copy could not be made)");
    return false;
}

// Reads and parses the old file before touching the current one, so an unreadable file costs no
// dated copy and leaves its counterpart alone. Every way out adds one line to the report.
void convert_record_file(const OldFile& e, int to) {
    const std::string& name = e.name;
    if (is_program_file(name, to)) {
        note("Skipped " + name + " (a program file)");
        return;
    }
    std::string bytes;
    std::vector<std::string> entries;
    if (platform::read_whole_file(e.path, bytes) != platform::kNoErr ||
        !old_record_entries(bytes, true, entries)) {
        note("Skipped " + name + " (not an old record file)");
        return;
    }
    bool replaced = false;
    if (!replacing_kept(to, name, replaced)) return;
    // This has to come before the entries are put into the list, or save_list would write the
    // password into the new file.
    if (to == kDefaultFolder && name == "Preferences") take_upload_password(entries);
    // The list is shared scratch space: entries left from a longer file would otherwise be saved
    // behind the ones set here.
    CFIndexClear(kRecordList);
    for (size_t k = 0; k < entries.size(); ++k)
        CFIndexSet(kRecordList, long(k + 1), entries[k]);
    const int err = save_list(kRecordList, name, to);
    CFIndexClear(kRecordList);
    note(err == 0 ? (replaced ? "Replaced " : "Converted ") + name
                  : "Could not write " + name + " (" + std::to_string(err) + ")");
}

void updatefolder(int from, int to) {
    for (const auto& e : files_of(from))
        convert_record_file(e, to);
}

// Like convert_record_file, but the name changes too and the entries are replayed as transactions
// instead of being saved as a list. UpdateLorvik must have set the open session's journal aside
// first, because this empties kSessionJournalArray.
void convert_session_file(const OldFile& e, int to) {
    const std::string& name = e.name;
    const std::string converted = old_session_name(name);
    std::string bytes;
    std::vector<std::string> entries;
    if (converted.empty()) {
        note("Skipped " + name + " (not an old session name)");
        return;
    }
    if (platform::read_whole_file(e.path, bytes) != platform::kNoErr ||
        !old_record_entries(bytes, false, entries)) {
        note("Skipped " + name + " (not an old session file)");
        return;
    }
    bool replaced = false;
    if (!replacing_kept(to, converted, replaced)) return;
    // Each file starts with an empty journal, so transactions of the session converted before it
    // do not end up in this one.
    dyn_empty(kSessionJournalArray);
    CFIndexClear(kRecordList);
    for (size_t k = 0; k < entries.size(); ++k)
        CFIndexSet(kRecordList, long(k + 1), entries[k]);
    // List entries count from 1, and file order becomes the order of the transactions.
    for (long k = 1; k <= long(entries.size()); ++k) {
        extract(int(k), kRecordList);
        AddTransaction();
    }
    CFIndexClear(kRecordList);
    const int err = write_session(converted, to);
    note(err == 0 ? (replaced ? "Replaced " : "Converted ") + converted + " from " + name
                  : "Could not write " + converted);
}

// The folders converted, old slot to current folder, in order.
constexpr std::pair<int, int> kConvertedFolders[] = {{kOldDefault, kDefaultFolder},
                                                     {kOldItems, kItemFolder},
                                                     {kOldContacts, kContactFolder},
                                                     {kOldPostedSales, kCompletedOrdersFolder},
                                                     {kOldPurchases2010, kCompletedOrdersFolder},
                                                     {kOldPurchases2011, kCompletedOrdersFolder},
                                                     {kOldGiftCards, kGiftCardFolder}};

// The current files the conversion would write over, as "folder file" names for the question.
std::vector<std::string> files_replaced() {
    // Uses the same name tests as the conversion but does not open the old files, so a file listed
    // here can still be skipped later as unreadable.
    std::vector<std::string> names;
    for (const auto& [from, to] : kConvertedFolders)
        for (const auto& e : files_of(from))
            if (!is_program_file(e.name, to) && stored_in(to, e.name)) names.push_back(e.name);
    for (const auto& e : files_of(kOldSessions)) {
        const std::string converted = old_session_name(e.name);
        if (!converted.empty() && stored_in(kSessionsFolder, converted)) names.push_back(converted);
    }
    return names;
}

// Asks before anything is written over; true to go on.
bool replacing_agreed(const std::vector<std::string>& names) {
    if (names.empty()) return true;
    // With 15 names the question shows the first 12 followed by " and 3 more", while its title
    // still gives the full count of 15.
    constexpr size_t kNamesShown = 12;
    std::string list;
    for (size_t k = 0; k < names.size() && k < kNamesShown; ++k)
        list += (k == 0 ? "" : ", ") + names[k];
    if (names.size() > kNamesShown)
        list += " and " + std::to_string(names.size() - kNamesShown) + " more";
    return ConfirmDangerousAction(
        "The import replaces " + std::to_string(names.size()) +
            (names.size() == 1 ? " file" : " files") + " of this database.",
        list + ". A dated copy of each replaced file is kept in the history folder.", "Replace");
}

// Copies the bytes unchanged, with no conversion of the content.
void copy_if_missing(const char* name) {
    std::string from, to;
    if (folder_file_path(kOldDefault, name, from) != platform::kNoErr) return;
    // Only a clear "not found" lets the copy go on: a present file stays, and any other status
    // also ends here. The path is used below although the file does not exist yet.
    if (folder_file_path(kDefaultFolder, name, to) != platform::kFileNotFound) return;
    std::string bytes;
    if (platform::read_whole_file(from, bytes) != platform::kNoErr) return;
    if (platform::replace_file(to, bytes) == platform::kNoErr) note("Copied " + std::string(name));
}

void write_report() {
    const DateTime t = date_time_of(stamp_now());
    char buf[64];
    std::snprintf(buf, sizeof buf, "Import Report %04d-%02d-%02d %02d.%02d.%02d", t.year, t.month,
                  t.day, t.hour, t.minute, t.second);
    std::string text;
    for (const std::string& l : g_conversion_report)
        text += l + "\r";
    std::string path;
    // A new report normally has no file yet, so kFileNotFound is as good as kNoErr here; other
    // statuses write nothing. A failed write is ignored, and the lines remain in
    // g_conversion_report.
    const int where = folder_file_path(kStationFolder, buf, path);
    if (where == platform::kNoErr || where == platform::kFileNotFound)
        (void)platform::replace_file(path, text);
}

} // namespace

// Checks the length and the last nine characters only; the first seven may be anything. An empty
// result tells callers to skip the file.
std::string old_session_name(const std::string& name) {
    if (name.size() != kSessionNameChars) return {};
    // Characters 8-16: "_", three digits of the day, "_", four digits of the year.
    const std::string tail = name.substr(7);
    if (tail[0] != '_' || tail[4] != '_') return {};
    // The cast matters because isdigit is undefined for negative char values, which bytes above
    // 127 can be.
    for (size_t i : {1u, 2u, 3u, 5u, 6u, 7u, 8u})
        if (!std::isdigit(static_cast<unsigned char>(tail[i]))) return {};
    // The year moves ahead of the day: "Session_123_2010" gives "_session" + "_2010" + "_123",
    // that is "_session_2010_123".
    return "_session" + name.substr(11, 5) + name.substr(7, 4);
}

// Walks strings that each start with one length byte, so an entry has at most 255 characters. A
// length of 0 still adds an empty entry, which keeps the numbering of those after it.
bool old_record_entries(const std::string& bytes, bool first_is_entry_0,
                        std::vector<std::string>& entries) {
    entries.clear();
    // Two zero bytes mark the format. A file that passes but ends within the 16 header bytes gives
    // true with no entries.
    if (bytes.size() < 2 || bytes[0] != 0 || bytes[1] != 0) return false;
    bool first = true;
    for (size_t at = kOldHeaderBytes; at < bytes.size();) {
        const size_t length = static_cast<unsigned char>(bytes[at]);
        // The incomplete string is dropped, the entries before it are kept and the result is still
        // true.
        if (at + 1 + length > bytes.size()) break; // cut short by the end of the file
        std::string text;
        // Carriage returns are left out of the text but still counted in the step: length 3 with
        // "A", CR, "B" gives "AB" and moves on by 4 bytes.
        for (size_t i = 0; i < length; ++i)
            if (bytes[at + 1 + i] != '\r') text += bytes[at + 1 + i];
        at += 1 + length;
        if (first && first_is_entry_0) {
            first = false;
            continue;
        }
        first = false;
        entries.push_back(std::move(text));
    }
    return true;
}

// Chooses the folder, asks about replacements, converts folder by folder and writes the report.
// Canceling the choice or picking a folder without "data" returns before the previous report lines
// are cleared.
int UpdateLorvik() {
    const int found = ConvertLorvikFiles();
    if (found == kUserCanceledErr) return 0;
    if (found != platform::kNoErr) {
        showmessage("The chosen folder holds no \"data\" folder: it is no Lorvik database");
        return 0;
    }
    g_conversion_report.clear();
    note("Import Report " + localdate(0));
    // Must stay ahead of the first updatefolder call, since nothing has been written up to here.
    // Declining still leaves a report that says so.
    if (!replacing_agreed(files_replaced())) {
        note("Nothing imported: replacing the current files was declined");
        write_report();
        return 0;
    }
    MakeProgressWindow();
    set_progress_bar(1);
    progress_status("Importing Lorvik Database");
    // The updatefolder calls repeat the pairs of kConvertedFolders, which files_replaced uses for
    // the question. A pair added here must be added there too, or its files would be replaced
    // without being listed.
    updatefolder(kOldDefault, kDefaultFolder);
    set_progress_bar(10);
    progress_status("Updating Items Database");
    updatefolder(kOldItems, kItemFolder);
    set_progress_bar(40);
    progress_status("Updating Contacts Database");
    updatefolder(kOldContacts, kContactFolder);
    set_progress_bar(50);
    progress_status("Updating Sales Database");
    updatefolder(kOldPostedSales, kCompletedOrdersFolder);
    progress_status("Updating Purchases Database");
    // Sales and both purchase folders share one target. A purchase file named like one converted
    // just before it replaces that file, after a dated copy.
    updatefolder(kOldPurchases2010, kCompletedOrdersFolder);
    updatefolder(kOldPurchases2011, kCompletedOrdersFolder);
    updatefolder(kOldGiftCards, kGiftCardFolder);
    set_progress_bar(80);
    progress_status("Updating Sessions Database");
    // The open session's journal stays as it is: the old sessions go through a journal of
    // their own.
    DynamicArray kept = std::move(g_dynamic_A[kSessionJournalArray]);
    g_dynamic_A[kSessionJournalArray] = DynamicArray{};
    // The fresh array needs the element size of the one set aside before transactions are added to
    // it.
    g_dynamic_A[kSessionJournalArray].element_size = kept.element_size;
    for (const auto& e : files_of(kOldSessions))
        convert_session_file(e, kSessionsFolder);
    // Drops whatever the last converted session left and puts the open session's journal back.
    g_dynamic_A[kSessionJournalArray] = std::move(kept);
    dyn_touch(kSessionJournalArray);
    // These are among the "DB " names that updatefolder skipped; a current layout or keypad is not
    // overwritten.
    for (const char* name : {"DB Layout1", "DB KeyPad", "DB KeyPad1", "DB Label_layout"})
        copy_if_missing(name);
    closesheet();
    write_report();
    return 0;
}
