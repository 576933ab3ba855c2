/*
 * Both scans hand their work to the storage scanner and return its result unchanged, with the
 * progress mode fixed so no window appears.
 */
#include "reports/order_scan.h"

#include "storage/order_files.h"

namespace {
constexpr int kWithoutProgress = 3; // scan_folder's progress mode that shows no window
} // namespace

int ScanOrders(int16_t, int16_t folder, int16_t mode) {
    return scan_folder(kWithoutProgress, folder, mode);
}

int ScanEveryOrder() {
    return scan_order_folders(kWithoutProgress,
                              {kActiveOrdersFolder, kQueuedOrdersFolder, kCompletedOrdersFolder});
}
