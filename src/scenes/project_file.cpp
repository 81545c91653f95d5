// Project files on disk: read at once for reading only, written by replacing the file atomically.
//
// Saving never writes into the existing file: a failed or interrupted save (full disk, no
// permission, power loss) must leave the previous project intact. wxTempFile would not do: in
// wxWidgets 3.2 it unlinks the old file before renaming the new one into place.

#include "scenes/project_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <random>
#include <string>
#include <system_error>

#include "text/tool_text.h"

namespace pelkor::scenes {
namespace {

// Symbolic links followed before giving up, as the kernel's own limit for path lookup.
constexpr int kMaxSymlinkHops = 40;
// The temporary file's name repeats the project's name, cut so that it stays a valid file name.
constexpr std::size_t kTempBaseBytes = 200;
// Names a new file may take (NAME, NAME-2, ...) before the folder counts as full of them.
constexpr int kMaxNewFileNames = 1000;

class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  void Reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }
  // Closes now and says whether the kernel accepted it; a failed close can mean lost data.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

std::string ErrnoText(int error) {
  return std::generic_category().message(error);
}

// `what` is English, marked for the command-line tools' catalogue, which says it in their
// language (the window words its own messages from `error`).
FileResult Failure(const char* what, const std::string& path, int error) {
  return {false, std::string(text::En(what)) + " '" + path + "': " + ErrnoText(error), error};
}

std::string DirName(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string BaseName(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a save must replace: `path` itself, or the end of its chain of symbolic links, so
// that a project reached through a link stays reachable through it.
FileResult ResolveTarget(const std::string& path, std::string& target) {
  target = path;
  for (int hop = 0; hop < kMaxSymlinkHops; ++hop) {
    struct stat st {};
    if (::lstat(target.c_str(), &st) != 0) {
      if (errno == ENOENT) return {};
      return Failure(text::EnNoop("cannot examine"), target, errno);
    }
    if (!S_ISLNK(st.st_mode)) return {};
    std::string link(PATH_MAX, '\0');
    const ssize_t n = ::readlink(target.c_str(), link.data(), link.size());
    if (n < 0) return Failure(text::EnNoop("cannot read the link"), target, errno);
    if (n == 0 || static_cast<std::size_t>(n) == link.size()) {
      return Failure(text::EnNoop("cannot follow the link"), target, ENAMETOOLONG);
    }
    link.resize(static_cast<std::size_t>(n));
    target = (link.front() == '/') ? link : DirName(target) + "/" + link;
  }
  return Failure(text::EnNoop("cannot follow the links of"), path, ELOOP);
}

bool WriteAll(int fd, const std::vector<std::uint8_t>& bytes, int& error) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = errno;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Creates a new, empty file next to `target` whose name no other file has; its permissions are
// those the process gives any new file (the umask applies).
FileResult CreateTemp(const std::string& target, Fd& fd, std::string& temp_path) {
  const std::string prefix =
      DirName(target) + "/." + BaseName(target).substr(0, kTempBaseBytes) + ".tmp-";
  std::random_device random;
  std::uniform_int_distribution<unsigned> digits(0, 0xFFFFFF);
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[8];
    std::snprintf(suffix, sizeof suffix, "%06x", digits(random));
    temp_path = prefix + suffix;
    const int raw = ::open(temp_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (raw >= 0) {
      fd.Reset(raw);
      return {};
    }
    if (errno != EEXIST)
      return Failure(text::EnNoop("cannot create a file in the folder of"), target, errno);
  }
  return Failure(text::EnNoop("cannot create a file in the folder of"), target, EEXIST);
}

// Writes `bytes` into the new file behind `fd`, flushes it to disk and closes it; errors name
// `target`, the file the bytes are meant for.
FileResult Fill(const std::string& target, Fd& fd, const std::vector<std::uint8_t>& bytes) {
  int error = 0;
  if (!WriteAll(fd.get(), bytes, error))
    return Failure(text::EnNoop("cannot write"), target, error);
  if (::fsync(fd.get()) != 0) return Failure(text::EnNoop("cannot flush to disk"), target, errno);
  if (!fd.Close()) return Failure(text::EnNoop("cannot close"), target, errno);
  return {};
}

// Everything between creating the temporary file and renaming it over the target; the caller
// removes the temporary file when this fails.
FileResult FillAndReplace(const std::string& target, const std::string& temp_path, Fd& fd,
                          const struct stat* old, const std::vector<std::uint8_t>& bytes) {
  if (old != nullptr) {
    // Ownership first: changing the owner may clear set-id bits that the mode then restores.
    // Only a privileged process may give a file away; anyone else keeps the file as theirs.
    if (old->st_uid != ::geteuid() || old->st_gid != ::getegid()) {
      (void)::fchown(fd.get(), old->st_uid, old->st_gid);
    }
    if (::fchmod(fd.get(), old->st_mode & 07777) != 0) {
      return Failure(text::EnNoop("cannot keep the permissions of"), target, errno);
    }
  }
  if (FileResult r = Fill(target, fd, bytes); !r) return r;
  if (::rename(temp_path.c_str(), target.c_str()) != 0) {
    return Failure(text::EnNoop("cannot replace"), target, errno);
  }
  return {};
}

// Makes the rename itself durable, as far as the folder allows. It runs after the rename, when
// the new file is already in place: a failure here must not be reported as a failed save, or the
// user would believe the old contents were still on disk. A folder this process may write into
// but not open for reading cannot be flushed, and some file systems do not flush folders.
void FlushFolder(const std::string& target) {
  Fd dir_fd(::open(DirName(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir_fd.get() >= 0) ::fsync(dir_fd.get());
}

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
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) return Failure(text::EnNoop("cannot open the project file"), path, errno);
  if (::fstat(fd.get(), &st) != 0) return Failure(text::EnNoop("cannot examine"), path, errno);
  if (S_ISDIR(st.st_mode))
    return Failure(text::EnNoop("cannot read the project file"), path, EISDIR);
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
    return Failure(text::EnNoop("cannot read the project file"), path, errno);
  }
  // Read to the end rather than trusting the size: the file may grow or shrink under us.
  std::vector<std::uint8_t> data;
  data.reserve(static_cast<std::size_t>(st.st_size));
  std::uint8_t chunk[65536];
  while (data.size() <= kMaxProjectFileBytes) {
    const ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Failure(text::EnNoop("cannot read the project file"), path, errno);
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

FileResult WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  if (path.empty() || path.back() == '/') {
    return {false, "'" + path + "' is not a file name", EISDIR};
  }

  std::string target;
  if (FileResult r = ResolveTarget(path, target); !r) return r;

  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (!exists && errno != ENOENT) return Failure(text::EnNoop("cannot examine"), target, errno);
  if (exists && !S_ISREG(old.st_mode)) {
    return {false, "cannot save over '" + target + "': it is not a regular file",
            S_ISDIR(old.st_mode) ? EISDIR : EINVAL};
  }
  // Replacing a file needs only the folder's permission; a project that is read-only, by its
  // permissions or for this user, must still refuse the save as writing into it would.
  if (exists &&
      ((old.st_mode & 0222) == 0 || ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)) {
    return {false, "cannot save over '" + target + "': the file is read-only", EACCES};
  }

  Fd fd;
  std::string temp_path;
  if (FileResult r = CreateTemp(target, fd, temp_path); !r) return r;
  if (FileResult r = FillAndReplace(target, temp_path, fd, exists ? &old : nullptr, bytes); !r) {
    ::unlink(temp_path.c_str());
    return r;
  }
  FlushFolder(target);
  return {};
}

FileResult WriteNewProjectFile(const std::string& folder, const std::string& stem,
                               const std::string& extension, const SceneTable& table,
                               const channels::ChannelOptions& options, std::string& written) {
  const std::vector<std::uint8_t> bytes = EncodeProject(table, options);
  const auto name = [&](int n) {
    return folder + "/" + stem + (n == 1 ? "" : "-" + std::to_string(n)) + extension;
  };
  Fd fd;
  std::string temp_path;
  if (FileResult r = CreateTemp(name(1), fd, temp_path); !r) return r;
  if (FileResult r = Fill(name(1), fd, bytes); !r) {
    ::unlink(temp_path.c_str());
    return r;
  }
  // The finished file gets its name by a hard link, which fails on a name that exists instead of
  // replacing it: checking first and then writing would let two writers take the same name.
  FileResult result = Failure(text::EnNoop("cannot create"), name(1), EEXIST);
  for (int n = 1; n <= kMaxNewFileNames; ++n) {
    const std::string candidate = name(n);
    if (::link(temp_path.c_str(), candidate.c_str()) == 0) {
      written = candidate;
      result = {};
      break;
    }
    if (errno != EEXIST) {
      result = Failure(text::EnNoop("cannot create"), candidate, errno);
      break;
    }
  }
  ::unlink(temp_path.c_str());
  if (result) FlushFolder(written);
  return result;
}

}  // namespace pelkor::scenes
