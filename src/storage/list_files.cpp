// String lists and list files (see list_files.h).
//
// Writing: the file copy is built from the list (element 0 always empty), serialised by the
// platform's property-list writer and put in place by platform::replace_file, which writes a
// temporary in the same folder and renames it over the old file: a crash leaves the old file or
// the new one. Reading: the whole file is parsed into the file copy first; only a good parse
// touches the string list.
#include "storage/list_files.h"

#include "platform/app.h"
#include "platform/crypto.h"
#include "platform/files.h"
#include "platform/files_in_folder.h"
#include "platform/plist.h"
#include "platform/plist_pieces.h"
#include "platform/queued_writes.h"
#include "platform/text.h"
#include "storage/folders.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr long kBlankFileEntries = 10; // a new file from an empty list holds entries 1-10
constexpr long kRowBuildEntries = 100; // mode 1 copies elements 1-100 into list 4

const std::string kNoPath;

int list_index(int list) {
    return (list < 0 || list >= kStringListCount) ? 0 : list;
}

std::vector<std::string>& list_of(int list) {
    return gStringList_A[size_t(list_index(list))];
}

std::string_view clamp_text(std::string_view text) {
    return text.size() > kMaxEntryChars ? text.substr(0, kMaxEntryChars) : text;
}

// Keeps a damaged list file aside as a hidden copy beside it (listings skip hidden names) and
// says so once on the console, before a later save replaces it.
void set_aside_damaged(const std::string& path) {
    std::string aside = platform::join_path(platform::parent_of(path),
                                            "." + platform::file_name_of(path) + ".damaged");
    platform::copy_file(path, aside);
    platform::console_line("damaged list file set aside: " + platform::utf8_to_macroman(path));
}

// The stored form of each list's file copy as last serialised: its bytes and where each
// element's form ends (element k spans ends[k - 1] to ends[k], element 0 starting after the
// head). While `valid`, element k of the bytes is the form of the copy's entry k, so a save
// serialises only the entries that changed and copies the others' forms. Every change of a file
// copy other than a save's drops it (drop_stored_form), so code elsewhere changes a file copy
// only through the operations here (CFWriteToCFArray, CFIndexSetArray_priv, ...), never in place.
struct StoredForm {
    std::string bytes;
    std::vector<size_t> ends;
    bool valid = false;
};
std::array<StoredForm, kStringListCount> g_stored_forms;

// Drops (and wipes) a list's kept form: its file copy is changing otherwise than by a save.
void drop_stored_form(int list) {
    StoredForm& form = g_stored_forms[size_t(list_index(list))];
    if (!form.valid) return;
    platform::wipe_secret(form.bytes); // the preferences' copy may have held a password's form
    form.ends.clear();
    form.valid = false;
}

// Writes the file copy of `list` to `path`; the platform's status.
int write_copy(int list, const std::string& path, bool flush) {
    const auto& copy = gCFIndex_A[size_t(list_index(list))];
    if (!copy) return platform::kIoErr;
    static std::string scratch; // keeps its memory from save to save
    return platform::replace_file(path, platform::plist_write_strings_to(scratch, *copy), flush);
}

} // namespace

// ---- string lists ----

void CFIndexSet(int list, long k, std::string_view text) {
    if (k < 0 || k >= kMaxListEntries) return;
    if (auto& overlay = gListOverlay_A[size_t(list_index(list))]; !overlay.empty())
        overlay.erase(k);
    auto& l = list_of(list);
    if (size_t(k) >= l.size()) l.resize(size_t(k) + 1);
    l[size_t(k)].assign(clamp_text(text));
}

std::string CFIndexGet(int list, long k) {
    if (const auto& overlay = gListOverlay_A[size_t(list_index(list))]; !overlay.empty()) {
        if (auto at = overlay.find(k); at != overlay.end()) return at->second;
    }
    return CFIndexGetStored(list, k);
}

std::string_view CFIndexView(int list, long k) {
    if (const auto& overlay = gListOverlay_A[size_t(list_index(list))]; !overlay.empty()) {
        if (auto at = overlay.find(k); at != overlay.end()) return at->second;
    }
    const auto& l = list_of(list);
    if (k < 0 || size_t(k) >= l.size()) return {};
    return l[size_t(k)];
}

std::string CFIndexGetStored(int list, long k) {
    const auto& l = list_of(list);
    if (k < 0 || size_t(k) >= l.size()) return {};
    return l[size_t(k)];
}

void CFIndexInsert(int list, long k, std::string_view text) {
    auto& l = list_of(list);
    if (k < 0) return;
    if (size_t(k) >= l.size()) {
        CFIndexSet(list, k, text);
        return;
    }
    if (long(l.size()) >= kMaxListEntries) return;
    l.insert(l.begin() + k, std::string(clamp_text(text)));
}

void CFIndexDelete(int list, long k) {
    auto& l = list_of(list);
    if (k < 0 || size_t(k) >= l.size()) return;
    l.erase(l.begin() + k);
}

void CFIndexClear(int list) {
    CFOverlayClear(list);
    if (list < 0) {
        for (auto& l : gStringList_A)
            l.clear();
        return;
    }
    list_of(list).clear();
}

