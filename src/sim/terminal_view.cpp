/*
 * Draws the controllers, the recording under way and the latest events on a terminal, and turns
 * key presses into actions for the caller. Enter() and Leave() bracket the drawing: one switches
 * the screen and keyboard over, the other puts them back. AddEvent() only stores text, and Draw()
 * reads the state from the line each time and writes a whole screen in one go. Panels() groups
 * controllers that look alike; Select() and Draw() both go by it, with selected_ holding a unit
 * number, so the selection survives when groups split or merge.
 */
#include "terminal_view.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "text/tool_text.h"
#include "text/translate.h"

namespace pelkor::sim {

using text::En;
using text::Fill;

namespace {

constexpr std::size_t kKeptEvents = 200;
constexpr int kFullScale = 1000;

// write() may take only part of the text, so it goes on from where that ended. On an error the
// rest is dropped.
void WriteAll(const std::string& text) {
  const char* p = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const ssize_t n = ::write(STDOUT_FILENO, p, left);
    if (n <= 0) return;
    p += n;
    left -= static_cast<std::size_t>(n);
  }
}

// How many characters `s` shows: UTF-8 continuation bytes are not counted.
std::size_t Characters(const std::string& s) {
  return static_cast<std::size_t>(std::count_if(
      s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// `s` cut to `width` characters on the screen: UTF-8 is counted by characters, not bytes, and
// never cut inside one (a translation has letters of two bytes).
std::string Fit(std::string s, std::size_t width) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const bool starts_character = (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80;
    // The count goes up only at the first byte of a character, so the cut falls just before
    // character `width` + 1. With width 1, a two-byte letter followed by a digit is cut to its two
    // bytes.
    if (starts_character && characters++ == width) {
      s.resize(i);
      break;
    }
  }
  return s;
}

std::string MemoryText(const Controller& c, ProgramMemory m) {
  const StoredProgram& p = c.Memory(m);
  const std::string name = m == ProgramMemory::kRam ? "RAM " : "ROM ";
  if (!p.present) return name + En("empty");
  // A record takes three bytes, so 12 bytes show as 4.
  return name + Fill(En("{0} rec"), {std::to_string(p.records.size() / 3)});
}

std::string RunText(const Controller& c) {
  const Run& r = c.CurrentRun();
  if (r.state == RunState::kIdle) return En("idle");
  const std::string memory = r.memory == ProgramMemory::kRam ? "RAM" : "ROM";
  const std::string count = r.count == kEndlessCount ? En("loop") : std::to_string(r.count);
  // r.pass counts from 0, people from 1.
  std::string s = Fill(
      r.state == RunState::kPaused ? En("PAUSED {0} pass {1}/{2}") : En("RUNNING {0} pass {1}/{2}"),
      {memory, std::to_string(r.pass + 1), count});
  return s;
}

// "12 [=====|----     ]  500  600 s20": the bar is filled to the current position, '|' marks
// the target.
std::string Bar(int number, const Channel& ch, int width) {
  char head[8];
  std::snprintf(head, sizeof head, "%2d ", number);
  std::string s = head;
  // Number, brackets and figures take 19 characters, so a width of 59 gives 39 cells and a text of
  // 58. Narrow terminals still get 4 cells; Draw() cuts the row to fit.
  const int bar = std::max(4, width - 20);
  const auto cell = [&](double value) {
    // Full scale would land one past the end: with 39 cells, 1000 gives 39 and is held to 38,
    // while 500 gives 19.
    return std::clamp(static_cast<int>(value * bar / kFullScale), 0, bar - 1);
  };
  std::string cells(static_cast<std::size_t>(bar), ' ');
  if (ch.target == 0 && ch.current == 0) {
    const std::string off = En("off");
    // Replaces as many cells as the word has characters, not bytes, so the closing bracket stays
    // in its column in any language.
    cells.replace(0, std::min(cells.size(), Characters(off)), off);
  } else {
    for (int i = 0; i <= cell(ch.current); ++i) cells[static_cast<std::size_t>(i)] = '=';
    // Set after the fill, so the mark shows even where the bar already covers it.
    cells[static_cast<std::size_t>(cell(ch.target))] = '|';
  }
  char tail[32];
  std::snprintf(tail, sizeof tail, "]%5d%5d s%-2d", static_cast<int>(ch.current + 0.5), ch.target,
                ch.speed);
  return s + "[" + cells + tail;
}

}  // namespace

TerminalView::TerminalView(const Line& line, std::string port, std::string device)
    : line_(line), port_(std::move(port)), device_(std::move(device)) {}

TerminalView::~TerminalView() {
  Leave();
}

void TerminalView::Enter() {
  if (isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved_tio_) == 0) {
    saved_ = true;
    termios tio = saved_tio_;
    // Keys one by one, unechoed; Ctrl-C still interrupts.
    tio.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    // With both at 0, read() returns at once when no key is waiting, so ReadKeys() never blocks
    // the main loop.
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &tio);
  }
  // Switches to the alternate screen and hides the cursor, so the user's earlier output comes back
  // on leaving.
  WriteAll("\x1b[?1049h\x1b[?25l");
  entered_ = true;
}

