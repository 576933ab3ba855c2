// Filling the table of upward calls (common/upcalls.h) with the owners' operations.
#pragma once

// Points every entry of g_upcalls at its owner's operation (built or placeholder).
void install_upcalls();
