/*
 * Both pass their name to unbuilt; linking record_copies.cpp too would define them twice.
 */
#include "records/record_copies_pending.h"

#include "platform/unbuilt.h"

void duplicate_item_record() {
    unbuilt("duplicate_item_record");
}

void duplicate_contact_record() {
    unbuilt("duplicate_contact_record");
}
