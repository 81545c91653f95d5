#pragma once
// Dialogs, timers and a clock for headless presenter tests: the dialogs answer from a script and
// log what they were asked; the timers remember their arming; the clock moves only when told.

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "exec/clock.h"
#include "presenter/dialogs.h"
#include "presenter/services.h"

namespace pelkor::presenter::test {

class ScriptedDialogs : public Dialogs {
 public:
  // Answers, taken in order by the calls of their kind. A call with no answer left cancels.
  std::deque<std::optional<std::string>> texts;
  std::deque<std::optional<std::string>> files;
  std::deque<std::optional<std::vector<int>>> channels;
  std::deque<Answer> answers;
  // Cancel pressed in the progress dialog from this update on (-1: never).
  int cancel_at_update = -1;

  // What was asked, one line per call ("text 2", "file 0", "message <caption>: <text>", ...).
  std::vector<std::string> log;
  std::string dialog_text[kTextDialogs];
  std::vector<std::string> shown_texts;  // the text each text dialog opened with, in call order
  std::vector<int> shown_ticks;
  std::vector<FileStart> file_starts;  // where each file dialog opened, in call order
  // Answers of the channel names dialog, and the names it was last shown with.
  std::deque<std::optional<ChannelNames>> names;
  ChannelNames shown_names{};
  // Answers of "Kontroler gier", and what it was last shown with. With `game_controller_ok`
  // and no answer left, OK is pressed with nothing changed: the mapping shown comes back.
  std::deque<std::optional<scenes::GamepadMapping>> game_controller;
  bool game_controller_ok = false;
  scenes::GamepadMapping shown_mapping;
  std::vector<std::string> shown_devices;
  int updates = 0;
  bool progress_shown = false;
  int progress_total = 0;
  int progress_done = 0;
  std::vector<std::string> details;  // the detail line of every progress update
  std::vector<std::string> notices;  // the text of every notice, in order

  std::optional<std::string> AskText(TextDialog which) override {
    log.push_back("text " + std::to_string(static_cast<int>(which)));
    shown_texts.push_back(dialog_text[static_cast<int>(which)]);
    auto answer = Take(texts);
    if (answer) dialog_text[static_cast<int>(which)] = *answer;
    return answer;
  }
  void SetDialogText(TextDialog which, const std::string& text) override {
    dialog_text[static_cast<int>(which)] = text;
  }
  std::optional<std::string> AskFile(FileDialog which, const FileStart& start) override {
    log.push_back("file " + std::to_string(static_cast<int>(which)));
    file_starts.push_back(start);
    return Take(files);
  }
  std::optional<std::vector<int>> AskChannels(ChannelDialog which,
                                              const std::vector<int>& ticked) override {
    log.push_back("channels " + std::to_string(static_cast<int>(which)));
    shown_ticks = ticked;
    return Take(channels);
  }
  std::optional<ChannelNames> AskChannelNames(const ChannelNames& shown) override {
    log.push_back("channel names");
    shown_names = shown;
    return Take(names);
  }
  std::optional<scenes::GamepadMapping> AskGameController(
      const scenes::GamepadMapping& shown, const std::vector<std::string>& devices) override {
    log.push_back("game controller");
    shown_mapping = shown;
    shown_devices = devices;
    if (game_controller.empty() && game_controller_ok) return shown;
    return Take(game_controller);
  }
  Answer Message(const std::string& text, const std::string& caption, int style,
                 bool parented) override {
    log.push_back("message " + caption + ": " + text);
    last_style = style;
    last_parented = parented;
    if (answers.empty()) return (style & style::kCancel) ? Answer::kCancel : Answer::kOk;
    Answer a = answers.front();
    answers.pop_front();
    return a;
  }
  void Notice(const std::string& text, const std::string& caption) override {
    log.push_back("notice " + caption + ": " + text);
    notices.push_back(text);
  }
  void ProgressShow(const std::string& title, const std::string& message, int total,
                    bool cancellable) override {
    log.push_back("progress " + title + ": " + message + (cancellable ? " [Cancel]" : ""));
    progress_shown = true;
    progress_total = total;
  }
  bool ProgressUpdate(int done, const std::string& detail) override {
    ++updates;
    progress_done = done;
    details.push_back(detail);
    return cancel_at_update < 0 || updates < cancel_at_update;
  }
  void ProgressHide() override { progress_shown = false; }

  int last_style = 0;
  bool last_parented = true;

 private:
  template <class T>
  static std::optional<T> Take(std::deque<std::optional<T>>& queue) {
    if (queue.empty()) return std::nullopt;
    auto answer = queue.front();
    queue.pop_front();
    return answer;
  }
};

class ManualTimer : public Timer {
 public:
  void StartOnce(int ms) override {
    running = true;
    armed_ms = ms;
    ++starts;
  }
  void Stop() override { running = false; }
  bool IsRunning() const override { return running; }
  bool running = false;
  int armed_ms = -1;
  int starts = 0;
};

}  // namespace pelkor::presenter::test
