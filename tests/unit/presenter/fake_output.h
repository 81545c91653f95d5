#pragma once
// A sound device for presenter tests: it records what it is asked to play and says the stream
// has been heard for as long as the virtual clock has run since its start, so a show paced on the
// music keeps the times the system clock would give it.

#include <chrono>
#include <string>
#include <vector>

#include "audio/output.h"
#include "virtual_clock.h"

namespace pelkor::presenter::test {

class FakeOutput : public audio::Output {
 public:
  explicit FakeOutput(pelkor::test::VirtualClock& clock) : clock_(clock) {}

  bool Start(std::shared_ptr<const audio::Sound> sound, Duration from) override {
    if (!device) return false;
    starts.push_back(std::chrono::duration<double>(from).count());
    played = std::move(sound);
    playing = true;
    started_ = clock_.Now();
    return true;
  }
  void Stop() override {
    ++stops;
    playing = false;
  }
  std::optional<Duration> Heard(TimePoint) override {
    if (!playing) return std::nullopt;
    return clock_.Now() - started_;
  }
  std::string Problem() const override { return device ? "" : "no sound server"; }

  bool device = true;           // false: no device, every Start fails
  std::vector<double> starts;   // where each Start began, seconds into the sound
  int stops = 0;
  bool playing = false;
  std::shared_ptr<const audio::Sound> played;

 private:
  pelkor::test::VirtualClock& clock_;
  TimePoint started_{};
};

}  // namespace pelkor::presenter::test
