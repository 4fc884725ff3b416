#pragma once
// The line on a terminal that tells how far a long sweep has come.
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

namespace lcf::cli {

// Shows "lcfilter-calc: sweep: 1200 of 50000 rows, 3800 rows/s" on `fd` when
// `fd` is a terminal and the sweep has run longer than `delay`, at most a few
// times a second, each time over the last; Clear() removes it. Nothing is
// written when `fd` is no terminal: a log file gets no carriage returns.
class ProgressLine {
 public:
  using Clock = std::chrono::steady_clock;
  ProgressLine(int fd, std::optional<size_t> total, Clock::duration delay);
  bool active() const { return active_; }
  void Update(size_t rows);
  void Clear();

 private:
  int fd_;
  std::optional<size_t> total_;
  bool active_;
  bool shown_ = false;
  Clock::time_point start_ = Clock::now();
  Clock::time_point next_;
};

// The text of the line, without the carriage return: `total` when it is known.
std::string ProgressText(size_t rows, std::optional<size_t> total, double seconds);

// How many records follow the header of the sweep file `path`, read once
// through; nothing for standard input or anything but a regular file.
std::optional<size_t> CountSweepRows(const std::string& path);

}  // namespace lcf::cli
