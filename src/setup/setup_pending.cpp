#include "setup/setup_pending.h"

#include "platform/unbuilt.h"

int check_for_printer() {
    unbuilt("check_for_printer");
    return 0;
}

int SetPrinterOrientation(int) {
    unbuilt("SetPrinterOrientation");
    return 0;
}

int InstallFontPanelSelectionEventHandler() {
    unbuilt("InstallFontPanelSelectionEventHandler");
    return 0;
}

int RegisterMyHelpBook() {
    unbuilt("RegisterMyHelpBook");
    return 0;
}

int InstallHelpMenu() {
    unbuilt("InstallHelpMenu");
    return 0;
}

int CheckVers() {
    unbuilt("CheckVers");
    return 0;
}
