#include "exchange/upload_pending.h"

#include "platform/unbuilt.h"

int button_import(int) {
    unbuilt("button_import");
    return 0;
}

int end_of_day(int) {
    unbuilt("end_of_day");
    return 0;
}

int support_upload() {
    unbuilt("send_data_folder");
    return 0;
}
