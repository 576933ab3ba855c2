#include "storage/journal.h"
#include "common/open_order.h"
#include "common/report_state.h"
#include "common/session_state.h"
#include "common/tender_state.h"

#include "common/card_tracks.h"
#include "common/dates.h"
#include "common/field_buffer.h"
#include "common/lookup.h"
#include "common/numbers.h"
#include "common/order_lines.h"
#include "common/text_rules.h"
#include "common/upcalls.h"
#include "platform/app.h"
#include "platform/card_masking.h"
#include "platform/file_records.h"
#include "platform/files.h"
#include "platform/soft_assert.h"
#include "storage/dynamic_arrays.h"
#include "storage/field_grid.h"
#include "storage/file_status.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/order_files.h"
#include "storage/preferences.h"
#include "storage/shared_records.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

namespace {

constexpr int kOrderTable = 3;
constexpr int kSeparatorSlot = 1;
constexpr int kPaymentsEntries = 148;
constexpr int kParkedJournals = 3;

std::string order_field(int k) {
    return field_cell(k, kOrderTable);
}
std::string invoice_entry(int k) {
    return CFIndexGet(g_invoice_array, k);
}

std::string last_chars(const std::string& text, size_t n) {
    return text.size() > n ? text.substr(text.size() - n) : text;
}

std::string clerk() {
    return Strip(order_field(31));
}

void set_slot(int slot, std::string_view text) {
    g_array_A[size_t(slot)].assign(text.substr(0, kMaxText));
}

// --- The journal store (invariants in the header) -----------------------------------------------

struct JournalSync {
    bool valid = false;
    std::string path;
    platform::FileStamp stamp;
    uint64_t generation = 0;
};

struct ParkedJournal {
    std::string path;
    platform::FileStamp stamp;
    platform::LargeBytes storage;
    int32_t last = -1;
};

JournalSync g_sync;                  // what array 8 holds, when it holds a file as stored
std::vector<ParkedJournal> g_parked; // journals swapped out of array 8, newest last

// True while array 8 holds exactly the content of the file `path`.
bool array_holds(const std::string& path) {
    if (!g_sync.valid || g_sync.path != path ||
        g_dynamic_A[kJournalArray].generation != g_sync.generation)
        return false;
    platform::FileStamp now;
    return platform::file_stamp(path, now) && now == g_sync.stamp;
}

void remember(const std::string& path) {
    g_sync.valid = platform::file_stamp(path, g_sync.stamp);
    g_sync.path = path;
    g_sync.generation = g_dynamic_A[kJournalArray].generation;
}

// Parks array 8's journal when it still matches its file, so that switching between two
// journals does not read either again.
void park_current() {
    if (!g_sync.valid || g_dynamic_A[kJournalArray].generation != g_sync.generation) return;
    DynamicArray& a = g_dynamic_A[kJournalArray];
    std::erase_if(g_parked, [&](const ParkedJournal& p) { return p.path == g_sync.path; });
    g_parked.push_back({g_sync.path, g_sync.stamp, std::move(a.storage), a.last});
    if (g_parked.size() > size_t(kParkedJournals)) g_parked.erase(g_parked.begin());
    a.storage.clear();
    a.last = -1;
    ++a.generation;
    g_sync.valid = false;
}

bool take_parked(const std::string& path) {
    platform::FileStamp now;
    if (!platform::file_stamp(path, now)) return false;
    auto it = std::find_if(g_parked.begin(), g_parked.end(),
                           [&](const ParkedJournal& p) { return p.path == path; });
    if (it == g_parked.end()) return false;
    bool fresh = it->stamp == now;
    if (fresh) {
        DynamicArray& a = g_dynamic_A[kJournalArray];
        a.storage = std::move(it->storage);
        a.last = it->last;
        ++a.generation;
        remember(path);
    }
    g_parked.erase(it);
    return fresh;
}

// A journal loaded for appending: where it lives, and the last record that the file already
// holds (-1 for a journal that is not on disk as array 8 holds it).
struct LoadedJournal {
    std::string path;
    int status = platform::kNoErr;
    int32_t stored_last = -1;
    bool in_file = false;
};

// Loads a journal file into array 8. A missing file starts an empty journal; a damaged one has
// been set aside by the reader and also starts empty; one that cannot be read at all keeps its
// status, and the caller must neither journal into it nor overwrite it.
LoadedJournal load_journal(const std::string& name, int folder) {
    LoadedJournal j;
    int err = folder_file_path(folder, name, j.path);
    if (j.path.empty()) {
        j.status = err;
        return j;
    }
    if (!array_holds(j.path)) {
        park_current();
        if (err == platform::kNoErr && !take_parked(j.path)) {
            err = read_dynamic_file(kJournalArray, j.path);
            if (err == platform::kNoErr) remember(j.path);
        }
        if (err == platform::kFileNotFound || err == kDamagedFileErr) {
            dyn_empty(kJournalArray);
            g_sync.valid = false;
            return j; // a new journal under this name
        }
        if (err != platform::kNoErr) {
            j.status = err;
            return j;
        }
    }
    j.in_file = true;
    j.stored_last = dyn_last(kJournalArray);
    return j;
}

// The record count the journal file itself holds now, in bytes (its 4-byte header); false when
// the header cannot be read.
bool stored_count(const std::string& path, uint32_t& count) {
    std::string head;
    if (platform::read_file_head(path, 4, head) != platform::kNoErr || head.size() != 4)
        return false;
    const auto* b = reinterpret_cast<const unsigned char*>(head.data());
    count = uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | uint32_t(b[3]);
    return true;
}

// Writes array 8 back to its file (the caller holds the journal's lock): only the new records
// when the file holds the rest (see the header), otherwise the whole file. The new records go at
// the file's real end, by the count the file holds now: when that is not the count this station
// read (a writer that took no lock, or a stamp that did not tell), the file is read again first
// and the new records follow what it holds, so no other station's records are cut off.
int store_journal(const LoadedJournal& j) {
    DynamicArray& a = g_dynamic_A[kJournalArray];
    const size_t size = size_t(kJournalRecordBytes);
    int32_t stored_last = j.stored_last;
    bool in_file = j.in_file;
    int err;
    if (in_file && stored_last >= 0 && a.last > stored_last) {
        uint32_t count = 0;
        if (!stored_count(j.path, count)) {
            in_file = false;
        } else if (count != uint32_t(size_t(stored_last + 1) * size)) {
            const std::string mine(a.storage.view().substr(size_t(stored_last + 1) * size,
                                                           size_t(a.last - stored_last) * size));
            err = read_dynamic_file(kJournalArray, j.path);
            if (err != platform::kNoErr) {
                g_sync.valid = false;
                platform::console_line("The journal \"" +
                                       platform::db_name_from_file(platform::file_name_of(j.path)) +
                                       "\" changed and cannot be read again (" +
                                       std::to_string(err) + "); nothing was added to it.");
                return err;
            }
            stored_last = a.last;
            for (size_t at = 0; at < mine.size(); at += size)
                dyn_set(kJournalArray, a.last + 1, mine.data() + at, size);
        }
    }
    const int32_t last = a.last;
    if (in_file && stored_last >= 0 && last > stored_last) {
        const size_t from = size_t(stored_last + 1) * size;
        const size_t to = size_t(last + 1) * size;
        uint32_t count = uint32_t(to);
        char header[4] = {char(count >> 24), char(count >> 16), char(count >> 8), char(count)};
        err = platform::append_with_header(j.path, int64_t(4 + from),
                                           a.storage.view().substr(from, to - from),
                                           std::string_view(header, 4));
        if (err != platform::kNoErr) err = write_dynamic_file(kJournalArray, j.path, true);
    } else if (in_file && last == stored_last) {
        return platform::kNoErr; // nothing appended: the file already holds it all
    } else {
        err = write_dynamic_file(kJournalArray, j.path, true);
    }
    if (err == platform::kNoErr) {
        remember(j.path);
    } else {
        g_sync.valid = false;
        report_file_failure(platform::db_name_from_file(platform::file_name_of(j.path)), "written",
                            err, "the journal keeps what it held");
    }
    return err;
}

// Runs a journal's read, change and write with its lock held (see shared_records.h). A journal
// whose lock cannot be had is not written: the result says why.
[[nodiscard]] int locked_journal(int folder, const std::string& name,
                                 const std::function<int()>& body) {
    return with_shared_lock(folder, name, [&](const std::string&) { return body(); });
}

// --- Journalling an order -------------------------------------------------------------------

void journal_lines() {
    for (int entry = 1; entry <= 200; ++entry) {
        const std::string text = invoice_entry(entry);
        if (text.size() < 3) continue;
        extract_text(text);
        if (text_value(g_array_A[3]) == 0 && text_value(g_array_A[9]) == 0) continue;
        // A gift card sold or reloaded is bearer value: its whole number stays in its record.
        g_array_A[13] = shown_line_user_text(g_array_A[12], g_array_A[2], g_array_A[13]);
        AddTransaction();
    }
}

void journal_charges() {
    for (int field : {68, 66, 67}) {
        double value = text_value(order_field(field));
        if (!money_is_zero(value)) transaction_misc_data(value, field);
    }
}

void journal_taxes(int kind) {
    if (!money_is_zero(g_tax1_total)) {
        set_slot(2, strip_return(g_prefstring_A[kPrefTax1Name]));
        g_salesaccount = strip_return(g_prefstring_A[kPrefTax1Account]);
        transaction_tax_data(g_tax1_total, 1, kind);
    }
    if (!money_is_zero(g_tax2_total)) {
        set_slot(2, strip_return(g_prefstring_A[kPrefTax2Name]));
        g_salesaccount = strip_return(g_prefstring_A[kPrefTax2Account]);
        transaction_tax_data(g_tax2_total, 2, kind);
    }
}

// Journals one payment record of the invoice list (fields split into the field buffer).
void journal_payment_entry(const std::string& record) {
    extract_text(record);
    g_lastpayment_type = g_array_A[1];
    g_balance = 0;
    double amount = text_value(g_array_A[2]);
    g_creditcardnumber = g_array_A[6];
    g_authpayresponse = g_array_A[7];
    g_approvalcode = g_array_A[8];
    g_cust_id = invoice_entry(201);
    transaction_paymentdata(amount);
}

constexpr int kPaymentModeField = 10;    // of a payment record
constexpr int kPreAuthorisationMode = 4; // its mode when the money is not taken yet

// Journals the order's payments: the session journal (mode 3) takes each payment as it is made,
// the clerk's day journal (mode 7) takes the posted order whole, every payment of it once.
void journal_payments(int mode) {
    const bool every = mode == 7 && g_postorder == 1;
    const int first = every ? kFirstPaymentEntry : gLastPaymentArray;
    const int last = every ? kLastPaymentEntry : gLastPaymentArray;
    for (int entry = std::max(first, 1); entry <= last; ++entry) {
        const std::string record = invoice_entry(entry);
        if (record.empty()) continue;
        extract_text(record);
        // A pre-authorisation of an earlier payment took no money; its capture does.
        if (every && text_int(g_array_A[kPaymentModeField]) == kPreAuthorisationMode) continue;
        g_lastpayment_type = g_array_A[1];
        g_balance = 0;
        if (!money_is_zero(text_value(g_array_A[2]))) journal_payment_entry(record);
    }
}

// Totals too wide for their masks are written as plain text (stored_number): a total that read
// back as 0 would be lost.
int write_payments_file() {
    CFIndexClear(kWorkList);
    const std::vector<std::string> entries = payments_file_entries();
    for (size_t k = 1; k < entries.size(); ++k)
        CFIndexSet(kWorkList, long(k), entries[k]);
    int err = save_list(kWorkList, kPaymentsFile, kSessionFolder, kFlushToDisk);
    report_file_failure(kPaymentsFile, "written", err, "the payment totals are not saved");
    return err;
}

} // namespace

