// The card log: file names by business day, the stored record, masking, and saves that append.
#include "cards_fixture.h"

#include "common/array_numbers.h"
#include "common/dates.h"
#include "common/session_state.h"
#include "storage/dynamic_arrays.h"
#include "tender/card_log.h"

namespace {

// The file opens with four bytes, highest first, giving the number of record bytes that follow: 00
// 00 01 02 means 258. They are read as unsigned, since a byte of 0x80 or more would otherwise
// spread its sign over the higher bits.
uint32_t header_count(const std::string& bytes) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    return uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | uint32_t(b[3]);
}

// The text of a field of record k as the file stores it.
std::string stored_text(const std::string& bytes, int k, CardLogField field) {
    // Records follow the four header bytes, and the value of a CardLogField is the byte offset of
    // its field within a record. There a length byte comes first and the characters after it; the
    // cast keeps lengths above 127 positive.
    size_t at = 4 + size_t(k) * kCardLogRecordBytes + size_t(field);
    return bytes.substr(at + 1, uint8_t(bytes[at]));
}

} // namespace

class CardLog : public CardsTest {
protected:
    void SetUp() override {
        CardsTest::SetUp();
        // Arrays and log state outlive a single test, so both are set up afresh; record numbers
        // then start at 1 again.
        init_dynamic_arrays();
        reset_card_log();
    }
    std::string log_bytes() { return read_text_file(folder_file(kCardLogFolder, card_log_name())); }
};

TEST_F(CardLog, FileNamesFollowTheBusinessDay) {
    // With g_bistal set, the hours before 5 count to the day before: 1 January 2009 at 4:00 gives
    // day 366 of the leap year 2008, at 5:00 day 001 of 2009. Without it the calendar day holds,
    // so 14 February is 31 + 14 = 045.
    struct Case {
        int year, month, day, hour;
        int16_t table_service;
        const char* name;
    } cases[] = {
        {2009, 2, 14, 10, 0, "DB CC_2009_045"},
        {2009, 12, 31, 23, 0, "DB CC_2009_365"},
        {2010, 1, 1, 2, 0, "DB CC_2010_001"},
        {2010, 1, 1, 2, 1, "DB CC_2009_365"}, // the early hours belong to last year's last day
        {2009, 1, 1, 4, 1, "DB CC_2008_366"},
        {2009, 1, 1, 5, 1, "DB CC_2009_001"},
    };
    for (const Case& c : cases) {
        g_bistal = c.table_service;
        set_now(c.year, c.month, c.day, c.hour);
        EXPECT_EQ(card_log_name(), c.name) << c.year << "-" << c.month << "-" << c.day;
    }
    g_bistal = 0;
    // CCSession takes the day as given, pads it to three digits and uses the clock only for the
    // year.
    set_now(2026, 3, 1);
    EXPECT_EQ(CCSession(7), "DB CC_2026_007");
}

TEST_F(CardLog, RecordsAreStoredAtTheirOffsetsFromRecordOne) {
    set_now(2009, 2, 14, 9, 15);
    ASSERT_EQ(card_log_begin(), 1);
    card_log_set(CardLogField::auth_code, "OK1234");
    card_log_set(CardLogField::amount, "12.50");
    card_log_set(CardLogField::invoice, "1007");
    card_log_set(CardLogField::status, "Approved");
    card_log_set(CardLogField::when, card_log_now_text());
    card_log_set(CardLogField::ref_no, "R-1");
    ASSERT_EQ(card_log_save(), 0);
    ASSERT_EQ(card_log_begin(), 2);
    card_log_set(CardLogField::status, "Decline");
    ASSERT_EQ(card_log_save(), 0);

    const std::string bytes = read_text_file(folder_file(kCardLogFolder, "DB CC_2009_045"));
    // Numbering starts at 1, but record 0 still takes its place in the file as zero bytes. Two
    // saved records therefore make three on disk.
    ASSERT_EQ(bytes.size(), 4 + 3 * size_t(kCardLogRecordBytes));
    EXPECT_EQ(header_count(bytes), 3u * kCardLogRecordBytes);
    EXPECT_EQ(bytes.substr(4, kCardLogRecordBytes), std::string(kCardLogRecordBytes, '\0'));
    EXPECT_EQ(stored_text(bytes, 1, CardLogField::auth_code), "OK1234");
    EXPECT_EQ(stored_text(bytes, 1, CardLogField::amount), "12.50");
    EXPECT_EQ(stored_text(bytes, 1, CardLogField::invoice), "1007");
    EXPECT_EQ(stored_text(bytes, 1, CardLogField::ref_no), "R-1");
    DateTime when;
    when.year = 2009;
    when.month = 2;
    when.day = 14;
    when.hour = 9;
    when.minute = 15;
    EXPECT_EQ(stored_text(bytes, 1, CardLogField::when), seconds_text(seconds_of(when)));
    EXPECT_EQ(stored_text(bytes, 2, CardLogField::status), "Decline");
    // Record 1 had an authorization code; card_log_begin has to start record 2 without it.
    EXPECT_EQ(stored_text(bytes, 2, CardLogField::auth_code), "");
}

