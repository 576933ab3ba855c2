// Adding a contact and starting its order in one step: window 32 "Add New Contact and Start
// Order" proposes the next automatic account ID, takes name, address, phone, e-mail and the
// taxable flag, stores the new contact through the record save (a new file only: an ID in use
// is refused, never written over) and then starts a new order for it (command 245) or puts it on
// the open order. A save that fails keeps the window open with its fields.
#pragma once

#include <string>

// The ID of a new contact from a counter number: preference string 72 and the number plus
// preference 73 (as record_id_text writes it), at most 30 characters (the prefix is cut).
std::string new_contact_id(int64_t counter_number);
// Opens window 32 with a fresh account ID.
int BuildAddCustomerWnd();
// 1 saves the contact, 2 cancels.
int button_addcustomer(int button);
// Escape cancels, Return moves to the next field and saves after the last.
int keypress_add_customer(int key);
