/*
 * Runs a program as a child process with its standard output and error captured through two pipes,
 * its locale variables replaced by the settings' ones, and an optional file size limit. The parent
 * reads both pipes together until each closes, then reaps the child and turns its status into one
 * number.
 */
#include "run_program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

extern char** environ;

namespace lcf::test {
namespace {

bool IsLocaleVariable(const char* entry) {
  return std::strncmp(entry, "LANG=", 5) == 0 || std::strncmp(entry, "LANGUAGE=", 9) == 0 ||
         std::strncmp(entry, "LC_", 3) == 0;
}

}  // namespace

RunResult RunProgram(const std::string& program, const std::vector<std::string>& args, const RunSettings& settings) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (!IsLocaleVariable(*e)) env.emplace_back(*e);
  for (const auto& [name, value] : settings.locale) env.push_back(name + "=" + value);
  std::vector<char*> envp, argv;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  // Copied so that argv can hold the non-const char pointers execve takes.
  std::vector<std::string> arg_copy = args;
  std::string name = program;
  argv.push_back(name.data());
  for (std::string& a : arg_copy) argv.push_back(a.data());
  argv.push_back(nullptr);

  int out_pipe[2], err_pipe[2];
  // O_CLOEXEC keeps the pipe ends out of the executed program; dup2 onto 1 and 2 clears the flag
  // for those two.
  if (::pipe2(out_pipe, O_CLOEXEC) != 0 || ::pipe2(err_pipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork");
  if (pid == 0) {
    ::dup2(out_pipe[1], 1);
    ::dup2(err_pipe[1], 2);
    if (settings.file_size_limit >= 0) {
      // Past the limit a write fails with EFBIG instead of ending the program.
      ::signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{static_cast<rlim_t>(settings.file_size_limit), static_cast<rlim_t>(settings.file_size_limit)};
      ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ::execve(program.c_str(), argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(out_pipe[1]);
  ::close(err_pipe[1]);

  RunResult result;
  pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
  std::string* sinks[2] = {&result.out, &result.err};
  int open = 2;
  // Reading both pipes in one poll loop keeps the child from blocking on a full pipe while the
  // parent waits on the other.
  while (open > 0) {
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      char buffer[65536];
      const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
      // A read of 0 (end) or an error other than EINTR closes that pipe; EINTR is retried on the
      // next poll.
      if (n > 0) {
        sinks[i]->append(buffer, static_cast<size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        ::close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      }
    }
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A child ended by signal 9 gives 137; a failed execve gives 127.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

}  // namespace lcf::test
