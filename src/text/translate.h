#pragma once
// The program's texts through the "pelkor" message catalogue. Polish is the program's own language:
// the source texts are Polish, and a text the chosen catalogue lacks (or every text, when no
// catalogue is in use, as in the tests and under the C locale) stays the Polish source, byte for
// byte.
//
// Marking: `Tr("...")` translates where it stands; `TrNoop("...")` only marks a text that a table
// keeps in Polish and that is translated where it is shown (`Tr(row.text)`). `TrContext` and
// `TrCount` are the forms for short texts that need a hint and for counted nouns. xgettext reads
// these four names (po/CMakeLists.txt), so a text written with them reaches po/pelkor.pot.

#include <initializer_list>
#include <string>
#include <string_view>

namespace pelkor::text {

inline constexpr const char* kDomain = "pelkor";

// Marks `source` for the catalogue and returns it unchanged.
constexpr const char* TrNoop(const char* source) {
  return source;
}

// `source` in the chosen language; `source` itself when it has no translation. An empty text stays
// empty (gettext would answer it with the catalogue's header).
const char* Tr(const char* source);
std::string Tr(const std::string& source);

// `source` as meant in `context` ("liczba dziesiętna" for the decimal comma): the same source text
// may translate differently in different contexts.
const char* TrContext(const char* context, const char* source);

// "<n> <noun>" with the noun's form for n. Polish has three forms: `one` (1), `few` (2-4, 22-24 ...,
// but not 12-14) and `many`; a catalogue gives its own forms by its own plural rule. The forms hold
// "{0}" where the number goes: TrCount(5, "{0} rekord", "{0} rekordy", "{0} rekordów").
std::string TrCount(long long n, const char* one, const char* few, const char* many);

// `pattern` with "{0}" .. "{9}" replaced by the arguments in that order; a translation may move
// them. A placeholder without an argument stays as written.
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> args);

}  // namespace pelkor::text
