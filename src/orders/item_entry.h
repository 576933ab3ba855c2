// Item entry by id: the key handler of the Add to Order window 19.
//
// Every key that reaches the window reads its fields; Enter, Return and Tab look the typed or
// scanned id up in the item folder, price the item for the customer, ask for a price or a
// description when one is missing, check a swiped gift card or apply a promo code; Enter and
// Return then hand the line to build_transaction and reset the window for the next item, saving
// the order. An unknown id writes nothing and asks nothing: a misread code never starts a dialog.
//
// The scanner road: a barcode scanner is a keyboard that types an id and Return, a whole id
// within 50 ms and often the next id a few ms later. The characters reach the focused field
// through the platform; the Return reaches this handler through DoMacEvent. From that Return to
// the reset of the window nothing here sleeps, waits for sound or speech, runs a nested event loop
// or moves the active window or the focus (but back to the id field), so the next id's keys wait
// in the event queue and land, in order, in the freshly emptied id field.
#pragma once

// Key codes the handler acts on.
constexpr int kEnterKey = 3;
constexpr int kTabKey = 9;
constexpr int kReturnKey = 13;
constexpr int kEscapeKey = 27;
constexpr int kFinishAddingKey = 1000; // ends adding, the window stays open

// The key handler of window 19 (the Add Item button calls it with 13). Returns 0.
int keypress_add_item(int key);
