// The serial port: one output-only device of the station (cash drawer, display pole, 40-column
// receipt printer), opened by its path.
//
// The port is opened raw at 9600 baud, 8 data bits, no parity, 2 stop bits: no input or output
// processing (bytes go out exactly as given, a LF is never turned into CR LF), modem control
// lines ignored, reads returning at once. Output never blocks the program's loop:
//   1. serial_write hands the bytes over and returns; what the device cannot take yet waits in
//      the port's buffer (at most kSerialBufferBytes) and drains while the loop runs.
//   2. When waiting output makes no progress for kSerialStallMs, or the device goes away, the
//      port is closed, its output dropped, and the error is kept as the port's status and told
//      to the error handler once.
//   3. Closing first lets waiting output drain, for as long as it keeps moving.
#pragma once

#include <functional>
#include <string>

namespace platform {

constexpr int kSerialBufferBytes = 32768;
constexpr int kSerialStallMs = 200;

// Statuses (0 = fine).
constexpr int kSerialNotOpen = -9701;    // no port is open
constexpr int kSerialOpenFailed = -9702; // the path could not be opened or set up
constexpr int kSerialStalled = -9703;    // output made no progress: the port was closed
constexpr int kSerialGone = -9704;       // the device went away: the port was closed
constexpr int kSerialFull = -9705;       // more output waiting than the buffer holds

// Opens the device at `path` (closing a port already open); 0 or kSerialOpenFailed.
int serial_open(const std::string& path);
bool serial_is_open();
// The path of the open port (empty when none).
std::string serial_path();
// Queues bytes for output (the system's 8-bit text as it stands); 0 or a status above.
int serial_write(const std::string& bytes);
// Bytes given but not yet taken by the device.
int serial_pending();
// Drains waiting output while it moves, then closes; nothing when no port is open.
void serial_close();
// The last error (0 none); cleared by the next successful open.
int serial_status();
// Called once for each error that closed the port (stalled or gone).
void set_serial_error_handler(std::function<void(int status)> handler);

} // namespace platform
