#pragma once
// The serial port on POSIX systems, with termios: it works alike on USB adapters, on-board ports
// and pseudo-terminals (which libserialport cannot open).
//
// Guarantees:
//  - Exclusive: the device is locked with TIOCEXCL and an flock(), so a second opener, in this
//    process or another, is refused while the port is open (TIOCEXCL alone does not stop root).
//    Closing releases both, also on a device that stays in existence after the close.
//  - Raw 8N1 at the asked rate, CLOCAL, no hardware or software flow control; DTR and RTS are
//    dropped where the device has modem lines.
//  - Never hangs: writes wait for room in the driver at most kWriteTimeoutMs, and Drain() waits at
//    most the queued bytes' line time plus kWriteTimeoutMs; a line that does not drain in that
//    time, or a device that goes away (EIO/ENXIO: adapter unplugged, the other end of a
//    pseudo-terminal closed), closes the port and records the error. Later bytes go nowhere.
//  - Never raises SIGPIPE or SIGHUP: the device is opened without becoming a controlling terminal.

#include "port.h"

namespace pelkor::link {

class SerialPort : public Port {
 public:
  static constexpr int kWriteTimeoutMs = 3000;

  SerialPort() = default;
  ~SerialPort() override;
  SerialPort(const SerialPort&) = delete;
  SerialPort& operator=(const SerialPort&) = delete;

  bool OpenCOM(const std::string& name, int baud) override;
  void CloseCOM() override;
  void SendByte(int value) override;
  void SendFrame(const std::uint8_t* data, std::size_t size) override { SendBytes(data, size); }
  bool Drain() override;
  // The driver's count of bytes not yet sent (TIOCOUTQ).
  int OutputQueued() const override;
  bool IsOpen() const override { return fd_ >= 0; }
  std::string LastError() const override { return error_; }
  // EBUSY for a port another program holds, ETIMEDOUT for a line that does not drain, EIO for a
  // device that went away, ENOTTY for a device that is no serial port, EINVAL for a rate it does
  // not take; otherwise the errno of the call that failed.
  int LastErrorCode() const override { return code_; }

  // Writes a block in one go (same guarantees as SendByte for each byte).
  bool SendBytes(const unsigned char* data, std::size_t size);

  const std::string& Name() const { return name_; }
  int Baud() const { return baud_; }

 private:
  // Records the failure (`code` when given, else `err`) and closes the port.
  void Fail(const std::string& what, int err, int code = 0);

  int fd_ = -1;
  std::string name_;
  int baud_ = 0;
  std::string error_;
  int code_ = 0;
};

// True for the rates the port accepts: 2400, 4800, 9600, 19200, 38400, 57600 and 115200 bit/s.
bool IsSupportedBaudRate(int baud);

}  // namespace pelkor::link
