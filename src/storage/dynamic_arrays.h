// Dynamic arrays and dynamic-array files.
//
// Caches, journals and lists whose records have a fixed size live in memory as one of 27
// numbered dynamic arrays and are stored whole, byte for byte, as dynamic-array files:
//
//   offset 0, 4 bytes   B = (last index + 1) x element size, unsigned, big-endian
//   offset 4, B bytes   elements 0 .. last exactly as held in memory
//
// There is no header or element size in the file: the reader must use the writer's element
// size, which is why the sizes below are a stored format and never change.
//
// Invariants of an array:
//   - elements 0 .. last exist; storage holds at least (last + 1) elements, the rest zero;
//   - writing element k grows the storage (zero-filled) and raises last to k when below;
//   - `generation` changes on every change of the content, so an index kept beside an array
//     (the record caches' key index) can tell that it is stale.
//
// Stored data is distrusted: a file shorter than it says, or whose byte count is no whole
// number of elements, is reported as damaged, set aside under another name (never overwritten
// by the next write) and leaves the array empty. Fixed-width texts inside elements are a length
// byte and the characters; a length byte read back is clamped to the field's width - 1.
#pragma once

#include "platform/memory.h"

#include "common/array_numbers.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// Bytes per element of each array, fixed at start-up (arrays 6, 7 and 21 are sized, not used).
constexpr int32_t kDynamicElementSize[kDynamicArrayCount] = {
    272,  // 0 touch-key pictures
    1024, // 1 product matrix rows
    480,  // 2 folder listing: name (256), file reference (80), catalogue information (144)
    3162, // 3 data-browser cell being edited
    768,  // 4 downloaded tablet order lines
    768,  // 5 remote orders already imported ("DB RemoteOrders")
    768,  // 6
    9120, // 7
    1472, // 8 transaction journal of the open session
    1472, // 9 a day's session journal
    776,  // 10 special prices
    320,  // 11 kit components
    256,  // 12 items of a comma-separated reply
    2816, // 13 import rows
    1936, // 14 order list rows
    3412, // 15 report rows
    3412, // 16 report rows found by a search
    3412, // 17 unfiltered copy of the report rows
    530,  // 18 report group rows
    272,  // 19 export key rows
    554,  // 20 report totals rows
    3328, // 21
    1688, // 22 contact row table ("_dbcontacts")
    1688, // 23 item row table ("_dbitems")
    1688, // 24 downloaded web-store and tablet rows
    4184, // 25 card transactions of the day
    2048, // 26 card gateway reply fields
};

struct DynamicArray {
    int32_t element_size = 0;     // bytes per element
    int32_t last = -1;            // last index in use; -1 when empty
    platform::LargeBytes storage; // element k at byte k x element_size; beyond last all zero
    uint64_t generation = 0;      // changes with every change of the content
};

// The 27 dynamic arrays of the process (element sizes set on first use). Code that changes an
// array's storage directly must raise its generation (dyn_touch).
extern std::array<DynamicArray, kDynamicArrayCount> g_dynamic_A;

// Status of a dynamic-array file that is truncated or does not fit its element size.
constexpr int kDamagedFileErr = -39;

// Sets every array's element size and empties it (start-up; tests).
void init_dynamic_arrays();

// --- Elements -----------------------------------------------------------------------------

int32_t dyn_element_size(int array);
int32_t dyn_last(int array); // -1 when empty
inline int32_t dyn_next_free(int array) {
    return dyn_last(array) + 1;
}
inline int32_t dyn_rows(int array) {
    return dyn_last(array) < 0 ? 0 : dyn_last(array);
} // rows 1..last
// Element k for reading, or nullptr when k is outside 0 .. last (or the array number is bad).
const uint8_t* dyn_peek(int array, int32_t k);
// Element k for writing: grows the array and raises its last index as described above.
// nullptr for a bad array number or a negative k.
uint8_t* dyn_element(int array, int32_t k);
// Makes room for elements 0 .. count - 1 without changing the content (a caller about to write
// many rows grows the storage once; its memory is made ready while the rows are written).
void dyn_reserve(int array, int32_t count);
// Copies `bytes` (at most one element; the rest of the element is left) into element k.
bool dyn_set(int array, int32_t k, const void* bytes, size_t length);
// Removes element k; later elements move down by one.
void dyn_remove(int array, int32_t k);
// Releases the storage; the last index becomes -1.
void dyn_empty(int array);
// The array's generation: it changes with every change of the content.
uint64_t dyn_generation(int array);
// Marks an array changed after writing through a pointer got earlier.
void dyn_touch(int array);

