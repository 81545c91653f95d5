// The project's byte layout and its line-end translation, in memory. Reading and writing files
// lives in project_file.cpp.

#include <algorithm>

#include "link/commands.h"
#include "scenes/cp1250.h"
#include "scenes/project_file.h"
#include "text/tool_text.h"
#include "text/translate.h"

namespace pelkor::scenes {
namespace {

// Converts a scene table and the channel options to the bytes of a project file and back, wholly
// in memory. Encoding takes two passes: LogicalStream lays out the flags and records, then
// EncodeProject puts a 0x0D before each 0x0A. Decoding starts with FromDisk, so every later offset
// and byte count refers to the logical stream, not to the bytes on disk. Damage does not fail a
// read: it is gathered in one Findings and returned as warnings. Only oversized data fails, before
// the table or options are touched.
constexpr std::size_t kHeaderBytes = 2 * channels::kChannelCount;
// Everything of a record after its name: address, delay (2), 18 x (position 2, speed 1).
constexpr std::size_t kRecordTailBytes = 3 + 3 * channels::kChannelCount;
constexpr std::uint8_t kLf = 0x0A;
constexpr std::uint8_t kCr = 0x0D;

// Keeps the low 16 bits, high byte first: 1000 (0x03E8) goes out as 03 E8. A negative value wraps,
// so -1 is stored as FF FF and Get16 reads it back as 65535.
void Put16(std::vector<std::uint8_t>& out, std::int32_t value) {
  const auto v = static_cast<std::uint16_t>(value);
  out.push_back(static_cast<std::uint8_t>(v >> 8));
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
}

// The result is 0..65535, never negative. The caller must have made sure that two bytes are there.
std::int32_t Get16(const std::uint8_t* p) {
  return (std::int32_t{p[0]} << 8) | p[1];
}

// A record takes 1 + n + 57 bytes, so a scene with a 5-byte name takes 63. No total is written:
// the reader finds the next record only through the length byte, which must match the name bytes
// that follow it.
std::vector<std::uint8_t> LogicalStream(const SceneTable& table,
                                        const channels::ChannelOptions& options) {
  const int count = table.CountInUse();
  std::vector<std::uint8_t> out;
  // The 16 is an allowance for a name, not a limit; longer names only make the vector grow.
  out.reserve(kHeaderBytes + static_cast<std::size_t>(count) * (1 + 16 + kRecordTailBytes));
  for (int k = 0; k < channels::kChannelCount; ++k) {
    const auto i = static_cast<std::size_t>(k);
    out.push_back(options.ChannelInverted[i] ? 1 : 0);
    out.push_back(options.ChannelBinary[i] ? 1 : 0);
  }
  for (int s = 0; s < count; ++s) {
    const Scene& scene = table[s];
    // Names are limited at entry; cutting here only guards the length byte's agreement with the
    // bytes that follow it should an over-long name ever reach the writer.
    const std::size_t n = std::min(scene.Name.size(), kMaxNameBytes);
    out.push_back(static_cast<std::uint8_t>(n));
    out.insert(out.end(), scene.Name.begin(), scene.Name.begin() + static_cast<std::ptrdiff_t>(n));
    out.push_back(scene.Address);
    Put16(out, scene.Delay);
    for (std::size_t j = 0; j < static_cast<std::size_t>(channels::kChannelCount); ++j) {
      Put16(out, scene.Position[j]);
      out.push_back(static_cast<std::uint8_t>(scene.Speed[j] & 0xFF));
    }
  }
  return out;
}

// Each kind of damage once, with the first scene (and value) it concerns and a running count.
class Findings {
 public:
  // Only the first call for a kind sets scene, channel and value; later ones just add to the
  // count. Positions of 5000 in scene 2 and 6000 in scene 7 become one warning with scene 2, value
  // 5000 and count 2.
  void Note(ReadProblem problem, int scene, std::size_t count, int channel = -1, int value = 0) {
    const auto kind = static_cast<std::size_t>(problem);
    ReadWarning& w = found_[kind];
    if (!present_[kind]) {
      present_[kind] = true;
      w.problem = problem;
      w.scene = scene;
      w.channel = channel;
      w.value = value;
    }
    w.count += count;
  }
  // The order is that of the enumerators, not of the calls: DecodeProject notes odd option bytes
  // before short options, yet the short options come out first.
  std::vector<ReadWarning> Warnings() const {
    std::vector<ReadWarning> out;
    for (std::size_t kind = 0; kind < found_.size(); ++kind) {
      if (present_[kind]) out.push_back(found_[kind]);
    }
    return out;
  }

