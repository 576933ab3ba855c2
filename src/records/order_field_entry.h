// Order and payment field entry: the rules of field editing on the order tab of the selling
// window (active tab 3) and on the payment window (tab 4) that differ from the record windows.
//
// Order field n is entry 200 + n of the invoice list and field n of table 3 of the field grid;
// every edit of one marks the order changed so it is saved and totalled again. Which fields may
// not be opened, their starting texts, and what the end of an edit does to the order (a customer
// looked up, a discount level checked, a quick item added, a payment amount taken) live here.
// Payment amounts never reach the edit log.
#pragma once

#include "platform/geometry.h"

#include <cstdint>
#include <string>

// Where an order or payment edit opens.
struct OrderEditStart {
    std::string text;       // the starting text
    bool own_rect = false;  // the edit sits on the selected line, not on the cell
    platform::Rect rect{};  // that rectangle when own_rect
    bool numeric = false;   // the numeric on-screen keyboard is asked for
    bool list_open = false; // the order-type list takes the choice (no on-screen keyboard)
};

// Order-tab fields that never open an edit.
bool order_field_never_opens(int field);
// The start of an edit of order field `field`; false when nothing opens.
bool order_edit_start(int field, OrderEditStart& start);
// The starting text of payment field `field`.
std::string payment_edit_start(int field);
// The end of an order-tab edit of `field` with the typed text (already trimmed); 0.
int order_edit_done(int field, const std::string& text);
// A double click (or a click in edit mode) on order field `field`: true when the rules of the
// order tab handled it (a refusal, a date picker, the main page, the clerk choice), false when
// the field is to open as an edit.
bool order_doubleclick(int field);

// The order-type list: the next choice in the list window's search field goes into the edit
// field and ends the edit; 0.
int request_ordertype();
// The selection command of the order line context menu; it does nothing; 0.
int request_selection(int16_t line);
