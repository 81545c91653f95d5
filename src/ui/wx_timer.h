#pragma once
// Timer with a wxTimer: a one-shot whose expiry arrives as a wxEVT_TIMER of its owner, with the
// timer's id, through the owner's event bindings.

#include <wx/timer.h>

#include "presenter/services.h"

namespace pelkor::ui {

class WxTimer : public presenter::Timer {
 public:
  WxTimer(wxEvtHandler* owner, int id) : timer_(owner, id) {}
  ~WxTimer() override { timer_.Stop(); }

  void StartOnce(int ms) override { timer_.StartOnce(ms < 1 ? 1 : ms); }
  void Stop() override { timer_.Stop(); }
  bool IsRunning() const override { return timer_.IsRunning(); }
  wxTimer& Raw() { return timer_; }

 private:
  wxTimer timer_;
};

}  // namespace pelkor::ui