// --- Records ---------------------------------------------------------------------------------

int AddTransaction() {
    for (int slot = 1; slot <= 30; ++slot)
        g_array_A[size_t(slot)] = strip_return(g_array_A[size_t(slot)]);
    // Whoever filled the buffer, a payment record keeps no card number in clear and no expiry.
    const std::string& code = g_array_A[12];
    if (code.rfind("30", 0) == 0 || code.rfind("40", 0) == 0) {
        g_array_A[5] = masked_card_number(g_array_A[5]);
        g_array_A[9].clear();
    }
    int32_t n = dyn_next_free(kJournalArray);
    if (n == 0) {
        uint8_t* header = dyn_element(kJournalArray, 0);
        SOFT_ASSERT(header, return 0); // element 0 of a valid array always exists
        put_fixed_text(header, kJournalFields[0].width, "New");
        n = 1;
    }
    uint8_t* record = dyn_element(kJournalArray, n);
    SOFT_ASSERT(record, return 0);
    for (const JournalField& f : kJournalFields) {
        const std::string& text = g_array_A[size_t(f.slot)];
        put_fixed_text(record + f.offset, f.width,
                       f.keep_last ? last_chars(text, 12) : text.substr(0, size_t(f.width - 1)));
    }
    return 0;
}

int clearTransactionData() {
    for (int slot = 1; slot <= 100; ++slot)
        g_array_A[size_t(slot)].clear();
    return 0;
}

