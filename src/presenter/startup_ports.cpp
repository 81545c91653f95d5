// Start-up, the port menu and closing: the only places besides the controller settings that open
// or close the port.

#include <utility>

#include "presenter/ids.h"
#include "presenter/main_presenter.h"

namespace pelkor::presenter {

MainPresenter::MainPresenter(MainView& view, link::Port& port, link::PortEnumerator enumerate)
    : view_(view), port_(port), enumerate_(std::move(enumerate)) {}

void MainPresenter::Start() {
  // The panel is enabled as the window is built; the keys depend on this flag alone.
  scene_panel_enabled_ = true;

  // The port opens before the first scene is shown, so its 18 commands reach the controller.
  PortStartUp();

  ClearScene();
  ClearAllScenes();
  project_path_.clear();
  project_name_.clear();
  table_[0].Name = scenes::kEmptySceneName;
  table_[0].Delay = scenes::kDefaultDelay;
  // The first scene goes out with every channel plain (not inverted, not two-state), whatever
  // options the presenter was given before.
  options_ = channels::ChannelOptions{};
  RefreshSceneList();

  view_.FocusFrame();
}

void MainPresenter::PortStartUp() {
  link::PortList found = enumerate_ ? enumerate_() : link::PortList{};
  com_ports_.fill(std::string());
  for (std::size_t k = 0; k < found.names.size() && k < com_ports_.size(); ++k) {
    com_ports_[k] = found.names[k];
  }
  com_port_count_ = found.count;

  current_port_.clear();
  baud_rate_ = kStartBaudRate;
  // The menu always keeps one item, even for a list that counts ports but names none.
  if (com_port_count_ == 0 || com_ports_[0].empty()) com_ports_[0] = kNoPortName;
  current_port_ = com_ports_[0];

  view_.MenuCheck(ids::PortMenuId(0), true);
  for (int k = 0; k < ids::kPortMenuItems; ++k) {
    const std::string& name = com_ports_[static_cast<std::size_t>(k)];
    if (!name.empty()) {
      view_.MenuSetLabel(ids::PortMenuId(k), name);
    } else {
      view_.MenuRemove(ids::PortMenuId(k));
    }
  }

  // A failed open (no device, "Brak Portu COM", busy) leaves no port open; sends then go nowhere,
  // and the port itself keeps the reason for whoever asks.
  port_.OpenCOM(current_port_, baud_rate_);
}

void MainPresenter::MenuOpenCOM(int k) {
  if (k < 0 || k >= ids::kPortMenuItems) return;
  port_.CloseCOM();
  current_port_ = com_ports_[static_cast<std::size_t>(k)];
  // The rate chosen from the menu stays; only the device changes.
  port_.OpenCOM(current_port_, baud_rate_);
}

bool MainPresenter::OnClose() {
  // The save prompt for a modified project arrives with the project commands; until then no
  // handler sets Modified, so closing loses nothing.
  port_.CloseCOM();
  return true;
}

}  // namespace pelkor::presenter
