// The day-end file of a shop in the fixed-width client mode, made by the real day-end command in
// the real program: the item summary of the day chooses the "703" items, the journal lines of
// the day give their details. The file is read back field by field against the test's own sales.
#include "starter_program.h"

#include "common/array_numbers.h"
#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/dates.h"
#include "common/folder_numbers.h"
#include "common/list_numbers.h"
#include "common/preference_numbers.h"
#include "common/session_state.h"
#include "drawer/session_files.h"
#include "exchange/report_export.h"
#include "layout/day_end_reports.h"
#include "platform/files.h"
#include "platform/prefs.h"
#include "storage/dynamic_arrays.h"
#include "storage/folders.h"
#include "storage/journal.h"
#include "storage/list_files.h"
#include "storage/preferences.h"

#include <map>
#include <string>
#include <vector>

namespace {

std::vector<std::string> g_uploaded;
int record_upload(const std::string& name) {
    g_uploaded.push_back(name);
    return 0;
}

class DayEndFile : public StarterProgram {
protected:
    void TearDown() override {
        reset_day_end_services();
        platform::prefs_remove("FixedWidthDistributorID");
        platform::prefs_remove("FixedWidthServiceCode");
        StarterProgram::TearDown();
    }
    static void save_item(const std::string& id, const std::map<int, std::string>& fields) {
        CFIndexClear(kRecordList);
        for (const auto& [f, text] : fields)
            CFIndexSet(kRecordList, f, text);
        ASSERT_EQ(save_list(kRecordList, id, kItemFolder), 0);
    }
    static void put_line(int32_t k, const std::map<int, std::string>& fields) {
        uint8_t* e = dyn_element(kDayJournalArray, k);
        for (const JournalField& f : kJournalFields) {
            const auto it = fields.find(f.slot);
            if (it != fields.end()) put_fixed_text(e + f.offset, f.width, it->second);
        }
    }
};

struct Sold {
    const char* id;
    const char* quantity;
    const char* amount;
    int hour;
};

// The shop's own figures: two "703" items sold on three lines (one a return), one other item.
const Sold kSold[] = {{"70301", "2", "25.00", 9},
                      {"70399", "1", "4.10", 10},
                      {"I100", "3", "9.00", 11},
                      {"70301", "-1", "-12.50", 12}};

TEST_F(DayEndFile, TheFixedWidthModeWritesItsFileThroughTheDayEndCommand) {
    start();
    open_drawer();
    // The shop: company "Fenmoore ..." switches the mode on; its account settings; uploading on.
    g_prefstring_A[kPrefCompanyName] = "Fenmoore Market";
    g_pref_A[kPrefReportUploading] = 1;
    update_prefvalues();
    ASSERT_EQ(g_FM, 1);
    platform::set_pref_text("FixedWidthDistributorID", "D123");
    platform::set_pref_text("FixedWidthServiceCode", "SV01");
    day_end_services().upload = record_upload;
    g_uploaded.clear();

    save_item("70301",
              {{1, "70301"}, {2, "Oat milk"}, {3, "12.50"}, {16, "CAT1"}, {17, "A"}, {30, "Y"}});
    save_item("70399", {{1, "70399"}, {2, "Rye"}, {3, "4.10"}, {17, "NW"}});
    save_item("I100", {{1, "I100"}, {3, "3.00"}});

    // The day's journal in the open session.
    const DateTime today = date_time_of(stamp_now());
    dyn_empty(kDayJournalArray);
    put_fixed_text(dyn_element(kDayJournalArray, 0), kJournalFields[0].width, "New");
    int32_t k = 0;
    for (const Sold& s : kSold) {
        const std::string when =
            seconds_text(seconds_of({today.year, today.month, today.day, s.hour, 5, 0}));
        const bool back = s.quantity[0] == '-';
        put_line(++k, {{1, s.id},
                       {2, "sold"},
                       {3, s.amount},
                       {4, s.amount},
                       {8, "1"},
                       {9, s.quantity},
                       {10, "ANN"},
                       {12, back ? "10-Sell [Return]" : "10-Sell"},
                       {14, when},
                       {16, "Deli"}});
    }
    ASSERT_EQ(write_day_session(gSession_A[0], kActiveOrdersFolder), 0);

    queue_command(kUploadSessionReportCommand);
    passes(10);

    ASSERT_EQ(g_uploaded.size(), 1u) << "the file is written, then uploaded";
    std::string path;
    ASSERT_EQ(folder_file_path(kStationFolder, g_uploaded[0], path), 0);
    std::string bytes;
    ASSERT_EQ(platform::read_whole_file(path, bytes), 0);

    // Records end with CR. Per item: a header (56), its sale lines as details (120), a trailer.
    std::vector<std::string> records;
    for (size_t at = 0, cr; (cr = bytes.find('\r', at)) != std::string::npos; at = cr + 1)
        records.push_back(bytes.substr(at, cr - at));
    ASSERT_EQ(records.size(), 7u) << bytes;
    const auto field = [&](size_t r, size_t position, size_t width) {
        return records[r].substr(position - 1, width);
    };
    char ymd[9];
    std::snprintf(ymd, sizeof ymd, "%04d%02d%02d", today.year, today.month, today.day);

    // 70301: header, two details, trailer of 2 records and a quantity of 1.
    EXPECT_EQ(records[0].size(), 56u);
    EXPECT_EQ(field(0, 1, 2), "02");
    EXPECT_EQ(field(0, 3, 3), "A  ");
    EXPECT_EQ(field(0, 6, 4), "D123");
    EXPECT_EQ(field(0, 27, 4), "SV01");
    EXPECT_EQ(field(0, 35, 8), ymd);
    for (size_t r : {1u, 2u}) {
        EXPECT_EQ(records[r].size(), 120u);
        EXPECT_EQ(field(r, 1, 2), "21");
        EXPECT_EQ(field(r, 27, 8), ymd);
        EXPECT_EQ(field(r, 75, 4), "CAT1");
        EXPECT_EQ(field(r, 93, 9), "000001250"); // the item's price
        EXPECT_EQ(field(r, 111, 5), "70301");
    }
    EXPECT_EQ(field(1, 85, 7), "0000002");
    EXPECT_EQ(field(1, 102, 9), "000002500");
    EXPECT_EQ(field(2, 85, 7), "-000001");
    EXPECT_EQ(field(2, 102, 9), "-00001250");
    EXPECT_EQ(field(3, 1, 2), "98");
    EXPECT_EQ(field(3, 34, 7), "0000002");
    EXPECT_EQ(field(3, 45, 7), "0000001");
    // 70399: header, one detail, trailer; the other item has no group.
    EXPECT_EQ(field(4, 1, 2), "02");
    EXPECT_EQ(field(4, 3, 3), "NW ");
    EXPECT_EQ(field(5, 111, 5), "70399");
    EXPECT_EQ(field(5, 102, 9), "000000410");
    EXPECT_EQ(field(6, 34, 7), "0000001");
    EXPECT_EQ(field(6, 45, 7), "0000001");
    EXPECT_EQ(bytes.find("I100"), std::string::npos);
}

} // namespace
