// The card log: one fixed-size record per card reply, kept in dynamic array 25 and saved as the
// day's card log file in folder 21 after every reply. Both card routes (the card client and the
// card gateway) append their replies here, and the card transactions list reads it back.
//
// A record is 4184 bytes: a 4-byte zero, then thirteen length-prefixed texts of 256 bytes (one
// length byte, then Mac Roman characters), then 852 unused bytes. This is a stored format.
//
// Card data never reaches the file in clear. Every text goes through card_log_set, which keeps:
//   - of the account number, only the last four digits (every other digit becomes "x");
//   - of the gateway's own references (record number, process data, acquirer reference), the
//     text as given: they are what a follow-up transaction is sent, never a card number;
//   - of every other field, the text with any run of 12 or more digits masked.
//
// Saving. The file is written whole only when it has to be; a reply normally adds one record at
// the end, so the save appends that record and then rewrites the 4-byte count in place (the
// journal's way: a crash in between leaves the old count, and readers ignore what lies beyond
// it). The save holds the file's lock, and when the file no longer holds what this station last
// saved (another station added its replies), it is read again and this station's new records
// follow what it holds, so no station's replies are lost.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

constexpr int kCardLogRecordBytes = 4184;
constexpr int kCardLogTextBytes = 256;
constexpr int kCardLogFolder = 21; // the totals folder

// The texts of a card log record, by their byte offset in the record.
enum class CardLogField : int {
    account = 4,          // account number (last four digits only)
    auth_code = 260,      // authorisation code
    amount = 516,         // amount
    invoice = 772,        // invoice number
    status = 1028,        // command status ("Approved", "Decline", "Error", ...)
    card_type = 1284,     // card type, transaction type and tran code
    when = 1540,          // date and time of the reply (seconds text)
    response = 1796,      // response text
    record_number = 2052, // record number, or a gift card's balance
    process_data = 2308,  // process data
    acq_ref = 2564,       // acquirer reference data
    ref_no = 2820,        // reference number
    spare = 3076,         // spare text, never filled
};

// The card log file name of a day of the year: "DB CC_" + the business day's year + "_" + the
// day in three digits. The year is that of today's business day, so in table-service mode the
// early hours of 1 January still name the log of last year's last day.
std::string CCSession(int day);
// The name of today's card log file (today's business day).
std::string card_log_name();

// Starts the record of a new reply: gTransactionCounter becomes the next free element (at least
// 1) and that element is made, empty. The counter.
int32_t card_log_begin();
// Writes one text of record k (cut to 255 characters, masked as the header says).
void card_log_set(int32_t k, CardLogField field, std::string_view text);
// The text of one field of record k (empty for a record that does not exist).
std::string card_log_get(int32_t k, CardLogField field);
// Shorthands for the record of the current reply, gTransactionCounter.
void card_log_set(CardLogField field, std::string_view text);
std::string card_log_get(CardLogField field);
// The date-and-time text of now, as the record stores it (seconds since 1904, a leading blank).
std::string card_log_now_text();
// The account number as the log keeps it: every digit but the last four becomes "x".
std::string card_log_account_text(std::string_view account);

// Saves the card log as today's file (see the header). 0, or the failing step's status, which
// is reported on the console; the records stay in memory and the next save writes them.
int card_log_save();
// Saves the card log under a name (card_log_save's work).
int card_log_save_as(std::string_view name);
// Reads today's card log at start-up; gTransactionCounter follows it. The status of the read.
int card_log_load();

// Forgets what the last save wrote (a test or a new database).
void reset_card_log();
