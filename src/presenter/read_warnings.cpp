// Counts are given as "liczba ...: N" so that no Polish plural form has to be chosen.

#include "presenter/read_warnings.h"

#include "channels/channel_options.h"
#include "link/commands.h"

namespace pelkor::presenter {
namespace {

std::string Item(const scenes::ReadWarning& w) {
  using scenes::ReadProblem;
  const std::string count = std::to_string(w.count);
  const std::string scene = "scena nr " + std::to_string(w.scene + 1);
  switch (w.problem) {
    case ReadProblem::kShortOptions:
      return "opcje kanałów są niepełne (jest ich " + count + " z " +
             std::to_string(2 * channels::kChannelCount) +
             " bajtów); brakujące kanały przyjęto jako nieodwrócone i niedwustanowe";
    case ReadProblem::kOddOptionBytes:
      return "opcje kanałów zawierają wartości inne niż 0 i 1 (liczba takich bajtów: " + count +
             "); przyjęto je jako włączone";
    case ReadProblem::kCutRecord:
      return "plik kończy się w środku sceny nr " + std::to_string(w.scene + 1) +
             "; jej niepełne dane (liczba bajtów: " + count + ") pominięto";
    case ReadProblem::kBytesAfterList:
      return scene + " nie ma nazwy, co kończy listę; dalszych danych (liczba bajtów: " + count +
             ") nie odczytano";
    case ReadProblem::kBeyondCapacity:
      return "po scenie nr " + std::to_string(scenes::kSceneCapacity) +
             ", ostatniej, jaką może mieć projekt, zostały dane (liczba bajtów: " + count +
             "), których nie odczytano";
    case ReadProblem::kControlBytes:
      return "nazwy niektórych scen zawierają znaki sterujące (liczba scen: " + count +
             ", pierwsza to " + scene + ")";
    case ReadProblem::kValuesOutOfRange:
      return "niektóre sceny mają wartości spoza zakresu: adres powyżej " +
             std::to_string(link::kMaxAddress) + ", pozycję powyżej " +
             std::to_string(channels::kMaxPosition) + " lub prędkość powyżej " +
             std::to_string(channels::kMaxSpeed) + " (liczba scen: " + count + ", pierwsza to " +
             scene + "); wartości pozostawiono bez zmian";
  }
  return {};
}

}  // namespace

std::string DamagedFileText(const std::string& path,
                            const std::vector<scenes::ReadWarning>& warnings) {
  std::string text = "Plik „" + path +
                     "” jest uszkodzony albo nie pochodzi z tego programu. Otwarto to, co dało "
                     "się odczytać:\n";
  for (const scenes::ReadWarning& w : warnings) text += "\n• " + Item(w) + ".";
  text +=
      "\n\nProjekt oznaczono jako zmieniony. Zapisanie go w tym samym pliku usunie na stałe "
      "to, czego nie odczytano.";
  return text;
}

std::string UnreadSettingsText(const std::string& path, scenes::SettingsStatus status) {
  const std::string file = "Plik ustawień „" + scenes::SettingsPathFor(path) + "” ";
  if (status == scenes::SettingsStatus::kNewer) {
    return file +
           "pochodzi z nowszej wersji programu i nie został odczytany.\n\nProjekt otwarto z "
           "ustawieniami domyślnymi (nazwy kanałów, szybkość serw). Zapisanie projektu nie "
           "zastąpi tego pliku.";
  }
  return file +
         "jest uszkodzony i nie został odczytany.\n\nProjekt otwarto z ustawieniami domyślnymi "
         "(nazwy kanałów, szybkość serw). Zapisanie projektu zastąpi ten plik.";
}

std::string ReplaceDamagedFileText(const std::string& path) {
  return "Plik „" + path +
         "” został odczytany z uszkodzeniami. Zapisanie projektu zastąpi go tym, co udało się "
         "odczytać, a to, czego nie odczytano, przepadnie.\n\nCzy zastąpić ten plik?";
}

}  // namespace pelkor::presenter
