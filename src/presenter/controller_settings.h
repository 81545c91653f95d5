#pragma once
// Controller settings: the line speed (both ends switched together, the controller first), the
// controller's device address and its push-button.

#include <optional>
#include <string>

#include "link/port.h"
#include "presenter/dialogs.h"
#include "presenter/main_view.h"
#include "presenter/port_session.h"
#include "presenter/window_state.h"

namespace pelkor::presenter {

// The rate items, in menu order: code 0..6 is "2400 b/s" .. "115200 b/s", the controller's
// baud-rate codes.
constexpr int kRateCodes = 7;
constexpr int kDefaultRateCode = 2;  // 9600 bit/s
int RateMenuId(int code);            // the menu item of rate code 0..6

// A number typed into the address or repeat-count dialog: accepted when the text is an optional
// sign (+ or -) followed by decimal digits only, and its value lies within min..max (a lone sign
// reads as 0). Any length of digits is read without overflow. Nothing for any other text.
std::optional<int> ParseDialogNumber(const std::string& text, int min, int max);

class ControllerSettings {
 public:
  ControllerSettings(WindowState& state, MainView& view, Dialogs& dialogs, link::Port& port,
                     PortSession& session)
      : state_(state), view_(view), dialogs_(dialogs), port_(port), session_(session) {}

  // The rate command leaves at the old rate and has left the line before the session reopens the
  // port at the new rate, which it then holds. Another code changes nothing.
  void MenuChangeBoudRate(int code);
  // "Domyślna": marks "9600 b/s", sends the 9600 command once at each of the seven rates (each
  // frame gone before the next reopen), and ends with the line speed at 9600.
  void MenuDafaultBoudRate();
  // Asks for an address 0..254 until one is accepted (then SetAddres) or the dialog is cancelled
  // (nothing sent). The address is the controller's alone: no scene or field changes.
  void MenuSetDeviceAddress();
  // The push-button's program: RAM or ROM, sent with the last repeat count (1 when none was set,
  // which then becomes the count).
  void MenuUserButtonRAM();
  void MenuUserButtonROM();
  // Asks for a repeat count 1..65535 until one is accepted (sent with the last source, then kept)
  // or the dialog is cancelled (nothing sent, the count unchanged).
  void MenuUserButtonRepeat();
  // The rate item of the line speed in use, or -1.
  int RateItemInForce() const;
  // The push-button source item ("Pamięci RAM" or "Pamięci ROM") in force.
  int ButtonItemInForce() const;

 private:
  // Shows `which` until its text is accepted (the value) or it is cancelled (nothing); a rejected
  // text is shown again for correction.
  std::optional<int> AskNumber(TextDialog which, int min, int max);
  void SendButtonSource(int source);

  WindowState& state_;
  MainView& view_;
  Dialogs& dialogs_;
  link::Port& port_;
  PortSession& session_;
};

}  // namespace pelkor::presenter
