#pragma once
// The servo controller's command protocol: every byte the program ever sends to a controller is
// produced by one of the functions below. The link is one-way; nothing is acknowledged.
//
// Frame vocabulary
//   sync byte      255; starts every frame sent outside program recording.
//   address        device address 0..254 (255 would be read as a sync byte).
//   channel        1..18 on the wire.
//   position P     10 bits. 1..999 servo position; 0 "off" level; 1001 "on" level; 1000 only
//                  arises when an inverted channel stored at 0 is recorded into a program.
//   speed S        1..20 from the user interface (0 for channels off in a recorded program),
//                  carried in the low 6 bits.
//   pair(P, S)     two bytes: P >> 2, then ((P & 3) << 6) | S, each truncated to 8 bits.
//   count, time    16 bits, high byte first. Time is in 0.1 s units.
//   inverted       when true, P = 1000 - position before encoding.
//
// Every argument is sent as its low 8 bits (16 for count and time): out-of-range values are
// truncated, never rejected, exactly as the controller has always received them.
//
// Command codes (second byte of a frame): 1..18 move, 50 set address, 51 push-button config,
// 52 set baud rate, 100/101 begin RAM/ROM program, 150 pause, 151 stop, 200/201 start RAM/ROM
// program, 250/251 erase RAM/ROM program.
//
// Program recording: after a begin-program frame the controller records step records
// (ProgramCommend: channel, pair; no sync, no address) and delay records (TimeCommend) until
// the end marker CloseProgram (255, 0, 0). A delay of 0 is therefore never recorded. Inside a
// program 255 may be data (a delay of 65535 is 255 255 255). Nothing else may be sent between a
// begin frame and its end marker.

#include "byte_sink.h"

namespace pelkor::link {

// 255, channel, pair(P, speed), then address only when 0 <= address <= 254 (an unsigned test:
// 255 and above, or negative, give the 4-byte frame without address).
// Example: (3, 5, 500, 20, false) -> ff 05 7d 14 03.
void MoveAddressCommend(ByteSink& out, int address, int channel, int position, int speed,
                        bool inverted);

// Eighteen moves: channel 1..18 at position 0, speed 20, not inverted (90 bytes at an address).
void StopAll(ByteSink& out, int address);

// A program step record: channel, pair(P, speed). No sync byte, no address.
void ProgramCommend(ByteSink& out, int channel, int position, int speed, bool inverted);

// 255, 100, address: begin recording a program into RAM.
void InitRAMProgram(ByteSink& out, int address);
// 255, 101, address: begin recording a program into EEPROM ("ROM").
void InitROMProgram(ByteSink& out, int address);

// A delay record: 255, time high, time low. time 0 would be the end marker: callers never pass it.
void TimeCommend(ByteSink& out, int time);

// The end marker of a program: 255, 0, 0.
void CloseProgram(ByteSink& out);

// 255, 200, address, k, count high, count low. count 65535 means "loop".
void StartRAMProgram(ByteSink& out, int k, int count, int address);
// 255, 201, address, k, count high, count low.
void StartROMProgram(ByteSink& out, int k, int count, int address);

// 255, 250, address, k.
void RemoveRAMProgram(ByteSink& out, int k, int address);
// 255, 251, address, k. The controller then needs about 5 s to erase its EEPROM.
void RemoveROMProgram(ByteSink& out, int k, int address);

// 255, 150, address.
void PauseProgram(ByteSink& out, int address);
// 255, 151, address.
void StopProgram(ByteSink& out, int address);

// 255, 52, code. Codes 0..6 are 2400, 4800, 9600, 19200, 38400, 57600, 115200 bit/s.
void SetBaudRate(ByteSink& out, int code);

// 255, 50, address: the controller takes a new device address.
void SetAddres(ByteSink& out, int address);

// 255, 51, source, count high, count low. source 0 = RAM program, 1 = ROM program.
void SetButtonConfig(ByteSink& out, int count, int source);

// The baud-rate code for a rate in bit/s, or -1 for a rate the controller does not know.
int BaudRateCode(int baud);
// The rate in bit/s for a code 0..6, or -1.
int BaudRateForCode(int code);

}  // namespace pelkor::link
