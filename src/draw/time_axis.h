#pragma once
// The time axis's ticks: a step that leaves room for each label, and labels in seconds below a
// minute and in minutes:seconds from there on.

#include <string>

namespace pelkor::draw {

// The smallest of the steps 0.1, 0.2, 0.5, 1, 2, 5, 10, 15, 30 s, 1, 2, 5, 10, 15, 30 min, 1 h
// (and whole hours beyond) that puts at least `min_px` pixels between ticks.
double TickStep(double px_per_s, double min_px);
// "0 s", "12,5 s", "1:05", "1:05,5", "62:00" (text::Seconds, with the language's decimal
// separator): tenths only when the step needs them.
std::string TickLabel(double t_s, double step_s);

}  // namespace pelkor::draw
