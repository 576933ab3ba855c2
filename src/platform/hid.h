// USB HID devices (card readers): found by vendor and product id, opened, sent feature reports,
// and heard from through input reports and arrival and removal notices.
//
// One device is open at a time. Input reports, arrivals and removals are delivered on the main
// loop (a poll of the open device and of the bus every few ticks), never inside another handler.
// A report is handed over with the number of bytes actually received; nothing beyond them is
// ever read. Behind the same interface a fake bus serves tests: devices are plugged and
// unplugged, reports injected and the feature reports sent recorded. Nothing here throws.
//
// Access to the reader needs the device node's rights: the setup step installs a udev rule that
// gives the shop's group read and write access to the readers' hidraw nodes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

// Status codes.
constexpr int kHidNoErr = 0;
constexpr int kHidNotOpen = -6101;     // no device is open
constexpr int kHidOpenFailed = -6102;  // the device was found but could not be opened
constexpr int kHidWriteFailed = -6103; // a feature report was refused
constexpr int kHidUnsupported = -6104; // the device does not take that report
constexpr int kHidNoManager = -6105;   // the HID library could not start

// The number of attached devices with the vendor and product id (negative: kHidNoManager).
int hid_count(uint16_t vendor, uint16_t product);
// Opens the one matching device for input reports of at most `report_bytes` bytes; 0 or a status.
int hid_open_device(uint16_t vendor, uint16_t product, size_t report_bytes);
void hid_close_device();
bool hid_device_open();
// Sends a feature report: the report id (decimal, as the reader's table gives it), then the
// bytes. 0 or a status.
int hid_send_feature(uint8_t report_id, const std::vector<uint8_t>& bytes);

// Called on the main loop with each input report: its id (0 when the device numbers none), the
// bytes received and their count.
using HidInputHandler = std::function<void(uint8_t report_id, const uint8_t* bytes, size_t n)>;
void hid_set_input_handler(HidInputHandler handler);
// Watches the bus for a device of the vendor and product id: arrival and removal are called on
// the main loop. 0, or kHidNoManager when the watch cannot start. A second call replaces it.
int hid_watch(uint16_t vendor, uint16_t product, std::function<void()> arrival,
              std::function<void()> removal);
void hid_stop_watch();

// --- the fake bus, for tests ---------------------------------------------------------------------

// True: every call above uses the fake bus (no real device is touched). Also empties it.
void test_hid_use_fake(bool on);
// Plugs in or pulls out a fake device (arrival and removal are told at once, as the poll would).
void test_hid_plug(uint16_t vendor, uint16_t product);
void test_hid_unplug(uint16_t vendor, uint16_t product);
// The next opens fail (true) or succeed.
void test_hid_fail_open(bool fail);
// The next `count` feature reports fail with `status`.
void test_hid_fail_features(int count, int status);
// Delivers an input report from the open fake device to the handler, as the poll would.
void test_hid_input(uint8_t report_id, const std::vector<uint8_t>& bytes);
// The feature reports sent to the fake device since the last clear: (id, bytes).
struct HidFeatureReport {
    uint8_t id = 0;
    std::vector<uint8_t> bytes;
};
const std::vector<HidFeatureReport>& test_hid_features();
void test_hid_clear_features();

} // namespace platform
