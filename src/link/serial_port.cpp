#include "serial_port.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "protocol.h"

namespace pelkor::link {
namespace {

speed_t SpeedConstant(int baud) {
  switch (baud) {
    case 2400:
      return B2400;
    case 4800:
      return B4800;
    case 9600:
      return B9600;
    case 19200:
      return B19200;
    case 38400:
      return B38400;
    case 57600:
      return B57600;
    case 115200:
      return B115200;
    default:
      return B0;
  }
}

std::string ErrnoText(int err) {
  return std::strerror(err);
}

// Gives up the exclusive hold and closes. The hold belongs to the device, not to our descriptor:
// where the device outlives it (a pseudo-terminal whose other end is still open) it would keep
// refusing every later open, ours included, to anyone but root.
void ReleaseAndClose(int fd) {
  ioctl(fd, TIOCNXCL);
  ::close(fd);
}

}  // namespace

bool IsSupportedBaudRate(int baud) {
  return BaudRateCode(baud) >= 0;
}

SerialPort::~SerialPort() {
  CloseCOM();
}

void SerialPort::Fail(const std::string& what, int err, int code) {
  error_ = name_ + ": " + what + (err ? ": " + ErrnoText(err) : std::string());
  code_ = code ? code : err;
  if (fd_ >= 0) {
    // A failed device is closed for good; bytes still queued in the driver are given up, since
    // nothing can deliver them any more.
    tcflush(fd_, TCOFLUSH);
    ReleaseAndClose(fd_);
    fd_ = -1;
  }
}

bool SerialPort::OpenCOM(const std::string& name, int baud) {
  CloseCOM();
  name_ = name;
  baud_ = baud;
  error_.clear();
  code_ = 0;

  const speed_t speed = SpeedConstant(baud);
  if (speed == B0) {
    error_ = name + ": unsupported baud rate " + std::to_string(baud);
    code_ = EINVAL;
    return false;
  }
  // Non-blocking so that neither the open (a modem waiting for carrier) nor a write can hang.
  const int fd = ::open(name.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    code_ = errno;
    error_ = name + ": cannot open: " + ErrnoText(code_);
    return false;
  }
  fd_ = fd;
  if (!isatty(fd)) {
    Fail("not a serial device", 0, ENOTTY);
    return false;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const bool held = errno == EWOULDBLOCK;
    Fail(held ? "port is in use by another program" : "cannot lock", errno, held ? EBUSY : 0);
    return false;
  }
  if (ioctl(fd, TIOCEXCL) != 0) {
    Fail("cannot lock", errno);
    return false;
  }

  termios tio{};
  if (tcgetattr(fd, &tio) != 0) {
    Fail("cannot read line settings", errno);
    return false;
  }
  cfmakeraw(&tio);
  tio.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS | HUPCL);
  tio.c_cflag |= CS8 | CLOCAL | CREAD;
  tio.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY | INPCK);
  tio.c_cc[VMIN] = 0;
  tio.c_cc[VTIME] = 0;
  cfsetispeed(&tio, speed);
  cfsetospeed(&tio, speed);
  if (tcsetattr(fd, TCSANOW, &tio) != 0) {
    Fail("cannot apply line settings", errno);
    return false;
  }

  // Drop DTR and RTS. Devices without modem lines (pseudo-terminals, some adapters) answer
  // ENOTTY or EINVAL, which is fine: there is nothing to drop.
  int lines = TIOCM_DTR | TIOCM_RTS;
  if (ioctl(fd, TIOCMBIC, &lines) != 0 && errno != ENOTTY && errno != EINVAL) {
    Fail("cannot set modem lines", errno);
    return false;
  }
  return true;
}

void SerialPort::CloseCOM() {
  if (fd_ < 0) return;
  // Bytes already sent must still leave the line at the current rate (a baud-rate command is
  // followed by a close and a reopen at the new rate), so drain before closing.
  if (!Drain()) return;  // the failed drain has closed the port
  ReleaseAndClose(fd_);
  fd_ = -1;
}

void SerialPort::SendByte(int value) {
  const unsigned char byte = static_cast<unsigned char>(value);
  SendBytes(&byte, 1);
}

bool SerialPort::SendBytes(const unsigned char* data, std::size_t size) {
  while (size > 0 && fd_ >= 0) {
    const ssize_t n = ::write(fd_, data, size);
    if (n > 0) {
      data += n;
      size -= static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
      Fail("write failed", errno);
      return false;
    }
    // The driver's buffer is full: the line is slower than we are. Wait for room, but not forever.
    pollfd p{fd_, POLLOUT, 0};
    const int r = ::poll(&p, 1, kWriteTimeoutMs);
    if (r == 0) {
      Fail("line does not drain", 0, ETIMEDOUT);
      return false;
    }
    if (r < 0 && errno != EINTR) {
      Fail("write failed", errno);
      return false;
    }
    if (r > 0 && (p.revents & (POLLERR | POLLHUP | POLLNVAL))) {
      Fail("device went away", EIO, EIO);
      return false;
    }
  }
  return fd_ >= 0;
}

int SerialPort::OutputQueued() const {
  int queued = 0;
  if (fd_ < 0 || ioctl(fd_, TIOCOUTQ, &queued) != 0) return 0;
  return std::max(queued, 0);
}

bool SerialPort::Drain() {
  if (fd_ < 0) return true;
  // tcdrain() cannot time out, so first wait for the driver's queue to empty, with a deadline of
  // the queue's line time plus kWriteTimeoutMs: a line that stops moving fails instead of hanging.
  // What is left for tcdrain() then is at most the UART's FIFO.
  int queued = 0;
  if (ioctl(fd_, TIOCOUTQ, &queued) == 0 && queued > 0) {
    const auto bits_per_byte = 10;
    const auto line_time = [&](int bytes) {
      return std::chrono::microseconds(1'000'000LL * bytes * bits_per_byte / baud_);
    };
    const auto deadline = std::chrono::steady_clock::now() + line_time(queued) +
                          std::chrono::milliseconds(kWriteTimeoutMs);
    while (queued > 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        Fail("line does not drain", 0, ETIMEDOUT);
        return false;
      }
      // Sleep for the line time of what is queued, so the wait ends close to when it left.
      std::this_thread::sleep_for(std::max(line_time(queued), std::chrono::microseconds(100)));
      if (ioctl(fd_, TIOCOUTQ, &queued) != 0) break;
    }
  }
  while (tcdrain(fd_) != 0) {
    if (errno == EINTR) continue;
    Fail("drain failed", errno);
    return false;
  }
  return true;
}

}  // namespace pelkor::link
