// Placeholders for copying the record shown, until the record windows are built; their owner
// replaces this file with the topic's header.
#pragma once

void duplicate_item_record();
void duplicate_contact_record();
