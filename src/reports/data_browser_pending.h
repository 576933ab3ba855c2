// Placeholder for the report data-browser filling, until it is built.
#pragma once

// Refills the report browser of a window from the report rows; with `backup` 1 it first keeps
// the unfiltered copy (table 17).
int FillDataBrowser(int window, int backup);