void CFOverlaySet(int list, long k, std::string_view text) {
    if (k < 0 || k >= kMaxListEntries) return;
    gListOverlay_A[size_t(list_index(list))][k].assign(clamp_text(text));
}

void CFOverlayClear(int list) {
    if (list < 0) {
        for (auto& overlay : gListOverlay_A)
            overlay.clear();
        return;
    }
    gListOverlay_A[size_t(list_index(list))].clear();
}

bool CFOverlayHolds(int list, long k) {
    const auto& overlay = gListOverlay_A[size_t(list_index(list))];
    return !overlay.empty() && overlay.count(k) != 0;
}

long CFIndexCount(int list) {
    return long(list_of(list).size());
}

// ---- file copies ----

int CFWriteToCFArray(int list, long index, std::string_view text) {
    if (index < 0 || index >= kMaxListEntries) return 0;
    drop_stored_form(list);
    auto& copy = gCFIndex_A[size_t(list_index(list))];
    if (!copy) copy.emplace();
    if (size_t(index) >= copy->size()) copy->resize(size_t(index) + 1);
    (*copy)[size_t(index)].assign(clamp_text(text));
    return 0;
}

int CFWriteIndex(int list, const std::string& ref, bool flush) {
    if (ref.empty()) return 0;
    return write_copy(list, ref, flush) == platform::kNoErr ? 1 : 0;
}

std::string CFReadIndex(int list, long index) {
    const auto& copy = gCFIndex_A[size_t(list_index(list))];
    if (!copy || index < 0 || size_t(index) >= copy->size()) return {};
    return (*copy)[size_t(index)];
}

void CFIndexSetArray_priv(int list, std::vector<std::string> array) {
    drop_stored_form(list);
    if (long(array.size()) > kMaxListEntries) array.resize(size_t(kMaxListEntries));
    gCFIndex_A[size_t(list_index(list))] = std::move(array);
}

void CFIndexReleaseArray_priv(int list) {
    drop_stored_form(list);
    gCFIndex_A[size_t(list_index(list))].reset();
}

long CFIndexGetCount_A(int list) {
    const auto& copy = gCFIndex_A[size_t(list_index(list))];
    return copy ? long(copy->size()) : 0;
}

// ---- list files ----

namespace {

// New: the caller knows no file of the name, in any case, is in the folder (it holds the
// folder's lock and has listed it), so the name is not looked up.
enum class WriteWay { Now, Queued, New };

int write_list(int list, std::string_view name, int folder, bool flush, WriteWay way) {
    if (folder == 0) folder = kDefaultFolder;
    list = list_index(list);
    if (name.empty()) return platform::kBadNameErr;
    const auto& entries = gStringList_A[size_t(list)];
    long last = long(entries.size()) - 1; // entries 1 .. C - 1
    // The new file copy takes over the memory of the old one: saving a list again allocates
    // nothing, and entries saved unchanged (most lines of an order saved again) are not even
    // copied.
    std::vector<std::string> reuse;
    const bool had_copy = gCFIndex_A[size_t(list)].has_value();
    if (auto& old = gCFIndex_A[size_t(list)]) reuse.swap(*old);
    gCFIndex_A[size_t(list)].reset();

    std::string path;
    if (last < 1) {
        drop_stored_form(list);
        // An empty list: a new file gets ten empty entries; an existing file keeps its content.
        int found = folder_file_path(folder, name, path);
        if (found != platform::kNoErr && found != platform::kFileNotFound) return found;
        if (found == platform::kNoErr) {
            gFSRef = path;
            return 0;
        }
        CFWriteToCFArray(list, kBlankFileEntries, {});
        int err = write_copy(list, path, flush);
        if (err != platform::kNoErr) return err;
        gFSRef = path;
        return 0;
    }
    // The new stored form: the forms of entries saved unchanged are copied from the last one,
    // the others serialised (invariant at g_stored_forms).
    StoredForm& form = g_stored_forms[size_t(list)];
    const size_t kept =
        form.valid && had_copy && form.ends.size() == reuse.size() ? form.ends.size() : 0;
    static StoredForm next; // keeps its memory from save to save
    if (next.bytes.size() < platform::plist_room(entries))
        next.bytes.resize(platform::plist_room(entries));
    next.ends.resize(size_t(last) + 1);
    char* const start = next.bytes.data();
    char* w = platform::plist_put_head(start);
    const size_t head = size_t(w - start);
    auto& copy = gCFIndex_A[size_t(list)].emplace(std::move(reuse));
    copy.resize(size_t(last) + 1);
    for (size_t k = 0; k <= size_t(last); ++k) {
        const std::string& text = k == 0 ? kNoPath : entries[k]; // element 0 is never stored
        if (k < kept && copy[k] == text) {
            const size_t from = k == 0 ? head : form.ends[k - 1];
            std::memcpy(w, form.bytes.data() + from, form.ends[k] - from);
            w += form.ends[k] - from;
        } else {
            copy[k] = text;
            w = platform::plist_put_element(w, text);
        }
        next.ends[k] = size_t(w - start);
    }
    w = platform::plist_put_tail(w);
    const size_t size = size_t(w - start);
    std::swap(form.bytes, next.bytes);
    std::swap(form.ends, next.ends);
    form.valid = true;
    const std::string_view stored(form.bytes.data(), size);

    // The file is found (ignoring case) and replaced inside its folder in one step: the folder's
    // path is walked once, not once for the lookup and again for each file call.
    const std::string& dir =
        folder >= 0 && folder < kFolderSlots ? gFolderRefs_A[size_t(folder)].path : kNoPath;
    if (dir.empty()) return kNoFolderErr;
    int err = platform::kNoErr;
    if (way == WriteWay::Queued) {
        err = platform::queue_replace_in_folder(dir, platform::db_file_name(name),
                                                std::string(stored), flush, path);
    } else if (way == WriteWay::New) {
        path = platform::join_path(dir, platform::db_file_name(name));
        err = platform::write_new_file(path, stored, flush);
    } else {
        err = platform::replace_in_folder(dir, platform::db_file_name(name), {stored}, flush, path);
    }
    if (err != platform::kNoErr) return err;
    gFSRef = path;
    return 0;
}

} // namespace

