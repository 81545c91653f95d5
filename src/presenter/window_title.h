#pragma once
// The window's title: which project is open, whether it is saved, which port is open, and what
// the window is busy with.
//
// Guarantees:
//  - The title is "Pelkor" while the project has no file, otherwise
//    "Pelkor - [ " + ProjectName + " ] - " + ProjectPath; with "*" before it while the project
//    is modified; then " — " and the port: the device while it is open, "Brak Portu COM" when
//    the machine has none, and the device followed by "(zamknięty)" while it is chosen but not
//    open (it could not be opened, it failed, or "Wysyłaj sygnał" is off). For robot.srv in
//    /home/ola, modified, on /dev/ttyUSB0: "*Pelkor - [ robot.srv ] - /home/ola/robot.srv —
//    /dev/ttyUSB0".
//  - It follows the project and the port without being asked: every edit, undo, redo, save,
//    New and Open (the project's events; the identity changes before the event that follows it)
//    and every change of the port (the session's), each shown once the change is complete.
//  - An activity (a take being recorded) stands before it, " – " between the two.

#include <string>

#include "presenter/main_view.h"
#include "presenter/port_session.h"
#include "presenter/window_state.h"
#include "scenes/publisher.h"
#include "text/translate.h"

namespace pelkor::presenter {

// What follows the device of a port chosen but not open.
inline constexpr const char* kPortClosedText = text::TrNoop("{0} (zamknięty)");

class WindowTitle {
 public:
  // Follows the project and the port from here on; the port session's start-up shows it first.
  WindowTitle(WindowState& state, MainView& view, PortSession& session);
  WindowTitle(const WindowTitle&) = delete;
  WindowTitle& operator=(const WindowTitle&) = delete;

  // What the window is busy with, before the rest ("● Nagrywanie"); empty: nothing.
  void SetActivity(const std::string& activity);

 private:
  void Show();

  WindowState& state_;
  MainView& view_;
  PortSession& session_;
  std::string activity_;
  std::string shown_;
  scenes::Subscription project_;
  scenes::Subscription port_;
};

}  // namespace pelkor::presenter
