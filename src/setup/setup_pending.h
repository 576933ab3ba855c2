// Preference, printer and help services that start-up calls before the setup topics are built.
#pragma once

#include "setup/printer_assignment.h" // check_for_printer, SetPrinterOrientation

#include <cstdint>
#include <string>

#include "setup/links.h"

// Installs the handler of the font panel's selection.
int InstallFontPanelSelectionEventHandler();
// Points the font panel at a cell's font (family, size, style) and shows it.
int font_panel_on_cell(int16_t cell, int16_t layer);
// Performs a button of the Assign Printers window 99.
int printer_setup(int button);
