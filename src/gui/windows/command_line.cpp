/*
 * Answers the desktop program's command line before any window exists: AnswerWithoutWindows prints
 * the help or version, and RefuseLeftArguments turns whatever Qt left into a usage error on
 * standard error.
 */
#include "gui/windows/command_line.h"

#include <cstdio>

namespace lcf {
namespace {

// Returns 0 only when the flush succeeded and stdout has no error flag, so a failed write gives
// exit status 1.
int Print(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}

}  // namespace

std::optional<int> AnswerWithoutWindows(const std::vector<std::string>& args) {
  for (const std::string& arg : args) {
    // What follows "--" is no option, so "lcfilter -- --help" starts the windows.
    if (arg == "--") break;
    if (arg == "--help" || arg == "-h") return Print(DesktopHelpText());
    if (arg == "--version" || arg == "-V") return Print("lcfilter " LCF_VERSION "\n");
  }
  return std::nullopt;
}

std::optional<int> RefuseLeftArguments(const std::vector<std::string>& left) {
  if (left.empty()) return std::nullopt;
  const std::string& arg = left.front();
  // Only the first leftover is told: "-x" gives "unknown option", "foo" gives "unexpected
  // argument".
  const char* what = !arg.empty() && arg[0] == '-' ? "unknown option" : "unexpected argument";
  std::fprintf(stderr, "lcfilter: %s '%s'\nTry 'lcfilter --help' for more information.\n", what, arg.c_str());
  return kUsageStatus;
}

std::string DesktopHelpText() {
  return R"(Usage: lcfilter [QT-OPTION]...
Design the LC smoothing filter between a rectifier and its load in a window,
from the parts of the four catalogues. lcfilter-calc makes the same design
from the command line.

Options:
  -h, --help               print this help and exit
  -V, --version            print the version and exit
and the options every Qt program takes, such as -platform NAME and -style NAME.

Exit status:
  0   the main window was closed
  64  bad usage: an option neither lcfilter nor Qt knows, or an argument
)";
}

}  // namespace lcf
