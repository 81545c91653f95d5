#pragma once
// A fresh main window for each test, with a pseudo-terminal as the only serial port, and the means
// to watch which handlers the window's events reach.

#include <gtest/gtest.h>
#include <wx/weakref.h>

#include <string>
#include <vector>

#include "pty_pair.h"
#include "exec/clock.h"
#include "link/serial_port.h"
#include "ui/pelkor_frm.h"

namespace pelkor::test {

// GTK and GLib warnings and criticals counted since the process started.
struct Diagnostics {
  int count = 0;
};
Diagnostics& GtkDiagnostics();

// Lets the toolkit run for about `ms` milliseconds (at least one pass).
void Pump(int ms = 30);

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // From now on every event that reaches a handler is recorded by name; `forward` false keeps the
  // events from the presenter (so a test can fire any event without its effects).
  void Record(bool forward);
  // The keyboard to the frame: with no window manager, X gives keys to the window under the
  // pointer, so the pointer goes over the frame's menu bar.
  void FocusFrame();

  template <class T = wxWindow>
  T* Get(int id) const {
    return dynamic_cast<T*>(frame_->Control(id));
  }

  PtyPair pty_;
  link::SerialPort port_;
  exec::SteadyClock clock_;
  wxWeakRef<ui::PelkorFrm> frame_;
  std::vector<std::string> reached_;
  int startup_diagnostics_ = 0;
};

}  // namespace pelkor::test
