#include "tender/tender_pending.h"

#include "platform/unbuilt.h"

int button_editgiftcard(int) {
    unbuilt("button_editgiftcard");
    return 0;
}

int key_giftcards(int) {
    unbuilt("key_giftcards");
    return 0;
}

int GetPrefValues(int) {
    unbuilt("GetPrefValues");
    return 0;
}

int CheckInternet(int) {
    unbuilt("CheckInternet");
    return 0;
}

int init_usb() {
    unbuilt("init_usb");
    return -1;
}

int sendUSBreport(int, int, int) {
    unbuilt("sendUSBreport");
    return 0;
}

int doAppleScript(int) {
    unbuilt("doAppleScript");
    return 0;
}

int InstallApplicationEventHandler() {
    unbuilt("InstallApplicationEventHandler");
    return 0;
}

int process_creditcard() {
    unbuilt("process_creditcard");
    return 0;
}

int process_giftcard(const std::string&) {
    unbuilt("process_giftcard");
    return 0;
}
