// Report numbers of the report browser that code tests by number.
#pragma once

#include <cstdint>

constexpr int16_t kReportStockValue = 2; // stock and its value at cost
constexpr int16_t kReportReorder = 3;    // items to reorder
constexpr int16_t kReportTimeClock = 29; // the contacts' time clock
constexpr int16_t kReportTaxLines = 41;  // journal lines with their tax (tax-inclusive rule)
constexpr int16_t kReportDiscounts = 55; // discounts given
