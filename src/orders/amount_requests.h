// Entries that need one more value from the clerk: the amount or description of an item chosen
// by touch key or from a list, asked in the Add to Order window (usually its small entry), and
// the order total recomputed after the tip was edited in the payment window.
#pragma once

// Loads the item of string list 4 into window 19 and asks for the value g_askquantity_once names
// (6 the amount, 22 the description); the clerk's Enter then writes the line (item_entry.h).
int request_information();
// Totals the order again from its subtotal, tax and charges (the tip among them), takes the
// balance as the total less what was paid, and runs the payment step again.
int update_tips();
