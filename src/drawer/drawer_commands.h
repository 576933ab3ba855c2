// The internal commands that the cash drawer and security carry out for the dispatcher.
#pragma once

#include <cstdint>

// Runs command 250 (reconcile the drawer), 270 (Security Setup's class radio button), 324 (go on
// with the open session from window 36) or 350 (the deferred authorisation window). False for
// any other number.
bool drawer_command(int16_t number, int16_t item);
