#pragma once
// One run of ngspice in batch mode as a process of its own: its files in a
// private temporary folder, the process and whatever it starts in a process
// group of their own, and nothing of either left behind by the time limit or by
// a signal that ends the program.
#include <string>

namespace lcf::check {

struct NgspiceRun {
  enum class Ending {
    kExited,     // `code` is the exit status
    kSignalled,  // `code` is the signal that ended it
    kUnknown,    // something else in the program collected the exit status
  };
  Ending ending = Ending::kUnknown;
  int code = 0;
  std::string output;  // standard output
  std::string errors;  // standard error: its progress and its complaints

  bool ExitedCleanly() const { return ending == Ending::kExited && code == 0; }
};

// "ended with exit status 1", "was ended by signal 11 (Segmentation fault)".
std::string EndingText(const NgspiceRun& run);

// Runs `ngspice -b -n` (no user's .spiceinit) on the netlist. Throws CalcError
// with the reason when ngspice is missing, cannot be started, or is still
// running after `timeout_seconds` (then it is killed with its process group).
NgspiceRun RunNgspiceProcess(const std::string& netlist, int timeout_seconds);

}  // namespace lcf::check
