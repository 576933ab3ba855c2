// The payment record: every tender, pre-authorisation and card kept on file of the open order,
// written by add_payment into invoice-list entries 311-360, with the order's balance, paid,
// tendered and change kept in step, the session's running total of the payment type and the
// day totals.
//
// A payment record is 13 fields, each followed by a TAB:
//   1 type name, 2 amount recorded, 3 balance after it, 4 date " -" time, 5 clerk,
//   6 card or cash text (card numbers masked), 7 response, 8 approval code, 9 expiry (kept
//   empty: never stored), 10 mode (0 payment, 4 pre-authorisation, 21 card on file),
//   11 amount authorised (1.2 x amount in mode 4), 12 "-", 13 "-".
//
// Money invariants:
//   1. The amount recorded is what pays the order: for cash and cheque the part of the amount
//      handed over that the order needed (the rest is change), negative for a paid out.
//   2. The type's slot, slot 99, tendered and the day totals each take the amount recorded,
//      once. A pre-authorisation takes no money: its capture at posting counts it.
//   3. "More than what remains" is decided on rounded amounts.
#pragma once

#include "common/order_lines.h"

#include <cstdint>
#include <string>

constexpr int kAllPaymentsSlot = 99;
constexpr int16_t kPaymentModeTender = 0;
constexpr int16_t kPaymentModePreAuthorisation = 4;
constexpr int16_t kPaymentModeCardOnFile = 21;

// Payment types with a rule of their own.
constexpr int16_t kPaymentCash = 1;
constexpr int16_t kPaymentVisa = 2;
constexpr int16_t kPaymentOtherCard = 6;
constexpr int16_t kPaymentCheque = 9;
constexpr int16_t kPaymentStoreCharge = 15;
constexpr int16_t kPaymentPaidOut = 16;

// add_payment's results.
enum PaymentStatus : int {
    kPaymentRecorded = 0,
    kPaymentNoTerms = 1,          // store charge for a contact without terms: nothing recorded
    kPaymentListFull = 2,         // 50 payments already: nothing recorded
    kPaymentTotalsNotWritten = 3, // recorded, but the day totals could not be written
};

// What remains to pay on the open order: its total less what is paid, rounded.
double unpaid_balance();
// A store charge's amount: at most what remains to pay (a credit or an amount within it stays).
double store_charge_amount(double amount);
// The running-total slot of a payment type (types 1-17; any other 40).
int payment_slot(int type);
// The name of a payment type: the label of its payment-window button (cell type + 20 of layer
// 14), or, when that is empty, its slot's reconciliation label ("Type n" for a slot without one).
std::string payment_type_name(int type);

// Records a payment of `amount` (decimal text) of a type in a mode (0, 4, 21).
[[nodiscard]] int add_payment(const std::string& amount, int16_t type, int16_t mode);
// Pre-authorises the amount on a card: a fresh track, or for a card on file the order's
// reference (entry 362); with neither it asks for the card again. Result 0.
int authorize_cc(double amount, const std::string& track);
