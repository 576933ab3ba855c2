// The open order's totals and the payment being recorded: what tender computes and the journal
// and order files store. Tender owns their meaning; they live here so that the record storage
// may read them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// The payments of the open order; entries 1-10 are emptied when an order is opened by number.
inline std::array<std::string, 11> g_payments_made_A;
// Amounts taxed by each tax (index 0-22; 1 tax 1, 2 tax 2).
inline std::array<double, 23> g_taxtotal_A{};
// The open order's tax-1 and tax-2 amounts.
inline double g_tax1_total = 0;
inline double g_tax2_total = 0;
// The open order's total and the balance left to pay.
inline double g_total_order = 0;
inline double g_balance = 0;
// The open order's subtotal as last totalled (a DISCOUNT item takes its share of it).
inline double g_subtotal_order = 0;
// The change due on the last payment.
inline double g_change_amount = 0;
// The gift-card balance text the gateway returned; appended to the payment's card text.
inline std::string gMercuryGCBalance;
// The card authorisation's own transaction response ("APPROVED" when approved).
inline std::string g_authpaytransaction_response;
// Kind of the card sale being made (4 a pre-authorisation).
inline int16_t g_ccardsaletype = 0;
// 1 when the order was paid (or pre-authorised) by card: its receipt is the tip receipt.
inline int16_t g_creditcardpayment = 0;
// 1 while the item being added is a gift card being sold (its line is "10-Sell Gift Card").
inline int16_t g_valid_GC = 0;
// 1 while an order is being posted in full.
inline int16_t g_postorder = 0;
// Kind of the last card sale (4 a pre-authorisation); cleared by every payment record.
inline int16_t g_lastcardsaletype = 0;
// Name of the last payment type.
inline std::string g_lastpayment_type;
// Card data of the payment being journalled (the number as the tender holds it).
inline std::string g_creditcardnumber;
inline std::string g_approvalcode;
inline std::string g_authpayresponse;
inline std::string g_ccExpiration;
// The customer of the payment being journalled.
inline std::string g_cust_id;
// The account of the tax record being journalled (set by the caller).
inline std::string g_salesaccount;
// Quantity of the last line sold.
inline double g_lastqtysold = 0;
// 1 when posting asked the main loop to copy the order into the clerk's day journal.
inline int16_t g_merge_transactions_to_logs = 0;
// 1 when posting has already journalled the order into the clerk's day journal: the main loop's
// copy then only clears the posting state.
inline int16_t g_clerk_journal_posted = 0;
// While 1, add_payment leaves the day totals to its caller (posting adds them once, crash-safe)
// and adds the amount to g_deferred_day_total instead.
inline int16_t g_defer_day_totals = 0;
inline double g_deferred_day_total = 0;

// The payment type names 1-20.
inline std::array<std::string, 21> g_payment_type_A;
// 1: tendering more than the balance is allowed for cash.
inline int16_t g_overtender = 1;
// Tick count when start-up began (the card processing's time base).
inline uint32_t gLastMercuryProcessTick = 0;

// Sets every global above back to its value at program start.
inline void reset_tender_state() {
    g_payments_made_A = {};
    g_taxtotal_A = {};
    g_tax1_total = 0;
    g_tax2_total = 0;
    g_total_order = 0;
    g_balance = 0;
    g_subtotal_order = 0;
    g_change_amount = 0;
    gMercuryGCBalance = {};
    g_authpaytransaction_response = {};
    g_ccardsaletype = 0;
    g_creditcardpayment = 0;
    g_valid_GC = 0;
    g_postorder = 0;
    g_lastcardsaletype = 0;
    g_lastpayment_type = {};
    g_creditcardnumber = {};
    g_approvalcode = {};
    g_authpayresponse = {};
    g_ccExpiration = {};
    g_cust_id = {};
    g_salesaccount = {};
    g_lastqtysold = 0;
    g_merge_transactions_to_logs = 0;
    g_clerk_journal_posted = 0;
    g_defer_day_totals = 0;
    g_deferred_day_total = 0;
    g_payment_type_A = {};
    g_overtender = 1;
    gLastMercuryProcessTick = 0;
}
