#pragma once
// Which language the program speaks, chosen once at start-up from the desktop's settings.
//
// The rule, for the window and the command-line tools alike:
//  - the candidates are LANGUAGE (a list "en_GB:en:pl"), then the first set of LC_ALL,
//    LC_MESSAGES, LANG;
//  - the first candidate that is Polish, C or POSIX chooses Polish, the program's own language;
//  - the first that has a catalogue ("en_GB" or, failing that, its language "en") chooses it;
//  - anything else, or nothing set, chooses Polish, in silence.
// Unlike glibc, LANGUAGE counts under the C locale too: the source texts are Polish, not the C
// locale's English, and a user who sets LANGUAGE=en on a bare system means it.

#include <functional>
#include <string>

namespace pelkor::text {

inline constexpr const char* kSourceLanguage = "pl";

// The rule above, without touching the process. `getenv` answers a variable (nullptr: unset),
// `has_catalogue` whether the program's catalogue exists for a language name.
std::string ChooseLanguage(const std::function<const char*(const char*)>& getenv,
                           const std::function<bool(const std::string&)>& has_catalogue);

// Where the catalogues are: `<program's folder>/../share/locale`, which is /usr/share/locale for the
// installed program and build/share/locale for the build tree's.
std::string CatalogueFolder();

// Chooses the language (ChooseLanguage over the environment and `catalogues`) and makes gettext
// use it for the program's texts and for every other catalogue of the process (GTK's dialogs,
// the system's error texts), so the program speaks one language throughout: LANGUAGE is set to
// the choice and the messages locale is made one that honours it. Returns the choice. Call once,
// early, before any text is translated (and after a toolkit has set its locale).
std::string UseDesktopLanguage(const std::string& catalogues = CatalogueFolder());

}  // namespace pelkor::text
