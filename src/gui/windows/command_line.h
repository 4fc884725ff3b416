#pragma once
// What the desktop program answers from its command line alone, before it
// needs a display: --help, --version and bad usage.
#include <optional>
#include <string>
#include <vector>

namespace lcf {

// EX_USAGE, the status every program of lcfilter exits with for bad usage.
inline constexpr int kUsageStatus = 64;

// The exit status when the arguments (argv[1..]) are answered without the
// windows: 0 after printing the help or the version to standard output.
// Nothing when the program is to start; the options Qt takes are left to it.
std::optional<int> AnswerWithoutWindows(const std::vector<std::string>& args);

// The arguments Qt left after taking its own: any is bad usage, told on
// standard error with the exit status to return.
std::optional<int> RefuseLeftArguments(const std::vector<std::string>& left);

std::string DesktopHelpText();

}  // namespace lcf
