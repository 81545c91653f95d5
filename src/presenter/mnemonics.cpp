/*
 * Gives labels their Alt letters in two passes: letters already marked are gathered first, then
 * each unmarked label gets one of those left, so an early label cannot take a letter a later one
 * carries. The set of taken letters is held in lower case and passed by reference from label to
 * label. Only ASCII letters and digits are picked.
 */
#include "presenter/mnemonics.h"

#include <cctype>

namespace pelkor::presenter {
namespace {

bool Eligible(char c) {
  // std::isalnum is undefined for a negative char, hence the cast.
  const auto u = static_cast<unsigned char>(c);
  return u < 0x80 && std::isalnum(u) != 0;
}

char Lower(char c) {
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

}  // namespace

char MnemonicOf(const std::string& label) {
  // Stopping one short of the end ignores a lone trailing "&"; writing the bound as k + 1 also
  // avoids unsigned wrap-around on an empty label.
  for (std::size_t k = 0; k + 1 < label.size(); ++k) {
    if (label[k] != '&') continue;
    if (label[k + 1] == '&') {
      ++k;  // a literal "&"
      continue;
    }
    return Eligible(label[k + 1]) ? Lower(label[k + 1]) : label[k + 1];
  }
  return 0;
}

// With 's' taken, "Save as" first finds 'a' at 1, then 'a' at 5, which starts a word and wins:
// "Save &as".
std::string WithMnemonic(const std::string& label, std::set<char>& taken) {
  if (const char own = MnemonicOf(label); own != 0) {
    taken.insert(own);
    return label;
  }
  std::size_t word_start = std::string::npos;
  std::size_t anywhere = std::string::npos;
  bool at_word_start = true;
  for (std::size_t k = 0; k < label.size(); ++k) {
    const char c = label[k];
    if (c == '&') {  // "&&": a literal, never a mnemonic
      ++k;
      at_word_start = false;
      continue;
    }
    if (c == '\t') break;  // the shortcut shown after the text
    if (Eligible(c) && taken.count(Lower(c)) == 0) {
      if (at_word_start && word_start == std::string::npos) word_start = k;
      if (anywhere == std::string::npos) anywhere = k;
    }
    // Bytes of a multi-byte character are part of a word, like letters.
    const auto u = static_cast<unsigned char>(c);
    at_word_start = !(u >= 0x80 || std::isalnum(u) != 0);
  }
  const std::size_t at = word_start != std::string::npos ? word_start : anywhere;
  if (at == std::string::npos) return label;
  taken.insert(Lower(label[at]));
  return label.substr(0, at) + "&" + label.substr(at);
}

std::vector<std::string> WithMnemonics(const std::vector<std::string>& labels) {
  std::set<char> taken;
  for (const std::string& label : labels) {
    if (const char own = MnemonicOf(label); own != 0) taken.insert(own);
  }
  std::vector<std::string> out;
  out.reserve(labels.size());
  for (const std::string& label : labels) {
    out.push_back(label.empty() ? label : WithMnemonic(label, taken));
  }
  return out;
}

// Must run before a mnemonic is added, or the mark itself would be doubled into a literal.
std::string EscapeMnemonics(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (c == '&') out += '&';
    out += c;
  }
  return out;
}

}  // namespace pelkor::presenter
