// The card log (see card_log.h).
#include "tender/card_log.h"

#include "common/array_numbers.h"
#include "common/dates.h"
#include "common/session_state.h"
#include "platform/card_masking.h"
#include "platform/file_records.h"
#include "platform/files.h"
#include "storage/dynamic_arrays.h"
#include "storage/folders.h"
#include "storage/shared_records.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

constexpr size_t kRecord = size_t(kCardLogRecordBytes);

// What the card log file held when this station last read or saved it. While `valid`, the
// file's stamp still matches and the array's generation is `generation`, records 0 .. `last`
// are on disk as the array holds them, and a save only has to append what follows.
struct CardLogSync {
    bool valid = false;
    std::string path;
    platform::FileStamp stamp;
    uint64_t generation = 0;
    int32_t last = -1;
};

CardLogSync g_sync;

void remember(const std::string& path) {
    g_sync.path = path;
    g_sync.valid = platform::file_stamp(path, g_sync.stamp);
    g_sync.generation = dyn_generation(kCardLogArray);
    g_sync.last = dyn_last(kCardLogArray);
}

// The record count the file's header gives, in bytes; false when it cannot be read.
bool stored_bytes(const std::string& path, uint32_t& count) {
    std::string head;
    if (platform::read_file_head(path, 4, head) != platform::kNoErr || head.size() != 4)
        return false;
    const auto* b = reinterpret_cast<const unsigned char*>(head.data());
    count = uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | uint32_t(b[3]);
    return true;
}

bool is_gateway_reference(CardLogField field) {
    return field == CardLogField::record_number || field == CardLogField::process_data ||
           field == CardLogField::acq_ref;
}

// Appends the records after `last` to the file, which holds records 0 .. last (lock held).
int append_records(const std::string& path, int32_t last) {
    const DynamicArray& a = g_dynamic_A[kCardLogArray];
    const size_t from = size_t(last + 1) * kRecord;
    const size_t to = size_t(a.last + 1) * kRecord;
    const uint32_t count = uint32_t(to);
    const char header[4] = {char(count >> 24), char(count >> 16), char(count >> 8), char(count)};
    return platform::append_with_header(path, int64_t(4 + from),
                                        a.storage.view().substr(from, to - from),
                                        std::string_view(header, 4));
}

// The save under the file's lock (see the header for the cases).
int save_locked(std::string_view name, const std::string& path) {
    const DynamicArray& a = g_dynamic_A[kCardLogArray];
    const bool same_file = g_sync.valid && g_sync.path == path;
    // Since the last save only new records were added (none of the saved ones changed).
    const bool appended = same_file && g_sync.generation == dyn_generation(kCardLogArray);
    if (appended && a.last == g_sync.last) return platform::kNoErr; // nothing new to save
    uint32_t count = 0;
    const bool on_disk =
        platform::path_exists(path) && stored_bytes(path, count) && count % kRecord == 0;
    const int32_t file_last = on_disk ? int32_t(count / kRecord) - 1 : -1;
    if (appended && on_disk && file_last == g_sync.last &&
        append_records(path, g_sync.last) == platform::kNoErr) {
        remember(path);
        return platform::kNoErr;
    }
    // The file holds records this station has not read (another station's replies, or a log
    // this run never loaded): they stay, and this station's new records follow them.
    const int32_t known = same_file ? g_sync.last : 0;
    if (on_disk && file_last > known && (appended || !same_file)) {
        const std::string held(a.storage.view().substr(0, size_t(a.last + 1) * kRecord));
        if (read_dynamic_file(kCardLogArray, path) == platform::kNoErr) {
            for (size_t at = size_t(known + 1) * kRecord; at < held.size(); at += kRecord)
                dyn_set(kCardLogArray, std::max(1, dyn_next_free(kCardLogArray)), held.data() + at,
                        kRecord);
            gTransactionCounter = std::max(1, dyn_last(kCardLogArray));
        } else {
            // Not readable now: the array stays as it was and is written whole.
            dyn_empty(kCardLogArray);
            for (size_t at = 0; at < held.size(); at += kRecord)
                dyn_set(kCardLogArray, int32_t(at / kRecord), held.data() + at, kRecord);
        }
    }
    int err = write_transactions(name);
    if (err == platform::kNoErr)
        remember(path);
    else
        g_sync.valid = false;
    return err;
}

} // namespace

std::string CCSession(int day) {
    char name[32];
    std::snprintf(name, sizeof name, "DB CC_%04d_%03d", business_day_now().year,
                  std::clamp(day, 0, 999));
    return name;
}

std::string card_log_name() {
    return CCSession(GetDayOfYearForCurrentDate());
}

int32_t card_log_begin() {
    gTransactionCounter = std::max(1, dyn_next_free(kCardLogArray));
    const bool unchanged_since_save = g_sync.generation == dyn_generation(kCardLogArray);
    if (uint8_t* e = dyn_element(kCardLogArray, gTransactionCounter)) std::memset(e, 0, kRecord);
    if (unchanged_since_save) g_sync.generation = dyn_generation(kCardLogArray);
    return gTransactionCounter;
}

std::string card_log_account_text(std::string_view account) {
    std::string kept(account);
    int digits = int(std::count_if(kept.begin(), kept.end(),
                                   [](char c) { return std::isdigit(uint8_t(c)) != 0; }));
    for (char& c : kept) {
        if (digits <= 4) break;
        if (std::isdigit(uint8_t(c))) {
            c = 'x';
            --digits;
        }
    }
    return kept;
}

void card_log_set(int32_t k, CardLogField field, std::string_view text) {
    if (k < 1) return;
    const bool unchanged_since_save = g_sync.generation == dyn_generation(kCardLogArray);
    uint8_t* e = dyn_element(kCardLogArray, k);
    if (!e) return;
    std::string kept = field == CardLogField::account ? card_log_account_text(text)
                       : is_gateway_reference(field)  ? std::string(text)
                                                      : platform::mask_card_digits(text);
    uint8_t* at = e + int(field);
    std::memset(at, 0, size_t(kCardLogTextBytes)); // no tail of a longer text stays behind
    put_fixed_text(at, kCardLogTextBytes, kept);
    // A new record keeps the save an append; a saved one changed needs the whole file.
    if (unchanged_since_save && k > g_sync.last) g_sync.generation = dyn_generation(kCardLogArray);
}

std::string card_log_get(int32_t k, CardLogField field) {
    const uint8_t* e = dyn_peek(kCardLogArray, k);
    return e ? get_fixed_text(e + int(field), kCardLogTextBytes) : std::string();
}

void card_log_set(CardLogField field, std::string_view text) {
    card_log_set(gTransactionCounter, field, text);
}

std::string card_log_get(CardLogField field) {
    return card_log_get(gTransactionCounter, field);
}

std::string card_log_now_text() {
    return seconds_text(stamp_now());
}

int card_log_save_as(std::string_view name) {
    return with_shared_lock(kCardLogFolder, name,
                            [&](const std::string& path) { return save_locked(name, path); });
}

int card_log_save() {
    return card_log_save_as(card_log_name());
}

int card_log_load() {
    const std::string name = card_log_name();
    int err = read_transactions(name);
    std::string path;
    (void)folder_file_path(kCardLogFolder, name, path);
    if (err == platform::kNoErr && !path.empty())
        remember(path);
    else
        g_sync.valid = false;
    return err;
}

void reset_card_log() {
    g_sync = {};
}
