#pragma once
// Runs lcfilter-catalog in a scratch folder of its own.
#include <dirent.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace lcf::test {

struct ToolRun {
  int status = -1;  // exit status
  std::string out;  // standard output
  std::string err;  // standard error
};

class ToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "lcf-catalog-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern + "/";
  }
  void TearDown() override { std::ignore = std::system(("rm -rf '" + dir_ + "'").c_str()); }

  std::string Path(const std::string& name) const { return dir_ + name; }
  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(Path(name), std::ios::binary) << text;
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    if (DIR* d = ::opendir(dir_.c_str())) {
      while (dirent* e = ::readdir(d))
        if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.push_back(e->d_name);
      ::closedir(d);
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  // The tool with these arguments (each quoted for the shell), run by
  // `runner` when one is given (a command that drops privileges).
  ToolRun Tool(const std::vector<std::string>& args, const std::string& runner = "") const {
    std::string command = runner + "'" LCF_TOOL "'";
    for (const std::string& a : args) command += " '" + a + "'";
    command += " >'" + dir_ + ".out' 2>'" + dir_ + ".err'";
    ToolRun run;
    const int raw = std::system(command.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = Read(dir_ + ".out");
    run.err = Read(dir_ + ".err");
    std::remove((dir_ + ".out").c_str());
    std::remove((dir_ + ".err").c_str());
    return run;
  }

  std::string dir_;
};

}  // namespace lcf::test
