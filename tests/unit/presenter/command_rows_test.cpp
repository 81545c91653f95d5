// The one path that runs the window's commands, over the rows whose refusal puts something back:
// in each of the three busy situations (an upload holding the port, a show playing the list, a
// take being recorded) a row runs exactly when its gate lets it, and a refused one calls nothing
// and gives back what the toolkit had already changed on the screen.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "presenter/ids.h"
#include "presenter/main_presenter.h"
#include "presenter/window_table.h"
#include "rig.h"

namespace pelkor::presenter {
namespace {

const std::string kFirst = "/dev/ttyUSB0";
const std::string kSecond = "/dev/ttyUSB1";
const std::string kProject = std::string(PELKOR_FIXTURES) + "/worked_example.srv";

enum class Busy { kUpload, kShow, kTake };

const char* NameOf(Busy busy) {
  switch (busy) {
    case Busy::kUpload:
      return "upload";
    case Busy::kShow:
      return "show";
    case Busy::kTake:
      return "take";
  }
  return "";
}

struct BusyRig;
using Step = std::function<void(BusyRig&)>;

// The presenter on two ports with the worked example open (several scenes, so a selection can
// change), `before` done, then busy as `busy` says; what got it there is forgotten.
struct BusyRig : test::Rig {
  BusyRig(Busy busy, const Step& before)
      : test::Rig({kFirst, kSecond}, test::PortsNamed({kFirst, kSecond})) {
    presenter.Start();
    dialogs.files.push_back(kProject);
    presenter.Run(ids::kMenuOpenFile);
    if (before) before(*this);
    switch (busy) {
      case Busy::kUpload:
        presenter.Run(ids::kMenuEraseROM);  // the erase wait holds the port for five seconds
        EXPECT_EQ(presenter.Session().HeldBy(), PortSession::Holder::kUpload);
        break;
      case Busy::kShow:
        presenter.Run("LoopEnableButtonClick");
        presenter.Run("PlayButtonClick");
        EXPECT_EQ(presenter.Session().HeldBy(), PortSession::Holder::kPlayback);
        break;
      case Busy::kTake:
        presenter.Run(ids::kMenuRecord);
        EXPECT_TRUE(presenter.IsRecording());
        break;
    }
    port.Forget();
    dialogs.log.clear();
  }
  // A radio item chosen: the toolkit moves the tick before the command runs.
  void Radio(int chosen, int in_force) {
    view.MenuCheck(in_force, false);
    view.MenuCheck(chosen, true);
  }
};

struct PutBackCase {
  const char* handler;  // the row's handler
  Step before;          // what is in force before the port or the list is held (may be empty)
  // What the toolkit changes before the command runs, as the user's gesture makes it.
  Step gesture;
  // Admitted in the situations upload, show, take.
  bool runs[3];
  // After the command: it ran (its effect is there), or the screen shows again what is in force.
  Step ran;
  Step put_back;
};

const PutBackCase kCases[] = {
    {"MenuOpenCOM1",
     nullptr,
     [](BusyRig& r) { r.Radio(ids::PortMenuId(1), ids::PortMenuId(0)); },
     {false, false, false},
     nullptr,
     [](BusyRig& r) {
       EXPECT_TRUE(r.view.MenuIsChecked(ids::PortMenuId(0)));
       EXPECT_EQ(r.presenter.CurrentPort(), kFirst);
     }},
    {"MenuChangeBoudRate3",
     nullptr,
     [](BusyRig& r) { r.Radio(ids::kMenuBaud38400, ids::kMenuBaud9600); },
     {false, false, false},
     nullptr,
     [](BusyRig& r) {
       EXPECT_TRUE(r.view.MenuIsChecked(ids::kMenuBaud9600));
       EXPECT_EQ(r.presenter.BaudRate(), 9600);
     }},
    {"MenuUserButtonRAM",
     [](BusyRig& r) { r.presenter.Run(ids::kMenuUserButtonROM); },
     [](BusyRig& r) { r.Radio(ids::kMenuUserButtonRAM, ids::kMenuUserButtonROM); },
     {false, false, false},
     nullptr,
     [](BusyRig& r) {
       EXPECT_TRUE(r.view.MenuIsChecked(ids::kMenuUserButtonROM));
       EXPECT_EQ(r.presenter.ButtonSource(), 1);
     }},
    {"MenuUserButtonROM",
     nullptr,
     [](BusyRig& r) { r.Radio(ids::kMenuUserButtonROM, ids::kMenuUserButtonRAM); },
     {false, false, false},
     nullptr,
     [](BusyRig& r) {
       EXPECT_TRUE(r.view.MenuIsChecked(ids::kMenuUserButtonRAM));
       EXPECT_EQ(r.presenter.ButtonSource(), 0);
     }},
    // The check item flips as it is chosen; only a take under way may be ended with it.
    {"MenuRecord",
     nullptr,
     [](BusyRig& r) {
       r.view.MenuCheck(ids::kMenuRecord, !r.view.MenuIsChecked(ids::kMenuRecord));
     },
     {false, false, true},
     [](BusyRig& r) {
       EXPECT_FALSE(r.presenter.IsRecording());
       EXPECT_FALSE(r.view.MenuIsChecked(ids::kMenuRecord));
     },
     [](BusyRig& r) {
       EXPECT_FALSE(r.presenter.IsRecording());
       EXPECT_FALSE(r.view.MenuIsChecked(ids::kMenuRecord));
     }},
    // The signal switch works during a show (its frames go unheard), never while an upload holds
    // the port, and waits during a take.
    {"SignalEnableClick",
     nullptr,
     [](BusyRig& r) { r.view.SetChecked(ids::kSignalEnable, false); },
     {false, true, false},
     [](BusyRig& r) { EXPECT_FALSE(r.port.IsOpen()); },
     [](BusyRig& r) {
       EXPECT_TRUE(r.view.IsChecked(ids::kSignalEnable));
       EXPECT_TRUE(r.port.IsOpen());
     }},
    {"SceneListSelected",
     nullptr,
     [](BusyRig& r) { r.view.SetSelection(ids::kSceneList, 2); },
     {false, false, false},
     nullptr,
     [](BusyRig& r) {
       EXPECT_EQ(r.view.Selection(ids::kSceneList), r.presenter.State().Scenes.CurrentScene());
       EXPECT_NE(r.presenter.State().Scenes.CurrentScene(), 2);
     }},
    {"ForAllScenesSelected",
     nullptr,
     [](BusyRig& r) { r.view.SetSelection(ids::kForAllScenes, 1); },
     {false, false, false},
     nullptr,
     [](BusyRig& r) {
       EXPECT_EQ(r.view.Selection(ids::kForAllScenes), -1);
       EXPECT_FALSE(r.presenter.Modified());
     }},
};

TEST(CommandRows, ARefusedCommandRunsNothingAndPutsBackWhatTheToolkitChanged) {
  for (const PutBackCase& c : kCases) {
    for (const Busy busy : {Busy::kUpload, Busy::kShow, Busy::kTake}) {
      SCOPED_TRACE(std::string(c.handler) + " during a " + NameOf(busy));
      BusyRig r(busy, c.before);
      const bool modified = r.presenter.Modified();
      c.gesture(r);
      const bool runs = c.runs[static_cast<int>(busy)];
      EXPECT_EQ(r.presenter.Run(c.handler), runs);
      if (runs) {
        c.ran(r);
      } else {
        c.put_back(r);
        EXPECT_TRUE(r.port.bytes.empty());
        EXPECT_TRUE(r.dialogs.log.empty()) << "a refused command asks nothing";
        EXPECT_EQ(r.presenter.Modified(), modified);
      }
    }
  }
}

// The name of a numbered row without its number ("MenuOpenCOM3": "MenuOpenCOM").
std::string Stem(std::string name) {
  while (!name.empty() && name.back() >= '0' && name.back() <= '9') name.pop_back();
  return name;
}

TEST(CommandRows, EveryRowThatPutsSomethingBackHasItsCase) {
  std::set<std::string> cased;
  for (const PutBackCase& c : kCases) cased.insert(Stem(c.handler));
  for (const Command* command : Commands()) {
    if (command->put_back.kind == PutBack::Kind::kNothing) continue;
    EXPECT_EQ(cased.count(Stem(command->name)), 1u) << command->name << " has no case here";
  }
}

}  // namespace
}  // namespace pelkor::presenter
