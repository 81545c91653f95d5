#pragma once
// Dialogs with the toolkit's dialogs. Each dialog is made on its first use and kept for the
// window's life, so it keeps its text, ticks and folder exactly as one made at start-up would,
// and start-up pays for none of them.
//
// The progress dialog is modeless: the window keeps repainting and handling its timers while it
// is up; its Cancel button is remembered and reported by ProgressUpdate. While it is up the
// window is disabled (the toolkit's progress dialog does that), and enabled again when it goes.

#include <wx/string.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "presenter/dialogs.h"

class wxDialog;
class wxFileDialog;
class wxStaticText;
class wxFrame;
class wxMultiChoiceDialog;
class wxProgressDialog;
class wxTextEntryDialog;

namespace pelkor::ui {

class WidgetDialogs : public presenter::Dialogs {
 public:
  explicit WidgetDialogs(wxFrame& frame);
  ~WidgetDialogs() override;

  std::optional<std::string> AskText(presenter::TextDialog which) override;
  void SetDialogText(presenter::TextDialog which, const std::string& text) override;
  // A start without a folder opens in the user's documents folder (the home folder where the
  // desktop names none).
  std::optional<std::string> AskFile(presenter::FileDialog which,
                                     const presenter::FileStart& start) override;
  std::optional<std::vector<int>> AskChannels(presenter::ChannelDialog which,
                                              const std::vector<int>& ticked) override;
  std::optional<ChannelNames> AskChannelNames(const ChannelNames& names) override;
  std::optional<scenes::GamepadMapping> AskGameController(
      const scenes::GamepadMapping& mapping, const std::vector<std::string>& devices) override;
  presenter::Answer Message(const std::string& text, const std::string& caption, int style,
                            bool parented) override;
  // A modeless box with the text and an OK button, over the window; before the window is shown
  // it waits for the event loop's first turn, so it comes up over the shown window.
  void Notice(const std::string& text, const std::string& caption) override;
  void ProgressShow(const std::string& title, const std::string& message, int total,
                    bool cancellable) override;
  bool ProgressUpdate(int done, const std::string& detail) override;
  void ProgressHide() override;

  // The dialogs as made so far (nullptr until first used), for tests that drive them.
  wxTextEntryDialog* TextDialogFor(presenter::TextDialog which);
  wxFileDialog* FileDialogFor(presenter::FileDialog which);
  wxMultiChoiceDialog* ChannelDialogFor(presenter::ChannelDialog which);
  // The notice box (nullptr until the first notice) and the text it shows.
  wxDialog* NoticeDialog() const { return notice_; }
  std::string NoticeText() const;

 private:
  wxFrame& frame_;
  wxTextEntryDialog* text_[presenter::kTextDialogs] = {};
  wxFileDialog* file_[3] = {};
  wxMultiChoiceDialog* channels_[3] = {};
  wxProgressDialog* progress_ = nullptr;
  wxDialog* notice_ = nullptr;
  wxStaticText* notice_text_ = nullptr;
  wxString progress_message_;
  bool progress_pulsing_ = false;  // shown without a range
  // Inside the progress dialog's update, which lets the event loop run: what runs then and
  // hides, shows or updates a progress dialog is done once the update is over (`pending_`), as
  // a dialog must not go while it is being updated.
  bool updating_ = false;
  struct Shown {
    std::string title, message;
    int total;
    bool cancellable;
  };
  // The dialog up goes; then `show`, when set, comes with `update`.
  struct Pending {
    std::optional<Shown> show;
    std::optional<std::pair<int, std::string>> update;
  };
  std::optional<Pending> pending_;
};

}  // namespace pelkor::ui
