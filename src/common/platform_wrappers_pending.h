// Placeholder for the platform wrappers that storage calls, until they are built.
#pragma once

#include <string>

// The name of the file in use (the file-error state names it).
inline std::string g_filename;

// Empties the open order: order fields, drawn line table and the invoice list.
void clear_data();
