// Dynamic arrays and dynamic-array files: the arrays' storage and their whole-file form.
#include "storage/dynamic_arrays.h"
#include "common/session_state.h"

#include "platform/app.h"
#include "platform/files.h"
#include "platform/memory.h"
#include "platform/soft_assert.h"
#include "storage/file_status.h"
#include "storage/folders.h"

#include <algorithm>
#include <cstring>

std::array<DynamicArray, kDynamicArrayCount> g_dynamic_A;

namespace {

DynamicArray* array_of(int array) {
    // Array numbers are the named constants; any other number is a fault of the caller.
    SOFT_ASSERT(array >= 0 && array < kDynamicArrayCount, return nullptr);
    DynamicArray* d = &g_dynamic_A[size_t(array)];
    // The sizes are constants of the stored format; code that runs before start-up (other
    // globals' initialisers, tools) finds them set all the same.
    if (d->element_size == 0) d->element_size = kDynamicElementSize[array];
    return d;
}

// The storage holds the elements from its first byte (other topics rely on it); the file form
// puts the 4-byte count in front.
constexpr size_t kCountBytes = 4;

size_t capacity_of(const DynamicArray& d) {
    return d.element_size > 0 ? d.storage.size() / size_t(d.element_size) : 0;
}

char* elements_of(DynamicArray& d) {
    return d.storage.data();
}

void grow_to(DynamicArray& d, size_t capacity) {
    d.storage.resize(capacity * size_t(d.element_size)); // what is added is zero
}

} // namespace

void init_dynamic_arrays() {
    for (int a = 0; a < kDynamicArrayCount; ++a) {
        g_dynamic_A[size_t(a)].element_size = kDynamicElementSize[a];
        dyn_empty(a);
    }
}

int32_t dyn_element_size(int array) {
    const DynamicArray* d = array_of(array);
    return d ? d->element_size : 0;
}

int32_t dyn_last(int array) {
    const DynamicArray* d = array_of(array);
    return d ? d->last : -1;
}

const uint8_t* dyn_peek(int array, int32_t k) {
    const DynamicArray* d = array_of(array);
    if (!d || k < 0 || k > d->last) return nullptr;
    return reinterpret_cast<const uint8_t*>(d->storage.data()) +
           size_t(k) * size_t(d->element_size);
}

uint8_t* dyn_element(int array, int32_t k) {
    DynamicArray* d = array_of(array);
    if (!d || k < 0 || d->element_size <= 0) return nullptr;
    size_t need = size_t(k) + 1;
    if (need > capacity_of(*d)) {
        // Grow geometrically so that appending row after row stays linear.
        size_t cap = std::max(need, capacity_of(*d) * 3 / 2 + 16);
        grow_to(*d, cap);
    }
    if (k > d->last) d->last = k;
    ++d->generation;
    return reinterpret_cast<uint8_t*>(elements_of(*d)) + size_t(k) * size_t(d->element_size);
}

void dyn_reserve(int array, int32_t count) {
    DynamicArray* d = array_of(array);
    if (d && count > 0 && size_t(count) > capacity_of(*d))
        d->storage.resize_for_writing(size_t(count) * size_t(d->element_size));
}

bool dyn_set(int array, int32_t k, const void* bytes, size_t length) {
    uint8_t* e = dyn_element(array, k);
    if (!e) return false;
    std::memcpy(e, bytes, std::min(length, size_t(dyn_element_size(array))));
    return true;
}

void dyn_remove(int array, int32_t k) {
    DynamicArray* d = array_of(array);
    if (!d || k < 0 || k > d->last) return;
    size_t es = size_t(d->element_size);
    char* base = elements_of(*d);
    std::memmove(base + size_t(k) * es, base + size_t(k + 1) * es, size_t(d->last - k) * es);
    std::memset(base + size_t(d->last) * es, 0, es);
    --d->last;
    ++d->generation;
}

void dyn_empty(int array) {
    DynamicArray* d = array_of(array);
    if (!d) return;
    d->storage.clear();
    d->last = -1;
    ++d->generation;
}

uint64_t dyn_generation(int array) {
    const DynamicArray* d = array_of(array);
    return d ? d->generation : 0;
}

void dyn_touch(int array) {
    if (DynamicArray* d = array_of(array)) ++d->generation;
}

