// Start-up globals that the folder table reads, until the start-up sequence is built.
#pragma once

#include <string>

// The folder the user located as holding "Lorvik Database" (start folder 14), as a path.
inline std::string gAliasNetworkFolder;
// The start folder number found at start-up (11 Documents, 12 Desktop, 13 shared, 14 located).
inline int gStartFolder = 11;
// The string-list number of the open order (the invoice list).
inline int g_invoice_array = 5;
