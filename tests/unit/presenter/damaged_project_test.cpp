// Opening a damaged project file: what the window reads, what it tells the user, and how saving
// over the damaged file becomes a choice the user makes knowingly.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "presenter/project_commands.h"
#include "project_rig.h"

namespace pelkor::presenter {
namespace {

using test::ProjectRig;
using test::ThreeScenes;
using Names = std::vector<std::string>;

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteText(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Three scenes written whole to `name`, then damaged by `damage`; the file's path.
template <typename Damage>
std::string DamagedFile(ProjectRig& r, const std::string& name, Damage damage) {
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
       {"Scena 0", "Scena\x1b" "1", "Scena 2"},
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
       "niektóre sceny mają wartości spoza zakresu: adres powyżej 254, pozycję powyżej 999 lub "
       "prędkość powyżej 20 (liczba scen: 1, pierwsza to scena nr 1); wartości pozostawiono bez "
       "zmian"},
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

}  // namespace
}  // namespace pelkor::presenter
