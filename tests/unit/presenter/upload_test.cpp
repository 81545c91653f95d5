// The four programming commands from the window, stepped by the work timer on a virtual clock:
// what is sent, which dialog shows what, Cancel, a port that is missing or fails, and the port
// held for the upload alone.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "exec/program_compiler.h"
#include "presenter/ids.h"
#include "program_examples.h"
#include "rig.h"

namespace pelkor::presenter {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Log = std::vector<std::string>;
using pelkor::test::FromHex;
using pelkor::test::SceneRow;
using pelkor::test::ToHex;

const std::string kEraseRom = "progress Proszę czekać: Trwa kasowanie pamięci EEPROM";
const std::string kProgramRom = "progress Proszę czekać: Trwa programowanie pamięci EEPROM";
const std::string kProgramRam = "progress Proszę czekać: Trwa programowanie pamięci RAM";
const std::string kCancelled = "message Programowanie przerwane: ";

using pelkor::test::kTwoControllers;
using pelkor::test::kTwoControllersRom;

// `count` scenes, each moving all 18 channels, at the addresses in turn.
std::vector<SceneRow> Busy(int count, const std::vector<int>& addresses = {0}) {
  std::vector<SceneRow> rows;
  for (int k = 0; k < count; ++k) {
    SceneRow row{addresses[static_cast<std::size_t>(k) % addresses.size()], 1, {}};
    for (int ch = 1; ch <= 18; ++ch) row.channels.push_back({ch, 100 + k * 20 + ch, 1 + k % 20});
    rows.push_back(row);
  }
  return rows;
}

class UploadTest : public ::testing::Test {
 protected:
  // Steps the upload with its timer until it ends; the virtual time it took.
  std::chrono::milliseconds RunToEnd() {
    const auto start = stage.clock.Now();
    for (int events = 0; stage.work_timer.running && events < 100000; ++events) {
      EXPECT_TRUE(stage.upload.Busy());
      stage.FireWorkTimer();
    }
    EXPECT_FALSE(stage.upload.Busy());
    EXPECT_FALSE(stage.dialogs.progress_shown);
    return std::chrono::duration_cast<std::chrono::milliseconds>(stage.clock.Now() - start);
  }
  Bytes Compiled(exec::ProgramMemory memory) {
    return exec::CompileProgram(stage.state.Scenes.Table(), stage.state.Options, memory).Bytes();
  }
  static Bytes Join(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }

