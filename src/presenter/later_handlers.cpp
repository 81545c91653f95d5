// Handlers whose behaviour has not been built yet. Each is bound in the window so that its event
// already lands here, and each does nothing: none of them may seem to work before it does.

#include "presenter/main_presenter.h"

namespace pelkor::presenter {

// Channel strips and keys.
void MainPresenter::WxEditEnter(int) {}       // arrives with the channel strips
void MainPresenter::WxSliderScroll(int) {}    // arrives with the channel strips
void MainPresenter::WxCheckBoxClick(int) {}   // arrives with the channel strips
void MainPresenter::PelkorFrmKeyDown(int) {}  // arrives with the keyboard control

// Global channel controls and channel options.
void MainPresenter::GlobalSpeedScroll() {}  // arrives with the global channel controls
void MainPresenter::SignalEnableClick() {}  // arrives with the global channel controls
void MainPresenter::OnOffAllClick() {}      // arrives with the global channel controls
void MainPresenter::MenuInvertChannel() {}  // arrives with the channel option dialogs
void MainPresenter::MenuBinChannel() {}     // arrives with the channel option dialogs

// Scene list editing.
void MainPresenter::ForAllScenesSelected() {}    // arrives with the scene list editing
void MainPresenter::DeleteSceneClick() {}        // arrives with the scene list editing
void MainPresenter::AddSceneClick() {}           // arrives with the scene list editing
void MainPresenter::SceneOrderControlUp() {}     // arrives with the scene list editing
void MainPresenter::SceneOrderControlDown() {}   // arrives with the scene list editing
void MainPresenter::SceneListSelected() {}       // arrives with the scene list editing
void MainPresenter::SceneListDoubleClicked() {}  // arrives with the scene list editing

// Project commands.
void MainPresenter::MenuNewFile() {}     // arrives with the project commands
void MainPresenter::MenuOpenFile() {}    // arrives with the project commands
void MainPresenter::MenuSaveFileAs() {}  // arrives with the project commands
void MainPresenter::MenuSaveFile() {}    // arrives with the project commands

// Program upload.
void MainPresenter::MenuEraseMemory() {}            // arrives with the program upload
void MainPresenter::MenuEraseAndProgramMemory() {}  // arrives with the program upload
void MainPresenter::MenuEraseROM() {}               // arrives with the program upload
void MainPresenter::MenuEraseAndProgramROM() {}     // arrives with the program upload

// Playback.
void MainPresenter::SceneTimerTimer() {}       // arrives with the playback
void MainPresenter::StopButtonClick() {}       // arrives with the playback
void MainPresenter::PauseButtonClick() {}      // arrives with the playback
void MainPresenter::PlayButtonClick() {}       // arrives with the playback
void MainPresenter::SourceChoiceSelected() {}  // arrives with the playback

// Controller settings.
void MainPresenter::MenuSetDeviceAddress() {}  // arrives with the controller settings
void MainPresenter::MenuUserButtonRAM() {}     // arrives with the controller settings
void MainPresenter::MenuUserButtonROM() {}     // arrives with the controller settings
void MainPresenter::MenuUserButtonRepeat() {}  // arrives with the controller settings

}  // namespace pelkor::presenter
