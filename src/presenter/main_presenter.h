#pragma once
// The main window's behaviour without the toolkit: all the state the window holds and one method
// per event handler, named after the handler. The window builds the controls, implements MainView,
// and forwards every bound event here in one line, passing plain values.
//
// Guarantees that hold for every method:
//  - It runs on the caller's thread and returns when the work is done; nothing is deferred.
//  - It reaches the screen only through MainView and the controller only through the Port.
//  - It shows no message and reports no failure of the port: the port's own state says that.
//  - Setting the view raises no handler, so no method re-enters another one through the view.

#include <array>
#include <string>

#include "channels/channel_options.h"
#include "link/port.h"
#include "link/port_list.h"
#include "presenter/main_view.h"
#include "scenes/scene_table.h"

namespace pelkor::presenter {

// The port item label and port name used when the system has no serial port at all.
inline constexpr const char* kNoPortName = "Brak Portu COM";
// The line speed the port is opened with at start-up.
constexpr int kStartBaudRate = 9600;

// Choices of SourceChoice.
enum Source : int { kSourceSceneList = 0, kSourceRam = 1, kSourceRom = 2 };

class MainPresenter {
 public:
  // Keeps references to `view` and `port` (both must outlive the presenter); `enumerate` is called
  // by Start() to list the serial ports. Nothing is sent and the view is not touched until Start().
  MainPresenter(MainView& view, link::Port& port, link::PortEnumerator enumerate);

  MainPresenter(const MainPresenter&) = delete;
  MainPresenter& operator=(const MainPresenter&) = delete;

  // The start-up actions, once, after every control exists and before the window is shown:
  // port start-up (enumerate, relabel or remove the ten port items, mark the first, open the first
  // port at 9600 or "Brak Portu COM" when there is none); ClearScene; every scene cleared; no
  // project file; scene 0 "Pusta scena" with delay 10; RefreshSceneList, which sends channels 1..18
  // "off" to address 0 (90 bytes); all channel options false. Ends with the focus on the frame.
  void Start();

  // ---- Handlers, one per binding family of the window's event table. --------------------------

  // Window close request. True: the window may be destroyed, and the port has been closed.
  // False: the window stays open and the port stays as it was.
  bool OnClose();
  // A key pressed while the frame itself holds the focus (never while a text field has it).
  // `key` is the toolkit's key code: '0'..'9' (48..57) for the main-row digits, 'A'..'Z' (65..90)
  // for letters whatever Shift and Caps Lock say, ',' (44) for the comma; any other key passes
  // its own code, which matches no channel.
  void PelkorFrmKeyDown(int key);

  void MenuNewFile();
  void MenuOpenFile();
  void MenuSaveFileAs();
  void MenuSaveFile();
  void MenuEraseMemory();
  void MenuEraseAndProgramMemory();
  void MenuEraseROM();
  void MenuEraseAndProgramROM();
  // Port item k (0..9, id kMenuOpenCOM0 + k): close, switch to ComPorts[k], open at BaudRate.
  void MenuOpenCOM(int k);
  // The rate items: code 0..6 for "2400 b/s" (MenuChangeBoudRate) .. "115200 b/s"
  // (MenuChangeBoudRate5), the controller's baud-rate codes. The rate command leaves at the old
  // rate and has left the line before the port reopens at the new rate, which BaudRate then holds.
  // Another code changes nothing.
  void MenuChangeBoudRate(int code);
  // "Domyślna": marks "9600 b/s", sends the 9600 command once at each of the seven rates (each
  // frame gone before the next reopen), and ends with the port open at 9600.
  void MenuDafaultBoudRate();
  void MenuSetDeviceAddress();
  void MenuUserButtonRAM();
  void MenuUserButtonROM();
  void MenuUserButtonRepeat();
  void MenuInvertChannel();
  void MenuBinChannel();

  void SceneTimerTimer();
  void ForAllScenesSelected();
  // Switches looping: the lamp shows it, and RepeatCount is disabled while looping.
  void LoopEnableButtonClick();
  void StopButtonClick();
  void PauseButtonClick();
  void PlayButtonClick();
  void SourceChoiceSelected();
  void GlobalSpeedScroll();
  void DeleteSceneClick();
  void AddSceneClick();
  void SceneOrderControlUp();
  void SceneOrderControlDown();
  void SignalEnableClick();
  void OnOffAllClick();
  void SceneListSelected();
  void SceneListDoubleClicked();
  // Enter in field WxEdit<n>, n = 1..36 (1..18 position fields, 19..36 speed fields).
  void WxEditEnter(int n);
  // Any of the nine scroll events of slider WxSlider<n>, n = 1..36 (19..36 speed sliders).
  void WxSliderScroll(int n);
  // Click on channel check box WxCheckBox<n>, n = 1..18.
  void WxCheckBoxClick(int n);

