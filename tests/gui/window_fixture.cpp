/*
 * Gives each test a shown frame whose port lister returns just the slave name of the fixture's
 * pseudo-terminal. Record swaps in a probe that appends handler names to reached_, and TearDown
 * removes that probe before destroying the frame.
 */
#include "window_fixture.h"

#include <wx/app.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <chrono>

namespace pelkor::test {

Diagnostics& GtkDiagnostics() {
  static Diagnostics diagnostics;
  return diagnostics;
}

void Pump(int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  do {
    wxTheApp->Yield(true);
    wxTheApp->ProcessIdle();
    wxMilliSleep(2);
  } while (std::chrono::steady_clock::now() < end);
}

void WindowTest::SetUp() {
  const int before = GtkDiagnostics().count;
  const std::string device = pty_.SlaveName();
  frame_ = new ui::PelkorFrm(port_, clock_, [device] {
    link::PortList ports;
    ports.names = {device};
    ports.count = 1;
    return ports;
  });
  frame_->Start();
  frame_->Show(true);
  Pump(150);
  startup_diagnostics_ = GtkDiagnostics().count - before;
}

void WindowTest::FocusFrame() {
  frame_->SetFocus();
  wxUIActionSimulator sim;
  sim.MouseMove(frame_->ClientToScreen(wxPoint(300, 10)));
  Pump(50);
}

void WindowTest::TearDown() {
  if (frame_) {
    frame_->SetHandlerProbe({});
    frame_->Destroy();
  }
  // Destroy() on a top-level window only queues the deletion for idle time, so this pump lets the
  // frame go before port_ and clock_, which it was built with.
  Pump(20);
}

void WindowTest::Record(bool forward) {
  reached_.clear();
  frame_->SetHandlerProbe([this, forward](const std::string& handler) {
    reached_.push_back(handler);
    return forward;
  });
}

}  // namespace pelkor::test
