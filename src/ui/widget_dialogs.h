#pragma once
// Dialogs with the toolkit's dialogs. Each dialog is made on its first use and kept for the
// window's life, so it keeps its text, ticks and folder exactly as one made at start-up would,
// and start-up pays for none of them.
//
// The progress dialog is modeless: the window keeps repainting and handling its timers while it
// is up; its Cancel button is remembered and reported by ProgressUpdate.

#include <wx/string.h>

#include <memory>
#include <string>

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
  std::optional<std::string> AskFile(presenter::FileDialog which) override;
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
  wxTextEntryDialog* text_[4] = {};
  wxFileDialog* file_[3] = {};
  wxMultiChoiceDialog* channels_[3] = {};
  wxProgressDialog* progress_ = nullptr;
  wxDialog* notice_ = nullptr;
  wxStaticText* notice_text_ = nullptr;
  wxString progress_message_;
  // The folder of the last file chosen in either file dialog; empty until one is.
  wxString folder_;
  bool progress_pulsing_ = false;  // shown without a range
};

}  // namespace pelkor::ui
