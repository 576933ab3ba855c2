// Copies of records: duplicating the record shown under a free ID, and deleting it (after the
// question, with a copy kept for Restore).
#pragma once

#include <string>

// Store a copy of the item (contact) shown under the first free ID base-1, base-2, ... (the base
// being the ID up to its last "-"), with its stock, totals, dates and history left out, and show
// it. A suffix is free only when no row and no file has it; with all taken nothing is stored.
void duplicate_item_record();
void duplicate_contact_record();

// The Edit menu's Delete Record: in layout mode the selected cell goes; on the item and contact
// tabs (edit mode on) and the order tab the deletion is asked for first (the answer is the
// sheet's); with edit mode off only "Edit mode off" is shown.
int delete_record();

// The ID of a copy of `id`: its base and suffix `s`.
std::string duplicate_id(const std::string& id, int s);
