// The tender tests' shop: an empty database with the walk-in contact, program defaults, a frozen
// clock, scripted dialogs and a recording pole; helpers that put lines into the open order.
#pragma once

#include "support/fixture.h"
#include "support/records.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

class TenderTest : public TempHome {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens an active sales order numbered `number` with no lines (status "Active").
    void open_order(int number = 7, const std::string& customer = "_SALES");
    // Puts a line into slot `slot` (0: the next free one): quantity, unit price, tax code and
    // regular price (the companion's field 5).
    void put_line(double quantity, double unit, int tax_code = 0, double regular = 0,
                  const std::string& id = "ITEM", int slot = 0);
    // The invoice list and the fields of the order and payment tables.
    std::string entry(int k);
    std::string order_field(int k);
    std::string payment_field(int k);
    // The number of alerts and sheets asked so far whose title contains the text.
    int asked(const std::string& title_part);
    // Pole lines sent since the last clear.
    std::vector<std::pair<int, std::string>>& pole_lines();
};
