#include <SDL.h>

#include "input/game_controllers.h"

namespace pelkor::input {

struct SdlGameControllers::Device {
  SDL_GameController* controller = nullptr;  // a device with a controller mapping ...
  SDL_Joystick* joystick = nullptr;          // ... or a plain joystick
  std::string name;
  bool Attached() const {
    return controller != nullptr ? SDL_GameControllerGetAttached(controller) == SDL_TRUE
                                 : SDL_JoystickGetAttached(joystick) == SDL_TRUE;
  }
};

SdlGameControllers::SdlGameControllers() {
  // The program keeps its own signal handling; SDL must not take over Ctrl+C.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // A controller keeps reporting while the window is not in front (the window is the user's
  // puppet, not a game that pauses).
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    problem_ = SDL_GetError();
    return;
  }
  started_ = true;
}

SdlGameControllers::~SdlGameControllers() {
  if (!started_) return;
  std::vector<ControllerEvent> ignored;
  while (!devices_.empty()) Close(devices_.begin()->first, ignored);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlGameControllers::Open(int joystick_index, std::vector<ControllerEvent>& out) {
  auto device = std::make_unique<Device>();
  if (SDL_IsGameController(joystick_index) == SDL_TRUE) {
    device->controller = SDL_GameControllerOpen(joystick_index);
    if (device->controller == nullptr) return;
    device->joystick = SDL_GameControllerGetJoystick(device->controller);
    const char* name = SDL_GameControllerName(device->controller);
    device->name = name != nullptr ? name : "";
  } else {
    device->joystick = SDL_JoystickOpen(joystick_index);
    if (device->joystick == nullptr) return;
    const char* name = SDL_JoystickName(device->joystick);
    device->name = name != nullptr ? name : "";
  }
  const int id = SDL_JoystickInstanceID(device->joystick);
  if (devices_.count(id) != 0) {
    // Already open (both the joystick and the controller announce a new device): one is enough.
    if (device->controller != nullptr) {
      SDL_GameControllerClose(device->controller);
    } else {
      SDL_JoystickClose(device->joystick);
    }
    return;
  }
  devices_[id] = std::move(device);
  out.push_back({ControllerEvent::Kind::kAdded, id, 0, 0});
}

void SdlGameControllers::Close(int id, std::vector<ControllerEvent>& out) {
  const auto found = devices_.find(id);
  if (found == devices_.end()) return;
  if (found->second->controller != nullptr) {
    SDL_GameControllerClose(found->second->controller);
  } else {
    SDL_JoystickClose(found->second->joystick);
  }
  devices_.erase(found);
  out.push_back({ControllerEvent::Kind::kRemoved, id, 0, 0});
}

std::vector<ControllerEvent> SdlGameControllers::Poll() {
  std::vector<ControllerEvent> out;
  if (!started_) return out;
  SDL_PumpEvents();
  SDL_Event event;
  // Only the input events: whatever else is queued (audio, quit) is some other user's to read.
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_JOYAXISMOTION, SDL_CONTROLLERSENSORUPDATE) >
         0) {
    // Which device an event names and whether it is that device's own kind of report: a
    // controller reports through the controller events, a plain joystick through the joystick
    // ones; SDL sends both for a controller.
    auto live = [&](int id, bool controller_event) -> Device* {
      const auto found = devices_.find(id);
      if (found == devices_.end()) return nullptr;
      Device* d = found->second.get();
      if ((d->controller != nullptr) != controller_event) return nullptr;
      // The centring SDL reports for a device that is gone is not a move of the user.
      return d->Attached() ? d : nullptr;
    };
    switch (event.type) {
      case SDL_JOYDEVICEADDED:
      case SDL_CONTROLLERDEVICEADDED:
        Open(event.jdevice.which, out);
        break;
      case SDL_JOYDEVICEREMOVED:
      case SDL_CONTROLLERDEVICEREMOVED:
        Close(event.jdevice.which, out);
        break;
      case SDL_CONTROLLERAXISMOTION:
        if (live(event.caxis.which, true)) {
          // SDL gives a controller's triggers 0..SDL_JOYSTICK_AXIS_MAX, its sticks the whole
          // signed range.
          const bool trigger = event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ||
                               event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
          out.push_back({ControllerEvent::Kind::kAxis, event.caxis.which, event.caxis.axis,
                         event.caxis.value, trigger});
        }
        break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        if (live(event.cbutton.which, true)) {
          out.push_back({ControllerEvent::Kind::kButton, event.cbutton.which, event.cbutton.button,
                         event.cbutton.state == SDL_PRESSED ? 1 : 0});
        }
        break;
      case SDL_JOYAXISMOTION:
        if (live(event.jaxis.which, false)) {
          out.push_back({ControllerEvent::Kind::kAxis, event.jaxis.which, event.jaxis.axis,
                         event.jaxis.value});
        }
        break;
      case SDL_JOYBUTTONDOWN:
      case SDL_JOYBUTTONUP:
        if (live(event.jbutton.which, false)) {
          out.push_back({ControllerEvent::Kind::kButton, event.jbutton.which, event.jbutton.button,
                         event.jbutton.state == SDL_PRESSED ? 1 : 0});
        }
        break;
      default:
        break;
    }
  }
  return out;
}

std::vector<std::string> SdlGameControllers::Names() const {
  std::vector<std::string> names;
  for (const auto& [id, device] : devices_) names.push_back(device->name);
  return names;
}

}  // namespace pelkor::input
