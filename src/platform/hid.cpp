// USB HID devices over hidapi (hidraw), with a fake bus for tests.
#include "platform/hid.h"

#include "platform/crypto.h"
#include "platform/net.h"
#include "platform/timers.h"

#include <hidapi/hidapi.h>

#include <algorithm>
#include <utility>

namespace platform {

namespace {

constexpr double kPollSeconds = 0.05;   // input reports
constexpr double kBusPollSeconds = 1.0; // arrivals and removals

// State of the simulated bus. A device plugged twice is listed twice, and failing_features counts
// down by one with each refused report.
struct Fake {
    bool on = false;
    std::vector<std::pair<uint16_t, uint16_t>> devices;
    bool fail_open = false;
    int failing_features = 0;
    int failure_status = kHidWriteFailed;
    std::vector<HidFeatureReport> features;
    bool open = false;
};
Fake g_fake;

hid_device* g_device = nullptr;
// Size of the read buffer and upper limit of an injected report; 0 while nothing is open, which
// also keeps the poll from reading.
size_t g_report_bytes = 0;
int g_input_timer = 0;
HidInputHandler g_input;

struct Watch {
    uint16_t vendor = 0, product = 0;
    std::function<void()> arrival, removal;
    int timer = 0;
    bool present = false;
};
Watch g_watch;

bool g_library = false;
// Initialises hidapi on first use. Only success is remembered, so after a failure the next call
// tries again.
bool library() {
    if (!g_library) g_library = hid_init() == 0;
    return g_library;
}

// Timer callback that drains the open device into g_input. During a gateway call it does nothing,
// and waiting reports are left for a later pass.
void poll_reader_input() {
    if (!g_device || g_report_bytes == 0 || net_call_in_progress()) return;
    std::vector<uint8_t> buffer(g_report_bytes);
    for (int reads = 0; reads < 16; ++reads) { // what is waiting, not more per pass
        // A timeout of 0 returns at once, so the main loop never waits here; 0 means nothing is
        // waiting and a negative result is an error, and both end the pass.
        const int n = hid_read_timeout(g_device, buffer.data(), buffer.size(), 0);
        if (n <= 0) break;
        if (g_input) g_input(0, buffer.data(), size_t(n));
    }
    wipe_bytes(buffer.data(), buffer.size()); // a report may have held a card's track
}

// Turns the device count into arrival and removal calls by comparing it with the last known
// presence. Only a change between none and some counts: going from one matching device to two
// calls nothing. A negative count from hid_count is taken as absent.
void poll_bus() {
    if (!g_fake.on && net_call_in_progress()) return; // told after the gateway call
    const bool present = hid_count(g_watch.vendor, g_watch.product) > 0;
    if (present == g_watch.present) return;
    g_watch.present = present;
    // Called through a copy, because a handler that calls hid_watch or hid_stop_watch replaces
    // g_watch and would destroy the function while it runs.
    const auto call = present ? g_watch.arrival : g_watch.removal;
    if (call) call();
}

} // namespace

int hid_count(uint16_t vendor, uint16_t product) {
    if (g_fake.on)
        return int(std::count(g_fake.devices.begin(), g_fake.devices.end(),
                              std::make_pair(vendor, product)));
    if (!library()) return kHidNoManager;
    hid_device_info* list = hid_enumerate(vendor, product);
    int n = 0;
    for (hid_device_info* d = list; d; d = d->next)
        ++n;
    hid_free_enumeration(list);
    return n;
}

// Whatever was open is closed first, so a failed open leaves no device open. The fake branch
// starts no timer, since its reports come through test_hid_input.
int hid_open_device(uint16_t vendor, uint16_t product, size_t report_bytes) {
    hid_close_device();
    if (g_fake.on) {
        if (g_fake.fail_open || hid_count(vendor, product) < 1) return kHidOpenFailed;
        g_fake.open = true;
        g_report_bytes = report_bytes;
        return kHidNoErr;
    }
    if (!library()) return kHidNoManager;
    g_device = hid_open(vendor, product, nullptr);
    if (!g_device) return kHidOpenFailed;
    hid_set_nonblocking(g_device, 1);
    g_report_bytes = report_bytes;
    g_input_timer = start_timer(kPollSeconds, kPollSeconds, poll_reader_input);
    return kHidNoErr;
}

// Can be called with nothing open. The input handler stays set and serves the next device opened.
void hid_close_device() {
    if (g_input_timer) stop_timer(g_input_timer);
    g_input_timer = 0;
    if (g_device) hid_close(g_device);
    g_device = nullptr;
    g_fake.open = false;
    g_report_bytes = 0;
}

bool hid_device_open() {
    return g_fake.on ? g_fake.open : g_device != nullptr;
}

int hid_send_feature(uint8_t report_id, const std::vector<uint8_t>& bytes) {
    if (g_fake.on) {
        if (!g_fake.open) return kHidNotOpen;
        if (g_fake.failing_features > 0) {
            --g_fake.failing_features;
            return g_fake.failure_status;
        }
        g_fake.features.push_back({report_id, bytes});
        return kHidNoErr;
    }
    if (!g_device) return kHidNotOpen;
    std::vector<uint8_t> report;
    report.reserve(bytes.size() + 1);
    // hidapi expects the report id as the first byte, so 3 bytes of data go out as a report of 4.
    report.push_back(report_id);
    report.insert(report.end(), bytes.begin(), bytes.end());
    return hid_send_feature_report(g_device, report.data(), report.size()) < 0 ? kHidWriteFailed
                                                                               : kHidNoErr;
}

void hid_set_input_handler(HidInputHandler handler) {
    g_input = std::move(handler);
}

int hid_watch(uint16_t vendor, uint16_t product, std::function<void()> arrival,
              std::function<void()> removal) {
    hid_stop_watch();
    if (!g_fake.on && !library()) return kHidNoManager;
    g_watch.vendor = vendor;
    g_watch.product = product;
    g_watch.arrival = std::move(arrival);
    g_watch.removal = std::move(removal);
    // A device already attached is recorded here without calling arrival; the caller has to ask
    // hid_count about it.
    g_watch.present = hid_count(vendor, product) > 0;
    if (!g_fake.on) g_watch.timer = start_timer(kBusPollSeconds, kBusPollSeconds, poll_bus);
    return kHidNoErr;
}

void hid_stop_watch() {
    if (g_watch.timer) stop_timer(g_watch.timer);
    g_watch = {};
}

// Device and watch are ended before the switch, since both belong to the bus in use until now. The
// input handler is kept.
void test_hid_use_fake(bool on) {
    hid_close_device();
    hid_stop_watch();
    g_fake = {};
    g_fake.on = on;
}

void test_hid_plug(uint16_t vendor, uint16_t product) {
    g_fake.devices.emplace_back(vendor, product);
    if (g_watch.vendor == vendor && g_watch.product == product) poll_bus();
}

void test_hid_unplug(uint16_t vendor, uint16_t product) {
    auto it =
        std::find(g_fake.devices.begin(), g_fake.devices.end(), std::make_pair(vendor, product));
    if (it != g_fake.devices.end()) g_fake.devices.erase(it);
    // Cleared before poll_bus runs, so a removal handler already finds the device closed.
    if (hid_count(vendor, product) == 0) g_fake.open = false;
    if (g_watch.vendor == vendor && g_watch.product == product) poll_bus();
}

void test_hid_fail_open(bool fail) {
    g_fake.fail_open = fail;
}

void test_hid_fail_features(int count, int status) {
    g_fake.failing_features = count;
    g_fake.failure_status = status;
}

void test_hid_input(uint8_t report_id, const std::vector<uint8_t>& bytes) {
    if (!g_fake.open || !g_input) return;
    const size_t n = std::min(bytes.size(), g_report_bytes); // the buffer's size bounds a report
    g_input(report_id, bytes.data(), n);
}

const std::vector<HidFeatureReport>& test_hid_features() {
    return g_fake.features;
}

void test_hid_clear_features() {
    g_fake.features.clear();
}

} // namespace platform
