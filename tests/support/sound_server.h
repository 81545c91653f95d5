#pragma once
// A real sound server for tests: PulseAudio with a null sink (a sound card that plays at the
// pace of the clock and is heard by no one), private to the test, and a listener that reads from
// the server what the sink plays and when.
//
// The server runs as the test's user (root on CI too: it is started with its own runtime folder,
// not as the system-wide daemon) and PULSE_SERVER points this process and its children at it.

#include <sys/types.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "temp_dir.h"

namespace pelkor::test {

class SoundServer {
 public:
  SoundServer();
  ~SoundServer();
  SoundServer(const SoundServer&) = delete;
  SoundServer& operator=(const SoundServer&) = delete;

  // The server answers; otherwise Problem() says why (no pulseaudio installed, it did not start).
  bool Running() const { return running_; }
  const std::string& Problem() const { return problem_; }
  // The null sink's name.
  static constexpr const char* kSink = "pelkor_null";

 private:
  TempDir dir_{"pelkor-pulse"};
  pid_t pid_ = -1;
  bool running_ = false;
  std::string problem_;
  std::string old_server_;
  bool had_old_server_ = false;
};

// Records the null sink's monitor and times what it plays by the server's own account of the
// sink's position (pa_stream_get_time of the monitor stream, which counts the sink's latency):
// the moment a sample is heard, on the monotonic clock.
class SinkListener {
 public:
  using Clock = std::chrono::steady_clock;
  // Starts listening, once what the idle sink had rendered ahead has played out (with `settle`);
  // Listening() is false when the server cannot be reached.
  explicit SinkListener(bool settle = true);
  ~SinkListener();
  SinkListener(const SinkListener&) = delete;
  SinkListener& operator=(const SinkListener&) = delete;

  bool Listening() const;
  // When each click was heard: a sample above half scale after at least 50 ms of near silence.
  std::vector<Clock::time_point> Onsets();
  // The click heard nearest to `at`, if one was heard within `within` of it. A click can be lost:
  // a stream that underruns has its late samples skipped by the server to stay in step, so
  // pairing scenes with clicks by their order would go astray after one.
  static std::optional<Clock::time_point> Nearest(const std::vector<Clock::time_point>& onsets,
                                                  Clock::time_point at,
                                                  Clock::duration within);
  // When the last sample above near-silence was heard (the epoch when none has been).
  Clock::time_point LastSound();
  // The rate recorded at (frames per second).
  static constexpr int kRate = 48000;

  struct State;

 private:
  std::unique_ptr<State> state_;
};

}  // namespace pelkor::test
