#pragma once
// Where controller frames go. The serial port is one sink; a recorder is another, so tests and
// pelkorctl can capture frames without a line.

#include <cstdint>
#include <vector>

namespace pelkor::link {

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // Emits the low 8 bits of value. Bytes leave in call order; nothing is added around them.
  virtual void SendByte(int value) = 0;
  // Emits `size` bytes, as SendByte each in order would. A sink that pays per call (a serial
  // port's write) takes a frame in one call; the default sends byte by byte.
  virtual void SendFrame(const std::uint8_t* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) SendByte(data[i]);
  }
};

// Keeps every byte it is given, in order.
class ByteRecorder : public ByteSink {
 public:
  void SendByte(int value) override { bytes.push_back(static_cast<std::uint8_t>(value)); }
  std::vector<std::uint8_t> bytes;
};

}  // namespace pelkor::link