int transaction_tax_data(double amount, int index, int kind) {
    const bool purchase = gSM == 1;
    set_slot(12, purchase ? "60-Tax paid" : "50-Tax");
    set_slot(18, purchase ? g_dailypurchasefolder : g_orderfolderpath);
    set_slot(1, "Sales Tax");
    set_slot(3, number_text(index >= 0 && index < int(g_taxtotal_A.size())
                                ? g_taxtotal_A[size_t(index)]
                                : 0.0));
    set_slot(4, number_text(amount));
    set_slot(5, number_text(g_total_order));
    set_slot(6, order_field(1));
    set_slot(7, g_salesaccount);
    set_slot(8, "");
    set_slot(9, "");
    set_slot(10, clerk());
    set_slot(11, g_active_drawer);
    set_slot(13, "");
    if (kind == 1)
        set_slot(14, last_chars(invoice_entry(225), 12));
    else
        set_slot(14, adjust_time(last_chars(localdate(0), 12)));
    set_slot(15, order_field(30));
    set_slot(16, g_array_A[2]);
    set_slot(17, g_itemdiscount);
    set_slot(19, g_sales_order_file);
    set_slot(20, "");
    return AddTransaction();
}

int transaction_misc_data(double amount, int field) {
    const bool purchase = gSM == 1;
    set_slot(12, purchase ? "20-Buy" : "10-Sell");
    set_slot(18, purchase ? g_dailypurchasefolder : g_orderfolderpath);
    const std::string label = field_label(field, kOrderTable);
    set_slot(1, label + "-" + clerk());
    set_slot(2, label + " collected ");
    set_slot(3, number_text(amount));
    set_slot(4, number_text(amount));
    set_slot(5, "");
    set_slot(6, order_field(1));
    set_slot(7, label);
    set_slot(8, "0");
    set_slot(9, "1");
    g_lastqtysold = 1;
    set_slot(10, clerk());
    set_slot(11, g_active_drawer);
    set_slot(13, "");
    set_slot(14, adjust_time(last_chars(order_field(25), 12)));
    set_slot(15, order_field(30));
    set_slot(16, label);
    set_slot(17, g_itemdiscount);
    set_slot(19, g_sales_order_file);
    set_slot(20, "");
    return AddTransaction();
}

