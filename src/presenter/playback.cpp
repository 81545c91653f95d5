#include "presenter/playback.h"

#include "presenter/ids.h"

namespace pelkor::presenter {

void Playback::LoopEnableButtonClick() {
  // A looping list plays without end, so its repeat count is meaningless while the loop is on.
  state_.LoopEnabled = !state_.LoopEnabled;
  view_.ShowLoopLamp(state_.LoopEnabled);
  view_.Enable(ids::kRepeatCount, !state_.LoopEnabled);
}

// Not built yet: each does nothing, so none seems to work before it does.
void Playback::SourceChoiceSelected() {}
void Playback::PlayButtonClick() {}
void Playback::PauseButtonClick() {}
void Playback::StopButtonClick() {}
void Playback::SceneTimerTimer() {}

}  // namespace pelkor::presenter
