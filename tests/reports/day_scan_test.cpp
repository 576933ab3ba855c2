// The day-file scan: which day files of folder 17 a span takes, in what order, and what it skips.
#include "reports_fixture.h"

#include "common/folder_numbers.h"
#include "common/platform_wrappers.h"
#include "platform/events.h"
#include "platform/testing.h"
#include "reports/day_scan.h"
#include "reports/report_journal.h"
#include "storage/dynamic_arrays.h"
#include "storage/journal.h"

#include <vector>

namespace {

constexpr int kDayArray = 9;

// The tests write day files with day_file, run get_sales over a span and read the gathered rows
// back with keys, so expected lists show file order and line order together. A file that is taken
// shows up as "New" followed by its lines.
class DayScan : public ReportsTest {
protected:
    // Writes a day file through the journal writer: its "New" record, then one line per text.
    static void day_file(const std::string& name, const std::vector<std::string>& lines) {
        dyn_empty(kDayArray);
        put_fixed_text(dyn_element(kDayArray, 0), kJournalFields[0].width, "New");
        // Element 0 holds the opening record, so k is raised before use and the texts take
        // elements 1, 2 and on. With no texts the file keeps just its "New" record.
        int k = 0;
        for (const std::string& line : lines) {
            uint8_t* e = dyn_element(kDayArray, ++k);
            put_fixed_text(e, kJournalFields[0].width, line);
            put_fixed_text(e + kJournalFields[11].offset, kJournalFields[11].width, "10-Sell");
        }
        ASSERT_EQ(write_day_session(name, kSessionsFolder), 0);
    }
    static std::vector<std::string> keys() {
        std::vector<std::string> out;
        for (int32_t k = 0; k < report_journal_count(); ++k)
            out.emplace_back(report_journal_field(k, 1));
        return out;
    }
};

using Keys = std::vector<std::string>;

TEST_F(DayScan, SpansTakeTheirDaysInDateOrder) {
    // Day numbers count from January 1. The 2024 file has a day inside the first span but the
    // wrong year, and days 349 and 21 lie one day outside its two ends.
    day_file("_session_2024_360", {"old"});
    day_file("_session_2025_349", {"before"});
    day_file("_session_2025_350", {"d350"});
    day_file("_session_2025_365", {"d365a", "d365b"});
    day_file("_session_2026_001", {"jan1"});
    day_file("_session_2026_020", {"jan20"});
    day_file("_session_2026_021", {"after"});
    day_file("_session_2026_032", {"feb1"});
    day_file("_session_2026_059", {"feb28"});
    day_file("_session_2026_060", {"mar1"});
    // The arguments are first day, last day, first year, last year, so this span runs over the new
    // year from day 350 to day 20.
    get_sales(350, 20, 2025, 2026);
    EXPECT_EQ(keys(),
              (Keys{"New", "d350", "New", "d365a", "d365b", "New", "jan1", "New", "jan20"}));
    // Row 1 is "d350", after its "New" at row 0. Field 12 here counts from 1 and is
    // kJournalFields[11] in day_file.
    EXPECT_EQ(report_journal_field(1, 12), "10-Sell");
    get_sales(32, 59, 2026, 2026);
    EXPECT_EQ(keys(), (Keys{"New", "feb1", "New", "feb28"}));
    // The stored form comes back whole.
    std::vector<uint8_t> record(kJournalRecordBytes);
    report_journal_record(1, record.data());
    EXPECT_EQ(get_fixed_text(record.data(), kJournalFields[0].width), "feb1");
    EXPECT_EQ(get_fixed_text(record.data() + kJournalFields[11].offset, 16), "10-Sell");
}

TEST_F(DayScan, SkipsWhatIsNoDayFileAndReadsEachOnce) {
    day_file("_session_2026_010", {"ten"});
    day_file("_session_2026_11", {"short name"});
    day_file("_session_2026_012_Ann", {"clerk"});
    day_file("_session_2026_013", {}); // only its opening record
    day_file("_session_2026_014", {"fourteen"});
    // A hidden name of the right length, and a damaged day file.
    const std::string folder = folder_file(kSessionsFolder, "");
    write_text_file(folder + "/.session_2026_015", "xxxx");
    // The explicit length 4 keeps the leading zero bytes, which would otherwise end the string.
    // Read high byte first, 0x05C0 is 1472, but 100 bytes follow.
    write_text_file(folder_file(kSessionsFolder, "_session_2026_016"),
                    std::string("\0\0\x05\xC0", 4) + std::string(100, 'z')); // says 1472
    g_err = 0;
    get_sales(1, 100, 2026, 2026);
    EXPECT_EQ(keys(), (Keys{"New", "ten", "New", "fourteen"}));
    EXPECT_EQ(g_err, kDamagedFileErr);
    // The opens are counted before the second scan below, so one open stands for one scan.
    EXPECT_EQ(platform::test_read_opens(folder_file(kSessionsFolder, "_session_2026_010")), 1u);
    EXPECT_EQ(platform::test_read_opens(folder_file(kSessionsFolder, "_session_2026_014")), 1u);
    const std::string log = read_text_file(home + "/console.log");
    EXPECT_NE(log.find("_session_2026_016"), std::string::npos);
    // Reported once: the damaged file is set aside, the next scan does not meet it.
    get_sales(1, 100, 2026, 2026);
    EXPECT_EQ(keys(), (Keys{"New", "ten", "New", "fourteen"}));
    const std::string again = read_text_file(home + "/console.log");
    const size_t first = again.find("day file damaged");
    EXPECT_EQ(again.find("day file damaged", first + 1), std::string::npos);
}

TEST_F(DayScan, EmptyFolderAndShift) {
    get_sales(1, 366, 2026, 2026);
    EXPECT_EQ(report_journal_count(), 0);
    day_file("_session_2026_010", {"ten"});
    platform::set_key_held(platform::kVKShift, true);
    get_sales(1, 366, 2026, 2026);
    // The key is released before the check, so the last scan runs without it and finds two rows:
    // "New" and "ten".
    platform::set_key_held(platform::kVKShift, false);
    EXPECT_EQ(report_journal_count(), 0);
    get_sales(1, 366, 2026, 2026);
    EXPECT_EQ(report_journal_count(), 2);
}

} // namespace
