#pragma once
// The one serial port through which the controller is reached.
//
// Every failure is silent towards the user (a frame sent with no port open goes nowhere), but
// the port knows its state and says it: IsOpen() and LastError() let the command-line tool and
// the tests see what happened. No operation throws, raises a signal or waits forever.

#include <string>

#include "byte_sink.h"

namespace pelkor::link {

class Port : public ByteSink {
 public:
  // Closes an open port first, then opens `name` write-only and exclusively at `baud`, 8 data
  // bits, no parity, 1 stop bit, no flow control. On failure no port is open afterwards and
  // LastError() says why; the result is for callers that report it (the window does not).
  virtual bool OpenCOM(const std::string& name, int baud) = 0;
  // Closes the port, keeping every byte already sent: they still leave the line. No-op when closed.
  virtual void CloseCOM() = 0;
  // With a port open: the low 8 bits of value leave after every byte sent before. With none:
  // nothing.
  void SendByte(int value) override = 0;
  // Returns once every byte sent so far has left the line (true), or the port failed (false).
  // With no port open it returns true at once.
  virtual bool Drain() = 0;

  // Sends a move frame of the live controls: exactly the bytes MoveAddressCommend gives for these
  // arguments. A port in front of a slow line may hold it back for a moment and, until it reaches
  // the driver, replace it with a newer live move for the same address and channel (LiveLine);
  // this default sends it at once, like any other frame.
  virtual void SendLiveMove(int address, int channel, int position, int speed, bool inverted);
  // Bytes handed to the driver that have not left the line yet, as far as the driver can tell
  // (a pseudo-terminal always says 0, a USB adapter says 0 once its own buffer has them); 0 with
  // no port open or when the driver cannot say.
  virtual int OutputQueued() const { return 0; }

  virtual bool IsOpen() const = 0;
  // The text of the last failure (open, write, drain), empty when there was none since the last
  // open.
  virtual std::string LastError() const = 0;
  // The errno value of that failure (ENOENT, EACCES, EBUSY, EIO, ETIMEDOUT, ...), so a caller can
  // explain it in its own words; 0 when there was none or the port cannot say.
  virtual int LastErrorCode() const { return 0; }
};

}  // namespace pelkor::link
