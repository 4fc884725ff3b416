// lcfilter-calc -o onto a folder it may not write into and onto a full disk:
// the run fails with its message, the system's reason and its exit status,
// prints no report, and the file that was there keeps its old content. The
// files of one run (-o, --spice, --plot) are saved all or none; a folder the
// user may write into but not list takes them.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <iterator>
#include <map>
#include <optional>

#include "fault_places.h"
#include "ordinary_user.h"
#include "run_program.h"
#include "temp_dir.h"

namespace lcf::test {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every entry below `folder` with its size and a hash of its content ("/" for
// a folder): what a run that fails must leave as it found it.
std::map<std::string, std::string> Tree(const std::string& folder) {
  std::map<std::string, std::string> tree;
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    const std::string content = e.is_directory() ? "" : ReadFile(e.path().string());
    tree[fs::relative(e.path(), folder).string()] =
        e.is_directory()
            ? "/"
            : std::to_string(content.size()) + " bytes #" + std::to_string(std::hash<std::string>{}(content));
  }
  return tree;
}

class CalcSaveFaults : public ::testing::Test {
 protected:
  void SetUp() override { ::chmod(dir_.c_str(), 0755); }
  // A copy of the catalogues an ordinary user can read: the build folder
  // beside the program may lie in a folder only its owner can enter.
  const std::string& ReadableCatalogs() {
    if (!catalogs_) {
      catalogs_.emplace();
      ::chmod(catalogs_->folder().c_str(), 0755);
      for (const char* name : {"S_Core.Db", "F_Core.Db", "Wires.Db", "Cap.Db"}) {
        const std::string copy = *catalogs_ / name;
        fs::copy_file(fs::path(LCF_CALC).parent_path() / name, copy);
        ::chmod(copy.c_str(), 0644);
      }
    }
    return catalogs_->folder();
  }
  std::vector<std::string> Contents() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  RunResult Save(const std::string& target) { return RunProgram(LCF_CALC, {"-o", target}); }

  TempDir temp_;
  const std::string dir_ = temp_.folder();
  std::optional<TempDir> catalogs_;
  const std::string old_ = "old report\r\n";
};

TEST_F(CalcSaveFaults, FolderWithoutWriteAccess) {
  const std::string file = dir_ + "/report.txt";
  std::ofstream(file, std::ios::binary) << old_;
  LockedFolder lock(dir_);
  const std::string why = lock.Lock();
  if (!why.empty()) GTEST_SKIP() << why;

  for (const std::string& target : {file, dir_ + "/new.txt"}) {
    const RunResult r = Save(target);
    EXPECT_EQ(r.status, 3) << target;
    EXPECT_EQ(r.err, "Cannot create file " + target + ": " + std::strerror(lock.Refusal()) + "\n");
    EXPECT_EQ(r.out, "");
  }
  lock.Unlock();
  EXPECT_EQ(ReadFile(file), old_);
  EXPECT_EQ(Contents(), std::vector<std::string>{"report.txt"});
}

TEST_F(CalcSaveFaults, FullDisk) {
  FullDisk disk(dir_);
  const std::string why = disk.Make("report.txt", old_);
  if (!why.empty()) GTEST_SKIP() << why;

  const RunResult r = Save(dir_ + "/report.txt");
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.err, std::string("Stream write error: ") + std::strerror(ENOSPC) + "\n");
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(ReadFile(dir_ + "/report.txt"), old_);
  EXPECT_EQ(Contents(), (std::vector<std::string>{"filler", "report.txt"}));
}

