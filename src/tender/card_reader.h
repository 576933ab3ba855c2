// The USB card reader of the card gateway (preference 142 at 4): the IPAD, a PIN pad that reads,
// encrypts and for debit takes the PIN on command, or the DynaMag, a swipe reader that sends one
// encrypted report per swipe.
//
// This topic finds and opens the reader (platform/hid.h), keeps its ready flag, sends it commands
// as feature reports, decodes its input reports into the gateway record and drives the gateway
// window with user events and queued commands (one slot: a later command replaces an earlier).
//
// Reports are read only as far as the bytes received: a report too short for what it claims is
// ignored, never read past its end. A reader that fails or cannot be found is reported by an
// alert and the station goes on without it; nothing here ends the program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Reader commands (only the IPAD is sent commands).
constexpr int kReaderRequestSwipe = 1;
constexpr int kReaderSwipeAgain = 3;
constexpr int kReaderShowResult = 7;
constexpr int kReaderAskData = 22;
constexpr int kReaderReset = 101;
constexpr int kReaderManualInput = 102;
constexpr int kReaderPinEntry = 103;

// Reader types ("Device").
constexpr int16_t kReaderIPAD = 1;
constexpr int16_t kReaderDynaMag = 2;

constexpr uint16_t kMagTekVendor = 0x0801;
constexpr uint16_t kIPADProduct = 0x3004;
constexpr uint16_t kDynaMagProduct = 0x0011;
constexpr size_t kIPADReportBytes = 128;
constexpr size_t kDynaMagReportBytes = 887;

// The open reader.
struct MagTekUSBInfo {
    int16_t device = 0;      // the reader type it was opened as; 0 none
    size_t report_bytes = 0; // its input buffer's size
};
inline MagTekUSBInfo gMagTekUSBInfo;
inline int16_t g_usbready = 0;        // 1 while a reader is open
inline int16_t g_reader_manual = 0;   // 1 after command 102 (the reader's manual-entry flag)
inline int16_t g_reader_watching = 0; // 1 while the bus is watched for the reader

// Watches for the reader and connects to it; 0 when ready, else the status of the last attempt.
int init_usb();
// Connects once: 0, 1 no reader found, 2 several, or the open error.
int InitConnectionToHIDDevice();
// Sends reader command `command` (with its argument: the result for command 7); 0 or a status.
int sendUSBreport(int reader, int command, int argument);
// Resets the USB card reader when it is the card reader in use. Returns 0.
int CheckUSB();
// Reports a failed feature report and tries once to reconnect.
void errorHIDevice(int result);
// Decodes one input report of the IPAD (the report id and the bytes received).
void ShowUSBReply(uint8_t report_id, const uint8_t* bytes, size_t n);
// Decodes one DynaMag swipe report.
void dynamag_report(const uint8_t* bytes, size_t n);
// The bus callbacks.
void DeviceConnectCallback();
void DeviceDisconnectCallback();

// Sets every global above back to its value at program start.
inline void reset_card_reader() {
    gMagTekUSBInfo = {};
    g_usbready = 0;
    g_reader_manual = 0;
    g_reader_watching = 0;
}
