#pragma once
// A started presenter (StartedRig) with a folder of its own for project files, a way to give it a scene table
// (written to a real project file and opened as the window opens one), and the bytes showing a
// scene sends.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "link/byte_sink.h"
#include "link/protocol.h"
#include "rig.h"
#include "scene_builder.h"
#include "scenes/project_file.h"
#include "temp_dir.h"

namespace pelkor::presenter::test {

struct ProjectRig {
  // Writes `table` and `options` to `name` in the folder and opens it as the project: scene 0 is
  // shown, nothing is modified. What the opening sent is forgotten.
  void Load(const scenes::SceneTable& table, const channels::ChannelOptions& options = {},
            const std::string& name = "loaded.srv") {
    const std::string path = dir.File(name);
    ASSERT_TRUE(scenes::WriteProjectFile(path, table, options));
    rig.presenter.OpenAtStartup(path);
    ASSERT_EQ(rig.presenter.ProjectPath(), path);
    rig.port.Forget();
    rig.dialogs.log.clear();
  }
  void Load(const std::vector<pelkor::test::SceneRow>& rows) {
    Load(pelkor::test::MakeTable(rows));
  }

  // The names of the scenes in use.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    const auto& table = rig.presenter.Table();
    for (int k = 0; k <= table.LastScene; ++k) names.push_back(table[k].Name);
    return names;
  }
  const scenes::Scene& Scene(int k) const { return rig.presenter.Table()[k]; }
  // Selects item k as the user does: the list's selection, then its selection event.
  void Select(int k) {
    rig.view.SetSelection(ids::kSceneList, k);
    rig.presenter.Run("SceneListSelected");
  }

  pelkor::test::TempDir dir{"pelkor-presenter"};
  StartedRig rig;
  FakeView& view = rig.view;
  ScriptedDialogs& dialogs = rig.dialogs;
  RecordingPort& port = rig.port;
  MainPresenter& presenter = rig.presenter;
};

// The 18 move commands showing `scene` sends, at the scene's own address.
inline std::vector<std::uint8_t> SceneBytes(const scenes::Scene& scene,
                                            const channels::ChannelOptions& options = {}) {
  link::ByteRecorder out;
  for (int i = 0; i < channels::kChannelCount; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const channels::ChannelCommand c =
        channels::CommandFor(options, i, channels::SendContext::kSceneDisplay,
                             scene.Position[k] != 0, scene.Position[k], scene.Speed[k]);
    link::MoveAddressCommend(out, scene.Address, i + 1, c.position, c.speed, c.inverted);
  }
  return out.bytes;
}

// Three scenes "Scena 0..2" at addresses 1..3 with delays 10, 20, 30 and one channel each on.
inline std::vector<pelkor::test::SceneRow> ThreeScenes() {
  return {{1, 10, {{1, 100, 5}}}, {2, 20, {{2, 200, 6}}}, {3, 30, {{3, 300, 7}}}};
}

}  // namespace pelkor::presenter::test
