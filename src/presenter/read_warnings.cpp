// Counts are given as "liczba ...: N" so that no Polish plural form has to be chosen.

#include "presenter/read_warnings.h"

#include "channels/channel_options.h"
#include "link/commands.h"
#include "text/translate.h"

namespace pelkor::presenter {
namespace {

// Builds the text of one bullet, without the bullet sign or the closing full stop, which
// DamagedFileText puts around it. The placeholders are filled by position, and their order differs
// from message to message, so a changed text and its argument list must be kept in step.
std::string Item(const scenes::ReadWarning& w) {
  using scenes::ReadProblem;
  using text::Fill;
  using text::Tr;
  // Both strings are made before the switch because several kinds need them; kinds whose message
  // has no such placeholder simply leave them unused.
  const std::string count = std::to_string(w.count);
  const std::string number = scenes::SceneNumber(w.scene);
  switch (w.problem) {
    case ReadProblem::kEmpty:
      return Tr("plik jest pusty: nie ma opcji kanałów ani scen; otwarto jedną pustą scenę");
    case ReadProblem::kShortOptions:
      // The count here is how many option bytes were present, not how many were missing. The full
      // size is two bytes for each channel, so with 10 bytes present the text reads 10 of twice
      // the channel count.
      return Fill(Tr("opcje kanałów są niepełne (jest ich {0} z {1} bajtów); brakujące kanały "
                     "przyjęto jako nieodwrócone i niedwustanowe"),
                  {count, std::to_string(2 * channels::kChannelCount)});
    case ReadProblem::kOddOptionBytes:
      // Here the count is of odd bytes, not of channels: a channel has two option bytes and can
      // add two to it.
      return Fill(Tr("opcje kanałów zawierają wartości inne niż 0 i 1 (liczba takich bajtów: "
                     "{0}); przyjęto je jako włączone"),
                  {count});
    case ReadProblem::kCutRecord:
      return Fill(Tr("plik kończy się w środku sceny nr {0}; jej niepełne dane (liczba bajtów: "
                     "{1}) pominięto"),
                  {number, count});
    case ReadProblem::kBytesAfterList:
      return Fill(Tr("scena nr {0} nie ma nazwy, co kończy listę; dalszych danych (liczba "
                     "bajtów: {1}) nie odczytano"),
                  {number, count});
    case ReadProblem::kBeyondCapacity:
      // The scene named is the last one a project can hold, taken from the capacity and not from
      // the warning. Indexes start at 0, so a capacity of 2000 gives index 1999.
      return Fill(Tr("po scenie nr {0}, ostatniej, jaką może mieć projekt, zostały dane (liczba "
                     "bajtów: {1}), których nie odczytano"),
                  {scenes::SceneNumber(scenes::kSceneCapacity - 1), count});
    case ReadProblem::kControlBytes:
      // The count comes first here and the scene number second, the reverse of the messages above
      // that use both.
      return Fill(Tr("nazwy niektórych scen zawierają znaki sterujące (liczba scen: {0}, "
                     "pierwsza to scena nr {1})"),
                  {count, number});
    case ReadProblem::kAddressOutOfRange:
      // {0} stands twice in the text, as the limit passed and as the value set instead, so a
      // single argument fills both places. The last two arguments describe only the first address
      // concerned.
      return Fill(Tr("adresy niektórych scen były większe niż {0} i ustawiono je na {0} (liczba "
                     "takich adresów: {1}, pierwszy to adres {2} sceny nr {3})"),
                  {std::to_string(link::kMaxAddress), count, std::to_string(w.value), number});
    case ReadProblem::kPositionOutOfRange:
      // The channel index starts at 0 and is shown from 1, so index 0 appears as channel 1.
      return Fill(Tr("pozycje niektórych kanałów były większe niż {0} i ustawiono je na {0} "
                     "(liczba takich pozycji: {1}, pierwsza to pozycja {2} kanału {3} w scenie "
                     "nr {4})"),
                  {std::to_string(channels::kMaxPosition), count, std::to_string(w.value),
                   std::to_string(w.channel + 1), number});
    case ReadProblem::kSpeedOutOfRange:
      return Fill(Tr("prędkości niektórych kanałów były większe niż {0} i ustawiono je na {0} "
                     "(liczba takich prędkości: {1}, pierwsza to prędkość {2} kanału {3} w "
                     "scenie nr {4})"),
                  {std::to_string(channels::kMaxSpeed), count, std::to_string(w.value),
                   std::to_string(w.channel + 1), number});
  }
  // Reached only by a value that no case names. With no default label, compilers that check
  // switches over enums can point out a newly added kind that has no message yet.
  return {};
}

}  // namespace

std::string DamagedFileText(const std::string& path,
                            const std::vector<scenes::ReadWarning>& warnings) {
  // This text ends with one line break and each bullet starts with another, which leaves an empty
  // line before the list.
  std::string text = text::Fill(text::Tr("Plik „{0}” jest uszkodzony albo nie pochodzi z tego "
                                         "programu. Otwarto to, co dało się odczytać:\n"),
                                {path});
  for (const scenes::ReadWarning& w : warnings) text += "\n• " + Item(w) + ".";
  // The text only states that the project was marked as modified; marking it is left to the
  // caller.
  text += text::Tr(
      "\n\nProjekt oznaczono jako zmieniony. Zapisanie go w tym samym pliku usunie na stałe "
      "to, czego nie odczytano.");
  return text;
}

// Takes the project's path, not the settings file's: the name shown is derived from it with
// SettingsPathFor.
std::string UnreadSettingsText(const std::string& path, scenes::SettingsStatus status) {
  const std::string file = scenes::SettingsPathFor(path);
  // Only kNewer is tested, and any other status gets the damaged text, so callers must not pass a
  // status that means success. The two texts promise opposite things about the next save: a newer
  // file stays, a damaged one is replaced.
  if (status == scenes::SettingsStatus::kNewer) {
    return text::Fill(
        text::Tr("Plik ustawień „{0}” pochodzi z nowszej wersji programu i nie został "
                 "odczytany.\n\nProjekt otwarto z ustawieniami domyślnymi (nazwy kanałów, "
                 "szybkość serw). Zapisanie projektu nie zastąpi tego pliku."),
        {file});
  }
  return text::Fill(
      text::Tr("Plik ustawień „{0}” jest uszkodzony i nie został odczytany.\n\nProjekt otwarto "
               "z ustawieniami domyślnymi (nazwy kanałów, szybkość serw). Zapisanie projektu "
               "zastąpi ten plik."),
      {file});
}

// Both paths are shown as given; unlike in UnreadSettingsText, the settings path is not derived
// here.
std::string KeptNewerSettingsText(const std::string& project_file,
                                  const std::string& settings_file) {
  return text::Fill(
      text::Tr("Projekt zapisano w pliku „{0}”.\n\nPlik ustawień „{1}” pochodzi z nowszej wersji "
               "programu, więc pozostawiono go bez zmian: zmiany ustawień (nazwy kanałów, "
               "szybkość serw i inne) nie zostały zapisane."),
      {project_file, settings_file});
}

std::string ReplaceDamagedFileText(const std::string& path) {
  return text::Fill(
      text::Tr("Plik „{0}” został odczytany z uszkodzeniami. Zapisanie projektu zastąpi go tym, "
               "co udało się odczytać, a to, czego nie odczytano, przepadnie.\n\nCzy zastąpić "
               "ten plik?"),
      {path});
}

}  // namespace pelkor::presenter