  // ---- Scene display: between the scene table and the strips.
  // ------------------------------------

  // Strips to position 500, speed 20, unchecked; GlobalSpeed 20, SceneAddress 0, SceneDelay 10.
  // Sends nothing and leaves the table alone.
  void ClearScene();
  // Clears all 2000 records; CurrentScene, LastScene, the list and the strips stay as they are.
  void ClearAllScenes();
  // Stores the strips and the two scene fields into record `index` (never its name) and sets
  // Modified; the focus returns to the frame. Only scenes in use (0..LastScene) are written: any
  // other index stores nothing and leaves Modified as it was.
  void SaveScene(int index);
  // Shows record `index` in the strips and scene fields and sends its 18 channels, 1..18 in order,
  // to the address SceneAddress then shows. Changes neither the table, Modified, CurrentScene nor
  // the list. An index outside the table shows and sends nothing.
  void MakeScene(int index);
  // Rebuilds SceneList from the table (up to the first empty name), selects item 0 when there is
  // one and then enables DeleteScene and SceneOrderControl; CurrentScene 0, LastScene n - 1;
  // MakeScene(0) even for an empty list.
  void RefreshSceneList();

  // ---- Panel states: the four groups of controls switched together.
  // -------------------------------

  // Strip controls, GlobalSpeed, SceneAddress, SceneDelay; a two-state channel's speed controls
  // stay disabled. ScenePanelEnabled becomes true.
  void ScenePanelEnable();
  // The same controls, all of them; ScenePanelEnabled becomes false.
  void ScenePanelDisable();
  void SignalPanelEnable();  // OnOffAll, SignalEnable
  void SignalPanelDisable();
  void ListPanelEnable();  // SceneList, SceneOrderControl, DeleteScene, AddScene
  void ListPanelDisable();
  // RepeatCount unless looping; SourceChoice and the four buttons; ExecAddress and its label only
  // for a stored-program source; then the ExecutePanel box.
  void ExecutePanelEnable();
  // Every control of the execution panel, whatever the source and the loop state.
  void ExecutePanelDisable();

  // ---- State (the members of the main window). --------------------------------------------------

  const std::string& ProjectPath() const { return project_path_; }
  const std::string& ProjectName() const { return project_name_; }
  const std::string& CurrentPort() const { return current_port_; }
  const std::array<std::string, link::PortList::kMaxKept>& ComPorts() const { return com_ports_; }
  int ComPortCount() const { return com_port_count_; }
  int BaudRate() const { return baud_rate_; }
  int ButtonRepeatCount() const { return button_repeat_count_; }
  int ButtonSource() const { return button_source_; }
  bool Modified() const { return modified_; }
  bool LoopEnabled() const { return loop_enabled_; }
  bool ScenePanelEnabled() const { return scene_panel_enabled_; }

  // The scene table and the channel options; writable so that callers holding the presenter (the
  // tests, the project commands) can give it a table or options to show.
  scenes::SceneTable& Table() { return table_; }
  const scenes::SceneTable& Table() const { return table_; }
  channels::ChannelOptions& Options() { return options_; }
  const channels::ChannelOptions& Options() const { return options_; }

 private:
  void PortStartUp();
  // The UTF-8 text the view shows for a scene's name bytes.
  static std::string DisplayName(const std::string& name_bytes);

  MainView& view_;
  link::Port& port_;
  link::PortEnumerator enumerate_;

  std::string project_path_;
  std::string project_name_;
  std::string current_port_;
  std::array<std::string, link::PortList::kMaxKept> com_ports_{};
  int com_port_count_ = 0;
  int baud_rate_ = kStartBaudRate;
  int button_repeat_count_ = 0;
  int button_source_ = 0;
  bool modified_ = false;
  bool loop_enabled_ = false;
  bool scene_panel_enabled_ = false;
  scenes::SceneTable table_;
  channels::ChannelOptions options_;
};

}  // namespace pelkor::presenter
