/*
 * Edits the project's rest pose and gentle-start settings, sends the pose to the port and keeps
 * the menu in step. The edits go through the project, whose settings event leads back to
 * ShowSettings, so the menu commands set no ticks themselves. Going to rest on command and both
 * ways of parking share SendRest, which does nothing without a pose or an open port.
 */
#include "presenter/rest_pose.h"

#include "exec/safe_start.h"
#include "presenter/ids.h"
#include "scenes/project_settings_file.h"

namespace pelkor::presenter {

// The callback captures this and uses the references, so the subscription is the last member: it
// is set up after them and destroyed before them.
RestPoseCommands::RestPoseCommands(WindowState& state, MainView& view, link::Port& port,
                                   SceneDisplay& display)
    : state_(state),
      view_(view),
      port_(port),
      display_(display),
      shown_(state.Project.Subscribe([this](const scenes::ProjectEvent& e) {
        if (e.settings) ShowSettings();
      })) {}

void RestPoseCommands::MenuRestRemember() {
  const scenes::SceneFields strips = display_.StripFields();
  // The new pose is worked out in full from the present one before the edit starts, so the edit is
  // a plain assignment. It captures the local by reference and so must run before EditSettings
  // returns.
  const std::vector<scenes::RestPosition> pose = exec::WithRestPose(
      state_.Settings.rest_pose, view_.Value(ids::kSceneAddress), strips.Position);
  state_.Project.EditSettings(text::Tr("pozycja spoczynkowa"),
                              [&](scenes::ProjectSettings& s) { s.rest_pose = pose; });
  view_.FocusFrame();
}

void RestPoseCommands::MenuRestClear() {
  state_.Project.EditSettings(text::Tr("wyczyszczenie pozycji spoczynkowej"),
                              [](scenes::ProjectSettings& s) { s.rest_pose.clear(); });
  view_.FocusFrame();
}

void RestPoseCommands::MenuGoToRest() {
  SendRest();
  view_.FocusFrame();
}

void RestPoseCommands::MenuSafeStart() {
  state_.Project.EditSettings(text::Tr("łagodny start"), [](scenes::ProjectSettings& s) {
    s.safe_start.enabled = !s.safe_start.enabled;
  });
}

void RestPoseCommands::MenuParkOnExit() {
  state_.Project.EditSettings(text::Tr("spoczynek przy zamykaniu"),
                              [](scenes::ProjectSettings& s) {
                                s.safe_start.park_on_exit = !s.safe_start.park_on_exit;
                              });
}

void RestPoseCommands::MenuSafeSpeed(int speed) {
  // A speed outside the range is dropped before the edit, so it changes nothing and adds no step
  // to the history.
  if (speed < scenes::kMinSafeStartSpeed || speed > scenes::kMaxSafeStartSpeed) return;
  state_.Project.EditSettings(text::Tr("prędkość łagodnego ruchu"),
                              [&](scenes::ProjectSettings& s) { s.safe_start.speed = speed; });
}

void RestPoseCommands::ShowSettings() {
  const scenes::SafeStart& safe = state_.Settings.safe_start;
  view_.MenuCheck(ids::kMenuSafeStart, safe.enabled);
  view_.MenuCheck(ids::kMenuParkOnExit, safe.park_on_exit);
  // A speed outside the items (never written by this program) leaves every item unticked.
  for (int speed = scenes::kMinSafeStartSpeed; speed <= scenes::kMaxSafeStartSpeed; ++speed) {
    if (speed == safe.speed) view_.MenuCheck(ids::SafeSpeedMenuId(speed), true);
  }
  // Clearing and going to rest both need a pose, so one test governs both items.
  const bool pose = !state_.Settings.rest_pose.empty();
  view_.MenuEnable(ids::kMenuRestClear, pose);
  view_.MenuEnable(ids::kMenuGoToRest, pose);
}

// Returns 0 when nothing was sent, which Park relies on to tell whether there is anything to wait
// for.
double RestPoseCommands::SendRest() {
  const scenes::ProjectSettings& settings = state_.Settings;
  if (settings.rest_pose.empty() || !port_.IsOpen()) return 0;
  exec::SendRestPose(port_, settings.rest_pose, state_.Options, settings.safe_start.speed);
  display_.NoteRestSent();
  // The estimate uses the same pose, options and speed as the frames just sent; a change to one
  // call must be made in the other.
  return exec::RestPoseSeconds(settings.rest_pose, state_.Options, settings.safe_start.speed,
                               exec::MotionModel{settings.units_per_second_per_speed});
}

double RestPoseCommands::Park() {
  if (!state_.Settings.safe_start.park_on_exit) return 0;
  const double seconds = SendRest();
  // The port is tested again because it may no longer be open after the sending; then there is
  // nothing to drain or wait for.
  if (seconds <= 0 || !port_.IsOpen()) return 0;
  // The frames leave the line first; the model's time for the moves counts from then.
  port_.Drain();
  return seconds;
}

void RestPoseCommands::ParkNow() {
  // The estimate is dropped and the port is not drained, since this caller cannot wait.
  if (state_.Settings.safe_start.park_on_exit) SendRest();
}

}  // namespace pelkor::presenter
