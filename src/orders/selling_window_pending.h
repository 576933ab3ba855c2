// The selling window's opening, until order entry builds it.
#pragma once

// Opens the main order window 1.
int MakeOrderWindow();
