// Closing the window with "Spoczynek przy zamykaniu": the figure parks while a dialog says so,
// the window waits the modelled time on the close timer (or until Cancel), and then closes.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "link/protocol.h"
#include "presenter/ids.h"
#include "rig.h"

namespace pelkor::presenter {
namespace {

const std::string kParking =
    "progress Zamykanie: Parkowanie figury: pozycja spoczynkowa jest wysyłana z ograniczoną "
    "prędkością.\nOkno zamknie się, gdy serwa dojadą; Anuluj zamyka je od razu. [Cancel]";

// A started window whose rest pose is channel 4 at 600 for address 2, parked on exit, with a
// show of its one scene under way; what was sent so far is forgotten.
struct ParkingRig : test::StartedRig {
  ParkingRig() {
    view.SetValue(ids::kSceneAddress, 2);
    user.Check(4, true);
    user.Position(4, 600);
    presenter.Run(ids::kMenuRestRemember);
    presenter.Run(ids::kMenuParkOnExit);
    presenter.Run("PlayButtonClick");
    EXPECT_TRUE(presenter.ListPlaying());
    port.Forget();
    dialogs.log.clear();
    // Closing answers the save prompt with No.
    dialogs.answers.push_back(Answer::kNo);
  }
  std::vector<std::uint8_t> Pose() const {
    link::ByteRecorder frame;
    link::MoveAddressCommend(frame, 2, 4, 600, 3, false);
    return frame.bytes;
  }
};

TEST(Closing, ParkOnExitSaysItParksWaitsTheModelledTimeAndThenCloses) {
  ParkingRig r;
  const auto asked = r.clock.Now();
  EXPECT_FALSE(r.presenter.OnClose());
  EXPECT_TRUE(r.presenter.ClosingWaits());
  ASSERT_EQ(r.dialogs.log.size(), 2u);
  EXPECT_EQ(r.dialogs.log[1], kParking);
  EXPECT_EQ(r.dialogs.details.back(), "Pozostało 3,3 s");
  // The show ended where it stood, sending nothing; the pose went out and left the line.
  EXPECT_FALSE(r.presenter.ListPlaying());
  EXPECT_FALSE(r.scene_timer.running);
  EXPECT_EQ(r.port.bytes, r.Pose());
  EXPECT_EQ(r.port.log.back(), "drain");
  EXPECT_TRUE(r.port.IsOpen());

  // Nothing else reaches the line meanwhile.
  r.user.Position(4, 900);
  r.presenter.Run("PlayButtonClick");
  EXPECT_EQ(r.port.bytes, r.Pose());

  while (r.close_timer.running && r.view.close_requests == 0) r.FireCloseTimer();
  EXPECT_EQ(r.clock.Now() - asked, std::chrono::milliseconds(3330));
  EXPECT_EQ(r.view.close_requests, 1);
  EXPECT_FALSE(r.dialogs.progress_shown);
  EXPECT_FALSE(r.port.IsOpen());
  EXPECT_EQ(r.port.bytes, r.Pose());
  EXPECT_TRUE(r.presenter.OnClose());
}

TEST(Closing, CancelInTheParkingDialogClosesAtOnce) {
  ParkingRig r;
  r.dialogs.cancel_at_update = 2;
  EXPECT_FALSE(r.presenter.OnClose());
  r.FireCloseTimer();
  EXPECT_EQ(r.view.close_requests, 1);
  EXPECT_FALSE(r.close_timer.running);
  EXPECT_FALSE(r.dialogs.progress_shown);
  EXPECT_FALSE(r.port.IsOpen());
  EXPECT_TRUE(r.presenter.OnClose());
}

TEST(Closing, ACloseThatMayNotWaitEndsTheParkingWithoutSendingThePoseAgain) {
  ParkingRig r;
  EXPECT_FALSE(r.presenter.OnClose());
  r.presenter.OnForcedClose("/nonexistent", "20240101-000000");
  EXPECT_FALSE(r.close_timer.running);
  EXPECT_FALSE(r.dialogs.progress_shown);
  EXPECT_FALSE(r.port.IsOpen());
  EXPECT_EQ(r.port.bytes, r.Pose());
}

TEST(Closing, CancelInTheSavePromptParksNothing) {
  ParkingRig r;
  r.dialogs.answers = {Answer::kCancel};
  // The remembered pose left the project modified: the prompt comes and keeps the window.
  ASSERT_TRUE(r.presenter.Modified());
  EXPECT_FALSE(r.presenter.OnClose());
  EXPECT_FALSE(r.presenter.ClosingWaits());
  EXPECT_TRUE(r.port.bytes.empty());
  EXPECT_TRUE(r.presenter.ListPlaying());
}

}  // namespace
}  // namespace pelkor::presenter
