// The program started as main() starts it, on the database it finds in the test's home: its
// defaults and passwords set, the database opened, the start-up command queued and the event
// handlers in place. The main loop's passes that follow are the caller's.
#pragma once

void start_program_on_found_database();
