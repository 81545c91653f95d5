#include "presenter/controller_settings.h"

#include "link/protocol.h"
#include "presenter/ids.h"

namespace pelkor::presenter {

int RateMenuId(int code) {
  static constexpr int kIds[kRateCodes] = {ids::kMenuBaud2400,  ids::kMenuBaud4800,
                                           ids::kMenuBaud9600,  ids::kMenuBaud19200,
                                           ids::kMenuBaud38400, ids::kMenuBaud57600,
                                           ids::kMenuBaud115200};
  return code >= 0 && code < kRateCodes ? kIds[code] : -1;
}

void ControllerSettings::MenuChangeBoudRate(int code) {
  const int rate = link::BaudRateForCode(code);
  if (rate < 0) return;
  link::SetBaudRate(port_, code);
  // The command must reach the controller at the old rate: reopening changes the line speed,
  // and bytes still queued would then leave at the new one.
  port_.Drain();
  port_.CloseCOM();
  state_.BaudRate = rate;
  port_.OpenCOM(state_.CurrentPort, state_.BaudRate);
}

void ControllerSettings::MenuDafaultBoudRate() {
  view_.MenuCheck(RateMenuId(kDefaultRateCode), true);
  // Whatever rate the controller runs at, one of these commands reaches it at that rate.
  for (int code = 0; code < kRateCodes; ++code) {
    port_.CloseCOM();
    state_.BaudRate = link::BaudRateForCode(code);
    port_.OpenCOM(state_.CurrentPort, state_.BaudRate);
    link::SetBaudRate(port_, kDefaultRateCode);
    port_.Drain();
  }
  port_.CloseCOM();
  state_.BaudRate = link::BaudRateForCode(kDefaultRateCode);
  port_.OpenCOM(state_.CurrentPort, state_.BaudRate);
}

// Not built yet: each does nothing, so none seems to work before it does.
void ControllerSettings::MenuSetDeviceAddress() {}
void ControllerSettings::MenuUserButtonRAM() {}
void ControllerSettings::MenuUserButtonROM() {}
void ControllerSettings::MenuUserButtonRepeat() {}

}  // namespace pelkor::presenter
