// Preference, printer and help services that start-up and the shell's routing call.
#pragma once

#include "setup/font_panel_handlers.h" // InstallFontPanelSelectionEventHandler, font_panel_on_cell
#include "setup/links.h"
#include "setup/printer_assignment.h" // check_for_printer, SetPrinterOrientation
#include "setup/printer_window.h"     // printer_setup
