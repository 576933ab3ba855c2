// The session rebuild: exporting an order report after Special 6 posts each listed order again
// into its day's journal, keeping copies of what it replaces; elsewhere it changes nothing.
#include "exports_fixture.h"

#include "common/array_numbers.h"
#include "common/dates.h"
#include "common/folder_numbers.h"
#include "common/session_state.h"
#include "exchange/browser_export.h"
#include "platform/files.h"
#include "platform/windows.h"
#include "reports/report_rows.h"
#include "storage/dynamic_arrays.h"
#include "storage/folders.h"
#include "storage/journal.h"
#include "storage/order_files.h"

namespace {

class SessionRebuild : public ExportsTest {
protected:
    void SetUp() override {
        ExportsTest::SetUp();
        const int64_t sold = seconds_at(2026, 3, 13, 10);
        day = format_session(GetDayOfYear(3, 13, 2026), 2026);
        for (const char* name : {"Sale-00007", "Sale-100000"})
            write_record(
                kCompletedOrdersFolder, name,
                {{1, "1001\tCoffee\t2.00\t2.00\t\t\t\t0\t1\tE2\tD1\t10-Sell\t\t" +
                         short_date(sold) + "    " + seconds_text(sold) + "\t\t\t\t\t\t\r"},
                 {225, short_date(sold) + "    " + seconds_text(sold)},
                 {231, "E2"}});
        // The day as it stood: three records, and the open session's journal: four.
        fill_journal(kDayJournalArray, 3);
        ASSERT_EQ(write_day_session(day, kDayJournalFolder), 0);
        fill_journal(kSessionJournalArray, 4);
        ASSERT_EQ(write_session(gSession_A[0], 20), 0);
        open_journal_bytes = file_bytes(folder_file(20, gSession_A[0]));
        old_day_bytes = file_bytes(folder_file(kDayJournalFolder, day));
        set_report(61, "Orders", {row("Sale-00042"), row("Sale-00007"), row("Sale-100000")});
    }
    void TearDown() override {
        platform::close_window(61);
        ExportsTest::TearDown();
    }
    static void fill_journal(int array, int records) {
        dyn_empty(array);
        for (int k = 1; k <= records; ++k)
            put_fixed_text(dyn_element(array, k), 80, "old " + std::to_string(k));
    }
    static std::vector<std::string> row(const std::string& file) {
        return {"x", "", "", "", "", "", "", "", "", "", "", file};
    }
    // History files whose name begins with `name`, with their bytes.
    std::vector<std::string> copies_of(const std::string& name) {
        std::vector<std::string> out;
        for (const auto& e : platform::list_folder(folder_path(kHistoryFolder)))
            if (e.name.rfind(name + " ", 0) == 0)
                out.push_back(file_bytes(platform::join_path(folder_path(kHistoryFolder), e.name)));
        return out;
    }
    void open_report_browser() {
        platform::create_window(61, platform::WindowKind::Document,
                                platform::make_rect(40, 40, 400, 600), "Reports");
        platform::select_window(61);
    }

    std::string day, open_journal_bytes, old_day_bytes;
};

TEST_F(SessionRebuild, FromTheReportBrowserEachDayIsCopiedOnceThenRewritten) {
    open_report_browser();
    EXPECT_EQ(export_browser_session_rebuild(), 0);

    // The open journal was copied before it was emptied; the day file once, before its rewrite.
    EXPECT_EQ(copies_of(gSession_A[0]), std::vector<std::string>{open_journal_bytes});
    EXPECT_EQ(copies_of(day), std::vector<std::string>{old_day_bytes});
    ASSERT_EQ(read_dayfile(day, kDayJournalFolder), 0);
    EXPECT_EQ(dyn_rows(kDayJournalArray), 2); // one line of each order, the old three gone
    EXPECT_EQ(g_ordernumber, 100000);         // the number after "Sale-", not the last five
    EXPECT_EQ(g_session_fix, 0);

    // The export lists each order's line after its row, the missing one with an empty line.
    const std::string text = file_bytes(folder_file(kStationFolder, "export"));
    EXPECT_NE(text.find("Sale-00007\t\r1001\tCoffee\t"), std::string::npos);
    EXPECT_NE(text.find("Sale-00042\t\r\r"), std::string::npos);
}

TEST_F(SessionRebuild, ElsewhereNothingChanges) {
    EXPECT_EQ(export_browser_session_rebuild(), 0); // no report browser in front
    open_report_browser();
    set_report(41, "Item Sales", {row("Sale-00007")});
    EXPECT_EQ(export_browser_session_rebuild(), 0); // not an order report
    EXPECT_EQ(dyn_rows(kSessionJournalArray), 4);
    EXPECT_TRUE(copies_of(gSession_A[0]).empty());
    EXPECT_EQ(file_bytes(folder_file(kDayJournalFolder, day)), old_day_bytes);
    EXPECT_EQ(g_session_fix, 0);
}

} // namespace