  test::Families stage;
};

TEST_F(UploadTest, EraseRamIsOneFrameWithoutADialog) {
  stage.Lay(kTwoControllers);
  stage.upload.MenuEraseMemory();
  EXPECT_EQ(stage.port.bytes, FromHex("fffa0001"));
  EXPECT_TRUE(stage.dialogs.log.empty());
  EXPECT_FALSE(stage.upload.Busy());
  EXPECT_FALSE(stage.work_timer.running);
}

TEST_F(UploadTest, EraseRomWaitsOutTheEraseBehindADialogThatCannotBeCancelled) {
  stage.Lay(kTwoControllers);
  stage.dialogs.cancel_at_update = 3;  // pressing Cancel changes nothing
  stage.upload.MenuEraseROM();
  EXPECT_EQ(stage.port.bytes, FromHex("fffb0001"));
  EXPECT_TRUE(stage.upload.Busy());
  const auto took = RunToEnd();
  EXPECT_EQ(stage.port.bytes, FromHex("fffb0001"));
  EXPECT_EQ(stage.dialogs.log, Log{kEraseRom});
  EXPECT_EQ(stage.dialogs.progress_total, 101);
  EXPECT_GE(took, std::chrono::milliseconds(101 * 50));
  EXPECT_LT(took, std::chrono::milliseconds(101 * 50 + 20));
  EXPECT_EQ(stage.dialogs.details.front(), "Pozostało 0:06");
}

TEST_F(UploadTest, ShortRamUploadRunsAtOnceWithoutADialog) {
  // Channel 2 two-state: the worked example of the RAM program.
  stage.state.Project.SetOptions(pelkor::test::MakeOptions({}, pelkor::test::kRamExampleTwoState));
  stage.Lay(pelkor::test::kRamExample);
  stage.upload.MenuEraseAndProgramMemory();
  EXPECT_EQ(ToHex(stage.port.bytes),
            ToHex(Join(FromHex("fffa0001"), FromHex(pelkor::test::kRamExampleBytes))));
  EXPECT_TRUE(stage.dialogs.log.empty());
  EXPECT_FALSE(stage.upload.Busy());
}

TEST_F(UploadTest, RomUploadShowsTheEraseThenTheProgrammingWithRecordsAndTimeLeft) {
  stage.Lay(kTwoControllers);
  stage.upload.MenuEraseAndProgramROM();
  const auto took = RunToEnd();
  EXPECT_EQ(ToHex(stage.port.bytes), ToHex(Join(FromHex("fffb0001"), FromHex(kTwoControllersRom))));
  EXPECT_EQ(stage.dialogs.log, (Log{kEraseRom + " [Cancel]", kProgramRom + " [Cancel]"}));
  EXPECT_EQ(stage.dialogs.progress_total, 10);
  EXPECT_EQ(stage.dialogs.progress_done, 10);
  // Six records are followed by their 30 ms pause; the erase wait comes first.
  EXPECT_GE(took, std::chrono::milliseconds(101 * 50 + 6 * 30));
  EXPECT_LT(took, std::chrono::milliseconds(101 * 50 + 6 * 30 + 60));
  EXPECT_NE(std::find(stage.dialogs.details.begin(), stage.dialogs.details.end(),
                      "Rekordy: 3 / 10, pozostało 0:01"),
            stage.dialogs.details.end());
  EXPECT_EQ(stage.dialogs.details.back(), "Rekordy: 10 / 10, pozostało 0:00");
  EXPECT_FALSE(stage.state.Project.Modified());
}

TEST_F(UploadTest, CancelEndsTheProgramWithItsEndMarkerThenErasesTheMemory) {
  stage.Lay(Busy(3));
  stage.upload.MenuEraseAndProgramROM();
  while (stage.dialogs.log.size() < 2) stage.FireWorkTimer();
  ASSERT_EQ(stage.dialogs.log.back(), kProgramRom + " [Cancel]");
  stage.dialogs.cancel_at_update = stage.dialogs.updates + 4;
  RunToEnd();

  const Bytes program = Compiled(exec::ProgramMemory::kRom);
  const Bytes& sent = stage.port.bytes;
  ASSERT_GT(sent.size(), 4u + 8u);
  // The erase, a prefix of the program, its end marker, and the erase again.
  const std::size_t prefix = sent.size() - 4 - 3 - 4;
  EXPECT_GE(prefix, 3u * 2);
  EXPECT_LT(prefix, program.size() - 3);
  EXPECT_EQ(Bytes(sent.begin(), sent.begin() + 4), FromHex("fffb0001"));
  EXPECT_EQ(Bytes(sent.begin() + 4, sent.begin() + 4 + static_cast<long>(prefix)),
            Bytes(program.begin(), program.begin() + static_cast<long>(prefix)));
  EXPECT_EQ(Bytes(sent.end() - 7, sent.end()), FromHex("ff0000 fffb0001"));
  // The erase that follows the cancel is waited out too, and cannot itself be cancelled.
  EXPECT_EQ(stage.dialogs.log,
            (Log{kEraseRom + " [Cancel]", kProgramRom + " [Cancel]", kEraseRom,
                 kCancelled + "Pamięć EEPROM sterownika o adresie 0 jest teraz pusta."}));
  EXPECT_EQ(stage.dialogs.details.back(), "Pozostało 0:00");
}

struct CancelCase {
  const char* what;
  exec::ProgramMemory memory;
  std::vector<int> addresses;
  int cancelled_in;          // the program being recorded when Cancel is pressed
  const char* erase_frames;  // after the cancelled program's end marker
  const char* says;
};

void PrintTo(const CancelCase& c, std::ostream* os) {
  *os << c.what;
}

class CancelledUpload : public UploadTest, public ::testing::WithParamInterface<CancelCase> {};

// A cancel empties the memory of every controller the upload began a program for, and then says
// so: the user must not expect the old program, or a part of the new one, to be there.
TEST_P(CancelledUpload, ErasesEveryControllerItBeganAndSaysWhichMemoryIsEmpty) {
  const CancelCase& c = GetParam();
  const bool rom = c.memory == exec::ProgramMemory::kRom;
  stage.Lay(Busy(30, c.addresses));
  if (rom) {
    stage.upload.MenuEraseAndProgramROM();
  } else {
    stage.upload.MenuEraseAndProgramMemory();
  }
  const Bytes begin = {0xFF, static_cast<std::uint8_t>(rom ? 0x65 : 0x64),
                       static_cast<std::uint8_t>(c.cancelled_in)};
  while (std::search(stage.port.bytes.begin(), stage.port.bytes.end(), begin.begin(),
                     begin.end()) == stage.port.bytes.end()) {
    ASSERT_TRUE(stage.work_timer.running);
    stage.FireWorkTimer();
  }
  stage.dialogs.cancel_at_update = stage.dialogs.updates + 1;
  RunToEnd();

  const Bytes& sent = stage.port.bytes;
  const Bytes tail = FromHex(std::string("ff0000 ") + c.erase_frames);
  ASSERT_GE(sent.size(), tail.size());
  EXPECT_EQ(ToHex(Bytes(sent.end() - static_cast<long>(tail.size()), sent.end())), ToHex(tail));
  EXPECT_EQ(stage.dialogs.log.back(), kCancelled + c.says);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CancelledUpload,
    ::testing::Values(CancelCase{"ram_one_controller",
                                 exec::ProgramMemory::kRam,
                                 {0},
                                 0,
                                 "fffa00 01",
                                 "Pamięć RAM sterownika o adresie 0 jest teraz pusta."},
                      CancelCase{"ram_second_of_two",
                                 exec::ProgramMemory::kRam,
                                 {1, 4},
                                 4,
                                 "fffa0101 fffa0401",
                                 "Pamięć RAM sterowników o adresach 0, 1 i 4 jest teraz pusta."},
                      CancelCase{"rom_first_of_two",
                                 exec::ProgramMemory::kRom,
                                 {2, 5},
                                 2,
                                 "fffb02 01",
                                 "Pamięć EEPROM sterowników o adresach 0 i 2 jest teraz pusta."}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(UploadTest, CancelDuringTheEraseSendsNoProgram) {
  stage.Lay(kTwoControllers);
  stage.dialogs.cancel_at_update = 10;
  stage.upload.MenuEraseAndProgramROM();
  const auto took = RunToEnd();
  EXPECT_EQ(stage.port.bytes, FromHex("fffb0001"));
  EXPECT_GE(took, std::chrono::milliseconds(101 * 50));
  EXPECT_EQ(stage.dialogs.log,
            (Log{kEraseRom + " [Cancel]",
                 kCancelled + "Pamięć EEPROM sterownika o adresie 0 jest teraz pusta."}));
}

TEST_F(UploadTest, LongRamUploadShowsItsProgressAndKeepsTheLineQueueShort) {
  stage.Lay(Busy(30));  // 572 records: about 1.8 s at 9600 bit/s
  stage.upload.MenuEraseAndProgramMemory();
  EXPECT_EQ(stage.dialogs.log, Log{kProgramRam + " [Cancel]"});
  // Only a short lead of bytes is handed over ahead of the line.
  EXPECT_LT(stage.port.bytes.size(), 60u);
  const auto took = RunToEnd();
  EXPECT_EQ(stage.port.bytes, Join(FromHex("fffa0001"), Compiled(exec::ProgramMemory::kRam)));
  EXPECT_GE(took, std::chrono::milliseconds(1600));
  EXPECT_EQ(stage.dialogs.progress_done, 572);
}

TEST_F(UploadTest, ANotOpenPortSendsNothingAndSaysSo) {
  stage.Lay(kTwoControllers);
  stage.port.CloseCOM();
  stage.upload.MenuEraseAndProgramROM();
  stage.upload.MenuEraseMemory();
  ASSERT_EQ(stage.dialogs.log.size(), 2u);
  EXPECT_EQ(stage.dialogs.log[0],
            "message Błąd portu szeregowego: Port szeregowy nie jest otwarty: do sterownika nic "
            "nie zostało wysłane.");
  EXPECT_FALSE(stage.upload.Busy());
  EXPECT_FALSE(stage.work_timer.running);
}

TEST_F(UploadTest, APortThatFailsMidUploadEndsItWithAMessage) {
  stage.Lay(kTwoControllers);
  stage.port.fail_at_byte = 4 + 3 * 3;  // after the erase and three records
  stage.upload.MenuEraseAndProgramROM();
  RunToEnd();
  EXPECT_EQ(stage.port.bytes.size(), 13u);
  ASSERT_FALSE(stage.dialogs.log.empty());
  EXPECT_EQ(stage.dialogs.log.back(),
            "message Błąd portu szeregowego: Port szeregowy przestał działać w trakcie "
            "programowania: pamięć sterownika może zawierać niepełny program. Gdy port znów "
            "zadziała, wyczyść tę pamięć.\n(device went away)");
}

// The window around an upload: nothing else reaches the port until it has ended.
class UploadInWindow : public ::testing::Test {
 protected:
  void FireWorkTimer() { rig.FireWorkTimer(); }
  test::StartedRig rig;
};

TEST_F(UploadInWindow, OtherCommandsWaitForTheUploadToEnd) {
  rig.presenter.Run(ids::kMenuEraseROM);
  ASSERT_TRUE(rig.work_timer.running);
  rig.port.Forget();
  rig.dialogs.texts = {"5"};
  rig.presenter.Run(ids::kMenuUserButtonRAM);
  rig.presenter.Run(ids::kMenuSetDeviceAddress);
  rig.presenter.Run("MenuChangeBoudRate2");
  rig.presenter.Run(ids::kMenuDefaultBaudRate);
  rig.presenter.Run("MenuOpenCOM0");
  rig.presenter.Run("PlayButtonClick");
  rig.presenter.Run("StopButtonClick");
  rig.presenter.Run(ids::kMenuEraseMemory);
  rig.presenter.Run(ids::kMenuEraseAndProgramROM);
  rig.presenter.Run("SceneListSelected");
  rig.presenter.Run("WxCheckBox1Click");
  EXPECT_TRUE(rig.port.log.empty()) << ::testing::PrintToString(rig.port.log);
  EXPECT_EQ(rig.dialogs.texts.size(), 1u) << "no dialog was asked";

  while (rig.work_timer.running) FireWorkTimer();
  rig.port.Forget();
  rig.presenter.Run(ids::kMenuUserButtonRAM);
  EXPECT_EQ(rig.port.bytes, FromHex("ff33000001"));
}

TEST_F(UploadInWindow, ClosingTheWindowWaitsUntilTheProgramIsTakenBackAndSaysSo) {
  rig.presenter.Run(ids::kMenuEraseAndProgramROM);
  // Through the erase wait to the program for address 0: its begin frame and its one scene's
  // delay, all but the end marker.
  while (rig.port.bytes.size() < 4 + 3) FireWorkTimer();
  ASSERT_EQ(rig.port.bytes, FromHex("fffb0001 ff6500 ff000a"));
  rig.dialogs.answers = {Answer::kYes};
  EXPECT_FALSE(rig.presenter.OnClose());
  EXPECT_TRUE(rig.presenter.ClosingWaits());
  const std::string waiting =
      "progress Zamykanie: Zapisywanie programu przerwane: pamięć EEPROM sterownika jest\n"
      "kasowana, żeby nie został w niej program w połowie.\nOkno zamknie się, gdy to się skończy.";
  EXPECT_EQ(rig.dialogs.log.back(), waiting) << "said, and with no Cancel";
  EXPECT_TRUE(rig.dialogs.progress_shown);

  // Meanwhile the window takes no command, and another close request waits too.
  rig.presenter.Run("WxCheckBox1Click");
  rig.presenter.Run(ids::kMenuEraseMemory);
  EXPECT_FALSE(rig.presenter.OnClose());
  EXPECT_EQ(rig.port.bytes, FromHex("fffb0001 ff6500 ff000a"));

  while (rig.work_timer.running) FireWorkTimer();
  EXPECT_EQ(rig.port.bytes, FromHex("fffb0001 ff6500 ff000a ff0000 fffb0001"));
  EXPECT_EQ(rig.dialogs.log.back(), waiting) << "no word of what was erased follows";
  EXPECT_FALSE(rig.dialogs.progress_shown);
  EXPECT_FALSE(rig.presenter.Session().Busy());
  EXPECT_FALSE(rig.port.IsOpen());
  // The window is asked to close again, and goes.
  EXPECT_EQ(rig.view.close_requests, 1);
  EXPECT_TRUE(rig.presenter.OnClose());
}

TEST(UploadClose, AskedToCloseDuringAnUploadTheWindowSaysWhatIsUnderWay) {
  const struct {
    ids::Menu command;
    std::string question;
  } cases[] = {
      {ids::kMenuEraseAndProgramROM,
       "message Zamykanie: Trwa zapisywanie programu do pamięci EEPROM sterownika.\n\nPrzerwać je "
       "i zamknąć okno? Przerwany program zostanie usunięty z pamięci, a okno zamknie się, gdy to "
       "się skończy."},
      // An erase alone cannot be called back: the window would wait for it.
      {ids::kMenuEraseROM,
       "message Zamykanie: Trwa kasowanie pamięci EEPROM sterownika i nie można go przerwać."
       "\n\nZamknąć okno, gdy się skończy?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.question);
    test::StartedRig r;
    r.presenter.Run(c.command);
    ASSERT_TRUE(r.presenter.Session().Busy());
    const Bytes before = r.port.bytes;
    r.dialogs.log.clear();
    r.dialogs.answers = {Answer::kNo};
    EXPECT_FALSE(r.presenter.OnClose());
    EXPECT_EQ(r.dialogs.log, Log{c.question});
    // No: the window stays, and the upload goes on to its end as if nothing was asked.
    EXPECT_FALSE(r.presenter.ClosingWaits());
    EXPECT_EQ(r.port.bytes, before);
    while (r.work_timer.running) r.FireWorkTimer();
    EXPECT_FALSE(r.presenter.Session().Busy());
    EXPECT_TRUE(r.port.IsOpen());
    EXPECT_EQ(r.view.close_requests, 0);
  }
}

TEST_F(UploadInWindow, ACloseThatMayNotWaitFinishesTheProgramAndErasesItAtOnce) {
  rig.presenter.Run(ids::kMenuEraseAndProgramROM);
  while (rig.port.bytes.size() < 4 + 3) FireWorkTimer();
  rig.presenter.OnForcedClose("/nonexistent", "20240101-000000");
  EXPECT_EQ(rig.port.bytes, FromHex("fffb0001 ff6500 ff000a ff0000 fffb0001"));
  EXPECT_FALSE(rig.presenter.Session().Busy());
  EXPECT_FALSE(rig.dialogs.progress_shown);
  EXPECT_FALSE(rig.port.IsOpen());
}

}  // namespace
}  // namespace pelkor::presenter
