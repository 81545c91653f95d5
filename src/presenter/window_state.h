#pragma once
// The state of the main window, toolkit-free: everything the window remembers between events.
// One instance lives in MainPresenter; every behaviour family works on it by reference. Nothing
// here sends or shows anything: the families do, through the services. The serial port's state
// (device, speed, signal, who holds it) is the port session's, not this.

#include <array>
#include <string>

#include "channels/channel_options.h"
#include "scenes/project.h"
#include "scenes/project_settings.h"
#include "scenes/scene_list.h"

namespace pelkor::presenter {

// Choices of SourceChoice.
enum Source : int { kSourceSceneList = 0, kSourceRam = 1, kSourceRom = 2 };

struct WindowState {
  WindowState() = default;
  // Scenes and Options name this instance's project: a copy would read another one.
  WindowState(const WindowState&) = delete;
  WindowState& operator=(const WindowState&) = delete;

  // Project identity: the file's full path and its name; an empty name means never saved.
  std::string ProjectPath;
  std::string ProjectName;
  // The folder of the last file chosen in a file dialog in this run; empty until one is.
  std::string LastFolder;

  // The controller's push-button, as last sent: repeat count (0 = never set) and source (0 RAM,
  // 1 ROM).
  int ButtonRepeatCount = 0;
  int ButtonSource = 0;

  // Playback from the computer restarts at the first scene after the last.
  bool LoopEnabled = false;
  // The scene panel is enabled; the channel keys act only while it is.
  bool ScenePanelEnabled = false;

  // The scenes, the channel options (inverted, two-state, the dialogs' last selections) and what
  // the project keeps beside its file (channel names, the motion rate, rest pose, safe start,
  // game controller mapping, soundtrack), and whether they differ from the state last created,
  // opened or saved (Project.Modified()). Every change goes through Project's edit methods;
  // Scenes, Options and Settings read its parts.
  scenes::Project Project;
  const scenes::SceneList& Scenes = Project.Scenes();
  const channels::ChannelOptions& Options = Project.Options();
  const scenes::ProjectSettings& Settings = Project.Settings();

  // "Wł/Wył wszystkie" alternates: true once it has switched every channel on. New and Open
  // leave it as it is.
  bool IsOn = false;
};

}  // namespace pelkor::presenter