int transaction_paymentdata(double amount) {
    const bool purchase = gSM == 1;
    set_slot(12, purchase ? "40-Payment" : "30-Payment");
    set_slot(18, purchase ? g_dailypurchasefolder : g_orderfolderpath);
    if (g_postorder == 1) {
        std::string status = "Payment - full";
        if (!money_is_zero(g_balance))
            status = "Payment - partial";
        else if (!money_equal(g_total_order, amount))
            status = "Payment - final";
        set_slot(1, status);
    } else {
        set_slot(1, "Payment applied");
        if (g_lastcardsaletype == 4) {
            set_slot(1, "CC Authorize");
            g_lastpayment_type = "Authorizations";
        }
    }
    g_lastcardsaletype = 0;
    set_slot(2, g_lastpayment_type);
    set_slot(3, number_text(amount));
    set_slot(4, order_field(68));
    set_slot(5, masked_card_number(g_creditcardnumber)); // never the number in clear
    set_slot(6, order_field(1));
    set_slot(7, g_approvalcode);
    set_slot(8, g_authpayresponse);
    set_slot(9, ""); // the card's expiry is never journalled
    set_slot(10, clerk());
    set_slot(11, g_active_drawer);
    set_slot(13, g_orderinformation.substr(0, 30));
    if (invoice_entry(225).empty()) CFIndexSet(g_invoice_array, 225, localdate(0));
    std::string stamp = order_field(25);
    if (stamp.empty()) stamp = invoice_entry(225);
    set_slot(14, adjust_time(last_chars(stamp, 12)));
    set_slot(15, order_field(30));
    set_slot(16, "");
    set_slot(17, g_itemdiscount);
    set_slot(19, g_sales_order_file);
    set_slot(20, g_version);
    g_orderinformation.clear();
    return AddTransaction();
}