 private:
  // The enumerators index both arrays, so kSpeedOutOfRange has to stay the last of them, or this
  // bound has to follow the new last one.
  static constexpr std::size_t kKinds = static_cast<std::size_t>(ReadProblem::kSpeedOutOfRange) + 1;
  std::array<ReadWarning, kKinds> found_{};
  std::array<bool, kKinds> present_{};
};

// Sets what lies above its range to the range's highest value: what the window would show and
// store there, and the most the controller can be sent. Left as read, a position of 5000 would
// reach a servo as 904 and a speed of 255 would put a sync byte inside a move frame.
void KeepWithinRange(Scene& scene, int index, Findings& found) {
  // Each value is noted before it is overwritten, because the warning carries what the file held.
  // Only upper limits are tested, since the decoded bytes are unsigned; the delay is taken as
  // read.
  if (scene.Address > link::kMaxAddress) {
    found.Note(ReadProblem::kAddressOutOfRange, index, 1, -1, scene.Address);
    scene.Address = static_cast<std::uint8_t>(link::kMaxAddress);
  }
  for (std::size_t j = 0; j < scene.Position.size(); ++j) {
    const int channel = static_cast<int>(j);
    if (scene.Position[j] > channels::kMaxPosition) {
      found.Note(ReadProblem::kPositionOutOfRange, index, 1, channel, scene.Position[j]);
      scene.Position[j] = channels::kMaxPosition;
    }
    if (scene.Speed[j] > channels::kMaxSpeed) {
      found.Note(ReadProblem::kSpeedOutOfRange, index, 1, channel, scene.Speed[j]);
      scene.Speed[j] = channels::kMaxSpeed;
    }
  }
}

std::vector<std::uint8_t> FromDisk(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> out;
  out.reserve(size);
  for (std::size_t i = 0; i < size; ++i) {
    // Only a 0x0D directly before a 0x0A is dropped, so 0D 0D 0A becomes 0D 0A and a 0x0D that was
    // itself data survives the round trip. The bound test comes first, which keeps a 0x0D at the
    // very end and avoids reading past it.
    if (data[i] == kCr && i + 1 < size && data[i + 1] == kLf) continue;
    out.push_back(data[i]);
  }
  return out;
}

}  // namespace

// The translation covers every byte, not just text: the length byte of a 10-byte name is 0x0A and
// is stored as 0D 0A. Record sizes on disk therefore depend on their values.
std::vector<std::uint8_t> EncodeProject(const SceneTable& table,
                                        const channels::ChannelOptions& options) {
  const std::vector<std::uint8_t> logical = LogicalStream(table, options);
  std::vector<std::uint8_t> disk;
  disk.reserve(logical.size() + logical.size() / 16);
  for (std::uint8_t b : logical) {
    if (b == kLf) disk.push_back(kCr);
    disk.push_back(b);
  }
  return disk;
}

FileResult DecodeProject(const std::uint8_t* data, std::size_t size, SceneTable& table,
                         channels::ChannelOptions& options) {
  if (size > kMaxProjectFileBytes) {
    // The code is 0 although the read failed, so a caller must test ok, not the code.
    // ReadProjectFile checks the same limit itself and reports EFBIG.
    return {false,
            "the data is " + std::to_string(size) + " bytes, more than any project (" +
                std::to_string(kMaxProjectFileBytes) + " bytes)",
            0};
  }
  const std::vector<std::uint8_t> s = FromDisk(data, size);
  Findings found;

  std::array<bool, channels::kChannelCount> inverted{};
  std::array<bool, channels::kChannelCount> binary{};
  for (std::size_t k = 0; k < inverted.size(); ++k) {
    // A header cut short reads its missing flags as 0: proportional, not inverted.
    inverted[k] = 2 * k < s.size() && s[2 * k] != 0;
    // Each flag has its own bound test: with 5 bytes, channel 2 still gets its inverted flag from
    // byte 4, while its two-state flag, byte 5, reads as false.
    binary[k] = 2 * k + 1 < s.size() && s[2 * k + 1] != 0;
  }
  for (std::size_t i = 0; i < std::min(s.size(), kHeaderBytes); ++i) {
    if (s[i] > 1) found.Note(ReadProblem::kOddOptionBytes, -1, 1);
  }
  // Empty data is left out here because it gets its own warning, kEmpty, below.
  if (!s.empty() && s.size() < kHeaderBytes) found.Note(ReadProblem::kShortOptions, -1, s.size());
  options.SetFlags(inverted, binary);

  // Clearing comes before any record is read, so slots the loop does not reach keep nothing of the
  // previous project.
  table.ClearAllScenes();
  if (s.empty()) {
    table[0].Name = kEmptySceneName;
    FileResult result;
    result.warnings = {ReadWarning{ReadProblem::kEmpty, -1, 0}};
    return result;
  }
  // With fewer than 36 bytes the offset already lies past the end, so the loop does not run.
  std::size_t offset = kHeaderBytes;
  int index = 0;
  for (; index < kSceneCapacity && offset < s.size(); ++index) {
    const std::size_t n = s[offset];
    const std::size_t left = s.size() - offset;
    // An empty name ends the list; what follows it is not part of the project.
    if (n == 0) {
      found.Note(ReadProblem::kBytesAfterList, index, left);
      break;
    }
    // A record cut short by the end of the data is dropped whole rather than padded with
    // invented values.
    if (left < 1 + n + kRecordTailBytes) {
      // A 5-byte name needs 63 bytes; if 40 are left, the warning counts 40 and the slot stays
      // cleared. Passing this test is also what keeps the pointer reads below inside the data.
      found.Note(ReadProblem::kCutRecord, index, left);
      break;
    }
    const std::uint8_t* p = s.data() + offset + 1;
    Scene& scene = table[index];
    scene.Name.assign(reinterpret_cast<const char*>(p), n);
    p += n;
    scene.Address = p[0];
    scene.Delay = Get16(p + 1);
    p += 3;
    for (std::size_t j = 0; j < static_cast<std::size_t>(channels::kChannelCount); ++j, p += 3) {
      scene.Position[j] = Get16(p);
      scene.Speed[j] = p[2];
    }
    offset += 1 + n + kRecordTailBytes;
    // Control bytes are only reported; the name is kept as it was read.
    if (HasControlBytes(scene.Name)) found.Note(ReadProblem::kControlBytes, index, 1);
    KeepWithinRange(scene, index, found);
  }
  // Both breaks leave the index below the capacity, so this holds only when the table was filled
  // and bytes remain.
  if (index == kSceneCapacity && offset < s.size()) {
    found.Note(ReadProblem::kBeyondCapacity, -1, s.size() - offset);
  }
  FileResult result;
  // The result stays ok even with warnings, so a caller has to look at them separately.
  result.warnings = found.Warnings();
  return result;
}

std::string DescribeReadWarning(const ReadWarning& w) {
  // English, in the command-line tools' catalogue: the window words these warnings its own way.
  using text::En;
  using text::EnCount;
  using text::Fill;
  const std::string count = std::to_string(w.count);
  // Built for every kind, even when the scene is -1, but used only in the sentences of kinds that
  // are noted with a scene.
  const std::string scene = SceneNumber(w.scene);
  const auto bytes = [&] { return EnCount(w.count, "{0} byte", "{0} bytes"); };
  switch (w.problem) {
    case ReadProblem::kEmpty:
      return En(
          "the file is empty: it has no channel options and no scene (read as one empty "
          "scene)");
    case ReadProblem::kShortOptions:
      return Fill(En("the channel options are cut short ({0} of {1} bytes): the missing channels "
                     "were read as proportional and not inverted"),
                  {count, std::to_string(kHeaderBytes)});
    case ReadProblem::kOddOptionBytes:
      return EnCount(w.count, "{0} channel option byte is neither 0 nor 1 (read as set)",
                     "{0} channel option bytes are neither 0 nor 1 (read as set)");
    case ReadProblem::kCutRecord:
      return Fill(En("the data ends inside scene {0}: its {1} were dropped"), {scene, bytes()});
    case ReadProblem::kBytesAfterList:
      return Fill(En("scene {0} has an empty name, which ends the list: the {1} from it on were "
                     "not read"),
                  {scene, bytes()});
    case ReadProblem::kBeyondCapacity:
      // Scene indices are 0-based, so the last one a table holds is the capacity less one.
      return Fill(En("{0} after scene {1}, the last a project holds, were not read"),
                  {bytes(), SceneNumber(kSceneCapacity - 1)});
    case ReadProblem::kControlBytes:
      return Fill(
          EnCount(w.count, "the name of {0} scene holds control characters (the first: scene {1})",
                  "the names of {0} scenes hold control characters (the first: scene {1})"),
          {count, scene});
    case ReadProblem::kAddressOutOfRange:
      return Fill(EnCount(w.count,
                          "{0} scene address above {1} was set to {1} (the first: scene {2}, "
                          "address {3})",
                          "{0} scene addresses above {1} were set to {1} (the first: scene {2}, "
                          "address {3})"),
                  {count, std::to_string(link::kMaxAddress), scene, std::to_string(w.value)});
    case ReadProblem::kPositionOutOfRange:
      // The channel is stored 0-based and shown from 1, so channel 0 reads as channel 1. The value
      // shown is the one held before it was lowered.
      return Fill(EnCount(w.count,
                          "{0} position above {1} was set to {1} (the first: scene {2}, channel "
                          "{3}, position {4})",
                          "{0} positions above {1} were set to {1} (the first: scene {2}, "
                          "channel {3}, position {4})"),
                  {count, std::to_string(channels::kMaxPosition), scene,
                   std::to_string(w.channel + 1), std::to_string(w.value)});
    case ReadProblem::kSpeedOutOfRange:
      return Fill(EnCount(w.count,
                          "{0} speed above {1} was set to {1} (the first: scene {2}, channel {3}, "
                          "speed {4})",
                          "{0} speeds above {1} were set to {1} (the first: scene {2}, channel "
                          "{3}, speed {4})"),
                  {count, std::to_string(channels::kMaxSpeed), scene, std::to_string(w.channel + 1),
                   std::to_string(w.value)});
  }
  // Reached only for a value that is none of the enumerators; the text is then empty.
  return {};
}

}  // namespace pelkor::scenes
