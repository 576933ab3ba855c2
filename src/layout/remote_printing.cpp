// Automatic and remote printing (see remote_printing.h).
#include "layout/remote_printing.h"

#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/dates.h"
#include "common/design_state.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/loop_requests.h"
#include "common/notices.h"
#include "common/open_order.h"
#include "common/platform_wrappers.h"
#include "common/preference_numbers.h"
#include "common/print_state.h"
#include "common/tab_numbers.h"
#include "common/tender_state.h"
#include "common/text_rules.h"
#include "common/upcalls.h"
#include "exchange/kiosk_link.h"
#include "exchange/kiosk_orders.h"
#include "layout/label_printing.h"
#include "layout/layout_state.h"
#include "layout/print_filter.h"
#include "layout/print_jobs.h"
#include "orders/order_lines_area.h"
#include "orders/order_numbers.h"
#include "orders/payment_list.h"
#include "platform/draw.h"
#include "platform/files.h"
#include "storage/cell_tables.h"
#include "storage/day_totals.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/order_files.h"
#include "storage/preferences.h"
#include "tender/tender_entry.h"
#include "touchkeys/touchpad_window.h"

#include <array>
#include <memory>
#include <vector>

namespace {

constexpr int kLastLine = 200;
constexpr int kCompanionBase = 400;
constexpr int kInvoiceNumberEntry = 230;
constexpr int kInvoiceNumberField = 30;
constexpr int kPrintedEntry = 601;
constexpr int kTipPrintedEntry = 602;
constexpr int kScratchList = 0; // the stored order is read here to take its marks
constexpr int kSentField = 10;
constexpr int kDestinationField = 4;
constexpr int kItemIdField = 1;
constexpr int kDescriptionField = 2;
constexpr int kDateTimeField = 14;
constexpr int16_t kTipReceiptForm = 8;
constexpr int16_t kKioskReleaseOrder = 2002;

// Empty between passes, but also during a pass when there is no shared folder, so an empty pointer
// alone does not mean that no pass is running.
std::unique_ptr<platform::FileLock> g_pass_lock;  // held from a pass's first step to its last
// Kept outside the step function because each job ends in a later call. Index 0 is unused, since
// lines count from 1.
std::array<bool, kLastLine + 1> g_failed_lines{}; // lines whose remote job did not end well

std::string line_destination(int n) {
    return tab_field(CFIndexGet(g_invoice_array, kCompanionBase + n), kDestinationField);
}

// A destination of 0 or 1 characters matches nothing, even when the filter holds the same text.
bool line_matches(int n, const std::string& filter) {
    const std::string destination = line_destination(n);
    return destination.size() >= 2 && upper_text(destination) == upper_text(filter);
}

// The form's layer is reloaded and the form requested (steps 1-3 of check_autoprint).
void request_form(int32_t printer, int16_t form) {
    if (g_pref_A[kPrefAutoPrintWhenPosting] == 1 && CheckKeys() == 0) g_autoprint_post = 1;
    g_invoice_print_form = form;
    g_selectedprinter = printer;
    g_snapback_order = g_ordernumber;
    g_formprint = int16_t(kFirstFormLayer + form);
    // Setting the marker to 0 makes the form's layer load again before it is used; form 4, for
    // example, is drawn from layer 94.
    cell_at(kFormLoadMarkerCell, 0, g_formprint) = 0;
    g_pref_A[kPrefReceiptPrinter] = g_preferred_printer;
    // The job is only queued here, so its result is not known until a later call.
    queue_command(kFileMenu, kFilePrint); // File > Print
}

std::string order_name() {
    return order_file_name(g_ordernumber, gSM == 1 ? 1 : 0);
}

// Invariant 1: the lock lives beside the shared queue, where every station finds the order.
bool take_pass_lock() {
    std::string path;
    (void)folder_file_path(kQueuedOrdersFolder, order_name(), path);
    if (path.empty()) return true; // no shared folder: nobody to share the order with
    // The lock stays in a local pointer until it is known to be held; on failure it is dropped and
    // g_pass_lock is left as it was.
    auto lock = std::make_unique<platform::FileLock>(path, false);
    if (!lock->locked()) return false;
    g_pass_lock = std::move(lock);
    return true;
}

// Invariant 2: a line the stored order marks as sent is taken as sent here too.
void take_stored_marks() {
    // The marks may stand in either folder's copy of the order, so both are read. A copy that does
    // not open is skipped, and the scratch list is cleared first so that no entries of the
    // previous copy are taken for this one.
    for (int folder : {g_salesfolder, int(kQueuedOrdersFolder)}) {
        CFIndexClear(kScratchList);
        if (open_list(folder, kScratchList, order_name()) != 0) continue;
        for (int n = 1; n <= kLastLine; ++n) {
            const std::string mine = CFIndexGet(g_invoice_array, n);
            const std::string stored = CFIndexGet(kScratchList, n);
            if (mine.empty() || stored.empty()) continue;
            const std::string companion = CFIndexGet(kScratchList, kCompanionBase + n);
            if (tab_field(companion, kSentField) != "X") continue;
            if (tab_field(mine, kItemIdField) != tab_field(stored, kItemIdField) ||
                tab_field(mine, kDateTimeField) != tab_field(stored, kDateTimeField))
                continue;
            // The whole companion entry is replaced, so its other fields, the destination among
            // them, come from the stored order too.
            CFIndexSet(g_invoice_array, kCompanionBase + n, companion);
        }
    }
    CFIndexClear(kScratchList);
}

// Invariant 3: the lines of the job that just ended are marked, or noted as failed.
void account_for_last_job() {
    const int16_t form = g_remote_pass_form;
    // Cleared at once so that a job is accounted for only once, even when the next step requests
    // nothing.
    g_remote_pass_form = 0;
    if (form == 0) return;
    const std::string filter = remote_filter(form);
    for (int n = 1; n <= kLastLine; ++n) {
        if (!line_matches(n, filter)) continue;
        if (g_last_print_result == 0)
            update_printdestination(int16_t(n));
        else
            g_failed_lines[size_t(n)] = true;
    }
}

// False means that no line wants this printer and nothing was queued, so the pass can go on to the
// next printer within the same call.
bool request_remote(int32_t printer, int16_t form) {
    const std::string& filter = remote_filter(form);
    if (filter.empty() || !remote_filter_matches(filter)) return false;
    // Remembered before the job is queued, because the next step finds the job's lines again
    // through this form's filter.
    g_remote_pass_form = form;
    request_form(printer, form);
    return true;
}

} // namespace