TEST_F(CardLog, CardNumbersNeverReachTheFile) {
    card_log_begin();
    card_log_set(CardLogField::account, "4111111111111111");
    card_log_set(CardLogField::response, "card 5454 5454 5454 5454 refused");
    card_log_set(CardLogField::card_type, "VISA - Sale");
    card_log_set(CardLogField::record_number, "RNO+4111111111111111/abc"); // a gateway token
    // The shorter text must replace the longer one wholly. A leftover tail behind the new length
    // would not show through card_log_get, so the raw file is searched for it below.
    card_log_set(CardLogField::status, "a long text that is later replaced by a short one");
    card_log_set(CardLogField::status, "Approved");
    ASSERT_EQ(card_log_save(), 0);

    EXPECT_EQ(card_log_get(CardLogField::account), "xxxxxxxxxxxx1111");
    // A number inside free text is masked even when written with blanks, and its last four digits
    // stay. The token in record_number keeps its digits, as it is needed unchanged.
    EXPECT_EQ(card_log_get(CardLogField::response).find("5454 5454 5454"), std::string::npos);
    EXPECT_NE(card_log_get(CardLogField::response).find("5454 refused"), std::string::npos);
    EXPECT_EQ(card_log_get(CardLogField::record_number), "RNO+4111111111111111/abc");
    EXPECT_EQ(card_log_get(CardLogField::card_type), "VISA - Sale");
    EXPECT_EQ(log_bytes().find("later replaced"), std::string::npos);

    // Everything but the last four characters becomes x: 13 characters give nine x and 6781. Text
    // already masked and text too short to mask come back as they are.
    EXPECT_EQ(card_log_account_text("4003xxxxx6781"), "xxxxxxxxx6781");
    EXPECT_EQ(card_log_account_text("XXXX1234"), "XXXX1234");
    EXPECT_EQ(card_log_account_text("12"), "12");
}

TEST_F(CardLog, ASaveAppendsAndKeepsAnotherStationsReplies) {
    ASSERT_EQ(card_log_load(), 0); // start-up: a new day's empty log
    card_log_begin();
    card_log_set(CardLogField::invoice, "mine-1");
    ASSERT_EQ(card_log_save(), 0);

    // Another station appends its reply to the shared file.
    std::string bytes = log_bytes();
    // Built by hand in the stored layout: the length 5 at the field's offset, then the five
    // characters. The header count is raised to match, without its own four bytes.
    std::string other(kCardLogRecordBytes, '\0');
    other[size_t(CardLogField::invoice)] = 5;
    other.replace(size_t(CardLogField::invoice) + 1, 5, "other");
    bytes += other;
    uint32_t count = uint32_t(bytes.size() - 4);
    bytes[0] = char(count >> 24), bytes[1] = char(count >> 16), bytes[2] = char(count >> 8),
    bytes[3] = char(count);
    write_text_file(folder_file(kCardLogFolder, card_log_name()), bytes);

    // In memory the next record is 2, but the file already holds another station's record there.
    // The save moves this one to 3 and sets gTransactionCounter to match.
    ASSERT_EQ(card_log_begin(), 2);
    card_log_set(CardLogField::invoice, "mine-2");
    ASSERT_EQ(card_log_save(), 0);
    EXPECT_EQ(gTransactionCounter, 3);

    bytes = log_bytes();
    ASSERT_EQ(header_count(bytes), 4u * kCardLogRecordBytes);
    EXPECT_EQ(stored_text(bytes, 1, CardLogField::invoice), "mine-1");
    EXPECT_EQ(stored_text(bytes, 2, CardLogField::invoice), "other");
    EXPECT_EQ(stored_text(bytes, 3, CardLogField::invoice), "mine-2");

    // A saved record changed later is written too (the whole file), and read back at start-up.
    card_log_set(1, CardLogField::status, "Voided");
    ASSERT_EQ(card_log_save(), 0);
    // Empties the memory so that the values checked below can only come from the file. Loading
    // sets the counter to 4, one past the last stored record.
    init_dynamic_arrays();
    gTransactionCounter = 1;
    ASSERT_EQ(card_log_load(), 0);
    EXPECT_EQ(gTransactionCounter, 4);
    EXPECT_EQ(card_log_get(1, CardLogField::status), "Voided");
    EXPECT_EQ(card_log_get(3, CardLogField::invoice), "mine-2");
}
