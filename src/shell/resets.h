// Putting every topic's globals back to their values at program start.
#pragma once

// Calls the reset function of every topic (each topic's header offers one; scripts/check_resets
// holds them complete). set_program_defaults starts with it.
void reset_all_topics();
