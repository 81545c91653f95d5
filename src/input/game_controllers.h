#pragma once
// The game controllers and joysticks plugged into the machine, read through SDL2's game
// controller API (joystick API for a device SDL knows no controller mapping for). No SDL type
// leaves this header's implementation.
//
// Guarantees:
//  - Poll() never waits: it hands over the events that arrived since the last call, in order,
//    and takes in devices plugged in or out since (hot plug). Devices present when reading began
//    arrive as kAdded events at the first Poll().
//  - A device that goes away gives no event after the last one it really sent: the centring SDL
//    reports for a device being removed is dropped, so a channel it drove stays where it was.
//  - Polling happens on the thread that made the object (the window polls from a timer on its
//    own thread), so no event crosses threads.
//  - Several objects, and other users of SDL (audio), may exist at once: each takes SDL's game
//    controller subsystem for itself and gives it back when destroyed.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "input/controller_events.h"

namespace pelkor::input {

class GameControllers {
 public:
  virtual ~GameControllers() = default;
  virtual std::vector<ControllerEvent> Poll() = 0;
  // The names of the devices plugged in now, as the last Poll() saw them.
  virtual std::vector<std::string> Names() const = 0;
};

// The game controllers through SDL2. Without a usable SDL (it cannot start its game controller
// subsystem) the object reports no devices and no events; Problem() then says why.
class SdlGameControllers : public GameControllers {
 public:
  SdlGameControllers();
  ~SdlGameControllers() override;
  SdlGameControllers(const SdlGameControllers&) = delete;
  SdlGameControllers& operator=(const SdlGameControllers&) = delete;

  std::vector<ControllerEvent> Poll() override;
  std::vector<std::string> Names() const override;
  // Empty when SDL started; otherwise what went wrong.
  const std::string& Problem() const { return problem_; }

 private:
  struct Device;
  void Open(int joystick_index, std::vector<ControllerEvent>& out);
  void Close(int device, std::vector<ControllerEvent>& out);

  bool started_ = false;
  std::string problem_;
  std::map<int, std::unique_ptr<Device>> devices_;  // by SDL's instance id
};

}  // namespace pelkor::input
