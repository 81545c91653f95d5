/*
 * Checks saving and opening project files against a real file system: what ends up on disk, which
 * permissions and links survive, and what a failed call leaves behind. The fixture builds a small
 * table with options in a temporary directory, and the tests save it, open it or put an obstacle
 * in the way, then compare raw bytes and directory listings. EncodeProject supplies the expected
 * bytes, so the layout itself is not judged here. Failures are checked by their text, for opens
 * also by an errno value, and by the old state being intact.
 */
#include "scenes/project_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "temp_dir.h"

namespace pelkor::scenes {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// Leaves out the two dot entries, so comparing the result with a full set also catches stray
// temporary files. A directory that cannot be opened gives an empty set, not a failure.
std::set<std::string> Entries(const std::string& dir) {
  std::set<std::string> names;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      const std::string name = e->d_name;
      if (name != "." && name != "..") names.insert(name);
    }
    closedir(d);
  }
  return names;
}

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

class ProjectFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir_.Path().empty());
    // The mask is process-wide, so the old one is kept for TearDown. With 022 a file created with
    // mode 0666 comes out as 0644, whatever mask the test was started under.
    old_umask_ = umask(022);
    // Delay 266 is 0x010A and position 778 is 0x030A, so both put a 0x0A byte in the file, which
    // the format stores as 0D 0A. The round trip therefore covers that translation too.
    table_ = std::make_unique<SceneTable>();
    (*table_)[0].Name = "Start";
    (*table_)[0].Address = 3;
    (*table_)[0].Delay = 266;
    (*table_)[0].Position[4] = 778;
    (*table_)[0].Speed[4] = 12;
    (*table_)[1].Name = "Koniec";
    options_.SetFlags({true}, {false, true});
  }
  void TearDown() override {
    umask(old_umask_);
    // A test may leave the directory read-only; the removal needs it writable again.
    chmod(dir_.Path().c_str(), 0700);
  }
  std::string Path(const std::string& name) const { return dir_.File(name); }
  // Encodes the table as it stands at the call, so a test that edits the table has to do so first.
  Bytes Expected() const { return EncodeProject(*table_, options_); }

  test::TempDir dir_{"pelkor-project"};
  mode_t old_umask_ = 0;
  std::unique_ptr<SceneTable> table_;
  channels::ChannelOptions options_;
};

const Bytes kOldContent = {0, 1, 2, 3, 0x0D, 0x0A, 'o', 'l', 'd'};

TEST_F(ProjectFileTest, SaveThenOpenRestoresTheProject) {
  const std::string path = Path("p.srv");
  ASSERT_TRUE(WriteProjectFile(path, *table_, options_));
  EXPECT_EQ(ReadBytes(path), Expected());
  EXPECT_EQ(ModeOf(path), 0644u);  // a new file gets the usual permissions

  auto table = std::make_unique<SceneTable>();
  channels::ChannelOptions options;
  const FileResult r = ReadProjectFile(path, *table, options);
  ASSERT_TRUE(r) << r.error;
  EXPECT_EQ(options, options_);
  for (int i = 0; i < kSceneCapacity; ++i) ASSERT_EQ((*table)[i], (*table_)[i]) << i;
  EXPECT_EQ(Entries(dir_.Path()), std::set<std::string>{"p.srv"});
}

TEST_F(ProjectFileTest, SaveOverAFileKeepsItsPermissionsAndLeavesNoTemporaryFile) {
  const std::string path = Path("p.srv");
  WriteBytes(path, kOldContent);
  // 0640 differs from the 0644 a new file gets under this mask, so the check below shows that the
  // mode came from the old file.
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  ASSERT_TRUE(WriteProjectFile(path, *table_, options_));
  EXPECT_EQ(ReadBytes(path), Expected());
  EXPECT_EQ(ModeOf(path), 0640u);
  EXPECT_EQ(Entries(dir_.Path()), std::set<std::string>{"p.srv"});
}

