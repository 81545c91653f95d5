#pragma once
// Menu mnemonics, chosen rather than written into every text: each item of a menu (and each title
// of the menu bar) gets a letter of its own among its siblings, in whichever language its text is,
// so Alt and the letter reach every item and no translation has to pick letters by hand.
//
// Labels use the toolkit's convention: "&" marks the mnemonic's letter, "&&" is a literal "&".

#include <set>
#include <string>
#include <vector>

namespace pelkor::presenter {

// The mnemonic letter of `label`, lower-case ASCII, or 0 when it has none.
char MnemonicOf(const std::string& label);

// `label` (already escaped: a literal "&" written "&&") with a mnemonic on a letter or digit not in
// `taken` (lower-case): the first that starts a word, else the first anywhere. A label that has a
// mnemonic keeps it; one with no free letter stays without. Adds the letter chosen to `taken`.
std::string WithMnemonic(const std::string& label, std::set<char>& taken);

// Every label of one menu with a mnemonic of its own; empty labels (separators) stay empty.
// Labels are escaped as above; the letters already marked are kept and taken first.
std::vector<std::string> WithMnemonics(const std::vector<std::string>& labels);

// `text` with every "&" doubled, so it shows as written.
std::string EscapeMnemonics(const std::string& text);

}  // namespace pelkor::presenter
