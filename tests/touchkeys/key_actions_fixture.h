// The touch-key action tests' shop: a database with the walk-in contact and a few items, the
// selling window (1) open in front on the order tab, an open sale, and keys written straight
// into the keypad list (string list 8) as the editor would store them.
#pragma once

#include "support/fixture.h"
#include "support/records.h"

#include <cstdint>
#include <map>
#include <string>

using KeyFields = Fields;

class KeyActionsTest : public TempHome {
protected:
    void SetUp() override;
    void TearDown() override;

    // Rebuilds the item and contact tables from the record folders.
    void scan_records();
    // Stores a key of 30 TAB-ended fields at an entry of the keypad list.
    void put_key(int32_t entry, const KeyFields& fields);
    std::string key_field(int32_t entry, int field);

public: // the touches are used from tables of cases
    // A touch on the order window's pad (key cell `cell`, the pad showing page `page` scrolled by
    // `offset`), on a designed touch-key cell, and on window 18's pad.
    void touch_pad(int cell, int16_t page, int offset = 0);
    void touch_designed(int cell);
    void touch_window18(int cell, int16_t page);
    // Runs the queued command as the main loop's dispatcher would.
    void run_queued();

    // The open order.
    std::string line(int n);
    std::string line_field(int n, int field);
    int line_count();
    std::string order_field(int k);
    // The text of the fading message window (163) and of the notice (199); "" when not shown.
    std::string message_shown();
    std::string notice_shown();
    int beeps();
};

