#pragma once
// A presenter with every service faked: the view, the scripted dialogs, a recording port, the two
// timers and a virtual clock. Tests read and drive the fakes directly.

#include <memory>
#include <set>
#include <string>

#include "fake_dialogs.h"
#include "fake_port.h"
#include "fake_view.h"
#include "presenter/main_presenter.h"
#include "virtual_clock.h"

namespace pelkor::presenter::test {

// The enumerator of a machine whose serial ports are `names`.
inline link::PortEnumerator PortsNamed(std::vector<std::string> names) {
  return [names] {
    link::PortList list;
    list.names = names;
    list.count = static_cast<int>(names.size());
    return list;
  };
}

// Every service a presenter or a family of it takes, faked; the port knows `devices`.
struct FakeServices {
  explicit FakeServices(std::set<std::string> devices = {}) : port(std::move(devices)) {}
  Services Wired() { return Services{view, dialogs, port, scene_timer, work_timer, clock}; }

  FakeView view;
  ScriptedDialogs dialogs;
  RecordingPort port;
  ManualTimer scene_timer;
  ManualTimer work_timer;
  pelkor::test::VirtualClock clock;
};

struct Rig : FakeServices {
  explicit Rig(std::set<std::string> devices = {}, link::PortEnumerator enumerate = {})
      : FakeServices(std::move(devices)), presenter(Wired(), std::move(enumerate)) {}

  MainPresenter presenter;
};

}  // namespace pelkor::presenter::test
