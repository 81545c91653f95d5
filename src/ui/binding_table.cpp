#include "ui/binding_table.h"

#include "presenter/controller_settings.h"
#include "presenter/ids.h"

namespace pelkor::ui {
namespace {

using P = presenter::MainPresenter;
constexpr int kChannels = 18;

BindingRow One(EventKind kind, int id, std::string handler, PlainMethod method) {
  return BindingRow{kind, id, 1, std::move(handler), "", method, nullptr, 0};
}

BindingRow Range(EventKind kind, int first_id, int count, std::string stem, std::string tail,
                 IndexedMethod method, int first_arg) {
  return BindingRow{kind,    first_id, count, std::move(stem), std::move(tail), nullptr,
                    method, first_arg};
}

std::vector<BindingRow> MakeTable() {
  using K = EventKind;
  namespace I = ids;
  std::vector<BindingRow> rows = {
      One(K::kMenu, I::kMenuNewFile, "MenuNewFile", &P::MenuNewFile),
      One(K::kMenu, I::kMenuOpenFile, "MenuOpenFile", &P::MenuOpenFile),
      One(K::kMenu, I::kMenuSaveFileAs, "MenuSaveFileAs", &P::MenuSaveFileAs),
      One(K::kMenu, I::kMenuSaveFile, "MenuSaveFile", &P::MenuSaveFile),
      One(K::kMenu, I::kMenuEraseMemory, "MenuEraseMemory", &P::MenuEraseMemory),
      One(K::kMenu, I::kMenuEraseAndProgramMemory, "MenuEraseAndProgramMemory",
          &P::MenuEraseAndProgramMemory),
      One(K::kMenu, I::kMenuEraseROM, "MenuEraseROM", &P::MenuEraseROM),
      One(K::kMenu, I::kMenuEraseAndProgramROM, "MenuEraseAndProgramROM",
          &P::MenuEraseAndProgramROM),
      Range(K::kMenu, I::PortMenuId(0), I::kPortMenuItems, "MenuOpenCOM", "", &P::MenuOpenCOM, 0),
  };
  // The rate items: the first handler carries no number, the others count from 0.
  for (int code = 0; code < presenter::kRateCodes; ++code) {
    std::string name = "MenuChangeBoudRate";
    if (code > 0) name += std::to_string(code - 1);
    rows.push_back(BindingRow{K::kMenu, presenter::RateMenuId(code), 1, name, "", nullptr,
                              &P::MenuChangeBoudRate, code});
  }
  const std::vector<BindingRow> rest = {
      One(K::kMenu, I::kMenuDefaultBaudRate, "MenuDafaultBoudRate", &P::MenuDafaultBoudRate),
      One(K::kMenu, I::kMenuSetDeviceAddress, "MenuSetDeviceAddress", &P::MenuSetDeviceAddress),
      One(K::kMenu, I::kMenuUserButtonRAM, "MenuUserButtonRAM", &P::MenuUserButtonRAM),
      One(K::kMenu, I::kMenuUserButtonROM, "MenuUserButtonROM", &P::MenuUserButtonROM),
      One(K::kMenu, I::kMenuUserButtonRepeat, "MenuUserButtonRepeat", &P::MenuUserButtonRepeat),
      One(K::kMenu, I::kMenuInvertChannel, "MenuInvertChannel", &P::MenuInvertChannel),
      One(K::kMenu, I::kMenuBinChannel, "MenuBinChannel", &P::MenuBinChannel),
      One(K::kTimer, I::kSceneTimer, "SceneTimerTimer", &P::SceneTimerTimer),
      One(K::kChoice, I::kForAllScenes, "ForAllScenesSelected", &P::ForAllScenesSelected),
      One(K::kButton, I::kLoopEnableButton, "LoopEnableButtonClick", &P::LoopEnableButtonClick),
      One(K::kButton, I::kStopButton, "StopButtonClick", &P::StopButtonClick),
      One(K::kButton, I::kPauseButton, "PauseButtonClick", &P::PauseButtonClick),
      One(K::kButton, I::kPlayButton, "PlayButtonClick", &P::PlayButtonClick),
      One(K::kChoice, I::kSourceChoice, "SourceChoiceSelected", &P::SourceChoiceSelected),
      One(K::kScroll, I::kGlobalSpeed, "GlobalSpeedScroll", &P::GlobalSpeedScroll),
      One(K::kButton, I::kDeleteScene, "DeleteSceneClick", &P::DeleteSceneClick),
      One(K::kButton, I::kAddScene, "AddSceneClick", &P::AddSceneClick),
      One(K::kSpinUp, I::kSceneOrderControl, "SceneOrderControlUp", &P::SceneOrderControlUp),
      One(K::kSpinDown, I::kSceneOrderControl, "SceneOrderControlDown",
          &P::SceneOrderControlDown),
      One(K::kCheckBox, I::kSignalEnable, "SignalEnableClick", &P::SignalEnableClick),
      One(K::kButton, I::kOnOffAll, "OnOffAllClick", &P::OnOffAllClick),
      One(K::kListBox, I::kSceneList, "SceneListSelected", &P::SceneListSelected),
      One(K::kListBoxDouble, I::kSceneList, "SceneListDoubleClicked",
          &P::SceneListDoubleClicked),
      // The strips. Fields 1..36 have consecutive ids (position fields, then speed fields), as
      // have check boxes 1..18, position sliders 1..18 and speed sliders 19..36.
      Range(K::kTextEnter, I::PositionEditId(1), 2 * kChannels, "WxEdit", "Enter",
            &P::WxEditEnter, 1),
      Range(K::kScroll, I::SpeedSliderId(1), kChannels, "WxSlider", "Scroll", &P::WxSliderScroll,
            kChannels + 1),
      Range(K::kCheckBox, I::CheckBoxId(1), kChannels, "WxCheckBox", "Click",
            &P::WxCheckBoxClick, 1),
      Range(K::kScroll, I::PositionSliderId(1), kChannels, "WxSlider", "Scroll",
            &P::WxSliderScroll, 1),
  };
  rows.insert(rows.end(), rest.begin(), rest.end());
  return rows;
}

}  // namespace

std::string BindingRow::HandlerFor(int id) const {
  if (tail.empty() && count == 1) return handler;
  return handler + std::to_string(first_arg + (id - first_id)) + tail;
}

const std::vector<BindingRow>& BindingTable() {
  static const std::vector<BindingRow> table = MakeTable();
  return table;
}

}  // namespace pelkor::ui
