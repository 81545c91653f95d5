// Opening a damaged project file: what the window reads, what it tells the user, and how saving
// over the damaged file becomes a choice the user makes knowingly.

#include <gtest/gtest.h>

#include "presenter/ids.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "controller_reading.h"
#include "line_tail.h"
#include "link/serial_port.h"
#include "presenter/project_commands.h"
#include "project_rig.h"
#include "pty_pair.h"

namespace pelkor::presenter {
namespace {

using test::ProjectRig;
using test::ThreeScenes;
using Names = std::vector<std::string>;

// Binary mode keeps 0D 0A pairs as they are on disk, so byte offsets stay true. A file that cannot
// be opened gives an empty string.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The stream is a temporary that closes at the end of the statement, so the bytes are written out
// before the next read.
void WriteText(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Three scenes written whole to `name`, then damaged by `damage`; the file's path.
template <typename Damage>
std::string DamagedFile(ProjectRig& r, const std::string& name, Damage damage) {
  // Writes a valid file through the real writer and then changes its bytes, so the damage is the
  // one difference from a good file. The check is an EXPECT because a fatal ASSERT cannot be used
  // in a function that returns a value.
  const std::string path = r.dir.File(name);
  EXPECT_TRUE(scenes::WriteProjectFile(path, pelkor::test::MakeTable(ThreeScenes()), {}));
  WriteText(path, damage(ReadText(path)));
  return path;
}

// On disk, a header of 36 bytes, then the records "Scena 0" (66 bytes: its delay 10 is stored as
// 0D 0A), "Scena 1" and "Scena 2" (65 bytes each).
TEST(DamagedProject, OpensWhatItCanReadAndSaysWhatWasLost) {
  const struct {
    const char* what;
    std::string (*damage)(std::string);
    Names names;
    const char* says;
  } cases[] = {
      {"cut last record",
       [](std::string s) { return s.substr(0, s.size() - 10); },
       {"Scena 0", "Scena 1"},
       "plik kończy się w środku sceny nr 3; jej niepełne dane (liczba bajtów: 55) pominięto"},
      {"bytes left over",
       [](std::string s) { return s + std::string(4, '\0'); },
       {"Scena 0", "Scena 1", "Scena 2"},
       "scena nr 4 nie ma nazwy, co kończy listę; dalszych danych (liczba bajtów: 4) nie "
       "odczytano"},
      {"a name with control bytes",
       [](std::string s) { return s.replace(36 + 66 + 6, 1, "\x1b"); },  // its space
       {"Scena 0",
        "Scena\x1b"
        "1",
        "Scena 2"},
       "nazwy niektórych scen zawierają znaki sterujące (liczba scen: 1, pierwsza to scena nr "
       "2)"},
      {"an impossible option block",
       [](std::string s) { return s.replace(3, 1, "\x07"); },
       {"Scena 0", "Scena 1", "Scena 2"},
       "opcje kanałów zawierają wartości inne niż 0 i 1 (liczba takich bajtów: 1); przyjęto je "
       "jako włączone"},
      {"an address out of range",
       [](std::string s) { return s.replace(36 + 8, 1, "\xFF"); },
       {"Scena 0", "Scena 1", "Scena 2"},
       "adresy niektórych scen były większe niż 254 i ustawiono je na 254 (liczba takich "
       "adresów: 1, pierwszy to adres 255 sceny nr 1)"},
      {"a position out of range",  // channel 1 of scene 1: 5000, which the line carried as 904
       [](std::string s) { return s.replace(36 + 12, 2, "\x13\x88"); },
       {"Scena 0", "Scena 1", "Scena 2"},
       "pozycje niektórych kanałów były większe niż 999 i ustawiono je na 999 (liczba takich "
       "pozycji: 1, pierwsza to pozycja 5000 kanału 1 w scenie nr 1)"},
      {"a speed out of range",  // channel 1 of scene 1: 255, which spilled into the position
       [](std::string s) { return s.replace(36 + 14, 1, "\xFF"); },
       {"Scena 0", "Scena 1", "Scena 2"},
       "prędkości niektórych kanałów były większe niż 20 i ustawiono je na 20 (liczba takich "
       "prędkości: 1, pierwsza to prędkość 255 kanału 1 w scenie nr 1)"},
      {"an empty file, without even the option block",
       [](std::string) { return std::string(); },
       {"Pusta scena"},
       "plik jest pusty: nie ma opcji kanałów ani scen; otwarto jedną pustą scenę"},
      {"options cut short",
       [](std::string s) { return s.substr(0, 20); },
       {},
       "opcje kanałów są niepełne (jest ich 20 z 36 bajtów); brakujące kanały przyjęto jako "
       "nieodwrócone i niedwustanowe"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProjectRig r;
    const std::string path = DamagedFile(r, "uszkodzony.srv", c.damage);
    r.dialogs.files = {path};
    r.presenter.Run(ids::kMenuOpenFile);
    EXPECT_EQ(r.Names(), c.names);
    EXPECT_EQ(r.presenter.ProjectPath(), path);
    EXPECT_TRUE(r.presenter.Modified());
    ASSERT_EQ(r.dialogs.log.size(), 2u);
    EXPECT_EQ(r.dialogs.log[1], std::string("message Uszkodzony plik projektu: Plik „") + path +
                                    "” jest uszkodzony albo nie pochodzi z tego programu. "
                                    "Otwarto to, co dało się odczytać:\n\n• " +
                                    c.says +
                                    ".\n\nProjekt oznaczono jako zmieniony. Zapisanie go w tym "
                                    "samym pliku usunie na stałe to, czego nie odczytano.");
    EXPECT_EQ(r.dialogs.last_style, style::kOk | style::kIconWarning);
  }
}

TEST(DamagedProject, UndamagedFilesOpenWithoutAWord) {
  ProjectRig r;
  r.Load(ThreeScenes());
  EXPECT_FALSE(r.presenter.Modified());
  r.dialogs.files = {std::string(PELKOR_FIXTURES) + "/worked_example.srv"};
  r.presenter.Run(ids::kMenuOpenFile);
  EXPECT_EQ(r.Names(), Names{"Start"});
  EXPECT_FALSE(r.presenter.Modified());
  EXPECT_EQ(r.dialogs.log, Names{"file 0"});
}

// Save, and Yes in the close prompt, ask before the damaged file is replaced; No keeps it.
TEST(DamagedProject, SavingOverTheDamagedFileAsksFirst) {
  const std::string question_prefix = "message Zapisz: Plik „";
  for (const bool closing : {false, true}) {
    for (const Answer answer : {Answer::kNo, Answer::kYes}) {
      SCOPED_TRACE(std::string(closing ? "closing, " : "Zapisz, ") +
                   (answer == Answer::kYes ? "Yes" : "No"));
      ProjectRig r;
      const std::string path = DamagedFile(
          r, "uszkodzony.srv", [](std::string s) { return s.substr(0, s.size() - 1); });
      const std::string damaged = ReadText(path);
      r.presenter.OpenAtStartup(path);
      r.dialogs.log.clear();
      if (closing) r.dialogs.answers = {Answer::kYes};
      r.dialogs.answers.push_back(answer);
      const bool closed = closing ? r.presenter.OnClose() : (r.presenter.Run(ids::kMenuSaveFile), false);
      const std::string question =
          question_prefix + path +
          "” został odczytany z uszkodzeniami. Zapisanie projektu zastąpi go tym, co udało się "
          "odczytać, a to, czego nie odczytano, przepadnie.\n\nCzy zastąpić ten plik?";
      ASSERT_EQ(r.dialogs.log.size(), closing ? 2u : 1u);
      EXPECT_EQ(r.dialogs.log.back(), question);
      EXPECT_EQ(r.dialogs.last_style, style::kYesNo | style::kIconQuestion);
      if (answer == Answer::kNo) {
        EXPECT_EQ(ReadText(path), damaged);
        EXPECT_TRUE(r.presenter.Modified());
        EXPECT_FALSE(closed);
        continue;
      }
      EXPECT_NE(ReadText(path), damaged);
      EXPECT_FALSE(r.presenter.Modified());
      EXPECT_EQ(closed, closing);
      if (closing) continue;
      // Replaced once, the file is the project's own again: the next save asks nothing.
      r.dialogs.log.clear();
      r.presenter.Run(ids::kMenuSaveFile);
      EXPECT_TRUE(r.dialogs.log.empty());
    }
  }
}

// A damaged file's out-of-range values on a real serial line: opened, the strips show what was
// kept; shown, played and uploaded, the controller reads every frame and record as it was meant,
// with the values kept, never a truncated one or a sync byte inside a frame.
TEST(DamagedProject, ValuesAboveTheirRangeAreShownPlayedAndUploadedAsKept) {
  pelkor::test::PtyPair pty;
  link::SerialPort port;
  test::FakeView view;
  test::ScriptedDialogs dialogs;
  test::ManualTimer scene_timer, work_timer, sound_timer, close_timer;
  pelkor::test::VirtualClock clock;
  MainPresenter presenter(Services{view, dialogs, port, scene_timer, work_timer, sound_timer, close_timer, clock},
                          test::PortsNamed({pty.SlaveName()}));
  presenter.Start();
  ASSERT_TRUE(port.IsOpen()) << port.LastError();

  pelkor::test::TempDir dir("pelkor-damaged");
  const std::string path = dir.File("uszkodzony.srv");
  // Written as a foreign tool would: the file keeps the low bits of whatever it is given.
  scenes::SceneTable table = pelkor::test::MakeTable(
      {{1, 1, {{1, 5000, 255}, {2, 999, 63}, {3, 500, 21}}}, {2, 1, {{1, 65535, 10}}}, {3, 1, {}}});
  table[2].Address = 255;
  ASSERT_TRUE(scenes::WriteProjectFile(path, table, {}));
  dialogs.files = {path};
  presenter.Run(ids::kMenuOpenFile);
  ASSERT_EQ(presenter.ProjectPath(), path);
  EXPECT_EQ(view.Value(ids::PositionSliderId(1)), 999);
  EXPECT_EQ(view.Text(ids::PositionEditId(1)), "999");
  EXPECT_EQ(view.Text(ids::SpeedEditId(1)), "20");
  EXPECT_EQ(view.Text(ids::SpeedEditId(2)), "20");
  EXPECT_EQ(view.Text(ids::SpeedEditId(3)), "20");

  presenter.Run("PlayButtonClick");
  for (int step = 0; step < 5 && scene_timer.running; ++step) {
    clock.Advance(std::chrono::milliseconds(scene_timer.armed_ms));
    scene_timer.running = false;
    presenter.Run("SceneTimerTimer");
  }
  EXPECT_FALSE(scene_timer.running) << "the list played to its end";
  presenter.Run(ids::kMenuEraseAndProgramMemory);
  for (int step = 0; step < 100 && work_timer.running; ++step) {
    clock.Advance(std::chrono::milliseconds(work_timer.armed_ms));
    work_timer.running = false;
    presenter.StepWork();
  }
  EXPECT_FALSE(work_timer.running) << "the upload ran to its end";
  // A frame no step above sends marks the end of what they sent.
  const std::vector<std::uint8_t> end = {0xFF, 0x96, 0x4D};
  ASSERT_TRUE(link::PauseProgram(port, 0x4D));
  ASSERT_TRUE(port.Drain());
  std::vector<std::uint8_t> line = pelkor::test::WaitForEnding(pty, end, std::chrono::seconds(5));
  ASSERT_GT(line.size(), end.size());
  line.resize(line.size() - end.size());

  const pelkor::test::ControllerReading read = pelkor::test::ReadAsController(line);
  EXPECT_EQ(read.misread, "");
  int moves_of_scene_0 = 0;
  int steps = 0;
  bool program_254 = false;
  for (const sim::Item& item : read.items) {
    if (item.kind == sim::ItemKind::kBegin && item.address == 254) program_254 = true;
    const bool move = item.kind == sim::ItemKind::kMove;
    if (!move && item.kind != sim::ItemKind::kStep) continue;
    steps += move ? 0 : 1;
    EXPECT_LE(item.position, channels::kLevelHigh);
    EXPECT_LE(item.speed, channels::kMaxSpeed);
    if (item.address != 1) continue;
    // Scene 0's channels 1..3, each as kept: 999 at 20, 999 at 20, 500 at 20.
    const int position = item.channel == 3 ? 500 : 999;
    if (item.channel <= 3 && item.position != 0) {
      EXPECT_EQ(item.position, position) << "channel " << item.channel;
      EXPECT_EQ(item.speed, 20) << "channel " << item.channel;
      moves_of_scene_0 += move ? 1 : 0;
    }
  }
  EXPECT_EQ(moves_of_scene_0, 3) << "scene 0 shown once, when the file was opened";
  EXPECT_GT(steps, 0);
  EXPECT_TRUE(program_254) << "scene 2's address 255 was kept as 254";
}

}  // namespace
}  // namespace pelkor::presenter
