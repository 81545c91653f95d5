#pragma once
// Controller settings: the line speed (both ends switched together, the controller first), the
// controller's device address and its push-button.

#include "link/port.h"
#include "presenter/dialogs.h"
#include "presenter/main_view.h"
#include "presenter/window_state.h"

namespace pelkor::presenter {

// The rate items, in menu order: code 0..6 is "2400 b/s" .. "115200 b/s", the controller's
// baud-rate codes.
constexpr int kRateCodes = 7;
constexpr int kDefaultRateCode = 2;  // 9600 bit/s
int RateMenuId(int code);            // the menu item of rate code 0..6

class ControllerSettings {
 public:
  ControllerSettings(WindowState& state, MainView& view, Dialogs& dialogs, link::Port& port)
      : state_(state), view_(view), dialogs_(dialogs), port_(port) {}

  // The rate command leaves at the old rate and has left the line before the port reopens at the
  // new rate, which BaudRate then holds. Another code changes nothing.
  void MenuChangeBoudRate(int code);
  // "Domyślna": marks "9600 b/s", sends the 9600 command once at each of the seven rates (each
  // frame gone before the next reopen), and ends with the port open at 9600.
  void MenuDafaultBoudRate();
  void MenuSetDeviceAddress();
  void MenuUserButtonRAM();
  void MenuUserButtonROM();
  void MenuUserButtonRepeat();

 private:
  WindowState& state_;
  MainView& view_;
  Dialogs& dialogs_;
  link::Port& port_;
};

}  // namespace pelkor::presenter
