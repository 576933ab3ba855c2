// Finding an order by the number typed or scanned into the find window (the barcode of a
// receipt), in the active, queued and posted orders; and freeing the seating locations that
// still hold an order once it is posted or deleted.
//
// A queued order is taken under its lock (the hidden lock file of its queue file, tried, never
// waited for): while another station holds it, nothing moves. The move writes the order into the
// current orders folder first and removes the queue file only after.
#pragma once

#include <string>

// Opens order `text` (mode 0, the find window): 0 when an order was opened, -1 when none was
// found (or a queued one is in use at another station, which the clerk is told).
int search_order_filename(const std::string& text, int mode);
// Frees every seating location 1-100 that holds the order file `name` (table service only).
int remove_fromlocation(const std::string& name);
