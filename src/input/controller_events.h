#pragma once
// What game controllers report, without the library that reads them: plain events the presenter
// maps to channels. Devices are told apart by a number that is never reused within a run.

#include <string>
#include <vector>

namespace pelkor::input {

struct ControllerEvent {
  enum class Kind {
    kAxis,     // a stick or trigger moved: `value` kAxisMin..kAxisMax (a trigger's 0..kAxisMax)
    kButton,   // a button went down (`value` 1) or up (0)
    kAdded,    // a device was plugged in (or was there when reading began)
    kRemoved,  // a device went away; nothing more comes from it
  };
  Kind kind = Kind::kAxis;
  int device = 0;
  int index = 0;  // the axis or button, from 0
  int value = 0;
  // kAxis: the axis is a trigger of a game controller, which rests at 0 and pulled reports up to
  // kAxisMax; every other axis (a stick, any axis of a plain joystick) rests at 0 between
  // kAxisMin and kAxisMax.
  bool trigger = false;
};

// The lowest and highest value of an axis.
constexpr int kAxisMin = -32768;
constexpr int kAxisMax = 32767;

}  // namespace pelkor::input
