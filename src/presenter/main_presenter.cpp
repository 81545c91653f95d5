#include "presenter/main_presenter.h"

#include <filesystem>
#include <system_error>
#include <utility>

namespace pelkor::presenter {

MainPresenter::MainPresenter(Services services, link::PortEnumerator enumerate)
    : services_(services),
      display_(state_, services.view, services.port),
      panels_(state_, services.view),
      ports_(state_, services.view, services.port, std::move(enumerate)),
      settings_(state_, services.view, services.dialogs, services.port),
      strips_(state_, services.view, services.port, display_),
      global_(state_, services.view, services.port, display_, strips_),
      options_(state_, services.view, services.dialogs, display_),
      list_(state_, services.view, services.dialogs, services.port, display_, panels_),
      project_(state_, services.view, services.dialogs, services.port, display_),
      playback_(state_, services.view, services.port, services.scene_timer, services.clock,
                display_, panels_),
      upload_(state_, services.view, services.dialogs, services.port, services.work_timer,
              services.clock),
      history_(state_, services.view, services.clock, display_, project_) {}

void MainPresenter::Start() {
  // The panel is enabled as the window is built; the keys depend on this flag alone.
  state_.ScenePanelEnabled = true;
  // The port opens before the first scene is shown, so its 18 commands reach the controller.
  ports_.PortStartUp();
  display_.ClearScene();
  state_.ProjectPath.clear();
  state_.ProjectName.clear();
  state_.Project.Reset(scenes::kEmptySceneName, scenes::kDefaultDelay);
  // The first scene goes out with every channel plain (not inverted, not two-state).
  state_.Project.SetOptions(channels::ChannelOptions{});
  display_.RefreshSceneList();
  state_.Project.MarkSaved();
  state_.Project.ForgetHistory();
  ShowMenu();
  services_.view.FocusFrame();
}

void MainPresenter::OpenAtStartup(const std::string& path) {
  // The title and later saves show and use the full path, whatever folder the program ran in.
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  project_.OpenPath(error || path.empty() ? path : absolute.string());
  services_.view.FocusFrame();
}

}  // namespace pelkor::presenter
