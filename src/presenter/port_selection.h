#pragma once
// The serial port's device: chosen at start-up and from the "Port COM" menu. With the controller
// settings (the line speed) and closing, the only places that open or close the port.

#include "link/port.h"
#include "link/port_list.h"
#include "presenter/main_view.h"
#include "presenter/window_state.h"

namespace pelkor::presenter {

class PortSelection {
 public:
  PortSelection(WindowState& state, MainView& view, link::Port& port,
                link::PortEnumerator enumerate)
      : state_(state), view_(view), port_(port), enumerate_(std::move(enumerate)) {}

  // Enumerates the ports, relabels or removes the ten port items, marks the first, and opens the
  // first port at 9600 ("Brak Portu COM" when there is none). A failed open leaves no port open;
  // sends then go nowhere, and the port itself keeps the reason.
  void PortStartUp();
  // Port item k (0..9): close, switch to ComPorts[k], open at BaudRate.
  void MenuOpenCOM(int k);

 private:
  WindowState& state_;
  MainView& view_;
  link::Port& port_;
  link::PortEnumerator enumerate_;
};

}  // namespace pelkor::presenter
