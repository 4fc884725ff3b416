// Where lcfilter-catalog import may put a table: over a regular file the user
// may write, or a new one; through a symbolic link to its target. Anything else
// is refused and left exactly as it was, whoever runs the tool, and a file
// that is replaced keeps its mode and owner.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <tuple>

#include "catalog/paradox/paradox_table.h"
#include "tool_fixture.h"

namespace lcf::test {
namespace {

using ::testing::HasSubstr;

const char kCaps[] = "Capacity,Voltage,Mass,Type\n100,16,1,К50-35\n";

struct FileState {
  bool exists = false;
  mode_t mode = 0;  // type and permission bits
  uid_t uid = 0;
  std::string link;     // the target of a symbolic link
  std::string content;  // of a regular file
};

FileState StateOf(const std::string& path) {
  FileState s;
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) return s;
  s.exists = true;
  s.mode = st.st_mode;
  s.uid = st.st_uid;
  if (S_ISLNK(st.st_mode)) {
    char buffer[4096];
    const ssize_t n = ::readlink(path.c_str(), buffer, sizeof buffer);
    s.link.assign(buffer, n > 0 ? static_cast<size_t>(n) : 0);
  } else if (S_ISREG(st.st_mode)) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    s.content = text.str();
  }
  return s;
}

bool Same(const FileState& a, const FileState& b) {
  return a.exists == b.exists && a.mode == b.mode && a.uid == b.uid && a.link == b.link && a.content == b.content;
}

struct Target {
  const char* what;
  // Makes "Cap.Db" (and what it needs) in the folder; a reason when this
  // machine cannot.
  std::function<std::string(const std::string& dir)> make;
  bool ordinary_user;
  std::string refusal;                   // the reason import gives, or empty when it writes
  const char* written = "Cap.Db";        // the regular file that then holds the table
  mode_t mode = 0;                       // its permission bits afterwards; 0: what the umask leaves
  uid_t owner = static_cast<uid_t>(-1);  // its owner afterwards, when it matters
};

std::string Old(const std::string& dir, const char* name, mode_t mode, uid_t owner = static_cast<uid_t>(-1)) {
  const std::string path = dir + name;
  std::ofstream(path, std::ios::binary) << "old table";
  if (::chmod(path.c_str(), mode) != 0) return std::strerror(errno);
  if (owner != static_cast<uid_t>(-1) && ::chown(path.c_str(), owner, owner) != 0)
    return std::string("chown: ") + std::strerror(errno);
  return "";
}

TEST_F(ToolTest, ImportWritesOnlyRegularFilesTheUserMayWrite) {
  const Target targets[] = {
      {"a new file", [](const std::string&) { return std::string(); }, false, ""},
      {"a character device node",
       [](const std::string& dir) {
         return ::mknod((dir + "Cap.Db").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0
                    ? ""
                    : std::string("mknod: ") + std::strerror(errno);
       },
       false, "a character device, not a regular file"},
      {"a FIFO",
       [](const std::string& dir) {
         return ::mkfifo((dir + "Cap.Db").c_str(), 0666) == 0 ? "" : std::string("mkfifo: ") + std::strerror(errno);
       },
       false, "a FIFO, not a regular file"},
      {"a socket",
       [](const std::string& dir) {
         const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         const std::string path = dir + "Cap.Db";
         if (path.size() >= sizeof address.sun_path) return std::string("the folder's name is too long for a socket");
         std::strcpy(address.sun_path, path.c_str());
         const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
         ::close(fd);
         return bound ? "" : std::string("bind: ") + std::strerror(errno);
       },
       false, "a socket, not a regular file"},
      {"a folder",
       [](const std::string& dir) { return ::mkdir((dir + "Cap.Db").c_str(), 0755) == 0 ? "" : std::strerror(errno); },
       false, std::strerror(EISDIR)},
      {"a symbolic link to a table",
       [](const std::string& dir) {
         const std::string why = Old(dir, "real.Db", 0640);
         return why.empty() && ::symlink("real.Db", (dir + "Cap.Db").c_str()) != 0 ? std::strerror(errno) : why;
       },
       false, "", "real.Db", 0640},
      {"a dangling symbolic link",
       [](const std::string& dir) {
         return ::symlink("missing.Db", (dir + "Cap.Db").c_str()) == 0 ? "" : std::strerror(errno);
       },
       false, "a symbolic link to a file that does not exist"},
      {"a loop of symbolic links",
       [](const std::string& dir) {
         return ::symlink("Cap.Db", (dir + "Cap.Db").c_str()) == 0 ? "" : std::strerror(errno);
       },
       false, std::strerror(ELOOP)},
      {"a read-only file (444) of the user's own",
       [](const std::string& dir) { return Old(dir, "Cap.Db", 0444, ::geteuid() == 0 ? kOrdinaryUser : -1); }, true,
       std::strerror(EACCES)},
      {"a private file (600) of the user's own",
       [](const std::string& dir) { return Old(dir, "Cap.Db", 0600, ::geteuid() == 0 ? kOrdinaryUser : -1); }, true, "",
       "Cap.Db", 0600},
      {"another user's file, replaced by root",
       [](const std::string& dir) {
         if (::geteuid() != 0) return std::string("only root may write another user's file");
         return Old(dir, "Cap.Db", 0640, kOrdinaryUser);
       },
       false, "", "Cap.Db", 0640, kOrdinaryUser},
  };
  Write("in.csv", kCaps);
  ::chmod(Path("in.csv").c_str(), 0644);
  for (const Target& t : targets) {
    SCOPED_TRACE(t.what);
    std::ignore = std::system(("rm -rf '" + dir_ + "'*.Db").c_str());
    std::ignore = ::chown(dir_.c_str(), ::geteuid(), ::getegid());
    std::string runner;
    if (t.ordinary_user) {
      const std::string why = BecomeOrdinaryUser(dir_, &runner);
      if (!why.empty()) {
        std::cout << "[ SKIPPED ] " << t.what << ": cannot run as an ordinary user: " << why << '\n';
        continue;
      }
    }
    const std::string why = t.make(dir_);
    if (!why.empty()) {
      std::cout << "[ SKIPPED ] " << t.what << ": " << why << '\n';
      continue;
    }
    const std::vector<std::string> before = Files();
    const FileState target = StateOf(Path("Cap.Db"));

    const ToolRun run = Tool({"import", Path("in.csv"), Path("Cap.Db")}, runner);
    if (!t.refusal.empty()) {
      EXPECT_EQ(run.status, 1);
      EXPECT_THAT(run.err, HasSubstr(Path("Cap.Db") + ": cannot be written: " + t.refusal));
      EXPECT_TRUE(Same(StateOf(Path("Cap.Db")), target)) << "the target was changed";
      EXPECT_EQ(Files(), before) << "a file was left or made";
      continue;
    }
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string written = Path(t.written);
    EXPECT_EQ(ReadParadoxTable(written).records, 1u);
    const FileState after = StateOf(written);
    EXPECT_TRUE(S_ISREG(after.mode));
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(after.mode & 07777, t.mode ? t.mode : 0666 & ~mask);
    if (t.owner != static_cast<uid_t>(-1)) {
      EXPECT_EQ(after.uid, t.owner);
    }
    if (target.exists && S_ISLNK(target.mode)) {
      EXPECT_TRUE(Same(StateOf(Path("Cap.Db")), target)) << "the link was replaced";
    }
    EXPECT_EQ(Files().size(), before.size() + (target.exists ? 0 : 1)) << "a temporary file was left";
  }
}

}  // namespace
}  // namespace lcf::test
