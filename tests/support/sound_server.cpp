#include "sound_server.h"

#include <pulse/pulseaudio.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <thread>

extern char** environ;

namespace pelkor::test {

using std::chrono::duration;

SoundServer::SoundServer() {
  if (dir_.Path().empty()) {
    problem_ = "no temporary folder";
    return;
  }
  if (const char* old = getenv("PULSE_SERVER")) {
    had_old_server_ = true;
    old_server_ = old;
  }
  const std::string socket = dir_.File("native");
  const std::string runtime = "XDG_RUNTIME_DIR=" + dir_.Path();
  const std::string home = "HOME=" + dir_.Path();
  std::vector<std::string> args = {
      "pulseaudio", "--daemonize=no", "-n", "--use-pid-file=no", "--system=no",
      "--exit-idle-time=-1", "--disallow-exit", "--log-target=stderr", "--log-level=error",
      "--load=module-native-protocol-unix auth-anonymous=1 socket=" + socket,
      std::string("--load=module-null-sink sink_name=") + kSink,
  };
  std::vector<std::string> env = {runtime, home, "PATH=/usr/bin:/bin"};
  std::vector<char*> argv, envp;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  if (posix_spawnp(&pid_, "pulseaudio", &actions, nullptr, argv.data(), envp.data()) != 0) {
    pid_ = -1;
    problem_ = "pulseaudio cannot be started (is it installed?)";
  }
  posix_spawn_file_actions_destroy(&actions);
  if (pid_ < 0) return;
  // The server is up when its socket answers.
  setenv("PULSE_SERVER", ("unix:" + socket).c_str(), 1);
  for (int i = 0; i < 100 && !running_; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    struct stat st {};
    if (stat(socket.c_str(), &st) == 0 && SinkListener(false).Listening()) running_ = true;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      problem_ = "pulseaudio ended at start";
      return;
    }
  }
  if (!running_) problem_ = "pulseaudio did not answer";
}

SoundServer::~SoundServer() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  if (had_old_server_) {
    setenv("PULSE_SERVER", old_server_.c_str(), 1);
  } else {
    unsetenv("PULSE_SERVER");
  }
}

struct SinkListener::State {
  pa_threaded_mainloop* loop = nullptr;
  pa_context* context = nullptr;
  pa_stream* stream = nullptr;
  // A stream of silence at low latency into the sink for as long as the listener listens: an idle
  // null sink renders two seconds ahead and a stream joining it would be heard only after them,
  // which no sound card does; with this one playing, the sink runs at a card's few milliseconds.
  pa_stream* keeper = nullptr;
  bool ready = false;
  std::mutex mutex;
  long long frames = 0;        // frames read so far
  long long quiet_frames = 0;  // near-silent frames in a row

  // The server's account of the stream, sampled at each read: the monotonic time at which the
  // stream's time 0 was heard (the time then less the stream's time). It stays put while the sink
  // plays at the clock's pace; its median over the recording drops the odd sample taken while a
  // timing update was under way.
  std::vector<std::pair<long long, double>> origins;  // (frames read by then, origin)
  std::vector<long long> onset_frames;
  long long last_sound_frame = -1;

  void SampleOrigin() {
    pa_usec_t usec = 0;
    const Clock::time_point now = Clock::now();
    if (pa_stream_get_time(stream, &usec) < 0 || usec == 0) return;
    origins.emplace_back(frames, duration<double>(now.time_since_epoch()).count() - usec / 1e6);
  }
  Clock::time_point HeardAt(long long index) {
    // The samples of the quarter second either side: the origin moves when the sink changes its
    // latency (a stream joins), and the server's time may step back then (hence not monotonic).
    std::vector<double> sorted;
    for (const auto& [at, origin] : origins) {
      if (std::llabs(at - index) <= kRate / 4) sorted.push_back(origin);
    }
    if (sorted.empty()) return {};
    std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
    const double at = sorted[sorted.size() / 2] + static_cast<double>(index) / kRate;
    return Clock::time_point(std::chrono::duration_cast<Clock::duration>(duration<double>(at)));
  }

