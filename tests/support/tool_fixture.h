#pragma once
// Runs lcfilter-catalog in a scratch folder of its own.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "support/temp_dir.h"

namespace lcf::test {

struct ToolRun {
  int status = -1;  // exit status
  std::string out;  // standard output
  std::string err;  // standard error
};

class ToolTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return dir_ + name; }
  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(Path(name), std::ios::binary) << text;
  }
  static std::string Read(const std::string& path) { return ReadBytes(path); }
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    std::error_code unreadable;  // then none
    for (const auto& entry : std::filesystem::directory_iterator(dir_, unreadable))
      names.push_back(entry.path().filename());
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

  TempDir temp_;
  const std::string dir_ = temp_.path();  // with a trailing '/'
};

}  // namespace lcf::test
