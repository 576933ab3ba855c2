/*
 * Downloads through import_web_file from a test server and checks what each mode leaves behind. A
 * test queues replies with serve(), calls the import with a name, a folder and a mode, then looks
 * at the saved file, the tables that mode fills and the requests the server recorded. Replies are
 * used up in the order they were queued, so each serve() comes before the call it answers. A
 * result of 1 means that the content was taken, 0 that it was refused or held nothing new. Tables,
 * globals and files last through a whole test, so several are reset by hand between calls.
 */
#include "common/loop_requests.h"
#include "exchange/downloads.h"

#include "common/array_numbers.h"
#include "common/folder_numbers.h"
#include "common/platform_wrappers.h"
#include "common/preference_numbers.h"
#include "common/report_state.h"
#include "designer/layout_download.h"
#include "exchange/exchange_fixture.h"
#include "exchange/tablet_orders.h"
#include "exchange/web_orders.h"
#include "platform/files.h"
#include "platform/net.h"
#include "platform/prefs.h"
#include "platform/testing_gui.h"
#include "storage/dynamic_arrays.h"
#include "storage/layout_records.h"
#include "storage/preferences.h"

namespace {

// Columns differ in width: the first has 64 bytes at offset 4, columns 2 to 4 have 256 bytes each
// from 68, and from column 5 on they have 64 again. So column 4 starts at 580, column 5 at 836 and
// column 6 at 900.
std::string row_column(int32_t row, int column) {
    const uint8_t* e = dyn_peek(kDownloadedRowsArray, row);
    // A missing row reads differently from a row whose text is empty, which the CR LF case relies
    // on.
    if (!e) return "<none>";
    if (column == 1) return get_fixed_text(e + 4, 64);
    if (column <= 4) return get_fixed_text(e + 68 + (column - 2) * 256, 256);
    return get_fixed_text(e + 836 + (column - 5) * 64, 64);
}

// For the tables whose columns all have 256 bytes: column 1 starts at 0, column 2 at 256.
std::string str255(int array, int32_t row, int column) {
    const uint8_t* e = dyn_peek(array, row);
    return e ? get_fixed_text(e + (column - 1) * 256, 256) : "<none>";
}

// Two records of zeros, each with the number 12345 in its byte order word. That position counts
// 16-bit words, hence the factor 2. Swapped, the two bytes change places, as in a file from a
// machine of the other byte order.
std::string layout_bytes(bool swapped) {
    std::string b(size_t(kLayoutDownloadBytes), '\0');
    for (int r = 0; r < 2; ++r) {
        const size_t at = size_t(r) * kLayoutRecordBytes + size_t(kByteOrderWord) * 2;
        b[at] = char(swapped ? 0x39 : 0x30); // 12345 = 0x3039
        b[at + 1] = char(swapped ? 0x30 : 0x39);
    }
    return b;
}

class Downloads : public ExchangeTest {
protected:
    void SetUp() override {
        ExchangeTest::SetUp();
        start_server();
    }
};

TEST_F(Downloads, FileModeSplitsLinesAndFieldsWhateverTheLineEnds) {
    struct Case {
        const char* name;
        std::string body;
        int32_t lines;
        std::string second_row_first;
    };
    // A return and a line feed each end a line of their own. With CR LF an empty line follows each
    // full one, which makes four lines and leaves the second row empty. A last line without an end
    // still counts.
    const Case cases[] = {
        {"CR", "A1\tWidget\t1.00\rB2\tBolt\t2.00\r", 2, "B2"},
        {"LF", "A1\tWidget\t1.00\nB2\tBolt\t2.00\n", 2, "B2"},
        {"CR LF", "A1\tWidget\t1.00\r\nB2\tBolt\t2.00\r\n", 4, ""},
        {"no final line end", "A1\tWidget\t1.00\rB2\tBolt\t2.00", 2, "B2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        serve(200, c.body);
        ASSERT_EQ(import_web_file("items.txt", kStationFolder, kDownloadFile), 1);
        EXPECT_EQ(g_parent_total, c.lines);
        EXPECT_EQ(row_column(0, 1), "A1");
        EXPECT_EQ(row_column(0, 2), "Widget");
        EXPECT_EQ(row_column(0, 3), "1.00");
        EXPECT_EQ(row_column(1, 1), c.second_row_first);
        // The saved file keeps the bytes as they came, line ends included; only the table holds
        // the split text.
        EXPECT_EQ(read_text_file(path_in(kStationFolder, "items.txt")), c.body);
    }
    const auto req = server->requests();
    ASSERT_FALSE(req.empty());
    EXPECT_EQ(req.back().head.rfind("GET /dl/items.txt ", 0), 0u) << req.back().head;
}

TEST_F(Downloads, CharactersOfAFieldFollowTheRuleAndUtf8KeepsItsLetters) {
    const std::string long_field(300, 'x');
    // The dollar sign and the quotes are dropped, 300 characters are cut to 254, and the two UTF-8
    // bytes of é become the system's single byte.
    serve(200, "$12.50\t\"quoted\"\t" + long_field + "\tCaf\xC3\xA9\r");
    ASSERT_EQ(import_web_file("f.txt", kStationFolder, kDownloadFile), 1);
    EXPECT_EQ(row_column(0, 1), "12.50");
    EXPECT_EQ(row_column(0, 2), "quoted");
    EXPECT_EQ(row_column(0, 3), std::string(254, 'x'));
    EXPECT_EQ(row_column(0, 4), "Caf\x8E"); // é in the system's text

    serve(200, "Caf\xE9\r"); // Latin-1: the letter is kept, in the system's text
    ASSERT_EQ(import_web_file("f.txt", kStationFolder, kDownloadFile), 1);
    EXPECT_EQ(row_column(0, 1), "Caf\x8E");
}

TEST_F(Downloads, AnErrorPageOrAFailedTransferIsNoFile) {
    struct Case {
        const char* name;
        int status;
        std::string body;
    };
    // The first body begins with a good row, so the page must be recognised by a later line. The
    // 404 body looks like data and is refused for its status alone.
    const Case cases[] = {
        {"html", 200, "A1\tx\r<html><body>gone</body></html>\r"},
        {"doctype", 200, "<!DOCTYPE html>\n<html>\n"},
        {"404", 404, "A1\tx\r"},
        {"500", 500, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier download of the same name must not be read in place of the failed one.
        write_text_file(path_in(kStationFolder, "items.txt"), "OLD\told\r");
        serve(c.status, c.body);
        EXPECT_EQ(import_web_file("items.txt", kStationFolder, kDownloadFile), 0);
    }
    EXPECT_FALSE(platform::path_exists(path_in(kStationFolder, "items.txt")));
}

TEST_F(Downloads, NamesAndAddressesThatAreRefused) {
    // "." and ".." would fetch the server folder or the one above it.
    for (const char* name : {"a/b.txt", "", ".", ".."}) {
        EXPECT_EQ(import_web_file(name, kStationFolder, kDownloadFile), 0) << name;
        EXPECT_EQ(import_web_file(name, kRemoteFolder, kDownloadTabletOrder), 0) << name;
    }
    // The names are refused before anything is sent.
    EXPECT_TRUE(server->requests().empty());

    // Globbing and query characters are sent encoded, and the file keeps its name.
    serve(200, "X\r");
    serve(200, "Y\r");
    EXPECT_EQ(import_web_file("list[1-3].txt", kStationFolder, kDownloadFile), 1);
    EXPECT_EQ(import_web_file("what?.txt", kStationFolder, kDownloadFile), 1);
    const auto req = server->requests();
    // Two requests in all, so the refused names above have still sent none.
    ASSERT_EQ(req.size(), 2u);
    EXPECT_NE(req[0].head.find("GET /dl/list%5B1-3%5D.txt "), std::string::npos);
    EXPECT_NE(req[1].head.find("GET /dl/what%3F.txt "), std::string::npos);
    EXPECT_EQ(read_text_file(path_in(kStationFolder, "what?.txt")), "Y\r");

    // A redirect to plain http is not followed.
    serve(302, "", "http://127.0.0.1:9/items.txt");
    EXPECT_EQ(import_web_file("items.txt", kStationFolder, kDownloadFile), 0);

    // A certificate of another authority.
    platform::test_set_https_authority(server->other_authority());
    // The reply itself is good, which leaves the certificate as the only reason for the 0.
    serve(200, "A\r");
    EXPECT_EQ(import_web_file("items.txt", kStationFolder, kDownloadFile), 0);

    // An address that is not https counts as none: the alert, nothing fetched.
    const size_t asked = server->requests().size();
    for (const char* setting : {"http://127.0.0.1/dl/", ""}) {
        g_prefstring_A[kPrefDownloadUrl] = setting;
        // Emptied for each setting, so that exactly one dialog must come from this call.
        platform::test_clear_asked_dialogs();
        platform::test_push_button_answer(2);
        EXPECT_EQ(import_web_file("items.txt", kStationFolder, kDownloadFile), 0);
        ASSERT_EQ(platform::test_asked_dialogs().size(), 1u);
        EXPECT_EQ(platform::test_asked_dialogs()[0].text,
                  "A valid download URL has not been setup");
        EXPECT_EQ(g_err, -1); // "Configure"
    }
    EXPECT_EQ(server->requests().size(), asked);
}

TEST_F(Downloads, TabletListAndOrderFillTheirTables) {
    // "DB RemoteOrders" (array 5) is never written by the list.
    put_fixed_text(dyn_element(kRemoteOrdersArray, 0), 256, "XCARTORDER");
    serve(200, "a.txt\r\nb.txt");
    ASSERT_EQ(import_web_file("orders.txt", kRemoteFolder, kDownloadTabletList), 1);
    // The return and the line feed each end a line here too, which puts an empty name between the
    // two files.
    EXPECT_EQ(g_tablet_list, (std::vector<std::string>{"a.txt", "", "b.txt"}));
    // The text put there beforehand must still stand, which shows that the list went elsewhere.
    EXPECT_EQ(str255(kRemoteOrdersArray, 0, 1), "XCARTORDER");
    EXPECT_TRUE(platform::path_exists(path_in(kRemoteFolder, "orders.txt")));

    serve(200, "head\rCoffee [1001]\t2.50\tx\textra\r");
    ASSERT_EQ(import_web_file("o1.txt", kRemoteFolder, kDownloadTabletOrder), 1);
    // Row 0 holds the "head" line, so the first item is in row 1.
    EXPECT_EQ(str255(kDownloadedItemsArray, 1, 1), "Coffee [1001]");
    EXPECT_EQ(str255(kDownloadedItemsArray, 1, 2), "2.50");
    EXPECT_EQ(str255(kDownloadedItemsArray, 1, 3), "x");
    const auto req = server->requests();
    // The list comes from the android folder itself, a single order from the "orders" folder below
    // it.
    EXPECT_NE(req[0].head.find("GET /tablet/android/orders.txt "), std::string::npos);
    EXPECT_NE(req[1].head.find("GET /tablet/android/orders/o1.txt "), std::string::npos);

    // A web page is refused in this mode as well as in file mode.
    serve(200, "<html>\r");
    EXPECT_EQ(import_web_file("orders.txt", kRemoteFolder, kDownloadTabletList), 0);
}

TEST_F(Downloads, WebStoreExportIsSmallSeenOrNew) {
    gCartCheckInterval = 500;
    // A value that is easy to recognise: it stays after a refused download and changes after one
    // that is taken.
    gCartCheck = 7;
    serve(200, std::string(150, 'a') + "\r");
    EXPECT_EQ(import_web_file("export.csv", kStationFolder, kDownloadWebStore), 0);
    EXPECT_EQ(gCartCheck, 7u); // the next poll is not pushed forward

    // The 220 blanks are there for size. The body comes to 245 bytes and is taken, while the 151
    // bytes above were too small to be an export.
    std::string body = "[ORDERS]\runique_id\tU-77\r" + std::string(220, ' ') + "\r";
    // Set back before each import, so that the second one starts from the same state as the first.
    g_cartlines = 0;
    serve(200, body);
    EXPECT_EQ(import_web_file("export.csv", kStationFolder, kDownloadWebStore), 1);
    EXPECT_EQ(gUniqueID, "U-77");
    EXPECT_NE(gCartCheck, 7u);

    // The second column of the remote orders table holds the order's unique ID. With U-77 listed
    // there, the same body counts as seen and gives 0.
    put_fixed_text(dyn_element(kRemoteOrdersArray, 0) + 256, 256, "U-77");
    g_cartlines = 0;
    serve(200, body);
    EXPECT_EQ(import_web_file("export.csv", kStationFolder, kDownloadWebStore), 0);
}

TEST_F(Downloads, LayoutIsSavedOnlyWhenItChecksOut) {
    // Layouts have a server address of their own, kept under this key and not in the download
    // preference.
    platform::set_pref_text(kLayoutServerKey, base() + "layouts");
    // Both byte orders must be accepted.
    for (bool swapped : {false, true}) {
        serve(200, layout_bytes(swapped));
        EXPECT_EQ(import_web_file("Shop.layout", kStationFolder, kDownloadLayout), 1);
    }
    EXPECT_NE(server->requests().back().head.find("GET /layouts/files/Shop.layout "),
              std::string::npos);
    const std::string good = read_text_file(path_in(kStationFolder, "Shop.layout"));

    std::string bad = layout_bytes(false);
    // Clears one byte of the number in the second record, turning 0x3039 into 0x0039, or 57. The
    // first record is still right, so a check of that one alone would let the file through.
    bad[size_t(kLayoutRecordBytes) + size_t(kByteOrderWord) * 2] = 0;
    serve(200, bad);
    EXPECT_EQ(import_web_file("Shop.layout", kStationFolder, kDownloadLayout), 0);
    serve(200, layout_bytes(false) + "x"); // past the size limit
    EXPECT_EQ(import_web_file("Shop.layout", kStationFolder, kDownloadLayout), 0);
    // Ten bytes short, cut from the front, so the size is wrong and every word has moved.
    serve(200, layout_bytes(false).substr(10));
    EXPECT_EQ(import_web_file("Shop.layout", kStationFolder, kDownloadLayout), 0);
    // After three refusals the last good layout is unchanged. In file mode it is different: there
    // a failed download also removes the earlier file.
    EXPECT_EQ(read_text_file(path_in(kStationFolder, "Shop.layout")), good);
}

} // namespace