int write_file(int list, std::string_view name, int folder, bool flush) {
    return write_list(list, name, folder, flush, WriteWay::Now);
}

int save_list_queued(int list, std::string_view name, int folder) {
    return write_list(list, name, folder, true, WriteWay::Queued);
}

int save_new_list(int list, std::string_view name, int folder, bool flush) {
    return write_list(list, name, folder, flush, WriteWay::New);
}

int save_list(int list, std::string_view name, int folder, bool flush) {
    return write_file(list, name, folder, flush);
}

namespace {

// ReadXMLFile's work with the reason of a failure: kNoErr; the read's status when the file could
// not be read (missing, no permission, input/output); kListFileDamaged when it was read but is no
// list file or an empty one.
int read_list_file(int mode, int list, long row, const std::string& ref) {
    // Parsed into a spare array whose texts keep their memory from read to read; a good parse
    // becomes the file copy and the old copy becomes the spare.
    static std::vector<std::string> spare;
    static std::string bytes;
    list = list_index(list);
    drop_stored_form(list);
    auto& slot = gCFIndex_A[size_t(list)];
    if (int err = platform::read_whole_file(ref, bytes); err != platform::kNoErr) {
        slot.reset();
        return err;
    }
    if (!platform::plist_read_strings(bytes, spare, kMaxEntryChars) || spare.empty()) {
        slot.reset();
        return kListFileDamaged;
    }
    if (spare.size() > size_t(kMaxListEntries)) spare.resize(size_t(kMaxListEntries));
    if (!slot) slot.emplace();
    slot->swap(spare);
    const auto& copy = *slot;

    if ((list == 1 || list == 2) && g_record_read_hook) g_record_read_hook(list, mode, row);

    if (mode == 0) {
        auto& l = gStringList_A[size_t(list)];
        l.assign(copy.begin(), copy.end());
        l[0].clear(); // entry 0 is never read from a file
    } else if (mode == 1) {
        auto& l = gStringList_A[kRecordList];
        l.assign(size_t(kRowBuildEntries) + 1, std::string());
        size_t n = std::min(copy.size(), size_t(kRowBuildEntries) + 1);
        for (size_t k = 1; k < n; ++k)
            l[k] = copy[k];
    }
    return platform::kNoErr;
}

} // namespace

int ReadXMLFile(int mode, int list, long row, const std::string& ref) {
    return read_list_file(mode, list, row, ref) == platform::kNoErr ? 0 : 1;
}

int read_file(int list, std::string_view name, int mode, int folder) {
    if (name.empty()) return 1;
    std::string path;
    int err = folder_file_path(folder, name, path);
    if (err != platform::kNoErr) return err;
    return read_list_at(list, path, mode);
}

int read_list_at(int list, const std::string& path, int mode) {
    int err = read_list_file(mode, list, 0, path);
    if (err == platform::kNoErr) return 0;
    if (err == platform::kFileNotFound) return err; // gone since the lookup: missing
    // A file that is there but could not be read or is no list file: the caller must not take
    // the previous record's content for this one.
    if (mode == 0)
        CFIndexClear(list_index(list));
    else if (mode == 1)
        CFIndexClear(kRecordList);
    if (err != kListFileDamaged) return err; // unreadable, not damaged: never set aside
    set_aside_damaged(path);
    return kListFileDamaged;
}

int open_list(int folder, int list, std::string_view name) {
    return read_file(list, name, 0, folder);
}

void MakeFile(std::string_view name, int from_folder, int to_folder) {
    std::string from, to;
    if (folder_file_path(from_folder, name, from) != platform::kNoErr) return;
    // Like the platform's copy, an existing file of that name is not replaced.
    if (folder_file_path(to_folder, platform::db_name_from_file(platform::file_name_of(from)),
                         to) != platform::kFileNotFound)
        return;
    platform::copy_file(from, to);
}