// --- Posting ---------------------------------------------------------------------------------

int write_sales_transaction(int mode) {
    std::string name;
    int folder;
    int payments_err = 0;
    if (mode == 3) {
        payments_err = write_payments_file();
        name = gSession_A[0];
        folder = kSessionFolder;
    } else if (mode == 7) {
        name = format_clerk_session(clerk());
        folder = kDayJournalFolder;
    } else {
        return 0;
    }

    // Read, add to and write back the journal as one step against every other station posting
    // into it (the clerk's day journal is shared by every station of the clerk).
    int err = locked_journal(folder, name, [&]() {
        LoadedJournal journal = load_journal(name, folder);
        if (journal.status != platform::kNoErr) {
            report_file_failure(name, "read", journal.status, "this sale was not journalled in it");
            return journal.status;
        }

        if (g_postorder == 1) {
            journal_lines();
            journal_charges();
            journal_taxes(0);
        }
        journal_payments(mode);
        if (mode == 3) {
            clearTransactionData();
            set_slot(kSeparatorSlot, " - ");
            AddTransaction();
        }
        return store_journal(journal);
    });
    return err != 0 ? err : payments_err;
}

int merge_transactions_to_logs() {
    g_postorder = 1;
    // Posting journals the order into the clerk's day journal itself when it can make that
    // crash-safe; then only the clearing below is left.
    const int err = g_clerk_journal_posted == 1 ? 0 : write_sales_transaction(7); // reported there
    g_clerk_journal_posted = 0;
    g_postorder = 0;
    gLastPaymentArray = 0;
    g_merge_transactions_to_logs = 0;
    g_array_A[612].clear();
    for (int k = 1; k <= 10; ++k)
        g_payments_made_A[size_t(k)].clear();
    return err;
}

int add_tranjournal() {
    const std::string name = gSession_A[0];
    return locked_journal(kSessionFolder, name, [&]() {
        LoadedJournal journal = load_journal(name, kSessionFolder);
        if (journal.status != platform::kNoErr) {
            report_file_failure(name, "read", journal.status, "the record was not journalled");
            return journal.status;
        }
        AddTransaction();
        return store_journal(journal); // reported there
    });
}

