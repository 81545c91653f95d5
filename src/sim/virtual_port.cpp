/*
 * Creates a pseudo-terminal pair, reads the host's bytes from the master without blocking, and
 * uses a second descriptor on the slave to set the line, read its rate and lift an exclusive hold.
 * Open must succeed before the other calls, since they work on the descriptors it fills. An
 * inotify watch on the slave's path tells HandleWatch when a descriptor there was closed.
 */
#include "virtual_port.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "text/tool_text.h"
#include "text/translate.h"

namespace pelkor::sim {

using text::En;
using text::EnNoop;

namespace {

int BaudOf(speed_t speed) {
  switch (speed) {
    case B1200:
      return 1200;
    case B2400:
      return 2400;
    case B4800:
      return 4800;
    case B9600:
      return 9600;
    case B19200:
      return 19200;
    case B38400:
      return 38400;
    case B57600:
      return 57600;
    case B115200:
      return 115200;
    case B230400:
      return 230400;
    default:
      return 0;
  }
}

}  // namespace

VirtualPort::~VirtualPort() {
  for (int fd : {watch_, keeper_, master_}) {
    if (fd >= 0) ::close(fd);
  }
}

bool VirtualPort::Open(std::string* error) {
  const auto fail = [&](const char* what) {
    // Copied before En runs, since a catalogue lookup may change errno.
    const std::string reason = std::strerror(errno);
    *error = std::string(En(what)) + ": " + reason;
    return false;
  };
  master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
  if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) {
    return fail(EnNoop("cannot create a pseudo-terminal"));
  }
  char name[128];
  if (ptsname_r(master_, name, sizeof name) != 0)
    return fail(EnNoop("cannot name the pseudo-terminal"));
  slave_name_ = name;
  // Without an open slave descriptor, Linux fails reads on the master with EIO once the last host
  // closes; holding this one prevents that.
  keeper_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
  if (keeper_ < 0) return fail(EnNoop("cannot open the pseudo-terminal"));
  // Raw from the start: a host that writes before it sets its own mode gets no translation.
  termios tio{};
  if (tcgetattr(keeper_, &tio) != 0) return fail(EnNoop("cannot read the line settings"));
  cfmakeraw(&tio);
  tio.c_cflag |= CLOCAL | CREAD;
  cfsetispeed(&tio, B9600);
  cfsetospeed(&tio, B9600);
  if (tcsetattr(keeper_, TCSANOW, &tio) != 0) return fail(EnNoop("cannot set the line"));
  watch_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (watch_ < 0 || inotify_add_watch(watch_, name, IN_CLOSE_WRITE | IN_CLOSE_NOWRITE) < 0) {
    return fail(EnNoop("cannot watch the pseudo-terminal"));
  }
  return true;
}

ssize_t VirtualPort::Read(std::uint8_t* buffer, std::size_t size) {
  for (;;) {
    const ssize_t n = ::read(master_, buffer, size);
    if (n >= 0) return n;
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) return 0;
    return -1;
  }
}

void VirtualPort::HandleWatch() {
  // The kernel writes inotify_event records here, so the buffer needs their alignment for the cast
  // below.
  alignas(inotify_event) char buf[4096];
  bool closed = false;
  for (;;) {
    const ssize_t n = ::read(watch_, buf, sizeof buf);
    if (n <= 0) break;
    for (ssize_t at = 0; at < n;) {
      const auto* e = reinterpret_cast<const inotify_event*>(buf + at);
      if (e->mask & (IN_CLOSE_WRITE | IN_CLOSE_NOWRITE)) closed = true;
      // Records vary in length: len bytes of name may follow the fixed part.
      at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
    }
  }
  // Done once after the queue is drained, however many closes it held.
  if (closed) ioctl(keeper_, TIOCNXCL);
}

int VirtualPort::HostBaud() const {
  termios tio{};
  // Line settings belong to the terminal, not the descriptor, so the keeper sees what a host set.
  if (tcgetattr(keeper_, &tio) != 0) return 0;
  return BaudOf(cfgetospeed(&tio));
}

}  // namespace pelkor::sim
