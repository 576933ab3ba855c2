// Placeholders for operations whose owner is not built yet.
//
// A placeholder's body calls unbuilt("name"): one console line naming the operation, then the
// caller gets the neutral result. `grep -rn 'unbuilt("' src` lists what is still missing.
#pragma once

void unbuilt(const char* name);
