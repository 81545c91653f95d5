// Project files on disk: read at once for reading only, written by replacing the file atomically
// (atomic_file.h).

#include "scenes/project_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "scenes/atomic_file.h"
#include "text/tool_text.h"

namespace pelkor::scenes {
namespace {

// "'{0}' is not a project file: it is ...", whole, so a catalogue words each kind its own way.
const char* NotAFileText(mode_t mode) {
  using text::En;
  if (S_ISFIFO(mode)) {
    return En("'{0}' is not a project file: it is a named pipe, not a regular file");
  }
  if (S_ISSOCK(mode)) return En("'{0}' is not a project file: it is a socket, not a regular file");
  if (S_ISCHR(mode)) {
    return En("'{0}' is not a project file: it is a character device, not a regular file");
  }
  if (S_ISBLK(mode)) {
    return En("'{0}' is not a project file: it is a block device, not a regular file");
  }
  return En("'{0}' is not a project file: it is a special file, not a regular file");
}

FileResult NotAFile(const std::string& path, mode_t mode) {
  return {false, text::Fill(NotAFileText(mode), {path}), EINVAL};
}

}  // namespace

FileResult ReadProjectFile(const std::string& path, SceneTable& table,
                           channels::ChannelOptions& options) {
  // A device is not even opened: opening one can act on it (a serial line raises its modem
  // lines) and a socket cannot be opened at all.
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
    return NotAFile(path, st.st_mode);
  }
  // Non-blocking for the open: opening a named pipe without a writer would wait for one, and the
  // path may have been replaced by a pipe since it was looked at.
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) return SystemFailure(text::EnNoop("cannot open the project file"), path, errno);
  if (::fstat(fd.get(), &st) != 0) {
    return SystemFailure(text::EnNoop("cannot examine"), path, errno);
  }
  if (S_ISDIR(st.st_mode))
    return SystemFailure(text::EnNoop("cannot read the project file"), path, EISDIR);
  // Only a regular file ends: a pipe can wait for its writer forever and a device can stream
  // without end, so neither is read at all.
  if (!S_ISREG(st.st_mode)) return NotAFile(path, st.st_mode);
  const auto too_large = [&path] {
    return FileResult{false,
                      text::Fill(text::En("'{0}' is not a project file: it is larger than any "
                                          "project ({1} bytes)"),
                                 {path, std::to_string(kMaxProjectFileBytes)}),
                      EFBIG};
  };
  if (static_cast<std::uint64_t>(st.st_size) > kMaxProjectFileBytes) return too_large();
  const int flags = ::fcntl(fd.get(), F_GETFL);
  if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
    return SystemFailure(text::EnNoop("cannot read the project file"), path, errno);
  }
  // Read to the end rather than trusting the size: the file may grow or shrink under us.
  std::vector<std::uint8_t> data;
  data.reserve(static_cast<std::size_t>(st.st_size));
  std::uint8_t chunk[65536];
  while (data.size() <= kMaxProjectFileBytes) {
    const ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      return SystemFailure(text::EnNoop("cannot read the project file"), path, errno);
    }
    if (n == 0) break;
    data.insert(data.end(), chunk, chunk + n);
  }
  if (data.size() > kMaxProjectFileBytes) return too_large();
  return DecodeProject(data.data(), data.size(), table, options);
}

FileResult WriteProjectFile(const std::string& path, const SceneTable& table,
                            const channels::ChannelOptions& options) {
  return WriteFileAtomically(path, EncodeProject(table, options));
}

}  // namespace pelkor::scenes
