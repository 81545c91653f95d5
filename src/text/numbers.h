#pragma once
// Numbers with a fraction as the chosen language writes them, for every text a person reads (the
// window's and the command-line tools'): the decimal separator is the catalogue's, a comma in
// Polish (the source) and a point in English, so one window never mixes the two. What programs
// read (JSON, the SVG's coordinates) never comes through here.

#include <optional>
#include <string>

namespace pelkor::text {

// The chosen language's decimal separator: "," in Polish, "." in English.
const char* DecimalSeparator();

// `value` rounded to `decimals` places (0 to 3): "2,5", "0,05", "-1,0", "12".
std::string Decimal(double value, int decimals);

// `value` rounded to at most `decimals` places (0 to 3), without the zeros that end a fraction:
// "1,5", "2", "-0,25" (Decimal(value, decimals) with those zeros and a lone separator left off).
std::string ShortDecimal(double value, int decimals);

// A number a person typed, as they write it in the chosen language: an optional sign, digits, and
// a fraction after the language's separator or a point ("1,5", "-2", ".5", "+0.25"; blanks around
// it are allowed). A point is read everywhere: no language the program speaks groups thousands
// with it. Nothing for anything else (an empty text, "1,5,", "1e3", "abc", "inf").
std::optional<double> ReadDecimal(const std::string& typed);

// A time in seconds (below 0 counts as 0) to `decimals` places (0 to 3): "12,5 s" below a
// minute, minutes and seconds from there on ("1:23,4", "62:05").
std::string Seconds(double s, int decimals);

}  // namespace pelkor::text
