// Import of an older database, until the exchange topics are built.
#pragma once

#include "storage/folders.h"

// Imports a previous version's database folder (maps it with ConvertLorvikFiles first).
void UpdateLorvik();