int write_index_order(int mode) {
    if (mode == 1) {
        const std::string& counter = g_order_file_A[gSM == 1 ? 1 : 0];
        const char* failed = "updated"; // what a failure of the update was: set as it goes
        const char* consequence = "the order counter was not rewritten";
        // The counter is shared by every station: changed only under its lock.
        const int err = update_shared_record(
            kOrderCounterFolder, counter, kWorkList, [&](SharedReadState state) {
                if (state == kSharedDamaged) {
                    failed = "read"; // never replace a counter that cannot be read
                    return kListFileDamaged;
                }
                // Other stations may have taken numbers since this one took
                // g_nextorder_increment: the counter only ever moves up, or their numbers would
                // be given out again.
                int32_t stored = 0;
                if (!stored_int32(CFIndexGet(kWorkList, 1), stored)) {
                    failed = "rewritten";
                    consequence = "its number lies outside the range of order numbers";
                    return kListFileDamaged;
                }
                const int32_t top = std::max(stored, g_nextorder_increment);
                CFIndexSet(kWorkList, 1, number_text(top));
                CFIndexSet(kWorkList, 2, number_text(top));
                CFIndexSet(kWorkList, 3, number_text(g_ordernumber));
                CFIndexSet(kWorkList, 4, "Test");
                failed = "written";
                return kSharedWrite;
            });
        report_file_failure(counter, failed, err, consequence);
        return err;
    }
    if (mode == 4) {
        CFIndexClear(kWorkList); // a missing file must not take another list's entries
        int err = open_list(kSessionFolder, kWorkList, kPaymentsFile);
        if (err != 0 && err != platform::kFileNotFound && err != kListFileDamaged) {
            // An unreadable file keeps its entries above 148: it is not replaced.
            report_file_failure(kPaymentsFile, "read", err, "the payment totals were not reset");
            return err;
        }
        for (int k = 1; k <= kPaymentsEntries; ++k)
            CFIndexSet(kWorkList, k, "");
        g_payment_amount_A.fill(0);
        g_hourly_totals_A.fill(0);
        g_hourly_visits_A.fill(0);
        err = save_list(kWorkList, kPaymentsFile, kSessionFolder, kFlushToDisk);
        report_file_failure(kPaymentsFile, "written", err, "the reset totals are not saved");
        return err;
    }
    if (mode != 5) return 0;

    // Rebuild of one day journal from the open order.
    int64_t seconds = stamp_of_text(last_chars(invoice_entry(225), 12));
    g_tax1_total = text_value(invoice_entry(260));
    g_tax2_total = text_value(invoice_entry(261));
    DateTime when = date_time_of(seconds);
    g_session_day = GetDayOfYear(uint8_t(when.month), uint8_t(when.day), when.year);
    g_report_year = int16_t(when.year);
    const std::string name = format_session(g_session_day, g_report_year);

    return locked_journal(kDayJournalFolder, name, [&]() {
        LoadedJournal journal = load_journal(name, kDayJournalFolder);
        if (journal.status != platform::kNoErr) {
            report_file_failure(name, "read", journal.status, "the day was not rebuilt");
            return journal.status;
        }
        const std::string mark = number_text(double(gtimeseconds));
        const uint8_t* header = dyn_peek(kJournalArray, 0);
        if (!header || get_fixed_text(header, kJournalFields[0].width) != mark) {
            // The first order of a day in this rebuild replaces the day's file.
            dyn_empty(kJournalArray);
            put_fixed_text(dyn_element(kJournalArray, 0), kJournalFields[0].width, mark);
            journal.in_file = false;
        }
        if (g_postorder == 1) {
            for (int k = 1; k <= 80; ++k)
                set_field_cell(k, kOrderTable, invoice_entry(200 + k));
            journal_lines();
            for (int entry = kFirstPaymentEntry; entry <= kLastPaymentEntry; ++entry) {
                const std::string record = invoice_entry(entry);
                if (!record.empty()) journal_payment_entry(record);
            }
            journal_charges();
            journal_taxes(1);
        }
        return store_journal(journal); // reported there
    });
}

int read_index_order() {
    if (gSM != 0) return 0;
    if (open_list(kSessionFolder, kWorkList, kPaymentsFile) != 0) return 0;
    for (int k = 1; k <= 100; ++k)
        g_payment_amount_A[size_t(k)] = text_value(CFIndexGet(kWorkList, k));
    for (int h = 1; h <= 24; ++h) {
        g_hourly_totals_A[size_t(h)] = text_value(CFIndexGet(kWorkList, 100 + h));
        int32_t visits = 0; // a count no int32 can hold is damaged: it reads as 0
        stored_int32(CFIndexGet(kWorkList, 124 + h), visits);
        g_hourly_visits_A[size_t(h)] = visits;
    }
    return 0;
}

// --- Helpers ---------------------------------------------------------------------------------

std::string journal_field(int32_t row, int k) {
    const uint8_t* record = dyn_peek(kJournalArray, row);
    if (!record) return {};
    for (const JournalField& f : kJournalFields)
        if (f.slot == k) return get_fixed_text(record + f.offset, f.width);
    return {};
}