void TerminalView::Leave() {
  // Makes a second call do nothing, as when the destructor runs after an explicit Leave().
  if (!entered_) return;
  entered_ = false;
  WriteAll("\x1b[?25h\x1b[?1049l");
  if (saved_) tcsetattr(STDIN_FILENO, TCSANOW, &saved_tio_);
}

void TerminalView::AddEvent(const Event& event) {
  events_.push_back(ToText(event));
  // The oldest line goes first, which bounds the memory of a long session.
  if (events_.size() > kKeptEvents) events_.pop_front();
}

// Joins neighbouring units in use whose state equals that of the group's first. If units 0, 1 and
// 3 are in use and alike, the panels are 0-1 and 3, because unit 2 breaks the row.
std::vector<TerminalView::Panel> TerminalView::Panels() const {
  std::vector<Panel> panels;
  const auto& cs = line_.Controllers();
  for (std::size_t u = 0; u < cs.size(); ++u) {
    if (!cs[u].InUse()) continue;
    if (!panels.empty() && panels.back().last + 1 == u &&
        cs[panels.back().first].SameStateAs(cs[u])) {
      panels.back().last = u;
    } else {
      panels.push_back({u, u});
    }
  }
  return panels;
}

void TerminalView::Select(int step) {
  const std::vector<Panel> panels = Panels();
  if (panels.empty()) return;
  // Stays 0 when no panel holds the selected unit, the same panel Draw() then puts first.
  std::size_t at = 0;
  for (std::size_t i = 0; i < panels.size(); ++i) {
    if (panels[i].first <= selected_ && selected_ <= panels[i].last) at = i;
  }
  const auto n = static_cast<int>(panels.size());
  // The remainder of a negative number is negative in C++, hence the added n: from panel 0 of 3, a
  // step of -1 gives (-1 + 3) % 3 = 2.
  at = static_cast<std::size_t>(((static_cast<int>(at) + step) % n + n) % n);
  selected_ = panels[at].first;
}

TerminalView::Action TerminalView::ReadKeys() {
  char buf[64];
  const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
  if (n > 0) pending_keys_.append(buf, static_cast<std::size_t>(n));
  // Works through the waiting keys up to the first one that asks for an action; those behind it
  // stay in pending_keys_ for the next call. Selection keys take effect here and return nothing.
  Action action = Action::kNone;
  while (!pending_keys_.empty()) {
    const std::string& k = pending_keys_;
    std::size_t used = 1;
    if (k[0] == '\x1b') {
      if (k.size() < 3) {  // a lone Escape: a terminal sends a whole sequence at once
        pending_keys_.clear();
        break;
      }
      // Sequences are taken three bytes at a time, so an unknown one of that length is skipped
      // rather than read as letters. C and D are the right and left arrows, Z is Shift-Tab.
      used = 3;
      if (k.compare(0, 3, "\x1b[C") == 0) Select(1);
      if (k.compare(0, 3, "\x1b[D") == 0 || k.compare(0, 3, "\x1b[Z") == 0) Select(-1);
    } else if (k[0] == '\t' || k[0] == 'n') {
      Select(1);
    } else if (k[0] == 'p') {
      Select(-1);
    } else if (k[0] == ' ' || k[0] == '\n' || k[0] == '\r') {
      action = Action::kPress;
    } else if (k[0] == 'q') {
      action = Action::kQuit;
    }
    pending_keys_.erase(0, used);
    if (action != Action::kNone) break;
  }
  if (action == Action::kPress && Panels().empty()) {
    // Nothing shown yet: the first controller's button.
    selected_ = 0;
  }
  return action;
}