std::string get_fixed_text(const uint8_t* field, int width) {
    if (!field || width <= 1) return {};
    size_t n = std::min<size_t>(field[0], size_t(width - 1));
    return std::string(reinterpret_cast<const char*>(field) + 1, n);
}

void put_fixed_text(uint8_t* field, int width, std::string_view text) {
    if (!field || width <= 0) return;
    size_t n = std::min<size_t>({text.size(), size_t(width - 1), 255});
    field[0] = uint8_t(n);
    std::memcpy(field + 1, text.data(), n);
}

int32_t get_int32(const uint8_t* field) {
    int32_t v;
    std::memcpy(&v, field, sizeof v);
    return v;
}

void put_int32(uint8_t* field, int32_t value) {
    std::memcpy(field, &value, sizeof value);
}

int16_t get_int16(const uint8_t* field) {
    int16_t v;
    std::memcpy(&v, field, sizeof v);
    return v;
}

void put_int16(uint8_t* field, int16_t value) {
    std::memcpy(field, &value, sizeof value);
}

namespace {

// The stored form in two parts: the count and the elements 0 .. last.
struct FileParts {
    char count[kCountBytes];
    std::string_view elements;
};

FileParts file_parts(const DynamicArray& d) {
    uint64_t count = 0;
    if (d.last >= 0 && !d.storage.empty()) count = uint64_t(d.last + 1) * uint64_t(d.element_size);
    FileParts parts{};
    parts.count[0] = char((count >> 24) & 0xFF);
    parts.count[1] = char((count >> 16) & 0xFF);
    parts.count[2] = char((count >> 8) & 0xFF);
    parts.count[3] = char(count & 0xFF);
    parts.elements = std::string_view(d.storage.data(), size_t(count));
    return parts;
}

std::string file_form(const DynamicArray& d) {
    FileParts parts = file_parts(d);
    std::string out(parts.count, kCountBytes);
    out.append(parts.elements);
    return out;
}

} // namespace

std::string dynamic_file_bytes(int array) {
    DynamicArray* d = array_of(array);
    return d ? file_form(*d) : std::string();
}

int write_dynamic_file(int array, const std::string& path, bool flush) {
    DynamicArray* d = array_of(array);
    if (!d) return platform::kIoErr;
    // Written from where the elements are held: a 169 MB cache is not copied first.
    FileParts parts = file_parts(*d);
    return platform::replace_file(
        path, {std::string_view(parts.count, kCountBytes), parts.elements}, flush);
}

std::string set_aside_damaged_file(const std::string& path) {
    // A hidden name: folder listings (record and order scans) skip it, and no stored name can
    // reach it, so nothing overwrites it.
    std::string base = platform::join_path(platform::parent_of(path),
                                           "." + platform::file_name_of(path) + ".damaged");
    for (int n = 1; n < 1000; ++n) {
        std::string aside = n == 1 ? base : base + "-" + std::to_string(n);
        if (platform::path_exists(aside)) continue;
        return platform::rename_file(path, aside) == platform::kNoErr ? aside : std::string();
    }
    return {};
}

int read_dynamic_bytes(const std::string& path, DynamicFileBytes& file) {
    file = {};
    if (!platform::is_regular_file(path))
        return platform::path_exists(path) ? platform::kIoErr : platform::kFileNotFound;
    // The elements are read straight into the memory that will hold them, the count apart: no
    // copy and no move of a cache that may be 169 MB.
    return platform::read_large_file(path, kCountBytes, file.elements, file.count);
}

