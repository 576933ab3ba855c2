// The USB card reader (see card_reader.h).
#include "tender/card_reader.h"

#include "common/alerts.h"
#include "common/command_queue.h"
#include "common/front_window.h"
#include "common/preference_numbers.h"
#include "common/report_state.h"
#include "common/window_numbers.h"
#include "platform/controls.h"
#include "platform/hid.h"
#include "platform/windows.h"
#include "storage/preferences.h"
#include "tender/card_gateway.h"
#include "tender/card_gateway_window.h"
#include "tender/card_processing.h"

#include <vector>

namespace {

constexpr int kGiftProgramGateway = 4; // preference 143: gift cards of the gateway
constexpr int kUsbReader = 4;          // preference 142: the USB card reader
constexpr int kResetReader = 101;      // the reader's reset command
constexpr int kMaxCardStatus = 0x02;

// Commands queued for the main loop.
constexpr int16_t kAskDataCommand = 31101;
constexpr int16_t kDisconnectedCommand = 31102;
constexpr int16_t kConnectedCommand = 31103;
constexpr int16_t kCardCommand = 31001;
constexpr int16_t kBadSwipeCommand = 31002;
constexpr int16_t kGiftRequestCommand = 31003;

// IPAD report layout.
constexpr uint8_t kKindStatus = 0x20;
constexpr uint8_t kKindDataReady = 0x22;
constexpr uint8_t kKindCardData = 0x23;
constexpr uint8_t kKindPinBlock = 0x24;
constexpr uint8_t kIgnoredStatus = 0x54;
constexpr uint8_t kIgnoredReportId = 0x84;
constexpr uint8_t kTrack1 = 0x01;
constexpr uint8_t kTrack2 = 0x02;
constexpr uint8_t kEncryptedBlock = 0x05;
constexpr uint8_t kKeySerial = 0x63;
constexpr uint8_t kKeySerialLength = 0x0E;
// The header is kind, field, status and data length, one byte each in that order; the data starts
// at index 4.
constexpr size_t kHeaderBytes = 4;

// DynaMag report layout.
constexpr size_t kDynaMagDataFirst = 119;
constexpr size_t kDynaMagDataLast = 230;
constexpr size_t kDynaMagKeyFirst = 495;
// Both ends of these ranges are inclusive: 495 to 504 is ten bytes, which hex_of turns into 20
// digits.
constexpr size_t kDynaMagKeyLast = 504;
constexpr size_t kDynaMagGiftBytes = 32; // a gift card's data; a credit card's is 40

bool connecting = false; // a connection attempt is in progress (no arrival is acted on)

uint16_t product_of(int16_t device) {
    return device == kReaderDynaMag ? kDynaMagProduct : kIPADProduct;
}

size_t report_bytes_of(int16_t device) {
    return device == kReaderDynaMag ? kDynaMagReportBytes : kIPADReportBytes;
}

std::string reader_name() {
    return g_devicetype == kReaderDynaMag ? "The DynaMag" : "The IPAD";
}

const char* const kNotFoundText =
    "Please check and ensure it is plugged in and operational.   Click OK to try and connect "
    "again.";

void note(const std::string& title, const std::string& text) {
    setparamtext();
    EZNoteAlert(title, text);
}

// Gives two uppercase digits per byte, high half first, so bytes 4 to 19 become 32 digits. Both
// ends are included and nothing is checked here: the caller must already know that the report
// reaches `to_inclusive`.
std::string hex_of(const uint8_t* bytes, size_t from, size_t to_inclusive) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (size_t i = from; i <= to_inclusive; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 0x0F];
    }
    return out;
}

// A status shown by a command: field 8 of the gateway window; the report count starts again.
void show_status(const std::string& text) {
    gateway_window_text(kGatewayStatusField, text);
    greportcount = 0;
}

// The decoder follows the type the reader was opened as, not g_devicetype, so choosing another
// reader type while one is open does not send its reports to the wrong decoder.
void on_input(uint8_t report_id, const uint8_t* bytes, size_t n) {
    if (gMagTekUSBInfo.device == kReaderDynaMag)
        dynamag_report(bytes, n);
    else
        ShowUSBReply(report_id, bytes, n);
}

// Sends the reports in list order and returns the status of the first that fails. Except for PIN
// entry, a failure first goes through errorHIDevice, which may reconnect; the status is still
// returned and the command is not sent again, so the caller must treat it as not carried out.
int send_reports(int command, const std::vector<std::pair<uint8_t, std::vector<uint8_t>>>& list) {
    for (const auto& [id, bytes] : list) {
        const int rc = platform::hid_send_feature(id, bytes);
        if (rc != platform::kHidNoErr) {
            if (command != kReaderPinEntry) errorHIDevice(rc);
            return rc; // a two-report command stops after a failed first report
        }
    }
    return 0;
}