TEST_F(ProjectFileTest, SaveThroughASymlinkReplacesItsTargetAndKeepsTheLink) {
  ASSERT_EQ(mkdir(Path("real").c_str(), 0755), 0);
  WriteBytes(Path("real/p.srv"), kOldContent);
  // A relative target counts from the directory that holds the link, not from the working
  // directory, so following the chain has to join the two.
  ASSERT_EQ(symlink("real/p.srv", Path("link.srv").c_str()), 0);           // relative
  ASSERT_EQ(symlink(Path("link.srv").c_str(), Path("chain").c_str()), 0);  // link to a link

  ASSERT_TRUE(WriteProjectFile(Path("chain"), *table_, options_));
  struct stat st {};
  ASSERT_EQ(lstat(Path("link.srv").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  ASSERT_EQ(lstat(Path("chain").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(ReadBytes(Path("real/p.srv")), Expected());
  EXPECT_EQ(Entries(Path("real")), std::set<std::string>{"p.srv"});
}

TEST_F(ProjectFileTest, SaveThroughADanglingSymlinkCreatesItsTarget) {
  ASSERT_EQ(symlink("new.srv", Path("link.srv").c_str()), 0);
  ASSERT_TRUE(WriteProjectFile(Path("link.srv"), *table_, options_));
  EXPECT_EQ(ReadBytes(Path("new.srv")), Expected());
}

// A write that fails for real: the file size limit makes the kernel refuse the bytes past it
// (EFBIG), for root as well. It runs in a child so the limit never touches the test process.
TEST_F(ProjectFileTest, SaveThatFailsWhileWritingKeepsTheOldFileByteIdentical) {
  const std::string path = Path("p.srv");
  WriteBytes(path, kOldContent);
  // Fifty names of 24 or 25 bytes make a file of more than 4000 bytes, well past the limit of 1000
  // set below, so the write breaks off partway.
  for (int s = 0; s < 50; ++s) (*table_)[s].Name = "scene with a long name " + std::to_string(s);
  ASSERT_GT(Expected().size(), 1000u);

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // By default SIGXFSZ kills the process at the limit. Ignored, it lets the write return EFBIG,
    // which can then be reported.
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{1000, 1000};
    setrlimit(RLIMIT_FSIZE, &limit);
    const FileResult r = WriteProjectFile(path, *table_, options_);
    const bool named =
        r.error.find(path) != std::string::npos && r.error.find("too large") != std::string::npos;
    // A check that fails in the child would not be counted by the parent, so the verdict travels
    // in the exit status: 0 when the save failed and its error names both the path and the reason.
    // _exit skips the exit handlers and the flush of output buffers copied from the parent.
    _exit(!r && named ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the save did not report the write failure";
  EXPECT_EQ(ReadBytes(path), kOldContent);
  EXPECT_EQ(Entries(dir_.Path()), std::set<std::string>{"p.srv"});
}

TEST_F(ProjectFileTest, SavesThatCannotStartReportWhyAndChangeNothing) {
  WriteBytes(Path("p.srv"), kOldContent);
  ASSERT_EQ(mkdir(Path("folder.srv").c_str(), 0755), 0);
  WriteBytes(Path("ro.srv"), kOldContent);
  // The folder stays writable, so a rename could replace this file despite its mode; the refusal
  // has to come from looking at the file itself.
  ASSERT_EQ(chmod(Path("ro.srv").c_str(), 0444), 0);
  struct Case {
    std::string path;
    std::string says;
  };
  const Case cases[] = {
      {Path("missing/p.srv"), "No such file or directory"},
      {Path("folder.srv"), "not a regular file"},
      {Path("ro.srv"), "read-only"},
      {Path("p.srv/"), "not a file name"},
      {"", "not a file name"},
  };
  for (const Case& c : cases) {
    const FileResult r = WriteProjectFile(c.path, *table_, options_);
    EXPECT_FALSE(r) << c.path;
    EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
  }
  EXPECT_EQ(ReadBytes(Path("p.srv")), kOldContent);
  EXPECT_EQ(ReadBytes(Path("ro.srv")), kOldContent);
  EXPECT_EQ(Entries(dir_.Path()), (std::set<std::string>{"p.srv", "folder.srv", "ro.srv"}));
}

TEST_F(ProjectFileTest, SaveIntoAFolderWithoutWritePermissionFails) {
  if (geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
  const std::string path = Path("p.srv");
  WriteBytes(path, kOldContent);
  ASSERT_EQ(chmod(dir_.Path().c_str(), 0555), 0);
  const FileResult r = WriteProjectFile(path, *table_, options_);
  EXPECT_FALSE(r);
  EXPECT_NE(r.error.find("Permission denied"), std::string::npos) << r.error;
  chmod(dir_.Path().c_str(), 0700);
  EXPECT_EQ(ReadBytes(path), kOldContent);
  EXPECT_EQ(Entries(dir_.Path()), std::set<std::string>{"p.srv"});
}

TEST_F(ProjectFileTest, ReadOnlyProjectOpens) {
  const std::string path = Path("example.srv");
  ASSERT_TRUE(WriteProjectFile(path, *table_, options_));
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  auto table = std::make_unique<SceneTable>();
  channels::ChannelOptions options;
  const FileResult r = ReadProjectFile(path, *table, options);
  ASSERT_TRUE(r) << r.error;
  EXPECT_EQ((*table)[1].Name, "Koniec");
}

TEST_F(ProjectFileTest, FailedOpenReportsThePathAndChangesNothing) {
  // One byte over the limit is the smallest size that must be refused. The same file also serves
  // as a parent that is no directory, which yields ENOTDIR.
  WriteBytes(Path("huge.srv"), Bytes(kMaxProjectFileBytes + 1, ' '));
  ASSERT_EQ(mkdir(Path("folder.srv").c_str(), 0755), 0);
  struct Case {
    std::string path;
    std::string says;
    int code;  // what the window words its reason from
  };
  const Case cases[] = {
      {Path("missing.srv"), "No such file or directory", ENOENT},
      {Path("huge.srv/p.srv"), "Not a directory", ENOTDIR},
      {Path("huge.srv"), "larger than any project", EFBIG},
      {Path("folder.srv"), "Is a directory", EISDIR},
  };
  for (const Case& c : cases) {
    // The table is the fixture's own, shared by the cases, so damage from one failed open would
    // show in its scene count or first delay.
    SceneTable& table = *table_;
    channels::ChannelOptions options = options_;
    const FileResult r = ReadProjectFile(c.path, table, options);
    EXPECT_FALSE(r) << c.path;
    EXPECT_NE(r.error.find(c.path), std::string::npos) << r.error;
    EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
    EXPECT_EQ(r.code, c.code) << r.error;
    EXPECT_EQ(options, options_);
    EXPECT_EQ(table.CountInUse(), 2);
    EXPECT_EQ(table[0].Delay, 266);
  }
}

TEST_F(ProjectFileTest, EveryProjectFixtureOpensWithoutAWarning) {
  const std::string fixtures = PELKOR_FIXTURES;
  int read = 0;
  for (const std::string& name : Entries(fixtures)) {
    // The length test comes first because size() - 4 would wrap around for a shorter name.
    if (name.size() < 4 || name.compare(name.size() - 4, 4, ".srv") != 0) continue;
    auto table = std::make_unique<SceneTable>();
    channels::ChannelOptions options;
    const FileResult r = ReadProjectFile(fixtures + "/" + name, *table, options);
    ASSERT_TRUE(r) << name << ": " << r.error;
    // The streamed text is evaluated on failure alone, so front() is not called on an empty list.
    EXPECT_TRUE(r.warnings.empty()) << name << ": " << DescribeReadWarning(r.warnings.front());
    ++read;
  }
  // Entries returns an empty set for a wrong path, and the loop would then pass without a single
  // read.
  EXPECT_GT(read, 0);
}

TEST_F(ProjectFileTest, EmptyFileOpensAsOneEmptyScene) {
  WriteBytes(Path("empty.srv"), {});
  ASSERT_TRUE(ReadProjectFile(Path("empty.srv"), *table_, options_));
  EXPECT_EQ(table_->CountInUse(), 1);
  EXPECT_EQ((*table_)[0].Name, kEmptySceneName);
  EXPECT_EQ((*table_)[0].Delay, 0);
  EXPECT_EQ(options_, channels::ChannelOptions{});
}

// A pipe whose writer never writes, or a device that never ends, would hold the reader forever:
// the read must refuse them before reading anything, so these calls return at all.
TEST_F(ProjectFileTest, PipesSocketsAndDevicesAreRefusedBeforeAnyRead) {
  // Nobody holds this pipe open, so a blocking open for reading would itself wait for a writer.
  ASSERT_EQ(mkfifo(Path("idle.srv").c_str(), 0600), 0);
  ASSERT_EQ(mkfifo(Path("writer.srv").c_str(), 0600), 0);
  // A writer that holds the pipe open and never writes.
  const int writer = open(Path("writer.srv").c_str(), O_RDWR | O_CLOEXEC);
  // Linux opens a pipe with O_RDWR at once, without waiting for a second end. While this
  // descriptor lives, a blocking read of the empty pipe would wait rather than report the end.
  ASSERT_GE(writer, 0);
  const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  ASSERT_GE(listener, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socket_path = Path("socket.srv");
  // sun_path is a short fixed array. The strict comparison leaves room for the closing zero, which
  // the value-initialized address already holds.
  ASSERT_LT(socket_path.size(), sizeof address.sun_path);
  socket_path.copy(address.sun_path, socket_path.size());
  ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  struct Case {
    std::string path;
    std::string says;
  };
  const Case cases[] = {
      {Path("idle.srv"), "a named pipe"},  {Path("writer.srv"), "a named pipe"},
      {socket_path, "a socket"},           {"/dev/zero", "a character device"},
      {"/dev/null", "a character device"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    SceneTable& table = *table_;
    channels::ChannelOptions options = options_;
    const FileResult r = ReadProjectFile(c.path, table, options);
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find(c.path), std::string::npos) << r.error;
    EXPECT_NE(r.error.find(c.says + ", not a regular file"), std::string::npos) << r.error;
    EXPECT_EQ(r.code, EINVAL);
    EXPECT_EQ(options, options_);
    EXPECT_EQ(table.CountInUse(), 2);
  }
  close(listener);
  close(writer);
}

}  // namespace
}  // namespace pelkor::scenes