std::string masked_card_number(const std::string& text) {
    // Only a card's own digits count: a cash text ("20.00  change : 3.36") or a balance after a
    // masked gift card holds other digits, which are no card.
    const std::string masked = platform::mask_card_digits(text);
    const size_t mask = masked.find(kJournalCardMask);
    if (mask == std::string::npos) return {};
    size_t at = masked.find_first_not_of('x', mask);
    std::string last_four;
    while (at < masked.size() && last_four.size() < 4 && masked[at] >= '0' && masked[at] <= '9')
        last_four += masked[at++];
    return last_four.empty() ? std::string() : std::string(kJournalCardMask) + last_four;
}

void reset_journal_store() {
    g_sync = JournalSync{};
    g_parked.clear();
}

// --- Journalling for crash-safe posting ------------------------------------------------------

std::vector<std::string> payments_file_entries() {
    std::vector<std::string> entries(size_t(kPaymentsEntries) + 1);
    for (int k = 1; k <= 100; ++k)
        entries[size_t(k)] = stored_number(g_dollar, g_payment_amount_A[size_t(k)]);
    for (int h = 1; h <= 24; ++h) {
        entries[size_t(100 + h)] = stored_number(g_dollar, g_hourly_totals_A[size_t(h)]);
        entries[size_t(124 + h)] = stored_number("#####", g_hourly_visits_A[size_t(h)]);
    }
    return entries;
}

std::string sale_journal_records(int mode) {
    // Built into an empty array 8 put in place of the journal it holds, which is then put back
    // untouched (its generation too, so its file need not be read again).
    DynamicArray& a = g_dynamic_A[kJournalArray];
    DynamicArray held = std::move(a);
    a = DynamicArray{};
    a.element_size = held.element_size;
    a.generation = held.generation + 1;
    if (g_postorder == 1) {
        journal_lines();
        journal_charges();
        journal_taxes(0);
    }
    journal_payments(mode);
    if (mode == 3) {
        clearTransactionData();
        set_slot(kSeparatorSlot, " - ");
        AddTransaction();
    }
    std::string records;
    const size_t size = size_t(kJournalRecordBytes);
    if (a.last >= 1) records = a.storage.view().substr(size, size_t(a.last) * size);
    a = std::move(held);
    return records;
}

int journal_last_record(int folder, const std::string& name, int32_t& last) {
    last = -1;
    return locked_journal(folder, name, [&]() {
        LoadedJournal journal = load_journal(name, folder);
        if (journal.status != platform::kNoErr) return journal.status;
        last = dyn_last(kJournalArray);
        return 0;
    });
}

int append_journal_records(int folder, const std::string& name, const std::string& records,
                           int32_t after) {
    const size_t size = size_t(kJournalRecordBytes);
    if (records.empty() || records.size() % size != 0) return 0;
    return locked_journal(folder, name, [&]() {
        LoadedJournal journal = load_journal(name, folder);
        if (journal.status != platform::kNoErr) {
            report_file_failure(name, "read", journal.status, "the sale is not journalled yet");
            return journal.status;
        }
        DynamicArray& a = g_dynamic_A[kJournalArray];
        const int32_t count = int32_t(records.size() / size);
        if (after >= 0) {
            // The station's own journal: the records belong right after record `after`.
            if (a.last >= after + count &&
                a.storage.view().compare(size_t(after + 1) * size, records.size(), records) == 0)
                return 0;
            if (a.last > after) {
                a.storage.resize(size_t(after + 1) * size);
                a.last = after;
                dyn_touch(kJournalArray);
                journal.in_file = false; // the file holds another tail: replaced whole
            }
        } else if (after == kJournalAppendOnce) {
            for (int32_t k = 1; k + count - 1 <= a.last; ++k)
                if (a.storage.view().compare(size_t(k) * size, records.size(), records) == 0)
                    return 0;
        }
        if (a.last < 0) {
            uint8_t* header = dyn_element(kJournalArray, 0);
            SOFT_ASSERT(header, return 0);
            put_fixed_text(header, kJournalFields[0].width, "New");
        }
        for (int32_t k = 0; k < count; ++k)
            dyn_set(kJournalArray, a.last + 1, records.data() + size_t(k) * size, size);
        return store_journal(journal); // reported there
    });
}