// Closes the device and clears its record and the ready flag together, so that the three agree.
// With `device` back at 0, the next init_usb also registers the bus watch again, since 0 matches
// no reader type.
void release_reader() {
    platform::hid_close_device();
    gMagTekUSBInfo = {};
    g_usbready = 0;
}

} // namespace

// Makes one attempt and shows an alert for each way it can fail. It leaves g_usbready alone: the
// callers set it to 1 after a 0, and call release_reader after anything else.
int InitConnectionToHIDDevice() {
    const uint16_t product = product_of(g_devicetype);
    // Counting comes before opening so that no reader (1) and several readers (2) can be told
    // apart; the open works by vendor and product and could not choose between two alike.
    const int found = platform::hid_count(kMagTekVendor, product);
    if (found <= 0) {
        note(reader_name() + " card reader cannot be found", kNotFoundText);
        return 1;
    }
    if (found > 1) {
        note("Connect Error : more than one matching device", kNotFoundText);
        return 2;
    }
    const int rc = platform::hid_open_device(kMagTekVendor, product, report_bytes_of(g_devicetype));
    if (rc != platform::kHidNoErr) {
        note("Could not connect to the reader", "Error " + std::to_string(rc));
        return rc;
    }
    platform::hid_set_input_handler(on_input);
    // Filled in only after a successful open: on_input picks its decoder by `device`, and init_usb
    // compares it with the chosen type.
    gMagTekUSBInfo.device = g_devicetype;
    gMagTekUSBInfo.report_bytes = report_bytes_of(g_devicetype);
    return 0;
}

// Keeps `connecting` set for the whole attempt, so that DeviceConnectCallback does not open the
// reader a second time meanwhile. Each way out must clear the flag again, or later arrivals would
// be ignored.
int init_usb() {
    connecting = true;
    // The watch is for one product number, so it is registered anew when the reader type differs
    // from the one last opened, for example after a change from the IPAD to the DynaMag.
    if (g_reader_watching == 0 || gMagTekUSBInfo.device != g_devicetype) {
        const uint16_t product = product_of(g_devicetype);
        if (platform::hid_watch(kMagTekVendor, product, DeviceConnectCallback,
                                DeviceDisconnectCallback) != platform::kHidNoErr) {
            // The design ends the program here; a till goes on without its reader instead.
            setparamtext();
            EZStopAlert("Can't open HIDManager", kNotFoundText);
            connecting = false;
            g_usbready = 0;
            return platform::kHidNoManager;
        }
        g_reader_watching = 1;
    }
    int rc = InitConnectionToHIDDevice();
    // This second attempt follows any failure of the first and is the retry the alert text
    // announces. Its status replaces the first one, so success here counts as success.
    if (rc != 0) rc = InitConnectionToHIDDevice();
    if (rc != 0)
        release_reader();
    else
        g_usbready = 1;
    connecting = false;
    return rc;
}

int sendUSBreport(int, int command, int argument) {
    if (g_devicetype != kReaderIPAD) return 0; // the DynaMag takes no commands
    // Both are checked because the flag is this code's own record while hid_device_open asks the
    // platform; either one alone may lag behind the other.
    if (g_usbready == 0 || !platform::hid_device_open()) {
        show_status("Mag Card Reader not Found");
        return platform::kHidNotOpen;
    }
    switch (command) {
    case kReaderRequestSwipe: {
        for (int field : {kGatewayRequestField, kGatewayReaderField, kGatewayReplyField,
                          kGatewayBlockField, kGatewayStatusField})
            gateway_window_text(field, "");
        gmercury.account_source = "Swiped";
        // Besides showing the text, show_status zeroes greportcount, from which ShowUSBReply
        // counts the key serial reports of the new swipe.
        show_status("Sending: Request Swipe Card");
        // The reader is reset before it is asked for a card. When the reset fails, the request is
        // not sent and the reset's status is returned.
        if (int rc = sendUSBreport(0, kReaderReset, 0); rc != 0) return rc;
        const int rc =
            send_reports(command, {{1, {0x03, 0x5A, 0x01, 0x00}}, {100, {0x01, 0x00, 0x63}}});
        if (rc == 0) show_status("Please Swipe");
        return rc;
    }
    case kReaderSwipeAgain:
        show_status("Sending: Request Swipe Card Again");
        return send_reports(command, {{3, {0x03, 0xC8, 0x03, 0x00}}});
    case kReaderShowResult:
        // The cast sends only the low eight bits of the argument, so results must lie within 0 to
        // 255.
        return send_reports(command, {{7, {0x07, 0xC8, uint8_t(argument)}}});
    case kReaderAskData: {
        show_status("Sending: Ask for Card data  ");
        const int rc =
            send_reports(command, {{1, {0x0A, 0x14, 0x01, 0x00}}, {100, {0x01, 0x00, 0x63}}});
        gateway_window_text(kGatewayReaderField, "");
        return rc;
    }
    case kReaderReset:
        return send_reports(command, {{3, {0x02, 0x00}}});
    case kReaderManualInput:
        show_status("Sending: Request Manual Input");
        // With this flag at 1, ShowUSBReply also stores a key serial number that arrives while
        // gMPDataEmpty is 1.
        g_reader_manual = 1;
        gmercury.account_source = "Keyed";
        return send_reports(command, {{11, {0x11, 0xFF, 0x01, 0x01}}});
    case kReaderPinEntry:
        send_reports(command, {{11, {0x04, 0xFF, 0x00, 0x04, 0x02}}});
        return 0; // a failure is ignored
    default:
        return 0;
    }
}

