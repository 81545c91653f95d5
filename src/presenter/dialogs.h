#pragma once
// What the presenter needs of the window's dialogs and message boxes, toolkit-free. The wx window
// implements it with its dialogs (created once and reused, so each keeps its last text, ticks and
// folder); tests implement it with a script of answers.
//
// Every call is modal except the notice and the progress calls: it returns when the user has
// answered.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "channels/channel_options.h"
#include "scenes/project_settings.h"

namespace pelkor::presenter {

// The text-entry dialogs.
enum class TextDialog { kRename, kAddress, kNewScene, kRepeat, kSoundtrackOffset };
constexpr int kTextDialogs = 5;
// The file dialogs: open a project, save a project, choose a soundtrack.
enum class FileDialog { kOpen, kSave, kSoundtrack };
// Where a file dialog opens: the folder it shows (empty: the user's documents folder, or the home
// folder where there is none) and the file name it holds, ready to be confirmed or typed over
// (empty: none).
struct FileStart {
  std::string folder;
  std::string name;
  bool operator==(const FileStart& o) const { return folder == o.folder && name == o.name; }
};
// The channel choices: inverted channels, two-state channels, the channels a take records.
enum class ChannelDialog { kInverted, kBinary, kRecord };

// Message box styles, with the toolkit's values so that they read as the documented ones.
namespace style {
constexpr int kOk = 0x4;
constexpr int kYesNo = 0x2 | 0x8;
constexpr int kCancel = 0x10;
constexpr int kIconWarning = 0x100;
constexpr int kIconError = 0x200;
constexpr int kIconQuestion = 0x400;
constexpr int kIconInformation = 0x800;
}  // namespace style

enum class Answer { kOk, kYes, kNo, kCancel };

class Dialogs {
 public:
  virtual ~Dialogs() = default;

  // Shows a text-entry dialog with the text it holds, all of it selected, so what is typed
  // replaces it; the text on OK, nothing on cancel. The dialog keeps what was typed, so it
  // reopens with that text.
  virtual std::optional<std::string> AskText(TextDialog which) = 0;
  // Sets the text the dialog shows next time.
  virtual void SetDialogText(TextDialog which, const std::string& text) = 0;

  // Shows a file dialog opened where `start` says; the full path chosen (UTF-8), nothing on
  // cancel.
  virtual std::optional<std::string> AskFile(FileDialog which, const FileStart& start) = 0;

  // Shows a channel choice with `ticked` (channel indices 0..17) ticked; the indices ticked on
  // OK, nothing on cancel. On cancel the dialog keeps the ticks it was shown with.
  virtual std::optional<std::vector<int>> AskChannels(ChannelDialog which,
                                                      const std::vector<int>& ticked) = 0;

  // Shows the 18 channels' names, channel 1 first, for editing; the names on OK, nothing on
  // cancel.
  using ChannelNames = std::array<std::string, channels::kChannelCount>;
  virtual std::optional<ChannelNames> AskChannelNames(const ChannelNames& names) = 0;

  // "Kontroler gier": the mapping of axes and buttons to channels, with the names of the devices
  // plugged in now; the mapping on OK, nothing on cancel (and nothing where there is no such
  // dialog).
  virtual std::optional<scenes::GamepadMapping> AskGameController(
      const scenes::GamepadMapping& /*mapping*/, const std::vector<std::string>& /*devices*/) {
    return std::nullopt;
  }

  // A message box: `style` combines the values above. Yes, No or Cancel for a question (closing
  // the box counts as Cancel, or as No without a Cancel button); Ok otherwise. `parented`: the main
  // window is its parent.
  virtual Answer Message(const std::string& text, const std::string& caption, int style,
                         bool parented = true) = 0;

  // A notice over the window that asks nothing and waits for nothing: the call returns at once,
  // and the window goes on working while it is up (also when it comes before the window is shown,
  // which it does not hold back). A later notice takes the place of one still up.
  virtual void Notice(const std::string& text, const std::string& caption) = 0;

  // A modeless progress dialog over the window, which keeps repainting meanwhile. `total` 0
  // means no range (a pulsing bar). With `cancellable` it has a Cancel button.
  virtual void ProgressShow(const std::string& title, const std::string& message, int total,
                            bool cancellable) = 0;
  // Moves the bar to `done` (of the total given) and shows `detail` under the message when it is
  // not empty. False once the user has pressed Cancel.
  virtual bool ProgressUpdate(int done, const std::string& detail) = 0;
  virtual void ProgressHide() = 0;
};

}  // namespace pelkor::presenter
