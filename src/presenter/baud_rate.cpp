// The line speed: both ends are switched together, the controller first.

#include "link/protocol.h"
#include "presenter/ids.h"
#include "presenter/main_presenter.h"

namespace pelkor::presenter {

namespace {
constexpr int kRateCodes = 7;        // 2400 .. 115200 bit/s
constexpr int kDefaultRateCode = 2;  // 9600 bit/s
}  // namespace

void MainPresenter::MenuChangeBoudRate(int code) {
  const int rate = link::BaudRateForCode(code);
  if (rate < 0) return;
  link::SetBaudRate(port_, code);
  // The command must reach the controller at the old rate: reopening changes the line speed,
  // and bytes still queued would then leave at the new one.
  port_.Drain();
  port_.CloseCOM();
  baud_rate_ = rate;
  port_.OpenCOM(current_port_, baud_rate_);
}

void MainPresenter::MenuDafaultBoudRate() {
  view_.MenuCheck(ids::kMenuBaud9600, true);
  // Whatever rate the controller runs at, one of these commands reaches it at that rate.
  for (int code = 0; code < kRateCodes; ++code) {
    port_.CloseCOM();
    baud_rate_ = link::BaudRateForCode(code);
    port_.OpenCOM(current_port_, baud_rate_);
    link::SetBaudRate(port_, kDefaultRateCode);
    port_.Drain();
  }
  port_.CloseCOM();
  baud_rate_ = link::BaudRateForCode(kDefaultRateCode);
  port_.OpenCOM(current_port_, baud_rate_);
}

}  // namespace pelkor::presenter
