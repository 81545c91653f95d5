// The show in time for the fullest list: 2000 scenes x 18 channels, every channel moving in every
// scene, on 4 addresses. The figure includes the per-address programs (compiled for RAM and ROM).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "exec/show_time.h"
#include "fullest_list.h"

int main() {
  using namespace pelkor;
  scenes::SceneTable table;
  channels::ChannelOptions options;
  bench::FillFullestList(table, options, [](int k) { return k % 5; });

  constexpr int kRounds = 50;
  std::vector<double> ms;
  exec::ShowTime show;
  for (int i = 0; i < kRounds; ++i) {
    const auto start = std::chrono::steady_clock::now();
    show = exec::ComputeShow(table, options, exec::MotionModel{}, 9600);
    ms.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(ms.begin(), ms.end());
  std::size_t points = 0;
  for (const exec::Lane& lane : show.lanes) points += lane.modelled.size() + lane.target.size();
  std::printf(
      "show model, 2000 scenes x 18 channels, 4 addresses: %zu lanes, %zu points, %zu late; "
      "p50 %.2f ms, p99 %.2f ms (goal <= 5 ms)\n",
      show.lanes.size(), points, show.late.size(), ms[ms.size() / 2],
      ms[ms.size() * 99 / 100]);
  return 0;
}