// --- Fixed-width fields inside elements ------------------------------------------------------

// The text of a length-prefixed field of `width` bytes; the length byte is clamped to width - 1.
std::string get_fixed_text(const uint8_t* field, int width);
// Stores a text as a length byte and its characters, cut to width - 1; the rest is left as is.
void put_fixed_text(uint8_t* field, int width, std::string_view text);
// 32-bit integers inside elements are in the machine's byte order.
int32_t get_int32(const uint8_t* field);
void put_int32(uint8_t* field, int32_t value);
int16_t get_int16(const uint8_t* field);
void put_int16(uint8_t* field, int16_t value);

// --- Files ---------------------------------------------------------------------------------

// The stored form of an array (count and elements).
std::string dynamic_file_bytes(int array);
// Writes an array whole to `path` through an atomic replace (flushed when `flush`).
[[nodiscard]] int write_dynamic_file(int array, const std::string& path, bool flush = false);
// Reads `path` into an array. kNoErr; the platform's lookup error when missing (array
// unchanged); kDamagedFileErr when the file is damaged (reported, set aside, array emptied).
[[nodiscard]] int read_dynamic_file(int array, const std::string& path);
// A dynamic-array file read but not yet taken into an array: its count and its elements.
struct DynamicFileBytes {
    std::string count;             // the first four bytes (fewer when the file is shorter)
    platform::LargeBytes elements; // the rest (a mapping of the file where it can be)
};
// Reads a dynamic-array file without touching any array, so it may run on another thread.
// kNoErr; kFileNotFound when missing; kIoErr (or the read's status) when it is no readable file.
[[nodiscard]] int read_dynamic_bytes(const std::string& path, DynamicFileBytes& file);
// Takes what read_dynamic_bytes read from `path` into an array, as read_dynamic_file does:
// kNoErr, or kDamagedFileErr (reported, the file set aside, the array emptied).
[[nodiscard]] int adopt_dynamic_bytes(int array, const std::string& path, DynamicFileBytes&& file);
// Renames a damaged file to the hidden ".<name>.damaged" (".<name>.damaged-2", ...) in its
// folder, so that the next write cannot overwrite it; the new path, or empty on failure.
std::string set_aside_damaged_file(const std::string& path);

// --- The dynamic-array files of the system (folder numbers of the folder table) -------------

// Array 5 to / from the named file in folder 5; the reader leaves the array when it is missing.
// The writer's result is the status of the write (reported on the console).
[[nodiscard]] int writeRemoteList(std::string_view name);
int readRemoteList(std::string_view name);
// Array 25 (the day's card transactions) to / from the named file in folder 21. The reader
// starts a new, empty log only when the file is missing (or was damaged and has been set aside);
// a log that is there but cannot be read is reported and kept, and the writer then refuses to
// replace it. gTransactionCounter becomes the next free element, at least 1. Results: 0, or the
// status of the failed read or write.
[[nodiscard]] int write_transactions(std::string_view name);
[[nodiscard]] int read_transactions(std::string_view name);
// Array 8 (the session journal) from / to a file. read_session: 0, the lookup error when the file
// is missing (array unchanged), kDamagedFileErr when it is damaged (set aside, array empty).
// write_session: 1 when the file cannot be written, else 0. Journals are flushed to disk.
[[nodiscard]] int read_session(std::string_view name, int folder);
[[nodiscard]] int write_session(std::string_view name, int folder);
// Array 9 (a day's journal): as write_session; read_dayfile empties the array first.
[[nodiscard]] int write_day_session(std::string_view name, int folder);
[[nodiscard]] int read_dayfile(std::string_view name, int folder);
// Array 14 (order list rows) to the named file; the status of the write (reported).
[[nodiscard]] int writeOrders(std::string_view name, int folder);
