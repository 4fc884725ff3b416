#pragma once
// Runs a program with its output captured, in an environment whose regional
// settings the test chooses.
#include <string>
#include <utility>
#include <vector>

namespace lcf::test {

struct RunResult {
  int status = -1;  // the exit status, or 128 + the signal that ended it
  std::string out, err;
};

struct RunSettings {
  // Replace LANG, LANGUAGE and every LC_* variable of the test's environment.
  std::vector<std::pair<std::string, std::string>> locale = {{"LANG", "ru_RU.UTF-8"}};
  // Largest file the program may write, in bytes (RLIMIT_FSIZE); -1 for none.
  long file_size_limit = -1;
};

RunResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                     const RunSettings& settings = {});

}  // namespace lcf::test
