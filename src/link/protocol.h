#pragma once
// The servo controller's command protocol: every byte the program ever sends to a controller is
// produced by one of the functions below. The link is one-way; nothing is acknowledged.
//
// Frames, their command codes and argument layouts are listed in commands.h; the functions below
// write them from that table. Vocabulary of their arguments:
//   channel        1..18 on the wire.
//   position P     10 bits. 1..999 servo position; 0 "off" level; 1001 "on" level; 1000 only
//                  arises when an inverted channel stored at 0 is recorded into a program.
//   speed S        1..20 from the user interface (0 for channels off in a recorded program),
//                  carried in the low 6 bits.
//   time           16 bits, high byte first, in 0.1 s units.
//   inverted       when true, P = 1000 - position before encoding.
//
// Every function below builds its frame or record through the one rule of commands.h: from
// values within their ranges only (for a move, the channel, the position P after inversion and
// the speed as well as the address). A value outside its range sends nothing at all, neither
// truncated nor clamped, and the function returns false; it returns true when it sent. So no
// byte after a frame's sync byte is 255 except inside a count, and no controller reads a value
// other than the one given. The window and pelkorctl refuse or clamp such values where they
// enter (the project file reader, pelkorctl's arguments), so in use nothing is ever refused
// here.
//
// Program recording: after a begin-program frame the controller records step records
// (ProgramCommend: channel, pair; no sync, no address) and delay records (TimeCommend) until
// the end marker CloseProgram (255, 0, 0). A delay of 0 is therefore never recorded. Inside a
// program 255 may be data (a delay of 65535 is 255 255 255). Nothing else may be sent between a
// begin frame and its end marker.

#include <algorithm>
#include <limits>

#include "byte_sink.h"
#include "commands.h"

namespace pelkor::link {

// The position P that goes on the wire for `position`: mirrored when `inverted`. A mirror beyond
// int's limits is held at them, so a position far outside every range stays outside.
constexpr int WirePosition(int position, bool inverted) {
  if (!inverted) return position;
  return static_cast<int>(std::clamp<long long>(kMirrorSum - static_cast<long long>(position),
                                                std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

// The move frame of `channel`: 255, channel, pair(P, speed), address. An address outside
// 0..254 sends nothing: the frame without its address byte would be read as a frame cut short.
// Example: (3, 5, 500, 20, false) -> ff 05 7d 14 03.
bool MoveAddressCommend(ByteSink& out, int address, int channel, int position, int speed,
                        bool inverted);

// Eighteen moves: channel 1..18 at position 0, speed 20, not inverted (90 bytes at an address).
bool StopAll(ByteSink& out, int address);

// A program step record: channel, pair(P, speed). No sync byte, no address.
bool ProgramCommend(ByteSink& out, int channel, int position, int speed, bool inverted);

// The begin frame of a program recorded into RAM, at `address`.
bool InitRAMProgram(ByteSink& out, int address);
// The begin frame of a program recorded into EEPROM ("ROM"), at `address`.
bool InitROMProgram(ByteSink& out, int address);

// A delay record: 255, time high, time low, for a time of 1..65535 (0 would be the end marker).
bool TimeCommend(ByteSink& out, int time);

// The end marker of a program: 255, 0, 0.
bool CloseProgram(ByteSink& out);

// The start frame of the RAM program at `address`. count 65535 means "loop".
bool StartRAMProgram(ByteSink& out, int k, int count, int address);
// The start frame of the EEPROM program at `address`.
bool StartROMProgram(ByteSink& out, int k, int count, int address);

// The erase frame of the RAM program at `address`.
bool RemoveRAMProgram(ByteSink& out, int k, int address);
// The erase frame of the EEPROM program at `address`. The controller then needs about 5 s to
// erase its EEPROM.
bool RemoveROMProgram(ByteSink& out, int k, int address);

// Pause (or resume) the program running at `address`.
bool PauseProgram(ByteSink& out, int address);
// Stop the program running at `address`.
bool StopProgram(ByteSink& out, int address);

// Every controller changes to the rate of `code` (BaudRateForCode).
bool SetBaudRate(ByteSink& out, int code);

// Every controller takes `address` as its new device address.
bool SetAddres(ByteSink& out, int address);

// The push-button starts the program of `source` (0 RAM, 1 ROM) `count` times.
bool SetButtonConfig(ByteSink& out, int count, int source);

// The baud-rate code for a rate in bit/s, or -1 for a rate the controller does not know.
int BaudRateCode(int baud);
// The rate in bit/s for a code 0..6 (2400, 4800, 9600, 19200, 38400, 57600, 115200), or -1.
int BaudRateForCode(int code);

}  // namespace pelkor::link
