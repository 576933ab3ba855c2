// Drawer reconciliation: window 35 "Reconcile the Drawer".
//
// The window shows the session's payment totals by kind (the calculated column), takes the
// counted amount of every kind and a count of every bill and coin, and works out the cash on
// hand and the variances. Every sum is kept in whole minor units of the money (cents, or
// thousandths with three decimals, or whole units with none), so a drawer that matches gives
// variances of exactly zero:
//
//   calculated other = session totals of slots 35-46 and 48
//   counted other    = counted slots 35-46 and 48
//   cash variance    = counted currency - counted cash (47) - paid out (50, held negative)
//                      - starting cash
//   other variance   = counted other - calculated other
//   total variance   = cash variance + other variance
//
// Store charges (slot 49) never reach the drawer and stay out of both other sums; paid out
// (slot 50) is cash that left the drawer. A count field converted into its amount is remembered,
// so pressing Reconcile again never multiplies it a second time.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The counted amount of each payment slot (0-150; slots 35-48 and 50 are set by Reconcile).
inline std::array<double, 151> g_reconcilepayamount_A{};
// The calculated other payments: session totals of slots 35-46 and 48.
inline double g_reconcile_payment_total = 0;
// The counted other payments: counted slots 35-46 and 48.
inline double g_total_reconcile = 0;
// The counted currency.
inline double g_actualcash_onhand = 0;
// The cash variance.
inline double g_variance_amount = 0;
// The other variance.
inline double g_reconcile_otherpayment_total = 0;
// 1 after a reconciliation, 0 when the window opens.
inline int16_t g_drawer_reconciled = 0;

// Opens or raises window 35 and fills the calculated column; result 0.
int MakeReconcileWindow();
// Creates the controls of window 35; result 0.
int build_rc_buttons();
// A click on a control of window 35; result 0.
int handle_reconcile(int control);
// Esc closes window 35; result 0.
int keypress_reconcile(int key);
// Draws the reconciliation report page into the current port (the page of a printing
// session); mode is always 0. Result 0.
int print_drawer_reconcile(int mode);

// One row of the printed report: a label and an amount text ("" for a line without one).
struct ReconcileReportRow {
    std::string label;
    std::string amount;
};
// The report's rows, top to bottom (row 9 the starting cash, one row per paid slot from 10).
std::vector<ReconcileReportRow> reconcile_report_rows();

// A reconciled session's archive (the copy of "DB Payments" its close keeps, whose entries 35-50
// are the calculated totals by slot) keeps the reconciliation after the payment totals: the
// counted amount of slot s (35-50) at kKeptCountedBase + s, and the figures below. An archive
// without "Reconciled" at kKeptReconciled holds none.
inline constexpr int kKeptReconciled = 150;
inline constexpr int kKeptStartingCash = 151;
inline constexpr int kKeptCountedCurrency = 152;
inline constexpr int kKeptCashVariance = 153; // counted currency - counted cash - paid out - start
inline constexpr int kKeptCalculatedOther = 154;
inline constexpr int kKeptCountedOther = 155;
inline constexpr int kKeptOtherVariance = 156;
inline constexpr int kKeptTotalVariance = 157;
inline constexpr int kKeptCountedBase = 200;
inline constexpr const char* kKeptReconciledMark = "Reconciled";
// Writes the last reconciliation into string list `list` as above, when the drawer was
// reconciled; nothing otherwise.
void keep_reconciliation(int list);

// Sets every global above back to its value at program start.
inline void reset_reconcile() {
    g_reconcilepayamount_A = {};
    g_reconcile_payment_total = 0;
    g_total_reconcile = 0;
    g_actualcash_onhand = 0;
    g_variance_amount = 0;
    g_reconcile_otherpayment_total = 0;
    g_drawer_reconciled = 0;
}
