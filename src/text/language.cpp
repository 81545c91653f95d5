#include "text/language.h"

#include <libintl.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <vector>

#include "text/translate.h"

namespace pelkor::text {
namespace {

// "en_GB.UTF-8@euro" -> "en_GB": the part catalogues are named by.
std::string LocaleName(const std::string& value) {
  const std::size_t end = value.find_first_of(".@");
  return end == std::string::npos ? value : value.substr(0, end);
}

std::vector<std::string> Candidates(const std::function<const char*(const char*)>& getenv) {
  std::vector<std::string> out;
  if (const char* list = getenv("LANGUAGE"); list != nullptr) {
    std::string rest = list;
    std::size_t start = 0;
    while (start <= rest.size()) {
      const std::size_t colon = rest.find(':', start);
      const std::string item = rest.substr(start, colon == std::string::npos ? colon : colon - start);
      if (!item.empty()) out.push_back(item);
      if (colon == std::string::npos) break;
      start = colon + 1;
    }
  }
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = getenv(variable);
    if (value != nullptr && *value != '\0') {
      out.emplace_back(value);
      break;
    }
  }
  return out;
}

std::string ProgramFolder() {
  std::vector<char> path(4096);
  const ssize_t n = readlink("/proc/self/exe", path.data(), path.size() - 1);
  if (n <= 0) return ".";
  std::string exe(path.data(), static_cast<std::size_t>(n));
  const std::size_t slash = exe.rfind('/');
  return slash == std::string::npos ? "." : exe.substr(0, slash);
}

}  // namespace

std::string ChooseLanguage(const std::function<const char*(const char*)>& getenv,
                           const std::function<bool(const std::string&)>& has_catalogue) {
  bool asked = false;
  for (const std::string& candidate : Candidates(getenv)) {
    const std::string name = LocaleName(candidate);
    const std::string language = name.substr(0, name.find('_'));
    if (language == kSourceLanguage) return kSourceLanguage;
    // C and POSIX name no language: by themselves they leave the program its own.
    if (name.empty() || name == "C" || name == "POSIX") continue;
    if (has_catalogue(name)) return name;
    if (language != name && has_catalogue(language)) return language;
    asked = true;
  }
  // Someone who reads neither Polish nor a language of ours is likelier to read English; with
  // nothing asked for, the program speaks its own language.
  return asked && has_catalogue(kFallbackLanguage) ? kFallbackLanguage : kSourceLanguage;
}

std::string CatalogueFolder() {
  return ProgramFolder() + "/../share/locale";
}

bool HasCatalogue(const std::string& catalogues, const std::string& language, const char* domain) {
  struct stat info {};
  const std::string file = catalogues + "/" + language + "/LC_MESSAGES/" + domain + ".mo";
  return stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string UseDesktopLanguage(const std::string& catalogues,
                               const std::function<bool(const std::string&)>& also) {
  const auto has_catalogue = [&catalogues, &also](const std::string& language) {
    return HasCatalogue(catalogues, language, kDomain) || also(language);
  };
  const std::string chosen =
      ChooseLanguage([](const char* name) { return std::getenv(name); }, has_catalogue);
  bindtextdomain(kDomain, catalogues.c_str());
  bind_textdomain_codeset(kDomain, "UTF-8");
  // gettext reads LANGUAGE for every domain, GTK's own included, so the file dialogs' buttons
  // speak the chosen language as well. It ignores LANGUAGE while the messages locale is C or
  // POSIX, so that locale gives way to C.UTF-8 (built into glibc), which honours it. Only the
  // messages category changes: numbers keep the format the program has always written.
  setenv("LANGUAGE", chosen.c_str(), 1);
  const char* messages = setlocale(LC_MESSAGES, "");
  if (messages == nullptr || std::strcmp(messages, "C") == 0 ||
      std::strcmp(messages, "POSIX") == 0) {
    setlocale(LC_MESSAGES, "C.UTF-8");
  }
  return chosen;
}

}  // namespace pelkor::text
