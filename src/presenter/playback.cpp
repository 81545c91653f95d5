// Playback controls of the execution panel.

#include "presenter/ids.h"
#include "presenter/main_presenter.h"

namespace pelkor::presenter {

void MainPresenter::LoopEnableButtonClick() {
  // A looping list plays without end, so its repeat count is meaningless while the loop is on.
  loop_enabled_ = !loop_enabled_;
  view_.ShowLoopLamp(loop_enabled_);
  view_.Enable(ids::kRepeatCount, !loop_enabled_);
}

}  // namespace pelkor::presenter
