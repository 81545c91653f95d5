#pragma once
// A sound as the timeline draws it: its place in the show and the peak levels of its samples,
// built once from mono float samples and reduced per pixel column when drawn. Toolkit-free and
// library-free: whoever decodes the sound hands over the samples and keeps nothing else.
//
// Guarantees:
//  - The peaks hold the lowest and highest sample of every kPeakSamples samples (level 0), and
//    coarser levels each combine kFanOut peaks of the level before, so a column of any zoom is
//    reduced from at most about kFanOut peaks: drawing costs the width, not the sound's length.
//  - A column's low and high are the lowest and highest sample of the stretch of sound the column
//    shows, widened to whole peaks of the level used (never narrowed: no peak is lost).

#include <cstddef>
#include <vector>

namespace pelkor::draw {

struct Waveform {
  static constexpr std::size_t kPeakSamples = 64;
  static constexpr std::size_t kFanOut = 8;

  struct Level {
    double seconds_per_peak = 0;
    std::vector<float> low, high;  // one pair per peak, in time order
  };

  double offset_s = 0;    // where the sound starts on the show's time axis
  double duration_s = 0;  // how long it plays
  std::vector<Level> levels;  // finest first; empty for a sound without samples

  double EndS() const { return offset_s + duration_s; }
};

// The waveform of `count` mono samples at `rate` samples per second, placed at `offset_s`.
// Samples are taken as they come (nominally -1..1); a rate <= 0 gives an empty waveform.
Waveform BuildWaveform(const float* samples, std::size_t count, double rate, double offset_s);

// One pixel column's stretch of sound.
struct WaveColumn {
  int column;  // 0-based from the first column asked for
  float low, high;
};
// The columns of `columns` pixels, the first starting at `from_s` on the show's axis, each
// `s_per_px` seconds wide; columns outside the sound are left out.
std::vector<WaveColumn> WaveColumns(const Waveform& wave, double from_s, double s_per_px,
                                    int columns);

}  // namespace pelkor::draw
