// The day-file scan (see day_scan.h).
#include "reports/day_scan.h"

#include "common/folder_numbers.h"
#include "common/platform_wrappers.h"
#include "common/window_numbers.h"
#include "platform/app.h"
#include "platform/controls.h"
#include "platform/files.h"
#include "reports/report_journal.h"
#include "storage/dynamic_arrays.h"
#include "storage/folders.h"
#include "storage/journal.h"

#include <cstring>
#include <string>

namespace {

constexpr size_t kDayFileNameLength = 17; // "_session_" + YYYY + "_" + DDD
constexpr int kStatusControl = 29;        // the report window's status text
// The leading 4-byte count shifts the records against the chunks. When the first chunk is full it
// holds 63 whole records and a 64th that lacks 4 bytes, which the next chunk completes.
constexpr size_t kChunkRecords = 64;      // records read at a time
constexpr size_t kCountBytes = 4;

} // namespace

// Takes a file whole or not at all. The journal's length on entry is kept in before, records are
// appended as they arrive, and any failure cuts the journal back to that length. The file starts
// with a big-endian 4-byte count of the record bytes that follow.
int load_report_journal_file(const std::string& path) {
    const int32_t before = report_journal_count();
    std::string pending; // bytes of a record not yet complete
    uint64_t announced = 0, taken = 0;
    size_t header = 0;
    unsigned char count_bytes[kCountBytes] = {};
    int err = platform::read_file_chunks(
        path, kChunkRecords * kJournalRecordBytes, [&](std::string_view chunk) {
            // The count is gathered byte by byte because a chunk may end inside it. Bytes 0, 0, 1,
            // 0 announce 256 bytes, not 256 records.
            while (header < kCountBytes && !chunk.empty()) {
                count_bytes[header++] = uint8_t(chunk.front());
                chunk.remove_prefix(1);
                if (header == kCountBytes)
                    announced = (uint64_t(count_bytes[0]) << 24) |
                                (uint64_t(count_bytes[1]) << 16) | (uint64_t(count_bytes[2]) << 8) |
                                count_bytes[3];
            }
            while (!chunk.empty() && taken < announced) {
                // The piece taken is the smallest of three amounts: what the current record still
                // lacks, what the count still allows, and what the chunk still holds.
                const size_t room = size_t(kJournalRecordBytes) - pending.size();
                const size_t want = size_t(std::min<uint64_t>(announced - taken, room));
                const size_t n = std::min(want, chunk.size());
                // A record lying whole in the chunk is appended straight from it; one split across
                // chunks is collected in pending first.
                if (pending.empty() && n == size_t(kJournalRecordBytes)) {
                    append_report_journal_record(reinterpret_cast<const uint8_t*>(chunk.data()));
                } else {
                    pending.append(chunk.data(), n);
                    if (pending.size() == size_t(kJournalRecordBytes)) {
                        append_report_journal_record(
                            reinterpret_cast<const uint8_t*>(pending.data()));
                        pending.clear();
                    }
                }
                taken += n;
                chunk.remove_prefix(n);
            }
            return taken < announced || header < kCountBytes; // bytes past the count are ignored
        });
    // After a failed read the file stays where it is; setting aside is kept for files that were
    // read but do not add up.
    if (err != platform::kNoErr) {
        truncate_report_journal(before);
        return err;
    }
    // Damage means an incomplete count, fewer bytes than announced, or a count that is not a whole
    // number of records. A count of 0 passes and adds nothing.
    if (header < kCountBytes || taken < announced || announced % kJournalRecordBytes != 0) {
        truncate_report_journal(before);
        const std::string aside = set_aside_damaged_file(path);
        platform::console_line(
            "day file damaged, left out of the report: " +
            platform::db_name_from_file(platform::file_name_of(path)) +
            (aside.empty() ? std::string(" (could not be set aside)")
                           : " (kept as " +
                                 platform::db_name_from_file(platform::file_name_of(aside)) + ")"));
        return kDamagedFileErr;
    }
    // A file holding only its opening record adds nothing.
    if (report_journal_count() - before <= 1) truncate_report_journal(before);
    return platform::kNoErr;
}

namespace {

// Empty text is refused too, so the std::stoll calls in get_sales get digits alone and cannot
// throw for want of a number.
bool all_digits(std::string_view s) {
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return !s.empty();
}

} // namespace

int get_sales(int16_t first_day, int16_t last_day, int16_t first_year, int16_t last_year) {
    // Emptied before the folder is looked at, so a missing folder leaves an empty journal rather
    // than the previous span's sales.
    empty_report_journal();
    platform::set_control_text(kReportBrowserWindow, kStatusControl,
                               "Scanning Daily Session Files");
    const std::string folder = folder_path(kSessionsFolder);
    int err = platform::kNoErr;
    const std::vector<platform::FolderEntry> names =
        folder.empty() ? std::vector<platform::FolderEntry>{}
                       : platform::list_folder(folder, &err, false);
    // Year and day become one number that sorts by date, since a day of the year stays below 1000.
    // From day 360 of 2023 to day 5 of 2024 the span is 2023360 to 2024005, and day 2 of 2024,
    // 2024002, falls inside it.
    const int64_t first = int64_t(first_year) * 1000 + first_day;
    const int64_t last = int64_t(last_year) * 1000 + last_day;
    for (const platform::FolderEntry& entry : names) {
        if (entry.folder || entry.name.empty() || entry.name[0] == '.') continue;
        const std::string name = platform::db_name_from_file(entry.name);
        // The fixed length also keeps the substr calls below in range: the year sits at positions
        // 9 to 12 and the day at 14 to 16.
        if (name.size() != kDayFileNameLength) continue;
        const std::string_view year_text = std::string_view(name).substr(9, 4);
        const std::string_view day_text = std::string_view(name).substr(14, 3);
        if (!all_digits(year_text) || !all_digits(day_text)) continue;
        const int64_t at =
            std::stoll(std::string(year_text)) * 1000 + std::stoll(std::string(day_text));
        if (at < first || at > last) continue;
        // Shift stops the scan before this file is taken.
        if (CheckKeys() == kKeysShift) break;
        const int status = load_report_journal_file(platform::join_path(folder, entry.name));
        // A bad file does not end the scan. With several failures g_err holds the status of the
        // last one.
        if (status != platform::kNoErr) g_err = status;
    }
    // Runs after a stop by Shift as well, so a partial scan is marked like a full one.
    mark_report_journal_of_span();
    platform::set_control_text(kReportBrowserWindow, kStatusControl, "");
    return 0;
}
