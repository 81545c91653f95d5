#include "presenter/main_presenter.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "scenes/scene_names.h"

namespace pelkor::presenter {

MainPresenter::MainPresenter(Services services, link::PortEnumerator enumerate)
    : services_(services),
      session_(services.view, services.dialogs, services.port, std::move(enumerate)),
      display_(state_, services.view, services.port, &session_),
      panels_(state_, services.view),
      settings_(state_, services.view, services.dialogs, services.port, session_),
      strips_(state_, services.view, services.port, display_),
      global_(state_, services.view, session_, display_, strips_),
      options_(state_, services.view, services.dialogs, display_),
      list_(state_, services.view, services.dialogs, services.port, display_, panels_),
      project_(state_, services.view, services.dialogs, display_),
      music_(state_, services.dialogs, services.audio, services.clock, services.sound_timer),
      playback_(state_, services.view, services.port, session_, services.scene_timer, music_,
                display_, panels_),
      upload_(state_, services.view, services.dialogs, services.port, session_, services.work_timer,
              services.clock),
      history_(state_, services.view, services.clock, display_, project_),
      rest_(state_, services.view, services.port, services.clock, display_),
      timeline_(state_, services.view),
      recording_(state_, services.view, services.dialogs, services.clock, display_, music_),
      game_(state_, services.view, services.dialogs, strips_) {}

void MainPresenter::Start() {
  // The panel is enabled as the window is built; the keys depend on this flag alone.
  state_.ScenePanelEnabled = true;
  // The port opens before the first scene is shown, so its 18 commands reach the controller.
  session_.StartUp();
  display_.ClearScene();
  state_.ProjectPath.clear();
  state_.ProjectName.clear();
  // The first scene goes out with every channel plain (not inverted, not two-state).
  state_.Project.Renew(scenes::EmptySceneName(), scenes::kDefaultDelay, channels::ChannelOptions{});
  display_.RefreshSceneList();
  ShowMenu();
  services_.view.FocusFrame();
}

bool MainPresenter::Admit(Gate gate) const {
  switch (gate) {
    case Gate::kAlways:
      return true;
    case Gate::kLive:
      return !session_.Busy();
    case Gate::kFree:
      return !session_.Busy() && !recording_.Active();
    case Gate::kNoUpload:
    case Gate::kStopShow:
      return session_.HeldBy() != PortSession::Holder::kUpload && !recording_.Active();
  }
  return false;
}

bool MainPresenter::UndoRefused() const {
  // Like the other edits: not while an upload or a show holds the port, nor while no scene is
  // open for editing (a show stopped).
  return !Admit(Gate::kFree) || !state_.ScenePanelEnabled;
}

bool MainPresenter::StopShow() {
  if (!playback_.Playing()) return false;
  playback_.StopShow();
  return true;
}

void MainPresenter::AfterStoppedShow(bool stopped) {
  if (stopped && display_.Selected() >= 0) playback_.EnablePanels();
}

void MainPresenter::RetickButtonSource() {
  services_.view.MenuCheck(settings_.ButtonItemInForce(), true);
}

void MainPresenter::OpenAtStartup(const std::string& path) {
  // The title and later saves show and use the full path, whatever folder the program ran in.
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  project_.OpenPath(error || path.empty() ? path : absolute.string());
  services_.view.FocusFrame();
}

}  // namespace pelkor::presenter