// One place that cannot take its file, found before or while writing, and no
// file of the run changes: neither those checked before it nor those after.
TEST_F(CalcSaveFaults, ARunSavesAllItsFilesOrNone) {
  struct Case {
    const char* what;
    std::function<std::string()> make;  // a reason when it cannot be made
    std::vector<std::string> args;
    std::string error;
  };
  const auto old_files = [this](std::vector<std::string> names) {
    return [this, names] {
      for (const std::string& name : names) {
        fs::create_directories(fs::path(dir_ + "/" + name).parent_path());
        std::ofstream(dir_ + "/" + name, std::ios::binary) << "old " << name;
      }
      return std::string();
    };
  };
  std::unique_ptr<FullDisk> disk;
  const std::string d = dir_ + "/";
  const Case cases[] = {
      {"-o onto a device",
       old_files({"s.cir", "plots/trials.svg"}),
       {"--spice", d + "s.cir", "--plot", d + "plots", "-o", "/dev/full"},
       "Cannot create file /dev/full: a character device, not a regular file"},
      {"a folder where the second picture goes",
       [&] {
         old_files({"plots/response.svg", "plots/trials.svg", "report.txt"})();
         return fs::create_directory(d + "plots/waveform.svg") ? "" : "mkdir";
       },
       {"--plot", d + "plots", "-o", d + "report.txt"},
       "Cannot create file " + d + "plots/waveform.svg: " + std::strerror(EISDIR)},
      {"new plot folders, then a bad report file",
       old_files({}),
       {"--plot", d + "new/plots", "-o", d + "missing/report.txt"},
       "Cannot create file " + d + "missing/report.txt: " + std::strerror(ENOENT)},
      {"a disk that fills up while the report is written",
       [&] {
         old_files({"s.cir"})();
         fs::create_directory(d + "full");
         disk = std::make_unique<FullDisk>(d + "full");
         return disk->Make("report.txt", old_);
       },
       {"--spice", d + "s.cir", "--plot", d + "plots", "-o", d + "full/report.txt"},
       std::string("Stream write error: ") + std::strerror(ENOSPC)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    disk.reset();
    fs::remove_all(dir_);
    ASSERT_EQ(::mkdir(dir_.c_str(), 0755), 0);
    if (const std::string why = c.make(); !why.empty()) {
      std::cout << "[ SKIPPED ] " << c.what << ": " << why << '\n';
      continue;
    }
    const auto before = Tree(dir_);
    const RunResult r = RunProgram(LCF_CALC, c.args);
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.err, c.error + "\n");
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(Tree(dir_), before);
  }
}

// Making a file needs write and search rights on its folder, not read: an
// ordinary user's folder of mode 333 takes every file of a run. Root may read
// any folder, so the run is an ordinary user's.
TEST_F(CalcSaveFaults, AFolderTheUserMayNotListTakesTheFiles) {
  const std::string folder = dir_ + "/drop";
  ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
  std::ofstream(folder + "/report.txt", std::ios::binary) << old_;
  std::string runner;
  if (const std::string why = BecomeOrdinaryUser(folder, &runner); !why.empty())
    GTEST_SKIP() << "cannot run as an ordinary user: " << why;
  if (!runner.empty()) {
    ASSERT_EQ(::chown((folder + "/report.txt").c_str(), kOrdinaryUser, kOrdinaryUser), 0);
    if (RunAs(runner, LCF_CALC, {"--version"}).status != 0) GTEST_SKIP() << "an ordinary user cannot run " << LCF_CALC;
    // --plot loads the drawing library from the build folder, which, like the
    // catalogues, may lie in a folder only its owner can enter.
    if (RunAs(runner, "/usr/bin/test", {"-r", LCF_PLOT_LIBRARY}).status != 0)
      GTEST_SKIP() << "an ordinary user cannot read " << LCF_PLOT_LIBRARY;
  }
  ASSERT_EQ(::chmod(folder.c_str(), 0333), 0);

  const std::string in = folder + "/";
  const std::vector<std::string> args = {"--catalogs", ReadableCatalogs(), "-o",     in + "report.txt",
                                         "--spice",    in + "s.cir",       "--plot", in + "plots"};
  const RunResult r = runner.empty() ? RunProgram(LCF_CALC, args) : RunAs(runner, LCF_CALC, args);
  ::chmod(folder.c_str(), 0755);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(ReadFile(folder + "/report.txt"), old_);
  EXPECT_EQ(ReadFile(folder + "/s.cir").rfind("* lcfilter design", 0), 0u);
  EXPECT_EQ(Tree(folder).size(), 6u) << "a temporary file was left";  // plots and its three pictures
}