  static void OnRead(pa_stream* s, size_t, void* self) {
    auto* st = static_cast<State*>(self);
    const void* data = nullptr;
    size_t bytes = 0;
    while (pa_stream_readable_size(s) > 0) {
      if (pa_stream_peek(s, &data, &bytes) < 0 || bytes == 0) break;
      const long long n = static_cast<long long>(bytes / sizeof(float));
      std::lock_guard<std::mutex> lock(st->mutex);
      for (long long i = 0; i < n; ++i) {
        const float x = data != nullptr ? static_cast<const float*>(data)[i] : 0.0f;
        const long long index = st->frames + i;
        if (std::fabs(x) > 0.5f && st->quiet_frames >= kRate / 20) {
          st->onset_frames.push_back(index);
        }
        if (std::fabs(x) > 0.01f) {
          st->quiet_frames = 0;
          st->last_sound_frame = index;
        } else {
          ++st->quiet_frames;
        }
      }
      st->frames += n;
      st->SampleOrigin();
      pa_stream_drop(s);
    }
  }
  static void OnWritable(pa_stream* s, size_t bytes, void*) {
    void* data = nullptr;
    if (pa_stream_begin_write(s, &data, &bytes) < 0 || data == nullptr) return;
    std::memset(data, 0, bytes);
    pa_stream_write(s, data, bytes, nullptr, 0, PA_SEEK_RELATIVE);
  }
  static void OnContext(pa_context* c, void* self) {
    auto* st = static_cast<State*>(self);
    const pa_context_state_t state = pa_context_get_state(c);
    if (state == PA_CONTEXT_READY || state == PA_CONTEXT_FAILED ||
        state == PA_CONTEXT_TERMINATED) {
      pa_threaded_mainloop_signal(st->loop, 0);
    }
  }
  static void OnStream(pa_stream* s, void* self) {
    auto* st = static_cast<State*>(self);
    const pa_stream_state_t state = pa_stream_get_state(s);
    if (state == PA_STREAM_READY || state == PA_STREAM_FAILED || state == PA_STREAM_TERMINATED) {
      pa_threaded_mainloop_signal(st->loop, 0);
    }
  }
};

