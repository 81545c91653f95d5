#pragma once
// Answers the modal dialogs a command opens, as a user would, while the command waits in its
// modal loop: the text-entry and file dialogs of the window and the toolkit's message boxes. The
// steps run in order, each as soon as its dialog is up; a dialog that never comes (or one that
// does not go) fails the test and is cancelled, so a wrong path cannot hang the run.

#include <wx/timer.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "presenter/dialogs.h"
#include "ui/pelkor_frm.h"

namespace pelkor::test {

class DialogScript : public wxTimer {
 public:
  explicit DialogScript(ui::PelkorFrm& frame) : frame_(frame) {}
  ~DialogScript() override { Stop(); }

  // The text dialog `which` confirmed with `text`, or cancelled.
  DialogScript& Text(presenter::TextDialog which, const std::string& text);
  DialogScript& CancelText(presenter::TextDialog which);
  // The file dialog `which` confirmed with the full path `path` (typed into its name field).
  DialogScript& File(presenter::FileDialog which, const std::string& path);
  // The same, confirmed with a real Enter key pressed over the dialog.
  DialogScript& FileByEnter(presenter::FileDialog which, const std::string& path);
  // The next message box answered with `answer`; its caption and text are kept in Messages().
  DialogScript& Message(presenter::Answer answer);

  // Starts watching; the steps then run inside the modal loops of whatever the test starts.
  void Begin();
  // True when every step ran.
  bool Done() const { return steps_.empty(); }
  // "caption: text" of every message box answered, in order.
  const std::vector<std::string>& Messages() const { return messages_; }

 private:
  using Step = std::function<bool()>;  // true once its dialog was answered
  void Notify() override;
  void GiveUp();
  DialogScript& FileStep(presenter::FileDialog which, const std::string& path, bool by_enter);

  ui::PelkorFrm& frame_;
  std::deque<std::pair<std::string, Step>> steps_;
  std::vector<std::string> messages_;
  int waited_ticks_ = 0;
};

}  // namespace pelkor::test
