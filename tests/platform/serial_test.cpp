// The serial port on a pseudo-terminal pair: the program opens the terminal's device, the test
// reads what arrives at the other end.
#include "platform/serial.h"
#include "platform/testing_gui.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

// A pseudo-terminal stands in for the serial device: serial_open gets the path of one end, while
// the test reads, ignores or closes the other. What the terminal does not take at once waits in
// the port, and the tests then pump events or close the port to see what becomes of it. A stalled
// or vanished device closes the port and is told to the error handler. Port and handler are shared
// by the tests, so TearDown resets both.
struct Pty {
    int master = -1;
    std::string path;

    Pty() {
        // Without O_NONBLOCK a read with nothing to fetch would block, and the deadlines of the
        // reading loops would not hold.
        master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        // On failure path stays empty, which serial_open refuses, and the destructor still closes
        // master if it was opened.
        if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return;
        path = ::ptsname(master);
    }
    ~Pty() {
        if (master >= 0) ::close(master);
    }
    // Everything that arrives within the time.
    std::string read_all(int ms = 150) {
        std::string got;
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < until) {
            platform::test_pump_events(5);
            char buf[4096];
            ssize_t n = ::read(master, buf, sizeof buf);
            // A read with nothing there gives -1 and is passed over. The loop runs to its deadline
            // even after the expected bytes are in, so surplus bytes would show as well.
            if (n > 0) got.append(buf, size_t(n));
        }
        return got;
    }
};

class SerialPort : public ::testing::Test {
protected:
    void TearDown() override {
        platform::serial_close();
        platform::set_serial_error_handler({});
    }
};

TEST_F(SerialPort, OpensRawAt9600With8DataBitsNoParityTwoStopBits) {
    Pty pty;
    ASSERT_FALSE(pty.path.empty());
    ASSERT_EQ(platform::serial_open(pty.path), 0);
    int slave = ::open(pty.path.c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(slave, 0);
    termios tio{};
    // Terminal settings belong to the device, not to a descriptor, so this second descriptor sees
    // what serial_open set up.
    ASSERT_EQ(::tcgetattr(slave, &tio), 0);
    ::close(slave);
    EXPECT_EQ(::cfgetospeed(&tio), B9600);
    EXPECT_EQ(tio.c_cflag & CSIZE, unsigned(CS8));
    EXPECT_EQ(tio.c_cflag & PARENB, 0u);
    EXPECT_NE(tio.c_cflag & CSTOPB, 0u);
    EXPECT_NE(tio.c_cflag & CLOCAL, 0u) << "modem lines are ignored";
    EXPECT_NE(tio.c_cflag & CREAD, 0u);
    EXPECT_EQ(tio.c_oflag & OPOST, 0u) << "no output processing";
    EXPECT_EQ(tio.c_lflag & (ICANON | ECHO), 0u);
    // With VMIN and VTIME both 0 a read returns at once with whatever is there, even nothing.
    EXPECT_EQ(tio.c_cc[VMIN], 0);
    EXPECT_EQ(tio.c_cc[VTIME], 0);
}

TEST_F(SerialPort, BytesArriveExactlyAsWritten) {
    Pty pty;
    ASSERT_EQ(platform::serial_open(pty.path), 0);
    const std::string bytes("\x1b"
                            "p\0\x40\xf0\r line\n\r\x87",
                            13);
    EXPECT_EQ(platform::serial_write(bytes), 0);
    // Returns, line feeds, the zero byte and bytes above 127 must come through unchanged; with
    // output processing on, a line feed could arrive as return and line feed.
    EXPECT_EQ(pty.read_all(), bytes);
}

TEST_F(SerialPort, AMissingDeviceFailsToOpenAndWritesReportNotOpen) {
    EXPECT_EQ(platform::serial_open("/nonexistent/tty"), platform::kSerialOpenFailed);
    EXPECT_FALSE(platform::serial_is_open());
    EXPECT_EQ(platform::serial_write("x"), platform::kSerialNotOpen);
    EXPECT_EQ(platform::serial_open(""), platform::kSerialOpenFailed);
}

TEST_F(SerialPort, ADeviceThatStopsReadingClosesThePortWithoutBlocking) {
    Pty pty;
    ASSERT_EQ(platform::serial_open(pty.path), 0);
    int told = 0, calls = 0;
    platform::set_serial_error_handler([&](int status) {
        told = status;
        ++calls;
    });
    // The test never reads: the terminal's buffer fills and the rest waits in the port.
    const std::string chunk(4000, 'x');
    auto start = std::chrono::steady_clock::now();
    int status = 0;
    // Offers up to 8 x 4000 = 32000 bytes and stops early at the first refusal.
    for (int i = 0; i < 8 && status == 0; ++i)
        status = platform::serial_write(chunk);
    auto spent = std::chrono::steady_clock::now() - start;
    EXPECT_LT(spent, std::chrono::milliseconds(100)) << "writing never waits for the device";
    EXPECT_TRUE(platform::serial_is_open());
    EXPECT_GT(platform::serial_pending(), 0);
    // The stall is noticed while events are pumped; 100 turns of 10 ms bound the wait to about a
    // second.
    for (int i = 0; i < 100 && platform::serial_is_open(); ++i)
        platform::test_pump_events(10);
    EXPECT_FALSE(platform::serial_is_open());
    EXPECT_EQ(told, platform::kSerialStalled);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(platform::serial_status(), platform::kSerialStalled);
    EXPECT_EQ(platform::serial_write("x"), platform::kSerialNotOpen);
}

TEST_F(SerialPort, ADeviceThatGoesAwayClosesThePortAndSaysSo) {
    Pty pty;
    ASSERT_EQ(platform::serial_open(pty.path), 0);
    int told = 0;
    platform::set_serial_error_handler([&](int status) { told = status; });
    ::close(pty.master);
    // Keeps the destructor from closing the same descriptor number twice, since by then it could
    // belong to another file.
    pty.master = -1;
    // The loss is found within the write itself: the handler has run before it returns, with no
    // events pumped between.
    EXPECT_EQ(platform::serial_write("kick"), platform::kSerialGone);
    EXPECT_EQ(told, platform::kSerialGone);
    EXPECT_FALSE(platform::serial_is_open());
}

TEST_F(SerialPort, OutputBeyondTheBufferIsRefused) {
    Pty pty;
    ASSERT_EQ(platform::serial_open(pty.path), 0);
    const std::string big(platform::kSerialBufferBytes + 5000, 'y');
    EXPECT_EQ(platform::serial_write(big), platform::kSerialFull);
}

TEST_F(SerialPort, CloseDrainsWaitingOutputThatKeepsMoving) {
    Pty pty;
    ASSERT_EQ(platform::serial_open(pty.path), 0);
    const std::string text(6000, 'z'); // more than the terminal takes at once
    ASSERT_EQ(platform::serial_write(text), 0);
    std::string got;
    // serial_close waits on this thread while the output drains, so the other end has to be read
    // from a second one. The main thread looks at got only after the join, which is why no lock is
    // needed.
    std::thread reader([&] {
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
        while (got.size() < text.size() && std::chrono::steady_clock::now() < until) {
            char buf[4096];
            ssize_t n = ::read(pty.master, buf, sizeof buf);
            if (n > 0)
                got.append(buf, size_t(n));
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    platform::serial_close();
    reader.join();
    EXPECT_FALSE(platform::serial_is_open());
    EXPECT_EQ(got.size(), text.size());
}

} // namespace
