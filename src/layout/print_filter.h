// The order-line filter of printed forms, and the mark a line gets once it went to its remote
// printer.
//
// On the invoice and receipt forms empty lines are left out; on the remote forms 4, 6 and 7
// only the lines whose print destination (line companion field 4) equals the form's filter
// text, ignoring case; and when the clerk has selected lines outside posting, the other forms
// print only those. A line marked as sent has no destination left, so no filter but an empty
// one matches it again.
#pragma once

#include <cstdint>
#include <string>

// Field `field` (1-based) of a TAB-separated record that a carriage return ends; every
// character kept.
std::string tab_field(const std::string& record, int field);
// The remote print filter of a remote form (4, 6, 7): preference text 165, 166 or 167; empty
// for any other form.
const std::string& remote_filter(int16_t form);
// 1 when order line `line` (1-200) is left out of the current print form, else 0.
int16_t filter_printline(int16_t line);
// Marks order line `line` as sent: its destination cleared, field 10 of its companion "X".
void update_printdestination(int16_t line);
// Whether order line `line` carries that mark.
bool line_sent(int16_t line);
