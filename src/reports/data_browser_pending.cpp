#include "reports/data_browser_pending.h"

#include "platform/unbuilt.h"

int FillDataBrowser(int, int) {
    unbuilt("FillDataBrowser");
    return 0;
}
