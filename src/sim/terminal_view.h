#pragma once
// pelkor-sim's live view on a terminal: for each controller in use, its 18 channels as bars
// (current position, target, speed), its program memories and run state; then the last events.
// Controllers in use one after the other that are in the same state (after a set-address frame
// many are) are drawn once, as a range of units. Plain ANSI escapes; the terminal is given back
// as it was by Leave().
//
// Keys: Tab / n / right arrow select the next panel, Shift-Tab / p / left arrow the previous
// one; space or Enter presses the push-button of the selected panel's first controller; q quits
// (as Ctrl-C does).

#include <termios.h>

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "line.h"

namespace pelkor::sim {

class TerminalView {
 public:
  enum class Action { kNone, kPress, kQuit };

  TerminalView(const Line& line, std::string port, std::string device);
  ~TerminalView();

  // Takes the terminal: alternate screen, no cursor, keys without echo or line editing.
  void Enter();
  // Gives it back as it was.
  void Leave();

  void AddEvent(const Event& event);
  // Keys waiting on standard input; kPress means: press PressUnit()'s button.
  Action ReadKeys();
  std::size_t PressUnit() const { return selected_; }
  // Draws everything, sized to the terminal.
  void Draw();

 private:
  struct Panel {
    std::size_t first;
    std::size_t last;
  };
  std::vector<Panel> Panels() const;
  void Select(int step);

  const Line& line_;
  std::string port_;
  std::string device_;
  std::deque<std::string> events_;
  std::size_t selected_ = 0;  // the first unit of the selected panel
  bool entered_ = false;
  bool saved_ = false;
  termios saved_tio_{};
  std::string pending_keys_;
};

}  // namespace pelkor::sim
