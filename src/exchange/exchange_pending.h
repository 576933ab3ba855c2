// Import of an older database, until the exchange topics are built.
#pragma once

// The version of the older database being imported (1600 for one of 2009 or before), else 0.
inline int gConvertFrom = 0;

// Imports a previous version's database folder (maps it with ConvertLorvikFiles first).
void UpdateLorvik();
