// The No/Yes alert window 123 that the item window keeps ready, hidden, for its questions.
#pragma once

// Creates window 123 "Alert Window", hidden, with "No" (1, the default) and "Yes" (2); nothing
// when it exists already.
void MakeNoSheetWindow();