// Forgetting the failed lines lets a later pass try them again, as their companion entries were
// left unmarked.
void release_remote_pass_lock() {
    g_pass_lock.reset();
    g_failed_lines = {};
}

bool remote_pass_locked() {
    return g_pass_lock != nullptr;
}

bool remote_filter_matches(const std::string& filter) {
    if (filter.empty()) return false;
    for (int n = 1; n <= kLastLine; ++n)
        if (line_matches(n, filter)) return true;
    return false;
}

// The result 0 says only that the request was queued, not that anything was printed.
int check_autoprint(int32_t printer, int16_t form) {
    request_form(printer, form);
    if (form == kTipReceiptForm && g_creditcardpayment == 1)
        CFIndexSet(g_invoice_array, kTipPrintedEntry, "Printed");
    return 0;
}

// Each call does the work up to the next remote job, then returns to wait for it. If no line
// matches form 4, the counter goes from 1 to 2 within the first call; if form 6 matches, the call
// returns with 2 stored. The next call raises it to 3 and tries form 7. When no request is left,
// control falls through to the closing steps.
int check_print_destination() {
    g_printall = 0;
    const int16_t step = g_printcounter;
    // Only a pass at step 0 takes the lock; later steps rely on it still being held. A refused
    // lock returns before anything is saved.
    if (g_bistal == 1 && step == 0) {
        if (!take_pass_lock()) {
            g_printcounter = 0;
            setmessagetext("Order in use", "Another station is sending this order.");
            return 0;
        }
        g_failed_lines = {};
        // Otherwise the result of a job from before this pass could be charged to its lines.
        g_remote_pass_form = 0;
        take_stored_marks();
    }
    // 1.
    g_update_order = 1;
    (void)save_order(g_ordernumber); // a failed write is reported where it happened
    // 2.
    if (g_bistal == 1) {
        // Must come before the next request, which overwrites g_remote_pass_form; the printer's
        // last result still belongs to the job that just ended.
        account_for_last_job();
        g_printcounter = int16_t(step + 1);
        if (step == 0) {
            if (request_remote(2, 4)) return 0;
            ++g_printcounter;
        }
        if (g_printcounter == 2) {
            if (request_remote(3, 6)) return 0;
            ++g_printcounter;
        }
        if (g_printcounter == 3) {
            if (request_remote(4, 7)) return 0;
            ++g_printcounter;
        }
        // 5. Every line not left with a failed job is sent.
        for (int n = 1; n <= kLastLine; ++n) {
            const std::string line = CFIndexGet(g_invoice_array, n);
            if (tab_field(line, kDescriptionField).size() >= 2 && !g_failed_lines[size_t(n)])
                update_printdestination(int16_t(n));
        }
    }
    // 3. The invoice number says the order was sent, once.
    std::string invoice = CFIndexGet(g_invoice_array, kInvoiceNumberEntry);
    // The prefix test keeps a repeated pass from adding a second one: "1042" becomes "S-1042" and
    // then stays so.
    if (invoice.rfind("S-", 0) != 0) {
        invoice = "S-" + invoice;
        CFIndexSet(g_invoice_array, kInvoiceNumberEntry, invoice);
        set_field_cell(kInvoiceNumberField, kSalesOrderTab, invoice);
    }
    CFIndexSet(g_invoice_array, kPrintedEntry, "Printed");
    g_update_order = 1;
    (void)save_order(g_ordernumber);
    g_printcounter = 0;
    release_remote_pass_lock(); // invariant 4: after the marks are written
    gWR = 1;
    // Each remote request put its own form number here, so the receipt format is restored for the
    // next ordinary print.
    g_invoice_print_form = int16_t(g_pref_A[kPrefReceiptFormat]);
    // 4.
    if (g_orderstatus == 1 && g_pref_A[kPrefSendToInProcess] != 0)
        (void)save_orderhere(g_ordernumber, kQueuedOrdersFolder, kActiveOrdersFolder);
    // 5.
    CFIndexSet(g_invoice_array, kPrintedEntry, "Printed");
    // 6.
    if (g_storemenunum != 0) {
        // A menu command put aside earlier takes precedence over the move to the home tab. Its
        // numbers are cleared so that it is queued once.
        queue_command(g_storemenunum, g_storemenuitem);
        g_storemenunum = 0;
        g_storemenuitem = 0;
    } else if (g_pref_A[kPrefSplashAfterSale] != 1 && g_orderstatus == 1) {
        up::change_tab(kHomeTab);
    }
    return 0;
}