SinkListener::SinkListener(bool settle) : state_(std::make_unique<State>()) {
  State& st = *state_;
  st.loop = pa_threaded_mainloop_new();
  st.context = pa_context_new(pa_threaded_mainloop_get_api(st.loop), "pelkor-test-listener");
  pa_context_set_state_callback(st.context, &State::OnContext, &st);
  pa_threaded_mainloop_lock(st.loop);
  pa_threaded_mainloop_start(st.loop);
  if (pa_context_connect(st.context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0) {
    while (pa_context_get_state(st.context) != PA_CONTEXT_READY &&
           PA_CONTEXT_IS_GOOD(pa_context_get_state(st.context))) {
      pa_threaded_mainloop_wait(st.loop);
    }
  }
  if (pa_context_get_state(st.context) == PA_CONTEXT_READY) {
    const pa_sample_spec format{PA_SAMPLE_FLOAT32NE, kRate, 1};
    st.stream = pa_stream_new(st.context, "listener", &format, nullptr);
    pa_stream_set_state_callback(st.stream, &State::OnStream, &st);
    pa_stream_set_read_callback(st.stream, &State::OnRead, &st);
    st.keeper = pa_stream_new(st.context, "keeper", &format, nullptr);
    pa_stream_set_write_callback(st.keeper, &State::OnWritable, &st);
    pa_buffer_attr play{};
    play.maxlength = static_cast<uint32_t>(-1);
    play.tlength = static_cast<uint32_t>(kRate / 200 * sizeof(float));  // 5 ms
    play.prebuf = static_cast<uint32_t>(-1);
    play.minreq = static_cast<uint32_t>(-1);
    pa_stream_connect_playback(
        st.keeper, SoundServer::kSink, &play,
        static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY | PA_STREAM_AUTO_TIMING_UPDATE |
                                       PA_STREAM_INTERPOLATE_TIMING),
        nullptr, nullptr);
    pa_buffer_attr attr{};
    attr.maxlength = static_cast<uint32_t>(-1);
    attr.fragsize = static_cast<uint32_t>(kRate / 1000 * sizeof(float));  // 1 ms
    const std::string monitor = std::string(SoundServer::kSink) + ".monitor";
    if (pa_stream_connect_record(
            st.stream, monitor.c_str(), &attr,
            static_cast<pa_stream_flags_t>(PA_STREAM_INTERPOLATE_TIMING |
                                           PA_STREAM_AUTO_TIMING_UPDATE |
                                           PA_STREAM_ADJUST_LATENCY | PA_STREAM_NOT_MONOTONIC)) >= 0) {
      while (pa_stream_get_state(st.stream) != PA_STREAM_READY &&
             PA_STREAM_IS_GOOD(pa_stream_get_state(st.stream))) {
        pa_threaded_mainloop_wait(st.loop);
      }
      st.ready = pa_stream_get_state(st.stream) == PA_STREAM_READY;
    }
  }
  // What the idle sink rendered ahead plays out first; listening starts once it has.
  for (int i = 0; settle && st.ready && i < 100; ++i) {
    const pa_timing_info* timing = pa_stream_get_state(st.keeper) == PA_STREAM_READY
                                       ? pa_stream_get_timing_info(st.keeper)
                                       : nullptr;
    if (timing != nullptr && timing->sink_usec > 0 && timing->sink_usec < 50000) break;
    pa_threaded_mainloop_unlock(st.loop);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    pa_threaded_mainloop_lock(st.loop);
  }
  // The server's account of the monitor taken while the sink was settling is not its account
  // now: only what comes after counts.
  if (settle) {
    std::lock_guard<std::mutex> lock(st.mutex);
    st.origins.clear();
  }
  pa_threaded_mainloop_unlock(st.loop);
}

SinkListener::~SinkListener() {
  State& st = *state_;
  pa_threaded_mainloop_lock(st.loop);
  for (pa_stream* s : {st.stream, st.keeper}) {
    if (s == nullptr) continue;
    pa_stream_disconnect(s);
    pa_stream_unref(s);
  }
  pa_context_disconnect(st.context);
  pa_context_unref(st.context);
  pa_threaded_mainloop_unlock(st.loop);
  pa_threaded_mainloop_stop(st.loop);
  pa_threaded_mainloop_free(st.loop);
}

bool SinkListener::Listening() const {
  return state_->ready;
}

std::vector<SinkListener::Clock::time_point> SinkListener::Onsets() {
  std::lock_guard<std::mutex> lock(state_->mutex);
  std::vector<Clock::time_point> onsets;
  for (long long frame : state_->onset_frames) onsets.push_back(state_->HeardAt(frame));
  return onsets;
}

std::optional<SinkListener::Clock::time_point> SinkListener::Nearest(
    const std::vector<Clock::time_point>& onsets, Clock::time_point at, Clock::duration within) {
  std::optional<Clock::time_point> best;
  for (const Clock::time_point onset : onsets) {
    const Clock::duration distance = onset > at ? onset - at : at - onset;
    if (distance > within) continue;
    if (!best || distance < (*best > at ? *best - at : at - *best)) best = onset;
  }
  return best;
}

SinkListener::Clock::time_point SinkListener::LastSound() {
  std::lock_guard<std::mutex> lock(state_->mutex);
  if (state_->last_sound_frame < 0) return {};
  return state_->HeardAt(state_->last_sound_frame);
}

}  // namespace pelkor::test
