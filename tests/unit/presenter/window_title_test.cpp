// The window's title says which project is open, whether it is saved and which port is open, and
// follows every change without being asked.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "presenter/ids.h"
#include "project_rig.h"

namespace pelkor::presenter {
namespace {

using test::ProjectRig;

// The steps share one rig and run in table order, so each expected title builds on the state that
// the steps before it left. The save moves the clean point: an undo clears the star before it and
// brings the star back after it.
TEST(WindowTitle, FollowsEditsUndoSavesAndThePort) {
  ProjectRig r;
  r.Load(test::ThreeScenes());
  const std::string file = "Pelkor - [ loaded.srv ] - " + r.dir.File("loaded.srv");
  const std::string port = std::string(" — ") + test::kDevice;
  EXPECT_EQ(r.view.title, file + port);

  const struct {
    const char* what;
    std::function<void(ProjectRig&)> act;
    std::string title;
  } steps[] = {
      {"an edit", [](ProjectRig& p) { p.rig.user.Position(1, 150); }, "*" + file + port},
      {"undone back to the saved state", [](ProjectRig& p) { p.presenter.Run(ids::kMenuUndo); },
       file + port},
      {"redone", [](ProjectRig& p) { p.presenter.Run(ids::kMenuRedo); }, "*" + file + port},
      {"saved", [](ProjectRig& p) { p.presenter.Run(ids::kMenuSaveFile); }, file + port},
      {"undone after the save", [](ProjectRig& p) { p.presenter.Run(ids::kMenuUndo); },
       "*" + file + port},
      {"the signal off", [](ProjectRig& p) { p.rig.user.SignalEnable(false); },
       "*" + file + port + " (zamknięty)"},
      {"the signal on", [](ProjectRig& p) { p.rig.user.SignalEnable(true); }, "*" + file + port},
      {"the port lost under a move",
       [](ProjectRig& p) {
         // The port is set to fail at the offset equal to the number of bytes it has taken so far,
         // so the next byte sent is the one refused. This has to be in place before Check causes a
         // move.
         p.port.fail_at_byte = static_cast<long>(p.port.bytes.size());
         p.rig.user.Check(2, true);
       },
       "*" + file + port + " (zamknięty)"},
      {"the port chosen again",
       [](ProjectRig& p) {
         p.port.fail_at_byte = -1;
         p.presenter.Run("MenuOpenCOM0");
       },
       "*" + file + port},
      {"a new project, its changes discarded",
       [](ProjectRig& p) {
         // The answer is queued before the command runs, because the project still has unsaved
         // changes here and the question comes up inside Run.
         p.dialogs.answers.push_back(Answer::kNo);
         p.presenter.Run(ids::kMenuNewFile);
       },
       "Pelkor" + port},
      {"a new project's first edit", [](ProjectRig& p) { p.rig.user.Check(1, true); },
       "*Pelkor" + port},
  };
  for (const auto& step : steps) {
    // The title is read straight after the action, with no refresh in between, so an update that
    // came late would fail here.
    step.act(r);
    EXPECT_EQ(r.view.title, step.title) << step.what;
  }
}

TEST(WindowTitle, WithoutAnyPortItSaysSo) {
  test::Rig r;
  r.presenter.Start();
  EXPECT_EQ(r.view.title, "Pelkor — Brak Portu COM");
}

TEST(WindowTitle, APortThatCannotBeOpenedIsNamedClosed) {
  test::Rig r({}, test::PortsNamed({"/dev/ttyUSB3"}));
  r.presenter.Start();
  EXPECT_EQ(r.view.title, "Pelkor — /dev/ttyUSB3 (zamknięty)");
}

}  // namespace
}  // namespace pelkor::presenter