void end_remote_pass_cancelled() {
    // Both tests are needed: a pass without a shared folder has a counter but no lock. When
    // neither is set there is nothing to end.
    if (g_printcounter == 0 && !remote_pass_locked()) return;
    g_printcounter = 0;
    g_remote_pass_form = 0;
    release_remote_pass_lock();
}

// Works outside the pass: it takes no lock, leaves the counter alone and marks no line. When
// nothing matches, the receipt format is put back instead, and the result is 0 either way.
int PrintRemote(int32_t printer, int16_t form) {
    if (form == 4 || form == 6 || form == 7) {
        const std::string& filter = remote_filter(form);
        if (!filter.empty() && remote_filter_matches(filter)) {
            check_autoprint(printer, form);
            return 0;
        }
    }
    g_invoice_print_form = int16_t(g_pref_A[kPrefReceiptFormat]);
    return 0;
}

// The order matters: the branch for form jobs reads g_post_print before it is cleared further
// down, and gprintRoutine is consulted twice, first for the clean-up and then for the choice of
// printer.
int finish_printing() {
    // 1.
    g_print_form = 0;
    g_print = 0;
    g_penwidth = 1;
    // 2.
    switch (gprintRoutine) {
    case kPrintLabelSheet:
        gAT = g_store_active_tab;
        g_print_layout = 0;
        up::update_menu(1);
        break;
    case kPrintRecordLayout:
        g_print_layout = 0;
        break;
    case kPrintForm:
        g_print_layout = 0;
        // Cleared after the form is printed so that one payment's approval texts cannot appear on
        // the next receipt.
        g_print_ccinfo = 0;
        g_printapprovalcode.clear();
        g_printauthpayresponse.clear();
        g_touchpad = 0;
        gWR = 1;
        if (g_pref_A[kPrefSplashAfterSale] == 0 && g_windowopen_A[1] == 1) {
            platform::set_port_window(1);
            up::print_window(1);
        } else if (g_pref_A[kPrefSplashAfterSale] != 0 && g_post_print == 1) {
            // With the splash preference on, only the receipt printed after posting leads to the
            // home tab; other form jobs leave the tab as it is.
            up::change_tab(kHomeTab);
        }
        // Only the order announced to the kiosk application is answered and released.
        if (g_postorderVUSK != 0 && g_doVUSK == 1 && kiosk_order_announced()) {
            save_replyfile();
            doVUSKscript(kKioskReleaseOrder);
        }
        // Reset even when no reply was written, so the request does not carry over to a later job.
        g_postorderVUSK = 0;
        break;
    default:
        break;
    }
    // 3.
    g_invoice_print_form = int16_t(g_pref_A[kPrefReceiptFormat]);
    g_scale = 100;
    g_print_layout = 0;
    g_start_line = 0;
    g_post_print = 0;
    // 4.
    if (gprintRoutine == kPrintForm) {
        platform::set_port_window(1);
        // Points back to the receipt form and has it reloaded, as the job may have used another
        // form; receipt format 2 gives layer 92.
        g_formprint = int16_t(kFirstFormLayer + g_pref_A[kPrefReceiptFormat]);
        cell_at(kFormLoadMarkerCell, 0, g_formprint) = 0;
        g_pref_A[kPrefReceiptPrinter] = g_preferred_printer;
        g_selectedprinter = 0;
    } else if (g_pref_A[kPrefReceiptPrinter] == 1) {
        // After other jobs the preference picks the printer number: 1 selects 1 and 4 selects 0.
        // Any other value leaves the selection unchanged and sets g_reportprinter.
        g_selectedprinter = 1;
    } else if (g_pref_A[kPrefReceiptPrinter] == 4) {
        g_selectedprinter = 0;
    } else {
        g_reportprinter = 1;
    }
    return 0;
}
