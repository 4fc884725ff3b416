#pragma once
// Runs lcfilter-catalog in a scratch folder of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "ordinary_user.h"
#include "run_program.h"
#include "support/temp_dir.h"

namespace lcf::test {

using ToolRun = RunResult;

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

  // The tool with these arguments, run by `runner` when one is given (see
  // BecomeOrdinaryUser).
  static ToolRun Tool(const std::vector<std::string>& args, const std::string& runner = "") {
    return runner.empty() ? RunProgram(LCF_TOOL, args) : RunAs(runner, LCF_TOOL, args);
  }

  TempDir temp_;
  const std::string dir_ = temp_.path();  // with a trailing '/'
};

}  // namespace lcf::test
