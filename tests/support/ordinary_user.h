#pragma once
// Running a program as a user without privileges, so that file permissions
// can be tested where the tests run as root.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "run_program.h"

namespace lcf::test {

// A user without privileges, for what permissions stop: the tests may run as
// root, whom none stop.
inline constexpr uid_t kOrdinaryUser = 65534;

// Readies `folder` for a program run as an ordinary user: as root, hands the
// folder to kOrdinaryUser and sets `runner` to the command that runs a program
// as that user; otherwise leaves both alone. Empty when ready; otherwise why not.
inline std::string BecomeOrdinaryUser(const std::string& folder, std::string* runner) {
  runner->clear();
  if (::geteuid() != 0) return "";
  if (::access("/usr/bin/setpriv", X_OK) != 0) return "no /usr/bin/setpriv";
  if (::chown(folder.c_str(), kOrdinaryUser, kOrdinaryUser) != 0) return std::string("chown: ") + std::strerror(errno);
  *runner = "/usr/bin/setpriv";
  return "";
}

// `program` run by BecomeOrdinaryUser's runner.
inline RunResult RunAs(const std::string& runner, const std::string& program, const std::vector<std::string>& args) {
  std::vector<std::string> all = {"--reuid=" + std::to_string(kOrdinaryUser),
                                  "--regid=" + std::to_string(kOrdinaryUser), "--clear-groups", "--", program};
  all.insert(all.end(), args.begin(), args.end());
  return RunProgram(runner, all);
}

}  // namespace lcf::test
