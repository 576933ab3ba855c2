// The exact money sum: report totals that add thousands of amounts.
//
// Adding doubles drifts (10,000 lines of 0.10 is not 1000.00 in binary), and a report total must
// agree with the cents of its rows. Each amount enters as the decimal its text denotes (a
// computed amount is first rounded to 6 decimals), the sum is kept in 64-bit millionths, and it
// is rounded half to even once, where a total is written. Sums beyond ±9.2e12 saturate instead
// of wrapping.
#pragma once

#include <cstdint>
#include <string_view>

constexpr int kMoneySumDecimals = 6; // a sum is kept in millionths

class MoneySum {
public:
    // Adds the decimal a text denotes: its leading number, as text_value reads it (blanks and a
    // sign first; anything else reads 0). Digits past the sixth decimal are rounded half to even.
    void add_text(std::string_view text);
    // Adds a computed amount, first rounded to 6 decimals on its decimal value.
    void add(double amount);
    MoneySum& operator+=(double amount) {
        add(amount);
        return *this;
    }
    MoneySum& operator-=(double amount) {
        add(-amount);
        return *this;
    }
    void clear() { millionths_ = 0; }

    // The sum in millionths, exact.
    int64_t millionths() const { return millionths_; }
    // The sum rounded half to even to `decimals` (0-6), as a double for the money masks.
    double rounded(int decimals) const;
    // The sum rounded to the money decimals (g_round_decimals).
    double value() const;
    operator double() const { return value(); }

private:
    void add_millionths(int64_t m);
    int64_t millionths_ = 0;
};

// The millionths a text denotes (see MoneySum::add_text).
int64_t money_text_millionths(std::string_view text);
// A computed amount as millionths, rounded half to even on its decimal value.
int64_t money_millionths(double amount);
