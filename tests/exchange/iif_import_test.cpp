/*
 * Imports tab-separated list exports and reads the resulting records back field by field. Each
 * test hands its text to import(), which writes it to a file and runs the import for one table;
 * field() then looks up single values. Lines starting with "!" name the columns for the rows below
 * them, and a row's tag decides which table it can enter. The same sample text is imported once as
 * items and once as contacts, so each run also shows that the other table's rows are left out.
 */
#include "exchange/file_import.h"

#include "common/dates.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/tab_numbers.h"
#include "exchange/exchange_fixture.h"
#include "platform/clock.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/tab_import.h"

namespace {

constexpr int kScratch = 6;

// Shaped as an accounting program's list export: CR LF, quoted names, transactions.
const std::string kExport =
    "!HDR\tPROD\tVER\tREL\r\n"
    "HDR\tBooks Pro\tVersion 9\tRelease R1\r\n"
    "!ACCNT\tNAME\tACCNTTYPE\r\n"
    "ACCNT\tSales\tINC\r\n"
    "!CUST\tNAME\tCONT1\tBADDR1\tPHONE1\tFAXNUMBER\tTAXABLE\r\n"
    "CUST\t\"Smith, Ann\"\t\"Ann Smith\"\t1 Main St\t555-0100\t555-0199\tY\r\n"
    "CUST\tA Very Long Customer Name Of 35 Chr\tLong\t\t\t\t\r\n"
    "!INVITEM\tNAME\tDESC\tPRICE\tTAXABLE\tINVITEMTYPE\r\n"
    "INVITEM\tW100\t\"Widget, blue\"\t4.50\tY\tINVENTORY\r\n"
    "INVITEM\tW200\tGadget\t2.00\tN\tSERV\r\n"
    "!INVITEM\tNAME\tCOST\tPRICE\r\n"
    "INVITEM\tW300\t1.00\t9.99\r\n"
    "invitem\tW400\tlower case\t1\r\n"
    "!TRNS\tTRNSTYPE\tNAME\tAMOUNT\r\n"
    "!SPL\tTRNSTYPE\tNAME\tAMOUNT\r\n"
    "!ENDTRNS\r\n"
    "TRNS\tINVOICE\tW100\t10.00\r\n"
    "SPL\tINVOICE\tSales\t-10.00\r\n"
    "ENDTRNS\r\n";

class IifImport : public ExchangeTest {
protected:
    // The table and the method reach import_file through globals, so both are set before the call.
    void import(const std::string& bytes, int table) {
        write_text_file(path_in(kStationFolder, "list.iif"), bytes);
        gAT = int16_t(table);
        g_importmethod = kImportIif;
        import_file("list.iif", kStationFolder, kImportNamed);
    }
    std::string field(int folder, const std::string& id, int k) {
        // Cleared first so that values from an earlier lookup cannot be taken for this record's.
        CFIndexClear(kScratch);
        if (open_list(folder, kScratch, id) != 0) return "<none>";
        return CFIndexGet(kScratch, k);
    }
};

TEST_F(IifImport, ItemRowsGoOnlyToItems) {
    import(kExport, kItemsTab);
    // W100, W200 and W300; the W400 row has a lower-case tag and does not count.
    EXPECT_EQ(g_last_import.created, 3);
    EXPECT_EQ(field(kItemFolder, "W100", 2), "Widget, blue"); // quotes dropped
    EXPECT_EQ(field(kItemFolder, "W100", 3), "4.50");
    // Y is stored as 1, and N as 0 for W200 below.
    EXPECT_EQ(field(kItemFolder, "W100", 8), "1");
    EXPECT_EQ(field(kItemFolder, "W100", 15), "INVENTORY");
    EXPECT_EQ(field(kItemFolder, "W200", 8), "0");
    // The second header moves PRICE and adds COST; what it does not name keeps its column.
    EXPECT_EQ(field(kItemFolder, "W300", 3), "9.99");
    EXPECT_EQ(field(kItemFolder, "W300", 10), "1.00");
    // Lower-case tags, customers, accounts and transactions make no item.
    for (const char* none : {"W400", "Smith, Ann", "Sales", "INVOICE"})
        EXPECT_EQ(field(kItemFolder, none, 1), "<none>") << none;
}

TEST_F(IifImport, CustomerRowsGoOnlyToContacts) {
    import(kExport, kContactsTab);
    EXPECT_EQ(g_last_import.created, 1);
    EXPECT_EQ(field(kContactFolder, "Smith, Ann", 2), "Ann Smith");
    EXPECT_EQ(field(kContactFolder, "Smith, Ann", 3), "1 Main St");
    EXPECT_EQ(field(kContactFolder, "Smith, Ann", 10), "555-0100"); // not the fax or TAXABLE
    // Items keep TAXABLE in field 8; for a contact that field must stay empty although the row
    // says Y.
    EXPECT_EQ(field(kContactFolder, "Smith, Ann", 8), "");
    // The row itself does not contain this word, so the import supplies it.
    EXPECT_EQ(field(kContactFolder, "Smith, Ann", 13), "Customer");
    EXPECT_EQ(field(kContactFolder, "W100", 1), "<none>");
    // The 35-character name is reported, by its line.
    EXPECT_EQ(g_last_import.skipped, 1);
    // Header lines count too: the long name is on the seventh line of the text, two below !CUST.
    EXPECT_EQ(g_last_import.report_lines[1], "Line 7 skipped: key longer than 29 characters");
}

// With DESC ahead of NAME, a row is stored only if both columns hold the same text: N1 and N1
// pass, while thing and N2 create a record under neither key. The lines here end in CR alone,
// unlike the CR LF of the larger sample.
TEST_F(IifImport, NameNotSecondWritesOnlyWhereBothAgree) {
    import("!INVITEM\tDESC\tNAME\r"
           "INVITEM\tN1\tN1\r"
           "INVITEM\tthing\tN2\r",
           kItemsTab);
    EXPECT_EQ(field(kItemFolder, "N1", 2), "N1");
    EXPECT_EQ(field(kItemFolder, "N2", 1), "<none>");
    EXPECT_EQ(field(kItemFolder, "thing", 1), "<none>");
}

} // namespace
