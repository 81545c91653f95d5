#pragma once
// LiveLine: the port the window talks through, in front of the real one. It keeps a fast stream
// of live moves (a slider dragged, the global speed slider swept) from piling up on a slow line,
// so the servos follow the controls instead of replaying seconds of stale positions, and so that
// the window never waits on the line.
//
// Guarantees:
//  - A live move (SendLiveMove) goes to the line at once while the line has room for it: the
//    bytes waiting to leave the line, this frame included, stay within kMaxQueuedBytes. Otherwise
//    it is held back; a held move is replaced, in its place in the order, by a newer live move
//    for the same address and channel. Moves for other channels or addresses are never merged,
//    and held moves leave in the order they were first held, as soon as the line has room.
//  - Everything else (SendByte: uploads, configuration frames, scenes shown, the start-up frames)
//    is never held, dropped or merged: it goes to the line at once, after every held move has been
//    handed over, so the order of the stream is the order it was sent in. OpenCOM, CloseCOM and
//    Drain hand the held moves over first too, so they reach the port they were meant for.
//  - While the line keeps up (the moves come no faster than the line carries them, give or take
//    the allowance: any single action, even eighteen moves at once), nothing is ever held and the
//    bytes on the line are exactly the bytes sent.
//  - "Waiting to leave the line" is the larger of the driver's count (OutputQueued) and what the
//    line's rate allows to have left since the bytes were handed over (ten bits a byte at the rate
//    of the last OpenCOM): a pseudo-terminal reports nothing queued, and a USB adapter reports its
//    bytes gone once they sit in its own buffer.
//  - Held moves wait for Pump(), which the owner's event loop calls once the wake it was asked for
//    is due; the line itself is never waited on for a live move.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "port.h"

namespace pelkor::link {

class LiveLine : public Port {
 public:
  using Clock = std::chrono::steady_clock;
  // The time now (steady); tests give a clock of their own.
  using Now = std::function<Clock::time_point()>;
  // Asks the owner to call Pump() after about `ms` milliseconds (at least 1).
  using Wake = std::function<void(int ms)>;

  // A live move frame with its address byte.
  static constexpr int kMoveFrameBytes = 5;
  // Two sets of 18 moves: about 190 ms of line at 9600 bit/s, 16 ms at 115200.
  static constexpr int kMaxQueuedBytes = 2 * 18 * kMoveFrameBytes;
  // The wake asked for when the line's rate is not known.
  static constexpr int kDefaultWakeMs = 5;

  // `line` must outlive this object. Held moves are given up when it is destroyed: close the port
  // or Flush() first to hand them over.
  explicit LiveLine(Port& line, Wake wake, Now now = Clock::now);

  bool OpenCOM(const std::string& name, int baud) override;
  void CloseCOM() override;
  void SendByte(int value) override;
  void SendFrame(const std::uint8_t* data, std::size_t size) override;
  bool Drain() override;
  bool IsOpen() const override { return line_.IsOpen(); }
  std::string LastError() const override { return line_.LastError(); }
  int LastErrorCode() const override { return line_.LastErrorCode(); }
  int OutputQueued() const override { return line_.OutputQueued(); }
  void SendLiveMove(int address, int channel, int position, int speed, bool inverted) override;

  // The wake asked for is due: hands held moves over while the line has room, and asks for
  // another wake if some are left.
  void Pump();
  // Hands every held move over now, room or not.
  void Flush();

  // Moves held back, not yet handed to the line.
  std::size_t HeldMoves() const { return held_.size(); }
  // Bytes taken to be waiting to leave the line now (see above).
  int Backlog() const;

 private:
  struct Held {
    int address;
    int channel;
    std::vector<std::uint8_t> bytes;
  };

  // Hands held moves over from the front while the line has room; asks for a wake if any remain.
  void HandOver();
  bool HasRoomFor(std::size_t bytes) const;
  void Write(const std::vector<std::uint8_t>& bytes);
  void Account(std::size_t bytes);
  void AskForWake();

  Port& line_;
  Wake wake_;
  Now now_;
  std::vector<Held> held_;
  bool wake_asked_ = false;
  // One byte's time on the line at the rate in use; zero when the rate is not known.
  Clock::duration byte_time_{};
  // When the line will have sent every byte handed over so far, at its rate.
  Clock::time_point line_free_at_{};
};

}  // namespace pelkor::link
