#pragma once
// The command-line tools' texts (pelkorctl, pelkor-sim) through their own "pelkorctl" catalogue.
// Their sentences are written in English in the sources, the form a script's author and the
// manual pages read; po/pelkorctl/pl.po gives each its Polish, which the tools speak wherever the
// window would speak Polish (UseToolLanguage). Machine output (JSON, hex, exit codes) never goes
// through here.
//
// Marking: `En("...")` translates where it stands, `EnNoop("...")` only marks a text kept in a
// table, `EnCount` gives "<n> <noun>" in the form the number needs. The catalogue chores
// (scripts/catalogues) read these three names in src/cli and src/sim.

#include <string>

namespace pelkor::text {

inline constexpr const char* kToolDomain = "pelkorctl";

constexpr const char* EnNoop(const char* source) {
  return source;
}

// `source` in the chosen language; `source` itself (English) when the catalogue lacks it.
const char* En(const char* source);
std::string En(const std::string& source);

// "<n> <noun>": `one` and `other` hold "{0}" where the number goes ("{0} record", "{0} records");
// a catalogue gives as many forms as its language counts with.
std::string EnCount(long long n, const char* one, const char* other);

// Chooses the language by the window's rule (language.h) and opens the tools' catalogue for it:
// Polish (also under C/POSIX, or with nothing set) reads po/pelkorctl/pl.po's texts, English
// (also for a language with no catalogue of the tools or the window) keeps the sources' own. The
// system's texts (strerror) follow the same choice. Call once, first.
std::string UseToolLanguage();

}  // namespace pelkor::text
