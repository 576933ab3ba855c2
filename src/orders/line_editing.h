// Changing lines already on the open order: loading one line into the Add to Order window for a
// line-change mode, rewriting one field of a line in place, and the quantity stepper of the
// selected lines (or of the next item's quantity).
//
// Rights: with security on and no authorisation, no road may take a quantity below 0 (a return):
// such a change is refused with "Manager Approval Required" and changes nothing, as the stepper
// refuses it for the next item's quantity.
#pragma once

#include <cstdint>
#include <string>

// Loads line `line` into window 19 for the mode the caller set in g_trans_type_edit (the caller
// has opened the window). A posted order only says so.
int edit_transaction(int16_t line);
// Rewrites field `field` of line `line` (1-200) with `text` (when not empty) and the field's
// special rules: 3 unit price, 9 quantity step (direction 0 up, 1 down), 10 misprint,
// 12 return, 30 copy. A line without an item is left alone.
int update_transactiondata(int32_t line, int16_t field, const std::string& text, int16_t direction);
// Steps the quantity of every selected line by one (direction 0 up, 1 down); with none selected,
// the quantity the next item gets (order field 98). One refused line changes nothing.
int addjustqty_line(int16_t direction);

// True, after saying "Manager Approval Required", when quantity `q` is below 0 and the clerk may
// not make a return (security on, no authorisation).
bool negative_quantity_refused(double q);
