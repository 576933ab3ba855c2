// The serial port over Qt SerialPort (see serial.h). Output waits in the port's buffer and drains
// through the event loop; a watch timer runs while anything waits and closes the port when the
// device stops taking bytes.
#include "platform/serial.h"

#include <QElapsedTimer>
#include <QSerialPort>
#include <QTimer>

#include <cerrno>
#include <memory>

#include <poll.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr int kWatchMs = 40; // how often waiting output is pushed and checked
constexpr int kBaudRate = 9600;

// Qt opens and sets up the port; the bytes go out through its descriptor here, so that a device
// that is only slow (the descriptor would block) is told apart from one that is gone.
struct SerialState {
    QSerialPort* port = nullptr; // owned; deleted later when closed from one of its signals
    int fd = -1;
    std::string path;
    std::string pending; // bytes the device has not taken yet
    std::unique_ptr<QTimer> watch;
    QElapsedTimer since_progress;
    int status = 0;
    std::function<void(int)> on_error;
};

SerialState& state() {
    static SerialState s;
    return s;
}

void drop_port(QSerialPort* port) {
    if (!port) return;
    QObject::disconnect(port, nullptr, nullptr, nullptr);
    if (port->isOpen()) port->close();
    port->deleteLater();
}

void stop_watch() {
    if (state().watch) state().watch->stop();
}

void forget_port() {
    SerialState& s = state();
    stop_watch();
    QSerialPort* port = s.port;
    s.port = nullptr;
    s.fd = -1;
    s.path.clear();
    s.pending.clear();
    drop_port(port);
}

// Closes the port without draining, keeping `status` and telling the handler.
void fail(int status) {
    SerialState& s = state();
    if (!s.port) return;
    forget_port();
    s.status = status;
    if (s.on_error) s.on_error(status);
}

// Writes what the device takes now. False when the device is gone (the port is then closed).
bool push() {
    SerialState& s = state();
    while (!s.pending.empty()) {
        ssize_t n = ::write(s.fd, s.pending.data(), s.pending.size());
        if (n > 0) {
            s.pending.erase(0, size_t(n));
            s.since_progress.restart();
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
        fail(kSerialGone);
        return false;
    }
    return true;
}

void check_progress() {
    SerialState& s = state();
    if (!s.port) {
        stop_watch();
        return;
    }
    if (!push()) return;
    if (s.pending.empty())
        stop_watch();
    else if (s.since_progress.elapsed() > kSerialStallMs)
        fail(kSerialStalled);
}

void start_watch() {
    SerialState& s = state();
    if (!s.watch) {
        s.watch = std::make_unique<QTimer>();
        s.watch->setInterval(kWatchMs);
        QObject::connect(s.watch.get(), &QTimer::timeout, [] { check_progress(); });
    }
    if (!s.watch->isActive()) s.watch->start();
}

} // namespace

int serial_open(const std::string& path) {
    serial_close();
    SerialState& s = state();
    auto* port = new QSerialPort();
    port->setPortName(QString::fromLocal8Bit(path.c_str()));
    bool ok = !path.empty() && port->open(QIODevice::ReadWrite); // reading enables the receiver
    ok = ok && port->setBaudRate(kBaudRate) && port->setDataBits(QSerialPort::Data8) &&
         port->setParity(QSerialPort::NoParity) && port->setStopBits(QSerialPort::TwoStop) &&
         port->setFlowControl(QSerialPort::NoFlowControl) && port->handle() >= 0;
    if (!ok) {
        drop_port(port);
        s.status = kSerialOpenFailed;
        return kSerialOpenFailed;
    }
    // Nothing is read from the devices; whatever they send is dropped.
    QObject::connect(port, &QSerialPort::readyRead, port, [port] { port->readAll(); });
    s.port = port;
    s.fd = int(port->handle());
    s.path = path;
    s.status = 0;
    return 0;
}

bool serial_is_open() {
    return state().port != nullptr;
}

std::string serial_path() {
    return state().path;
}

int serial_write(const std::string& bytes) {
    SerialState& s = state();
    if (!s.port) return kSerialNotOpen;
    if (s.pending.size() + bytes.size() > size_t(kSerialBufferBytes)) return kSerialFull;
    if (s.pending.empty()) s.since_progress.restart();
    s.pending += bytes;
    if (!push()) return s.status;
    if (!s.pending.empty()) start_watch();
    return 0;
}

int serial_pending() {
    return int(state().pending.size());
}

void serial_close() {
    SerialState& s = state();
    if (!s.port) return;
    stop_watch();
    // Let waiting output drain while the device keeps taking it.
    while (s.port && !s.pending.empty()) {
        pollfd p{s.fd, POLLOUT, 0};
        if (::poll(&p, 1, kSerialStallMs) <= 0) break;
        if (!push()) break;
    }
    if (s.port) forget_port();
}

int serial_status() {
    return state().status;
}

void set_serial_error_handler(std::function<void(int status)> handler) {
    state().on_error = std::move(handler);
}

} // namespace platform
