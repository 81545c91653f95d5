#pragma once
// Which language the program speaks, chosen once at start-up from the desktop's settings.
//
// The rule, for the window and the command-line tools alike:
//  - the candidates are LANGUAGE (a list "en_GB:en:pl"), then the first set of LC_ALL,
//    LC_MESSAGES, LANG;
//  - the first candidate that is Polish chooses Polish, the program's own language;
//  - the first that the program speaks ("en_GB" or, failing that, its language "en") chooses it;
//  - C and POSIX name no language and are passed over;
//  - when the candidates name only languages the program does not speak (a German desktop,
//    LANGUAGE=de on a C locale), English, the most widely understood of its languages (Polish
//    when it cannot speak English);
//  - nothing set, or only C or POSIX, chooses Polish.
// Unlike glibc, LANGUAGE counts under the C locale too: the source texts are Polish, not the C
// locale's English, and a user who sets LANGUAGE=en on a bare system means it.

#include <functional>
#include <string>

namespace pelkor::text {

inline constexpr const char* kSourceLanguage = "pl";
// The language for a desktop whose languages the program does not speak.
inline constexpr const char* kFallbackLanguage = "en";

// The rule above, without touching the process. `getenv` answers a variable (nullptr: unset),
// `has_catalogue` whether the program speaks a language name other than Polish (has its catalogue).
std::string ChooseLanguage(const std::function<const char*(const char*)>& getenv,
                           const std::function<bool(const std::string&)>& has_catalogue);

// Where the catalogues are: `<program's folder>/../share/locale`, which is /usr/share/locale for the
// installed program and build/share/locale for the build tree's.
std::string CatalogueFolder();

// Whether `catalogues` holds the compiled catalogue of `domain` for `language` ("en", "pl").
bool HasCatalogue(const std::string& catalogues, const std::string& language, const char* domain);

// Chooses the language (ChooseLanguage over the environment and `catalogues`) and makes gettext
// use it for the program's texts and for every other catalogue of the process (GTK's dialogs,
// the system's error texts), so the program speaks one language throughout: LANGUAGE is set to
// the choice and the messages locale is made one that honours it. Returns the choice. Call once,
// early, before any text is translated (and after a toolkit has set its locale).
// The program speaks the languages of its "pelkor" catalogues in `catalogues`, and those of
// `also` besides (the command-line tools: their "pelkorctl" catalogues and English, their
// sources' language).
std::string UseDesktopLanguage(
    const std::string& catalogues = CatalogueFolder(),
    const std::function<bool(const std::string&)>& also = [](const std::string&) { return false; });

}  // namespace pelkor::text