void TerminalView::Draw() {
  winsize ws{};
  int rows = 24, cols = 80;
  // Asked at every drawing, so a resized window is followed; 24 by 80 serves when the size is
  // unknown or zero.
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
    rows = ws.ws_row;
    cols = ws.ws_col;
  }
  const auto width = static_cast<std::size_t>(cols);
  std::vector<std::string> lines;
  lines.push_back(Fit(
      Fill(En("pelkor-sim  port {0} -> {1}  line {2} b/s   Tab: next  Space: push-button  q: quit"),
           {port_, device_, std::to_string(line_.Baud())}),
      width));
  if (line_.Recording()) {
    lines.push_back(
        Fit(Fill(En("recording {0} program for @{1}: {2} records, {3} lost"),
                 {line_.RecordingMemory() == ProgramMemory::kRam ? "RAM" : "ROM",
                  std::to_string(line_.RecordingAddress()), std::to_string(line_.RecordedSoFar()),
                  std::to_string(line_.LostSoFar())}),
            width));
  } else {
    // The empty line keeps the panels from jumping when a recording starts or ends.
    lines.push_back("");
  }

  const int min_events = 4;
  const int columns = cols >= 120 ? 2 : 1;
  // Rounded up, so with two columns and an odd number of channels the first column is the longer
  // one.
  const int per_column = (kChannelCount + columns - 1) / columns;
  const int panel_rows = 1 + per_column;
  const std::vector<Panel> panels = Panels();
  if (panels.empty()) {
    lines.push_back(
        Fit(En("No controller addressed yet: open the port in pelkor or with pelkorctl."), width));
  }
  std::size_t start = 0;
  for (std::size_t i = 0; i < panels.size(); ++i) {
    if (panels[i].first <= selected_ && selected_ <= panels[i].last) start = i;
  }
  // Show the selected panel and as many after it as fit, then wrap round to the first ones.
  const int room = std::max(1, (rows - 2 - min_events - 1) / panel_rows);
  // Never more than there are panels, so wrapping round cannot show one twice. The room sets aside
  // two lines at the top, the events heading and four events: 24 rows leave 17 for panels, and at
  // least one panel is tried however small the window.
  const std::size_t shown = std::min<std::size_t>(panels.size(), static_cast<std::size_t>(room));
  const auto& cs = line_.Controllers();
  for (std::size_t i = 0; i < shown; ++i) {
    const Panel& p = panels[(start + i) % panels.size()];
    const Controller& c = cs[p.first];
    std::string head = p.first == p.last ? Fill(En("unit {0}"), {std::to_string(p.first)})
                                         : Fill(En("units {0}-{1}"),
                                                {std::to_string(p.first), std::to_string(p.last)});
    head += "  @" + std::to_string(c.Address()) + "  " + MemoryText(c, ProgramMemory::kRam) + "  " +
            MemoryText(c, ProgramMemory::kRom) + "  " +
            Fill(En("button {0} x{1}"), {c.ButtonMemory() == ProgramMemory::kRam ? "RAM" : "ROM",
                                         std::to_string(c.ButtonCount())}) +
            "  " + RunText(c);
    // Cut before the colour codes go on, since Fit() would count them as characters and could cut
    // off the reset.
    head = Fit(head, width);
    lines.push_back(i == 0 ? "\x1b[7m" + head + "\x1b[0m" : head);
    const int col_width = cols / columns;
    for (int r = 0; r < per_column; ++r) {
      std::string row;
      for (int col = 0; col < columns; ++col) {
        // Channels run down the first column and go on at the top of the next.
        const int ch = col * per_column + r;
        if (ch >= kChannelCount) continue;
        std::string bar = Bar(ch + 1, c.Channels()[static_cast<std::size_t>(ch)], col_width - 1);
        // Pads to the full column so that the next one lines up: a bar of 58 in a column of 60
        // gets two spaces. The min() keeps the unsigned difference from wrapping when the bar is
        // wider than its column.
        bar.append(static_cast<std::size_t>(col_width) -
                       std::min(Characters(bar), static_cast<std::size_t>(col_width)),
                   ' ');
        row += bar;
      }
      lines.push_back(Fit(row, width));
    }
  }
  if (shown < panels.size()) {
    lines.push_back(Fill(En("{0} more (Tab)"), {std::to_string(panels.size() - shown)}));
  }
  lines.push_back(
      Fit("-- " + std::string(En("last events")) + " " + std::string(width, '-'), width));
  // Events get whatever lines are left, the newest ones at the bottom; 0 when the panels fill the
  // window.
  const std::size_t event_rows =
      static_cast<std::size_t>(std::max(0, rows - static_cast<int>(lines.size())));
  const std::size_t first_event = events_.size() > event_rows ? events_.size() - event_rows : 0;
  for (std::size_t i = first_event; i < events_.size(); ++i)
    lines.push_back(Fit(events_[i], width));

  // Starts at the top left and writes over the old picture instead of clearing it first, which
  // would flicker. Each line erases its own remainder, and the last code erases what is below.
  std::string out = "\x1b[H";
  for (std::size_t i = 0; i < lines.size() && i < static_cast<std::size_t>(rows); ++i) {
    // Put between lines only, because a line break after the bottom row would scroll the screen.
    if (i > 0) out += "\r\n";
    out += lines[i] + "\x1b[K";
  }
  out += "\x1b[J";
  WriteAll(out);
}

}  // namespace pelkor::sim