int adopt_dynamic_bytes(int array, const std::string& path, DynamicFileBytes&& file) {
    DynamicArray* d = array_of(array);
    if (!d) return platform::kIoErr;
    uint64_t count = 0;
    if (file.count.size() == kCountBytes) {
        const auto* b = reinterpret_cast<const uint8_t*>(file.count.data());
        count = (uint64_t(b[0]) << 24) | (uint64_t(b[1]) << 16) | (uint64_t(b[2]) << 8) | b[3];
    }
    bool damaged = file.count.size() < kCountBytes || count > file.elements.size() ||
                   d->element_size <= 0 || count % uint64_t(d->element_size) != 0;
    dyn_empty(array);
    if (damaged) {
        // The old program stopped here; a till must go on. The file is kept for whoever can
        // repair it, and the caller starts from an empty array (caches are rebuilt).
        std::string aside = set_aside_damaged_file(path);
        auto name = [](const std::string& p) {
            return platform::db_name_from_file(platform::file_name_of(p));
        };
        platform::console_line(
            "read dynamic: array element size does not match target: " + name(path) +
            (aside.empty() ? std::string(" (could not be set aside)")
                           : " (kept as " + name(aside) + ")"));
        return kDamagedFileErr;
    }
    // Bytes beyond the announced count are ignored, as the writer never leaves any.
    file.elements.resize(size_t(count));
    d->storage = std::move(file.elements);
    d->last = int32_t(count / uint64_t(d->element_size)) - 1;
    ++d->generation;
    return platform::kNoErr;
}

int read_dynamic_file(int array, const std::string& path) {
    if (!array_of(array)) return platform::kIoErr;
    DynamicFileBytes file;
    int err = read_dynamic_bytes(path, file);
    if (err != platform::kNoErr) return err;
    return adopt_dynamic_bytes(array, path, std::move(file));
}

namespace {

constexpr int kCardLog = 25, kCardFolder = 21;
constexpr int kJournal = 8, kDayJournal = 9, kOrderList = 14;

// Reads a named file of a folder into an array; the lookup error when it is missing.
int read_named(int array, std::string_view name, int folder) {
    std::string path;
    int err = folder_file_path(folder, name, path);
    if (err != platform::kNoErr) return err;
    return read_dynamic_file(array, path);
}

// Writes an array to a named file of a folder (created when missing).
int write_named(int array, std::string_view name, int folder, bool flush) {
    std::string path;
    int err = folder_file_path(folder, name, path);
    if (path.empty()) {
        if (err == platform::kNoErr) err = platform::kFileNotFound;
    } else {
        err = write_dynamic_file(array, path, flush);
    }
    report_file_failure(name, "written", err);
    return err;
}

} // namespace

int writeRemoteList(std::string_view name) {
    return write_named(kRemoteOrdersArray, name, kDefaultFolder, false);
}

int readRemoteList(std::string_view name) {
    read_named(kRemoteOrdersArray, name, kDefaultFolder);
    return 0;
}

namespace {
// The path of a card log that is there but could not be read: it is never written over, so
// the day's card records in it are not lost to a passing read error.
std::string g_unreadable_card_log;
} // namespace

int write_transactions(std::string_view name) {
    std::string path;
    (void)folder_file_path(kCardFolder, name, path); // only compared; write_named looks it up
    if (!path.empty() && path == g_unreadable_card_log && platform::path_exists(path)) {
        report_file_failure(name, "written", platform::kIoErr,
                            "it could not be read and is kept as it is");
        return platform::kIoErr;
    }
    return write_named(kCardLog, name, kCardFolder, true);
}

int read_transactions(std::string_view name) {
    std::string path;
    int err = folder_file_path(kCardFolder, name, path);
    if (err == platform::kNoErr) err = read_dynamic_file(kCardLog, path);
    g_unreadable_card_log.clear();
    if (err != platform::kNoErr) {
        dyn_empty(kCardLog);
        if (!path.empty() && !platform::path_exists(path)) {
            // Missing, or damaged and set aside: the day starts a new, empty card log.
            err = write_named(kCardLog, name, kCardFolder, true);
        } else {
            report_file_failure(name, "read", err, "it is kept as it is");
            if (!path.empty()) g_unreadable_card_log = path;
        }
    }
    gTransactionCounter = std::max(1, dyn_next_free(kCardLog));
    return err;
}

int read_session(std::string_view name, int folder) {
    return read_named(kJournal, name, folder);
}

int write_session(std::string_view name, int folder) {
    return write_named(kJournal, name, folder, true) == platform::kNoErr ? 0 : 1;
}

int write_day_session(std::string_view name, int folder) {
    return write_named(kDayJournal, name, folder, true) == platform::kNoErr ? 0 : 1;
}

int read_dayfile(std::string_view name, int folder) {
    dyn_empty(kDayJournal);
    int err = read_named(kDayJournal, name, folder);
    return err;
}

int writeOrders(std::string_view name, int folder) {
    return write_named(kOrderList, name, folder, false);
}
