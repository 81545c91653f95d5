/*
 * Reduces sound samples to a pyramid of lowest and highest values and reads it back per pixel
 * column. BuildWaveform fills the finest level from the samples and each further level from the
 * one before; WaveColumns picks the level that suits the zoom and merges the few peaks under each
 * column.
 */
#include "draw/waveform.h"

#include <algorithm>
#include <cmath>

namespace pelkor::draw {

Waveform BuildWaveform(const float* samples, std::size_t count, double rate, double offset_s) {
  Waveform wave;
  wave.offset_s = offset_s;
  // Tested before the divisions by `rate` below. The offset is already set, so even an empty
  // waveform keeps its place on the axis.
  if (rate <= 0 || samples == nullptr) return wave;
  wave.duration_s = static_cast<double>(count) / rate;
  if (count == 0) return wave;
  Waveform::Level fine;
  fine.seconds_per_peak = Waveform::kPeakSamples / rate;
  // Rounded up so that a short tail gets its own peak: 130 samples give 3 peaks, the last from 2
  // samples.
  const std::size_t peaks = (count + Waveform::kPeakSamples - 1) / Waveform::kPeakSamples;
  fine.low.reserve(peaks);
  fine.high.reserve(peaks);
  for (std::size_t i = 0; i < count; i += Waveform::kPeakSamples) {
    const float* first = samples + i;
    const float* last = samples + std::min(count, i + Waveform::kPeakSamples);
    const auto [lo, hi] = std::minmax_element(first, last);
    fine.low.push_back(*lo);
    fine.high.push_back(*hi);
  }
  wave.levels.push_back(std::move(fine));
  // Coarser levels until one peak covers the whole sound.
  while (wave.levels.back().low.size() > 1) {
    const Waveform::Level& below = wave.levels.back();
    Waveform::Level up;
    up.seconds_per_peak = below.seconds_per_peak * Waveform::kFanOut;
    for (std::size_t i = 0; i < below.low.size(); i += Waveform::kFanOut) {
      const std::size_t end = std::min(below.low.size(), i + Waveform::kFanOut);
      up.low.push_back(*std::min_element(below.low.begin() + i, below.low.begin() + end));
      up.high.push_back(*std::max_element(below.high.begin() + i, below.high.begin() + end));
    }
    // `below` refers into `levels`, and this push may move the vector's storage, so it must come
    // after the last use of `below`.
    wave.levels.push_back(std::move(up));
  }
  return wave;
}

std::vector<WaveColumn> WaveColumns(const Waveform& wave, double from_s, double s_per_px,
                                    int columns) {
  std::vector<WaveColumn> out;
  if (wave.levels.empty() || s_per_px <= 0 || columns <= 0) return out;
  // The coarsest level whose peaks are no wider than a column; level 0 when even those are.
  std::size_t level = 0;
  // At 6400 samples per second the levels have peaks of 0.01, 0.08 and 0.64 s; a column of 0.1 s
  // takes the 0.08 s level and touches two or three peaks.
  while (level + 1 < wave.levels.size() && wave.levels[level + 1].seconds_per_peak <= s_per_px) {
    ++level;
  }
  const Waveform::Level& l = wave.levels[level];
  const auto peaks = static_cast<long long>(l.low.size());
  const double sound_from = from_s - wave.offset_s;
  out.reserve(static_cast<std::size_t>(columns));
  for (int c = 0; c < columns; ++c) {
    const double t0 = sound_from + c * s_per_px;
    const double t1 = t0 + s_per_px;
    // A column that only touches the start or end of the sound is left out, so the result can be
    // shorter than `columns`.
    if (t1 <= 0 || t0 >= wave.duration_s) continue;
    auto i0 = static_cast<long long>(std::floor(t0 / l.seconds_per_peak));
    auto i1 = static_cast<long long>(std::ceil(t1 / l.seconds_per_peak));
    i0 = std::clamp(i0, 0LL, peaks - 1);
    // Keeps at least one peak in the range, since the minimum of an empty range could not be
    // dereferenced. On the 0.08 s level, a column from 0.1 to 0.2 s gives `i0` 1 and `i1` 3, so
    // peaks 1 and 2.
    i1 = std::clamp(i1, i0 + 1, peaks);
    const auto lo = std::min_element(l.low.begin() + i0, l.low.begin() + i1);
    const auto hi = std::max_element(l.high.begin() + i0, l.high.begin() + i1);
    out.push_back({c, *lo, *hi});
  }
  return out;
}

}  // namespace pelkor::draw
