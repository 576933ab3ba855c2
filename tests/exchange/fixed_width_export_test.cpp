// The fixed-width sales export: groups of header, details and trailer per "703" item.
#include "exports_fixture.h"

#include "common/array_numbers.h"
#include "common/dates.h"
#include "common/field_buffer.h"
#include "common/folder_numbers.h"
#include "exchange/fixed_width_export.h"
#include "exchange/report_export.h"
#include "platform/files.h"
#include "platform/prefs.h"
#include "reports/report_engine.h"
#include "reports/report_rows.h"
#include "storage/dynamic_arrays.h"
#include "storage/preferences.h"

namespace {

// Gives the tests four report groups but only two item records: 70302 has a group and no record
// here, 70399 a record holding its key alone, and X703 contains 703 without beginning with it.
class FixedWidthExport : public ExportsTest {
protected:
    void SetUp() override {
        ExportsTest::SetUp();
        g_FM = 1;
        platform::set_pref_text("FixedWidthDistributorID", "D123");
        platform::set_pref_text("FixedWidthServiceCode", "SV01");
        write_record(kItemFolder, "70301",
                     {{1, "70301"}, {3, "12.50"}, {16, "CAT1"}, {17, "A"}, {30, "Y"}});
        write_record(kItemFolder, "70399", {{1, "70399"}});
        // The groups of report 49, one per item: only keys beginning with 703 are exported.
        empty_report_groups();
        for (const char* key : {"70301", "X703", "70302", "70399"})
            report_group_of(key);
        // The tests look for this name in the station folder, so it must be set before an export
        // runs.
        g_array_A[kExportFileSlot] = "S-7-260314.txt";
    }
    void tearDownPrefs() {
        platform::prefs_remove("FixedWidthDistributorID");
        platform::prefs_remove("FixedWidthServiceCode");
    }
    void TearDown() override {
        tearDownPrefs();
        ExportsTest::TearDown();
    }
    // Builds a twelve-column row: id in column 1, quantity in 3, amount in 4, col6 and col8 in 6
    // and 8, the time in 7.
    static std::vector<std::string> sale(const std::string& id, const std::string& qty,
                                         const std::string& amount, const std::string& col6,
                                         const std::string& col8) {
        // A fixed moment, not the clock, keeps the exported bytes equal to the golden file on each
        // run.
        const std::string when = seconds_text(seconds_at(2026, 3, 13, 10, 5));
        return {id, "", qty, amount, "", col6, when, col8, "", "", "", "10-Sell"};
    }
};

// The row 70301x starts with an item key but is not equal to it, so it must stay out of that
// group. The quantities 1.5, 1.5 and -3 sum to 0, while their forms from convert_to_signed, 2, 2
// and -3, sum to 1, so the data tells the two ways of totalling apart.
TEST_F(FixedWidthExport, GroupsMatchTheirItemExactlyAndTotalWhatTheyShow) {
    EXPECT_EQ(export_fenmoore(209), 0);
    set_report(
        41, "Item Sales",
        {sale("70301", "1.5", "18.75", "Cust A", "a note longer than twenty-five characters"),
         sale("70301x", "9", "1", "", "not this item"), sale("70301", "1.5", "-12.34", "", "b"),
         sale("70301", "-3", "0.004", "", "c")});
    EXPECT_EQ(export_fenmoore(0), 0);
    EXPECT_EQ(file_bytes(folder_file(kStationFolder, "S-7-260314.txt")), golden("fixed_width.txt"));
    // Both must be back at zero after the export, so nothing carries over into another one.
    EXPECT_EQ(g_fm_totrec, 0);
    EXPECT_EQ(g_fm_totqty, 0);
}

TEST_F(FixedWidthExport, AValueTooWideRefusesTheExportNamingIt) {
    EXPECT_EQ(export_fenmoore(209), 0);
    // One cent more than 99999.99, which NumberForms still converts.
    set_report(41, "Item Sales", {sale("70301", "1", "100000.00", "", "")});
    EXPECT_NE(export_fenmoore(0), 0);
    EXPECT_FALSE(platform::path_exists(folder_file(kStationFolder, "S-7-260314.txt")));
    EXPECT_NE(console().find("70301"), std::string::npos);
    EXPECT_NE(console().find("100000.00"), std::string::npos);
    // The refusal also empties the buffer, so no half-built text is left for a later export.
    EXPECT_TRUE(g_export_buffer.empty());
}

// The first form is the value in hundredths, nine characters wide, with a minus taking the first
// place: -12.34 gives -00001234. The second is a whole number seven wide with halves going to the
// even neighbour, so 1.5 and 2.5 both give 2. 99999.99 rounds to 100000, a sixth digit, and shows
// question marks. The double 2.675 lies slightly below its decimal value, yet 268 is expected.
TEST_F(FixedWidthExport, NumberForms) {
    struct Case {
        double value;
        std::string numeric, whole;
    } cases[] = {
        {0, "000000000", "0000000"},      {-3, "-00000300", "-000003"},
        {-12.34, "-00001234", "-000012"}, {0.004, "000000000", "0000000"},
        {2.675, "000000268", "0000003"},  {1.5, "000000150", "0000002"},
        {2.5, "000000250", "0000002"},    {99999.99, "009999999", "00?????"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(convert_to_numeric(c.value), c.numeric) << c.value;
        EXPECT_EQ(convert_to_signed(c.value), c.whole) << c.value;
    }
    // seconds_at is given no seconds here, so 5 is added; the differing pairs 03, 04 and 05 would
    // reveal swapped parts.
    const std::string stamp = seconds_text(seconds_at(2026, 1, 2, 3, 4) + 5);
    EXPECT_EQ(datefromtime(stamp), "20260102");
    EXPECT_EQ(timefromtime(stamp), "030405");
}

} // namespace