// The places -o refuses, each left as it was, and the names it must take: any
// a folder takes, however long, and a private file stays private.
TEST_F(CalcSaveFaults, OnlyRegularFilesTheUserMayWriteAreReplaced) {
  struct Target {
    const char* what;
    std::string name;
    std::function<std::string(const std::string& path)> make;  // a reason when it cannot be made
    bool ordinary_user;
    std::string refusal;  // empty: saved
    mode_t mode = 0;      // of the saved file; 0: what the umask leaves
  };
  const auto nothing = [](const std::string&) { return std::string(); };
  const auto old_file = [this](mode_t mode) {
    return [this, mode](const std::string& path) {
      std::ofstream(path, std::ios::binary) << old_;
      if (::chmod(path.c_str(), mode) != 0) return std::string(std::strerror(errno));
      return ::geteuid() == 0 && ::chown(path.c_str(), kOrdinaryUser, kOrdinaryUser) != 0
                 ? std::string("chown: ") + std::strerror(errno)
                 : std::string();
    };
  };
  const Target targets[] = {
      {"the longest name a folder takes", std::string(255, 'r'), nothing, false, ""},
      {"a name too long", std::string(256, 'r'), nothing, false, std::strerror(ENAMETOOLONG)},
      {"a dangling symbolic link", "link.txt",
       [](const std::string& path) { return ::symlink("missing.txt", path.c_str()) == 0 ? "" : std::strerror(errno); },
       false, "a symbolic link to a file that does not exist"},
      {"a loop of symbolic links", "loop.txt",
       [](const std::string& path) { return ::symlink("loop.txt", path.c_str()) == 0 ? "" : std::strerror(errno); },
       false, std::strerror(ELOOP)},
      {"a FIFO", "fifo.txt",
       [](const std::string& path) { return ::mkfifo(path.c_str(), 0666) == 0 ? "" : std::strerror(errno); }, false,
       "a FIFO, not a regular file"},
      {"a read-only file (444)", "report.txt", old_file(0444), true, std::strerror(EACCES)},
      {"a private file (600)", "report.txt", old_file(0600), true, "", 0600},
  };
  for (const Target& t : targets) {
    SCOPED_TRACE(t.what);
    fs::remove_all(dir_);
    ASSERT_EQ(::mkdir(dir_.c_str(), 0755), 0);
    std::string runner;
    if (t.ordinary_user) {
      const std::string why = BecomeOrdinaryUser(dir_, &runner);
      if (!why.empty()) {
        std::cout << "[ SKIPPED ] " << t.what << ": cannot run as an ordinary user: " << why << '\n';
        continue;
      }
    }
    const std::string path = dir_ + "/" + t.name;
    const std::string why = t.make(path);
    if (!why.empty()) {
      std::cout << "[ SKIPPED ] " << t.what << ": " << why << '\n';
      continue;
    }
    struct stat before {};
    const bool existed = ::lstat(path.c_str(), &before) == 0;
    const std::vector<std::string> contents = Contents();

    std::vector<std::string> args = {"-o", path};
    if (!runner.empty()) {
      if (RunAs(runner, LCF_CALC, {"--version"}).status != 0) {
        std::cout << "[ SKIPPED ] " << t.what << ": an ordinary user cannot run " << LCF_CALC << '\n';
        continue;
      }
      args.insert(args.begin(), {"--catalogs", ReadableCatalogs()});
    }
    const RunResult r = runner.empty() ? RunProgram(LCF_CALC, args) : RunAs(runner, LCF_CALC, args);
    if (!t.refusal.empty()) {
      EXPECT_EQ(r.status, 3);
      EXPECT_EQ(r.err, "Cannot create file " + path + ": " + t.refusal + "\n");
      struct stat after {};
      EXPECT_EQ(::lstat(path.c_str(), &after) == 0, existed);
      if (existed) {
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_ino, before.st_ino);
      }
      EXPECT_EQ(Contents(), contents) << "a file was left or made";
      continue;
    }
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(ReadFile(path), old_);
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(after.st_mode & 07777, t.mode ? t.mode : 0666 & ~mask);
    EXPECT_EQ(Contents().size(), contents.size() + (existed ? 0 : 1)) << "a temporary file was left";
  }
}

}  // namespace
}  // namespace lcf::test