// Releases the reader before reopening it, so the flag reads 0 while the attempt runs. If that
// fails, InitConnectionToHIDDevice has already named the reason, and the last note comes on top of
// it. The failed command is not repeated after a successful reconnect.
void errorHIDevice(int result) {
    note(result == platform::kHidUnsupported ? " IO Return is unsupported by this device"
                                             : "IPAD Mag Reader not Responding",
         "Please check the mag card reader to ensure it is plugged in and operational. ");
    release_reader();
    if (InitConnectionToHIDDevice() != 0) {
        release_reader();
        note("Still no reply", "Please check the mag card reader  again");
        return;
    }
    g_usbready = 1;
}

// A swipe arrives as several reports, each holding one field; this stores each in gmercury and
// posts the data-ready event when the key serial number or the PIN block completes the set.
// gMPDataEmpty and greportcount carry the state from one report to the next.
void ShowUSBReply(uint8_t report_id, const uint8_t* bytes, size_t n) {
    if (report_id == kIgnoredReportId || n < 2) return;
    const uint8_t kind = bytes[0];
    const uint8_t field = bytes[1];
    if (n >= 3 && bytes[2] == kIgnoredStatus) return;
    if (kind == kKindDataReady) {
        if (field == 0x00) {
            queue_command(kAskDataCommand);
            if (platform::window_exists(kCardGatewayWindow))
                platform::set_control_enabled(kCardGatewayWindow, kGatewaySendButton, true);
        }
        return;
    }
    // This length check comes after the data-ready case because that message needs just its first
    // two bytes; everything below also reads status and length.
    if (kind == kKindStatus || n < kHeaderBytes) return;
    const uint8_t status = bytes[2];
    const size_t length = bytes[3];
    if (kind == kKindPinBlock) {
        // A PIN block counts only while one is awaited; grequestPIN is cleared below, so a
        // repeated report is dropped. Twenty bytes are the header and 16 data bytes.
        if (status != 0x00 || grequestPIN != 1 || n < 20) return;
        const std::string data = hex_of(bytes, 4, 19);
        // The 16 data bytes give 32 digits: bytes 4 to 11 become the derived key, bytes 12 to 19
        // the PIN block.
        gmercury.derived_key = data.substr(0, 16);
        gmercury.pin_block = data.substr(16, 16);
        grequestPIN = 0;
        post_card_event(kCardEventDataReady);
        return;
    }
    if (kind != kKindCardData) return;
    // The reader is asked for another swipe, which also restarts greportcount. Setting
    // gMPDataEmpty makes the next key serial report clear that flag instead of completing a card.
    if (status == kMaxCardStatus) {
        gMPDataEmpty = 1;
        makebeep();
        sendUSBreport(0, kReaderSwipeAgain, 0);
        return;
    }
    if (status == 0x01) {
        if (field == kEncryptedBlock || field == 0x07 || field == kKeySerial) gMPDataEmpty = 1;
        return;
    }
    if (status != 0x00) return;
    if (field == kKeySerial) {
        // The length byte must read 14, yet just the ten bytes 4 to 13 are used, so 14 received
        // bytes are enough.
        if (length != kKeySerialLength || n < 14) return;
        const std::string data = hex_of(bytes, 4, 13);
        ++greportcount;
        // Starting from count 0 and gMPDataEmpty 0, the first key serial report only counts, the
        // second is stored and posts the event, and a third merely sets gMPDataEmpty back to 0. A
        // new card needs show_status to restart the count.
        if (gMPDataEmpty == 0 && greportcount == 2) {
            gmercury.encrypted_key = data;
            post_card_event(kCardEventDataReady);
            gMPDataEmpty = 1;
        } else if (gMPDataEmpty == 1) {
            gMPDataEmpty = 0;
            if (g_reader_manual == 1) gmercury.encrypted_key = data;
        }
        return;
    }
    // Every other field carries `length` data bytes, which the report must hold.
    if (length == 0 || kHeaderBytes + length > n) return;
    const std::string data = hex_of(bytes, kHeaderBytes, kHeaderBytes + length - 1);
    if (field == kTrack1) {
        gmercury.track1 = data;
    } else if (field == kTrack2) {
        gmercury.track2 = data;
        std::string printable;
        // The readable text skips the first data byte and ends at index 127, the last of a
        // 128-byte report. Unprintable bytes are left out, so the prefix below is compared with
        // characters, not with the hex digits in `data`.
        for (size_t i = 5; i < n && i <= 127; ++i)
            if (bytes[i] >= 32 && bytes[i] <= 127) printable += char(bytes[i]);
        if (printable.rfind("6050110", 0) == 0 &&
            g_pref_A[kPrefGiftCardProgram] == kGiftProgramGateway) {
            gMPTrans = 1;
            set_gateway_card_type(kGatewayGift);
        }
    } else if (field == kEncryptedBlock) {
        gmercury.encrypted_block = data;
        gateway_window_text(kGatewayBlockField, data);
    }
}

