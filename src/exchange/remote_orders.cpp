// Taking remote orders once, under the lock of "DB RemoteOrders".
#include "exchange/remote_orders.h"

#include "common/array_numbers.h"
#include "common/folder_numbers.h"
#include "platform/app.h"
#include "platform/files.h"
#include "storage/dynamic_arrays.h"
#include "storage/shared_records.h"

namespace {

// Bytes per text column. A row is three such columns side by side, so column 2 starts at byte 256
// and column 3 at 512.
constexpr int kStr255 = 256;

} // namespace

std::string remote_order_text(int row, int column) {
    // Columns count from 1. A row that dyn_peek cannot give reads as an empty text, so callers
    // need no range check on the row.
    const uint8_t* e = dyn_peek(kRemoteOrdersArray, row);
    return e ? get_fixed_text(e + (column - 1) * kStr255, kStr255) : std::string();
}

bool remote_order_recorded(const std::string& id) {
    // An empty id counts as not recorded, even where a row has an empty column 2.
    if (id.empty()) return false;
    for (int32_t r = 0; r <= dyn_last(kRemoteOrdersArray); ++r)
        if (remote_order_text(r, 2) == id) return true;
    return false;
}

int take_remote_order(const std::string& column1, const std::string& id, const std::string& column3,
                      const std::function<int()>& take) {
    return with_shared_lock(kDefaultFolder, kRemoteOrdersFile, [&](const std::string& path) {
        // What another station recorded meanwhile counts: the record is read again.
        if (platform::path_exists(path)) {
            // A damaged file does not stop the order: the search goes on with what array 5 then
            // holds. Other read errors return here, before `take` has run.
            const int read = read_dynamic_file(kRemoteOrdersArray, path);
            if (read != platform::kNoErr && read != kDamagedFileErr) return read;
        }
        // Has to come after the read above and before `take`, or an order another station has just
        // recorded would be taken again.
        if (remote_order_recorded(id)) return kRemoteOrderSeen;
        const int taken = take();
        // A refusal goes on to be recorded like a saved order, so later polls skip it. Other
        // non-zero results return without adding a row.
        if (taken != 0 && taken != kRemoteOrderRefused) return taken;
        const int32_t row = dyn_next_free(kRemoteOrdersArray);
        uint8_t* e = dyn_element(kRemoteOrdersArray, row);
        if (!e) return int(platform::kIoErr);
        put_fixed_text(e, kStr255, column1);
        put_fixed_text(e + kStr255, kStr255, id);
        put_fixed_text(e + 2 * kStr255, kStr255, column3);
        const int written = write_dynamic_file(kRemoteOrdersArray, path);
        if (written != platform::kNoErr) {
            platform::console_line("\"DB RemoteOrders\" could not be written (" +
                                   std::to_string(written) + ")");
            return written;
        }
        return taken;
    });
}
