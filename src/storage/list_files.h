// String lists and list files.
//
// The ten string lists (0-9) hold records, the open order, counters and preferences in memory;
// a list file is a string list saved whole as a property list (element 0 always empty, element k
// = entry k). save_list and open_list move a list between memory and disk in one operation;
// every file is named by (folder number, stored name) through folder_file_path, and replaced
// atomically. Beside each list is its file copy (gCFIndex_A): the array last read from or built
// for a file.
//
// Results: 0 success; open_list/read_file give 1 for an empty name, kListFileDamaged for a file
// that exists but is no list file (the list is then left empty), the lookup error (nonzero) when
// the file is missing, or the read's status when it exists but cannot be read (the list is then
// left empty; the file is neither set aside nor to be taken for a missing one). save_list and
// write_file give the error of a failed create or write.
#pragma once

#include "common/list_numbers.h"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int kStringListCount = 10;
// Texts are at most 255 characters (the system's Pascal-string limit).
inline constexpr size_t kMaxEntryChars = 255;
// No list grows past this many entries (record history reaches entry 100000).
inline constexpr long kMaxListEntries = 1000000;
// A list file that exists but cannot be read as one (distinct from 1, the empty name).
inline constexpr int kListFileDamaged = 2;
// save_list's flush argument for files that record money (order files, journal, totals, counters).
inline constexpr bool kFlushToDisk = true;

// The ten string lists; entry k of list n is gStringList_A[n][k].
inline std::array<std::vector<std::string>, kStringListCount> gStringList_A;
// The file copies, one per list number: absent (released) or the array of a list file.
inline std::array<std::optional<std::vector<std::string>>, kStringListCount> gCFIndex_A;
// Overlays: entries shown in place of a list's own without changing them. The touch-key result
// pages (find-all, tables, categories, choices) lay their keys over list 8 this way, so the keys
// stored on those pages are never lost and no save writes the results. CFIndexGet reads through
// a list's overlay; CFIndexSet of an entry drops that entry's overlay (a stored key takes its
// place again); CFIndexClear of the list drops the whole overlay. Saving reads the list itself.
inline std::array<std::map<long, std::string>, kStringListCount> gListOverlay_A;
// The path of the file last written by write_file (stored in a record's row after a save).
inline std::string gFSRef;

// Tells the record-table rows of a record just read into its file copy (list 1 or 2): the list
// number, the read mode and the row. Filled in by the record caches; null until then.
using RecordReadHook = void (*)(int list, int mode, long row);
inline RecordReadHook g_record_read_hook = nullptr;

// ---- string lists (a list number outside 0-9 is list 0) ----

// Sets entry k (k >= 0), first padding the list with empty entries; the text is cut to 255.
void CFIndexSet(int list, long k, std::string_view text);
// Entry k, or an empty text at or beyond the count.
std::string CFIndexGet(int list, long k);
// The same without a copy: valid until the list or its overlay changes.
std::string_view CFIndexView(int list, long k);
// Inserts at k (entries from k move up); beyond the count it acts as CFIndexSet.
void CFIndexInsert(int list, long k, std::string_view text);
// Deletes entry k (entries above move down); nothing at or beyond the count.
void CFIndexDelete(int list, long k);
// Lays text over entry k of the list (see gListOverlay_A); the text is cut to 255.
void CFOverlaySet(int list, long k, std::string_view text);
// Drops the list's overlay (every list's when `list` is negative).
void CFOverlayClear(int list);
// True when entry k of the list is overlaid.
bool CFOverlayHolds(int list, long k);
// The list's own entry k, under any overlay.
std::string CFIndexGetStored(int list, long k);
// Empties one list, or all ten when `list` is negative (their overlays too).
void CFIndexClear(int list);
// The highest index plus one.
long CFIndexCount(int list);

// ---- list files ----

// Writes the list as the named list file of the folder (folder 0 means 5). `flush` puts the
// bytes on disk before the file takes its name (files that record money). Result 0, or the
// status of the failed lookup, create or write; the previous file then stays whole.
[[nodiscard]] int save_list(int list, std::string_view name, int folder, bool flush = false);
[[nodiscard]] int write_file(int list, std::string_view name, int folder, bool flush = false);
// save_list's flushed write done by the queued writer (platform/queued_writes.h): the caller does
// not wait for the disk. 0 when the write was queued (a failure of the write itself comes later,
// from platform::taken_failures); otherwise the status of the failed lookup, nothing queued.
[[nodiscard]] int save_list_queued(int list, std::string_view name, int folder);
// save_list for a name the caller knows is free in the folder, in any case (it holds the folder's
// lock and has listed it): the name is not looked up.
[[nodiscard]] int save_new_list(int list, std::string_view name, int folder, bool flush = false);
// Reads the named list file of the folder into the list (mode 0).
[[nodiscard]] int open_list(int folder, int list, std::string_view name);
// Finds the file and reads it with ReadXMLFile at row 0. Modes as ReadXMLFile.
[[nodiscard]] int read_file(int list, std::string_view name, int mode, int folder);
// read_file's reading of the file at `path`, already looked up (results as read_file's; a file
// gone meanwhile gives platform::kFileNotFound).
[[nodiscard]] int read_list_at(int list, const std::string& path, int mode = 0);
// Reads and parses the file at `ref` into the list's file copy and, by mode: 0 into the string
// list (entries 1..n), 1 elements 1-100 into list 4 (list `list` untouched), other: the file copy
// only. Result 0 done, 1 unreadable, not a list file, or empty (the list is then left empty in
// modes 0 and 1).
[[nodiscard]] int ReadXMLFile(int mode, int list, long row, const std::string& ref);

// ---- file copies ----

// Puts the text at the index of the file copy, creating and padding it; result 0.
int CFWriteToCFArray(int list, long index, std::string_view text);
// Serialises the file copy into the file at `ref`; 1 when written, 0 when there is no file copy
// or the write failed.
[[nodiscard]] int CFWriteIndex(int list, const std::string& ref, bool flush = false);
// The text at the index of the file copy; empty when absent or beyond its count.
std::string CFReadIndex(int list, long index);
void CFIndexSetArray_priv(int list, std::vector<std::string> array);
void CFIndexReleaseArray_priv(int list);
long CFIndexGetCount_A(int list);

// Copies the named file from one folder into another (importing an older database); errors are
// not reported.
void MakeFile(std::string_view name, int from_folder, int to_folder);

// Sets every global above back to its value at program start.
inline void reset_list_files() {
    gStringList_A = {};
    gCFIndex_A = {};
    gListOverlay_A = {};
    gFSRef = {};
    g_record_read_hook = nullptr;
}