void dynamag_report(const uint8_t* bytes, size_t n) {
    // Index 504 is the highest one read below, so a report of 505 bytes or more covers both the
    // data and the key.
    if (n <= kDynaMagKeyLast) return; // short: no key serial number in it
    std::string data;
    size_t count = 0;
    for (size_t i = kDynaMagDataFirst; i <= kDynaMagDataLast; ++i) {
        // The data ends at the first pair of zero bytes that starts at an odd index. The first
        // index, 119, is odd, so pairs are counted from the start: 32 data bytes fill 119 to 150
        // and zeros at 151 and 152 stop the loop with count 32. A single zero byte is kept as
        // data.
        if (i % 2 == 1 && bytes[i] == 0 && bytes[i + 1] == 0) break;
        static const char digits[] = "0123456789ABCDEF";
        data += digits[bytes[i] >> 4];
        data += digits[bytes[i] & 0x0F];
        ++count;
    }
    gMPTrans = 2;
    if (count == kDynaMagGiftBytes && g_pref_A[kPrefGiftCardProgram] == kGiftProgramGateway)
        gMPTrans = 1;
    gmercury.encrypted_block = data;
    gateway_window_text(kGatewayBlockField, data);
    const std::string key = hex_of(bytes, kDynaMagKeyFirst, kDynaMagKeyLast);
    const int front = platform::front_window();
    // Zeros at 119 and 120 give count 0. Such a swipe leaves encrypted_key and the send button as
    // they were.
    if (count == 0) {
        gateway_window_text(kGatewayStatusField, "Bad Swipe");
        set_payment_status_text("Bad Swipe");
        if (front == kPaymentsWindow) queue_command(kBadSwipeCommand);
    } else {
        gmercury.encrypted_key = key;
        gProcessRequest = 1;
        grequestPIN = 0;
        if (platform::window_exists(kCardGatewayWindow))
            platform::set_control_enabled(kCardGatewayWindow, kGatewaySendButton, true);
        gateway_window_text(kGatewayStatusField, "Card Swiped - Ready");
        set_payment_status_text("Card Swiped");
        // The window in front decides what follows: adding to an order asks for a gift card
        // request, payments for a card payment. With another window in front nothing is queued,
        // and the swipe waits behind the enabled send button.
        if (front == kAddToOrderWindow) {
            g_approvalset = kAddToOrderWindow;
            queue_command(kGiftRequestCommand);
        } else if (front == kPaymentsWindow) {
            g_approvalset = kPaymentsWindow;
            queue_command(kCardCommand);
        }
    }
    gWR = 1;
}

void DeviceConnectCallback() {
    if (connecting || platform::hid_device_open()) return;
    const uint16_t product = product_of(g_devicetype);
    // This first open only tests that the arrived reader can be opened. It is closed again at once
    // because InitConnectionToHIDDevice opens it itself, after counting the readers.
    if (platform::hid_open_device(kMagTekVendor, product, report_bytes_of(g_devicetype)) !=
        platform::kHidNoErr) {
        note("Could not communicate with Mag Reader", kNotFoundText);
        release_reader();
        return;
    }
    platform::hid_close_device();
    connecting = true;
    const int rc = InitConnectionToHIDDevice();
    connecting = false;
    if (rc == 0) {
        g_usbready = 1;
        queue_command(kConnectedCommand);
    } else {
        release_reader();
    }
}

// Leaves g_reader_watching at 1, since the bus watch itself is not ended by an unplugged reader.
void DeviceDisconnectCallback() {
    g_usbready = 0;
    queue_command(kDisconnectedCommand);
    release_reader();
}

int CheckUSB() {
    // Connects anew before the reset and skips the reset when that fails. For the DynaMag the
    // command returns without sending anything.
    if (g_pref_A[kPrefCardProcessorKind] == kUsbReader && init_usb() == 0)
        sendUSBreport(0, kResetReader, 0);
    return 0;
}
