#pragma once
// The project commands: new, open, save, save as, and closing the window, with the prompts that
// keep a modified project from being lost.
//
// Guarantees:
//  - The project's identity (ProjectPath, ProjectName) changes before the project's event that
//    goes with it (the save, the replacement), so what follows the project (the title,
//    window_title.h) reads the identity in force.
//  - Every file dialog opens where file_places.h says: the project's folder, with its name.
//  - A save either writes the whole project, the .srv and the settings beside it as one pair
//    (SaveProject, project_store.h), and then (only then) takes the file as the project's
//    identity and clears Modified, or changes neither file and says in a message box which file
//    could not be written and why. A file already on disk is never damaged (it is replaced whole).
//  - A settings file written by a newer program is never replaced; a save that therefore did not
//    write settings other than the defaults says so in a message box.
//  - A name typed into the save dialog without ".srv" (exact case) gets it; a save onto a file
//    that exists, typed or made by that rule, is confirmed first.
//  - Whatever asks to save first (closing, New, Open) and then does not save (the file dialog
//    cancelled, the save failed) ends with nothing changed: the window stays open, the project
//    stays loaded.
//  - A file that cannot be opened is reported in a message box naming it and why (not there, a
//    folder, not readable, not a project file); the project stays as it was.
//  - A file read with losses or doubts opens as far as it could be read, is reported in a message
//    box naming the file and what was dropped or doubtful, and counts as modified. Saving over
//    that file (Save, or Yes in a save prompt) asks first; No saves nothing.

#include "text/translate.h"
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "presenter/dialogs.h"
#include "presenter/main_view.h"
#include "presenter/scene_display.h"
#include "presenter/window_state.h"
#include "scenes/project_file.h"
#include "scenes/project_settings.h"

namespace pelkor::presenter {

// The prompt's caption and texts, and the open error's.
inline constexpr const char* kPromptCaption = text::TrNoop("Zamykanie projektu");
inline constexpr const char* kClosePromptText = text::TrNoop("Czy zapisać zmiany w projekcie?");
inline constexpr const char* kNewOpenPromptText = text::TrNoop("Czy zapisać bieżący projekt przed otwarciem?");
inline constexpr const char* kErrorCaption = text::TrNoop("Błąd!");
inline constexpr const char* kOpenErrorText = text::TrNoop("Nieudana próba otwarcia pliku -\n");
inline constexpr const char* kSaveErrorText = text::TrNoop("Nie udało się zapisać projektu do pliku -\n");
inline constexpr const char* kProjectExtension = ".srv";

class ProjectCommands {
 public:
  // The strips' kinds and tooltips follow the project's options and channel names from here on,
  // whatever changes them (an edit, an undo, New, Open).
  ProjectCommands(WindowState& state, MainView& view, Dialogs& dialogs, SceneDisplay& display);

  // A modified project is offered for saving first (Yes saves, No discards, Cancel ends); then
  // no file, title "Pelkor", one scene "Pusta scena" (in the window's language: EmptySceneName)
  // with delay 0 shown and sent, not modified.
  // The channel options, the port and the global speed stay.
  void MenuNewFile();
  // The open dialog first, then the save offer as in New, then OpenPath.
  void MenuOpenFile();
  // Asks for a file and saves there.
  void MenuSaveFileAs();
  // Saves to the project's file, or asks for one as Save As does when it has none.
  void MenuSaveFile();
  // "Nazwy kanałów…": the names dialog; names taken on OK (each cut to what the settings file
  // keeps) become the strips' tooltips, and the project counts as modified when they changed.
  void MenuChannelNames();
  // Window close request. True: the window may be destroyed (the caller closes the port).
  // False: the window stays open.
  bool OnClose();

  // What a close that may not be refused did with the project.
  struct ForcedClose {
    std::string kept_in;  // the file a modified project was written to; empty when not written
    std::string error;    // why it could not be written; empty when it was, or was not modified
  };
  // The first step of a close that may not be refused (the session is ending, the program is told
  // to stop): it asks nothing, so the program can end at once. A modified project is written
  // whole, with its settings, to a new file in `folder` (SaveNewProject), named after the project
  // and `stamp` (NAME-STAMP.srv, "projekt" for a project without a file, NAME-STAMP-2.srv and on
  // when that name is taken, so no file is ever replaced), and the work is not lost; its own file
  // is left as it was. The
  // port stays open for whatever must still finish; the caller closes it last.
  ForcedClose KeepModified(const std::string& folder, const std::string& stamp);

  // Opens `path` as Open does once its dialog is confirmed: a modified project is offered for
  // saving, then the file is read; on success it becomes the project (options, strips' kinds,
  // scenes, scene 0 shown and sent, title, not modified). True when the file became the project.
  bool OpenPath(const std::string& path);

  // Position range, field and speed controls of every strip as its channel's kind wants.
  void ShowChannelKinds();

 private:
  struct FileIdentity {
    std::string path;
    std::string name;
  };

  // The save dialog until a file is chosen that may be written (an existing one only once its
  // replacement is confirmed), with the extension rule applied; nothing when it is cancelled.
  std::optional<FileIdentity> AskFileName();
  // Saves the project and its settings to `file` (SaveProject); on success it becomes the
  // project's identity, the title follows and Modified is cleared, and settings other than the
  // defaults that a newer program's settings file kept from being written are reported; on
  // failure a message box names the file that could not be written and the reason.
  bool SaveTo(const FileIdentity& file);
  // Saves to the project's file, or to one asked for when it has none. False: nothing saved.
  bool SaveProject();
  // The save offer of New and Open for a modified project. True: go on (saved, or discarded).
  bool OfferToSave(const char* text);
  // Each strip's tooltip is its channel's name (none when unnamed); only changed ones are set.
  void ShowChannelNames();
  // After `path` was opened: with warnings, the project counts as modified, the user is told,
  // and the file is remembered as read with losses.
  void NoteLossyRead(const std::string& path, const std::vector<scenes::ReadWarning>& warnings);
  // False when `path` is the file read with losses and the user does not want it replaced.
  bool MayReplace(const std::string& path);

  WindowState& state_;
  MainView& view_;
  Dialogs& dialogs_;
  SceneDisplay& display_;
  // The project's file when it was opened with losses and not saved since; empty otherwise.
  std::string lossy_file_;
  // The names the strips' tooltips show.
  std::array<std::string, channels::kChannelCount> shown_names_{};
  scenes::Subscription shown_;
};

}  // namespace pelkor::presenter
