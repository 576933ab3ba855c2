// The Assign Printers window, until its topic is built.
#pragma once

// Builds and shows window 99 for a print session (0: the shared one); with `show_all` the three
// remote printers too. Result 0.
int MyPrintersSetupDialog(int session, int show_all);
