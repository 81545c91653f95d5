// A game controller end to end, with SDL's own virtual joystick in this process (no device, no
// mock): SDL reads it, the presenter maps it, the live line sends it, and the frame arrives on a
// pseudo-terminal.

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "../presenter/fake_dialogs.h"
#include "../presenter/fake_view.h"
#include "exec/clock.h"
#include "input/game_controllers.h"
#include "link/live_line.h"
#include "link/protocol.h"
#include "link/serial_port.h"
#include "presenter/ids.h"
#include "presenter/main_presenter.h"
#include "pty_pair.h"
#include "virtual_clock.h"

namespace pelkor::input {
namespace {

using presenter::test::FakeView;
using presenter::test::ManualTimer;
using presenter::test::ScriptedDialogs;

std::vector<std::uint8_t> Move(int address, int channel, int position, int speed) {
  link::ByteRecorder out;
  link::MoveAddressCommend(out, address, channel, position, speed, false);
  return out.bytes;
}

class VirtualController : public ::testing::Test {
 protected:
  // SDL keeps some state for the process until it is told to quit.
  static void TearDownTestSuite() { SDL_Quit(); }
  void SetUp() override {
    ASSERT_TRUE(controllers_.Problem().empty()) << controllers_.Problem();
    presenter_.Start();
    pty_.WaitForBytes(90);
    pty_.Clear();
    // Channel 1 on, driven by the first axis over 100..900.
    view_.SetChecked(ids::CheckBoxId(1), true);
    presenter_.Run("WxCheckBox1Click");
    pty_.WaitForBytes(5);
    pty_.Clear();
  }
  // What the window does on each tick of its controller timer.
  std::vector<ControllerEvent> Tick() {
    const std::vector<ControllerEvent> events = controllers_.Poll();
    presenter_.ControllerEvents(events);
    return events;
  }

  // SDL before the presenter: the object takes SDL's controller subsystem first.
  SdlGameControllers controllers_;
  test::PtyPair pty_;
  link::SerialPort port_;
  link::LiveLine line_{port_, [](int) {}};
  FakeView view_;
  ScriptedDialogs dialogs_;
  ManualTimer scene_timer_;
  ManualTimer work_timer_;
  ManualTimer sound_timer_;
  ManualTimer close_timer_;
  test::VirtualClock clock_;
  presenter::MainPresenter presenter_{
      presenter::Services{view_, dialogs_, line_, scene_timer_, work_timer_, sound_timer_, close_timer_,
                          clock_},
      [this] {
        link::PortList ports;
        ports.names = {pty_.SlaveName()};
        ports.count = 1;
        return ports;
      }};
};

TEST_F(VirtualController, AnAxisMovesTheMappedChannelAndUnpluggingLeavesItThere) {
  // The mapping as the project keeps it: set through the dialog.
  scenes::GamepadMapping mapping;
  mapping.axes.push_back({0, 1, 100, 900, false});
  dialogs_.game_controller.push_back(mapping);
  presenter_.Run(ids::kMenuGameController);

  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
  ASSERT_GE(index, 0) << SDL_GetError();
  SDL_Joystick* stick = SDL_JoystickOpen(index);
  ASSERT_NE(stick, nullptr) << SDL_GetError();
  bool added = false;
  for (const ControllerEvent& e : Tick()) added |= e.kind == ControllerEvent::Kind::kAdded;
  EXPECT_TRUE(added);
  EXPECT_EQ(controllers_.Names().size(), 1u);

  // The stick to the far end, then most of the way back.
  ASSERT_EQ(SDL_JoystickSetVirtualAxis(stick, 0, 32767), 0) << SDL_GetError();
  Tick();
  EXPECT_EQ(pty_.WaitForBytes(5), Move(0, 1, 900, 20));
  EXPECT_EQ(view_.Value(ids::PositionSliderId(1)), 900);
  pty_.Clear();
  // Three quarters of the way back past the dead zone: a quarter of the range from its start.
  ASSERT_EQ(SDL_JoystickSetVirtualAxis(stick, 0, -(8000 + (32768 - 8000) / 2)), 0);
  Tick();
  EXPECT_EQ(pty_.WaitForBytes(5), Move(0, 1, 300, 20));
  pty_.Clear();

  // Mid-move the device goes: SDL centres its axes on the way out, which is no move of the
  // user's, so channel 1 stays at 300 and nothing more is sent.
  ASSERT_EQ(SDL_JoystickSetVirtualAxis(stick, 0, 20000), 0);
  SDL_JoystickClose(stick);
  ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0) << SDL_GetError();
  bool removed = false;
  for (const ControllerEvent& e : Tick()) removed |= e.kind == ControllerEvent::Kind::kRemoved;
  EXPECT_TRUE(removed);
  EXPECT_TRUE(controllers_.Names().empty());
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_TRUE(pty_.Bytes().empty());
  EXPECT_EQ(view_.Value(ids::PositionSliderId(1)), 300);
  EXPECT_EQ(presenter_.Table()[0].Position[0], 300);
}

TEST_F(VirtualController, ATriggerSpansTheWholeRangeOfItsChannel) {
  // SDL's virtual controller reports its fifth axis as the left trigger.
  scenes::GamepadMapping mapping;
  mapping.axes.push_back({SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1, 100, 900, false});
  dialogs_.game_controller.push_back(mapping);
  presenter_.Run(ids::kMenuGameController);
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
  ASSERT_GE(index, 0) << SDL_GetError();
  SDL_Joystick* stick = SDL_JoystickOpen(index);
  ASSERT_NE(stick, nullptr) << SDL_GetError();
  // Released, the raw axis at its lowest.
  ASSERT_EQ(SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768), 0);
  Tick();

  ASSERT_EQ(SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767), 0);
  bool trigger = false;
  for (const ControllerEvent& e : Tick())
    trigger |= e.kind == ControllerEvent::Kind::kAxis && e.trigger;
  EXPECT_TRUE(trigger);
  EXPECT_EQ(pty_.WaitForBytes(5), Move(0, 1, 900, 20));
  pty_.Clear();
  // Let go: back to the start of the range, not to its middle.
  ASSERT_EQ(SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768), 0);
  Tick();
  EXPECT_EQ(pty_.WaitForBytes(5), Move(0, 1, 100, 20));
  SDL_JoystickClose(stick);
  ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0) << SDL_GetError();
  Tick();
}

}  // namespace
}  // namespace pelkor::input
