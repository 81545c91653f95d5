// Which language the desktop's settings choose, and the texts' own helpers, without a catalogue in
// use (as every other unit test runs): the Polish sources come back unchanged.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "text/language.h"
#include "text/translate.h"

namespace pelkor::text {
namespace {

// One row of the table: env holds just the variables that are set, so a missing key means unset,
// which differs from a key with an empty value.
struct LanguageCase {
  std::map<std::string, std::string> env;
  std::string chosen;
};

// ChooseLanguage over the variables `env` with catalogues for `catalogues`.
std::string Choose(const std::map<std::string, std::string>& env,
                   const std::set<std::string>& catalogues) {
  const auto getenv = [&env](const char* name) -> const char* {
    const auto found = env.find(name);
    return found == env.end() ? nullptr : found->second.c_str();
  };
  const auto has = [&catalogues](const std::string& language) {
    return catalogues.count(language) > 0;
  };
  return ChooseLanguage(getenv, has);
}

TEST(LanguageTest, TheDesktopsSettingsChooseALanguageWithACatalogueThenEnglish) {
  const LanguageCase cases[] = {
      {{}, "pl"},
      {{{"LANG", "C"}}, "pl"},
      {{{"LANG", "POSIX"}}, "pl"},
      {{{"LANG", "C.UTF-8"}}, "pl"},
      {{{"LANG", "pl_PL.UTF-8"}}, "pl"},
      {{{"LANG", "en_US.UTF-8"}}, "en"},
      {{{"LANG", "en_GB.UTF-8@euro"}}, "en"},
      // A language without a catalogue: English, unless Polish is asked for after it.
      {{{"LANG", "fr_FR.UTF-8"}}, "en"},
      {{{"LANG", "de_AT.UTF-8"}}, "de_AT"},
      {{{"LANG", "de_DE.UTF-8"}}, "en"},
      {{{"LANGUAGE", "de"}, {"LANG", "de_DE.UTF-8"}}, "en"},
      {{{"LANGUAGE", "de:pl"}, {"LANG", "de_DE.UTF-8"}}, "pl"},
      {{{"LANGUAGE", "de"}, {"LANG", "pl_PL.UTF-8"}}, "pl"},
      {{{"LANGUAGE", "de"}, {"LANG", "C"}}, "en"},  // C names no language, German was asked for
      // LANGUAGE counts under the C locale too: the sources are Polish, not C's English.
      {{{"LANGUAGE", "en"}}, "en"},
      {{{"LANGUAGE", "en"}, {"LANG", "C"}}, "en"},
      {{{"LANGUAGE", "pl"}, {"LANG", "en_US.UTF-8"}}, "pl"},
      {{{"LANGUAGE", "fr:en"}, {"LANG", "fr_FR.UTF-8"}}, "en"},
      {{{"LANGUAGE", "pl:en"}}, "pl"},
      {{{"LANGUAGE", "fr"}, {"LANG", "en_US.UTF-8"}}, "en"},
      {{{"LANGUAGE", ""}, {"LANG", "en_US.UTF-8"}}, "en"},
      {{{"LANGUAGE", "::en"}}, "en"},
      // LC_ALL before LC_MESSAGES before LANG.
      {{{"LC_ALL", "en_US.UTF-8"}, {"LANG", "pl_PL.UTF-8"}}, "en"},
      {{{"LC_ALL", "C"}, {"LANG", "en_US.UTF-8"}}, "pl"},
      {{{"LC_MESSAGES", "en_US.UTF-8"}, {"LANG", "pl_PL.UTF-8"}}, "en"},
  };
  for (const LanguageCase& c : cases) {
    std::string described;
    for (const auto& [name, value] : c.env) described += name + "=" + value + " ";
    EXPECT_EQ(Choose(c.env, {"en", "de_AT"}), c.chosen) << described;
  }
}

TEST(LanguageTest, WithoutAnEnglishCatalogueAnUnknownLanguageGetsPolish) {
  EXPECT_EQ(Choose({{"LANG", "de_DE.UTF-8"}}, {"de_AT"}), "pl");
  EXPECT_EQ(Choose({{"LANG", "de_DE.UTF-8"}}, {}), "pl");
}

TEST(TranslateTest, UntranslatedTextsAreThePolishSources) {
  EXPECT_STREQ(Tr("Zapisz jako"), "Zapisz jako");
  EXPECT_STREQ(Tr(""), "");  // not the catalogue's header
  EXPECT_EQ(Tr(std::string("Otwórz")), "Otwórz");
  // The context serves the lookup alone and must not show up in the result.
  EXPECT_STREQ(TrContext("separator dziesiętny", ","), ",");
}

TEST(TranslateTest, CountsTakeThePolishFormOfTheirNumber) {
  // 1 takes the first form; numbers ending in 2 to 4 take the second, unless the last two digits
  // are 12 to 14; the rest, 0 included, take the third. So 22 gives "rekordy", but 112 gives
  // "rekordów" because it ends in 12.
  const struct {
    long long n;
    const char* text;
  } cases[] = {{0, "0 rekordów"},   {1, "1 rekord"},     {2, "2 rekordy"},   {4, "4 rekordy"},
               {5, "5 rekordów"},   {12, "12 rekordów"}, {14, "14 rekordów"}, {22, "22 rekordy"},
               {112, "112 rekordów"}, {124, "124 rekordy"}};
  for (const auto& c : cases) {
    EXPECT_EQ(TrCount(c.n, "{0} rekord", "{0} rekordy", "{0} rekordów"), c.text) << c.n;
  }
}

TEST(TranslateTest, FillPutsTheArgumentsWhereThePatternSays) {
  const struct {
    const char* pattern;
    std::string filled;
  } cases[] = {
      {"Plik „{0}” już istnieje.", "Plik „a.srv” już istnieje."},
      {"{1} przed {0}", "b.srv przed a.srv"},
      {"{0}{0}", "a.srva.srv"},
      {"{2} zostaje", "{2} zostaje"},  // no third argument
      {"{x} {", "{x} {"},
  };
  // Every pattern gets the same two arguments, so {0} and {1} may be swapped or repeated, while
  // {2}, {x} and an unclosed brace stay as written.
  for (const auto& c : cases) EXPECT_EQ(Fill(c.pattern, {"a.srv", "b.srv"}), c.filled) << c.pattern;
}

}  // namespace
}  // namespace pelkor::text
