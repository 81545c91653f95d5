/*
 * Runs a small state machine that holds a window close back until the controller has been served.
 * Begin either finishes at once or leaves a waiting stage; UploadStepped and Step then move it on
 * from timer events. Each path closes the port session and sets kOver, so the repeated close
 * passes straight through Begin.
 */
#include "presenter/closing.h"

#include <algorithm>
#include <chrono>

#include "exec/safe_start.h"
#include "text/numbers.h"

namespace pelkor::presenter {
namespace {

// How often the time left is shown again while the figure parks.
constexpr auto kParkingTick = std::chrono::milliseconds(100);

// Rounds down: 1250 ms gives 12.
int Tenths(exec::Clock::Duration d) {
  return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(d).count() / 100);
}

}  // namespace

bool Closing::Begin() {
  if (stage_ == Stage::kOver) return true;
  if (Waiting()) return false;
  if (upload_.Busy() && !upload_.MayClose()) return false;
  playback_.Halt();
  // The upload went on while the question was up, and may have ended meanwhile.
  if (upload_.Busy()) {
    stage_ = Stage::kUpload;
    upload_.CloseSoon();
    return false;
  }
  return Park();
}

void Closing::UploadStepped() {
  // Steps of an upload that no close is waiting for are ignored here.
  if (stage_ != Stage::kUpload || upload_.Busy()) return;
  if (Park()) view_.CloseWindow();
}

bool Closing::Park() {
  const double seconds = rest_.Park();
  if (seconds <= 0) {
    session_.Close();
    stage_ = Stage::kOver;
    return true;
  }
  stage_ = Stage::kParking;
  parked_from_ = clock_.Now();
  parked_at_ = parked_from_ + exec::WaitFor(seconds);
  // A total of 0 would mean a pulsing bar, so a wait under 100 ms still gets a range of 1.
  dialogs_.ProgressShow(text::Tr(kClosingCaption), text::Tr(kParkingText),
                        std::max(1, Tenths(parked_at_ - parked_from_)), true);
  ShowParking();
  return false;
}

void Closing::ShowParking() {
  const exec::Clock::TimePoint now = clock_.Now();
  const double left_s = std::chrono::duration<double>(parked_at_ - now).count();
  const bool cancelled =
      !dialogs_.ProgressUpdate(Tenths(now - parked_from_),
                               text::Fill(text::Tr("Pozostało {0}"), {text::Seconds(left_s, 1)}));
  if (cancelled || now >= parked_at_) {
    End();
    return;
  }
  // One shot per tick, cut to what remains: with 30 ms left it asks for about 30, not 100.
  timer_.StartOnce(
      std::min(exec::TimerMilliseconds(parked_at_, now), static_cast<int>(kParkingTick.count())));
}

void Closing::Step() {
  if (stage_ == Stage::kParking) ShowParking();
}

void Closing::End() {
  timer_.Stop();
  dialogs_.ProgressHide();
  session_.Close();
  // Set before CloseWindow, so a Begin called from within it returns true.
  stage_ = Stage::kOver;
  view_.CloseWindow();
}

void Closing::Now() {
  timer_.Stop();
  if (stage_ == Stage::kParking) dialogs_.ProgressHide();
  upload_.FinishNow();
  // In kParking the pose has already gone out through Park; in kOver the session is already
  // closed.
  if (stage_ != Stage::kParking && stage_ != Stage::kOver) rest_.ParkNow();
  session_.Close();
  stage_ = Stage::kOver;
}

}  // namespace pelkor::presenter
