#pragma once
// Numbers with a fraction as the chosen language writes them, for every text a person reads (the
// window's and the command-line tools'): the decimal separator is the catalogue's, a comma in
// Polish (the source) and a point in English, so one window never mixes the two. What programs
// read (JSON, the SVG's coordinates) never comes through here.

#include <string>

namespace pelkor::text {

// The chosen language's decimal separator: "," in Polish, "." in English.
const char* DecimalSeparator();

// `value` rounded to `decimals` places (0 to 3): "2,5", "0,05", "-1,0", "12".
std::string Decimal(double value, int decimals);

// A time in seconds (below 0 counts as 0) to `decimals` places (0 to 3): "12,5 s" below a
// minute, minutes and seconds from there on ("1:23,4", "62:05").
std::string Seconds(double s, int decimals);

}  // namespace pelkor::text
