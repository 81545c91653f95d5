#pragma once
// A presenter with every service faked: the view, the scripted dialogs, a recording port, the two
// timers and a manual clock. Tests read and drive the fakes directly.

#include <memory>
#include <set>
#include <string>

#include "fake_dialogs.h"
#include "fake_port.h"
#include "fake_view.h"
#include "presenter/main_presenter.h"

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

struct Rig {
  explicit Rig(std::set<std::string> devices = {}, link::PortEnumerator enumerate = {})
      : port(std::move(devices)),
        presenter(Services{view, dialogs, port, scene_timer, work_timer, clock},
                  std::move(enumerate)) {}

  FakeView view;
  ScriptedDialogs dialogs;
  RecordingPort port;
  ManualTimer scene_timer;
  ManualTimer work_timer;
  ManualClock clock;
  MainPresenter presenter;
};

}  // namespace pelkor::presenter::test
