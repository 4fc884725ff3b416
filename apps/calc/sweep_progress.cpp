#include "calc/sweep_progress.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>

#include "base/csv.h"
#include "calc/sweep.h"

namespace lcf::cli {
namespace {

// Often enough to look alive, seldom enough not to slow a terminal.
constexpr std::chrono::milliseconds kInterval(250);

void WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n <= 0) return;  // a progress line is no output: a failure loses nothing
    done += static_cast<size_t>(n);
  }
}

}  // namespace

ProgressLine::ProgressLine(int fd, std::optional<size_t> total, Clock::duration delay)
    : fd_(fd), total_(total), active_(::isatty(fd) == 1), next_(start_ + delay) {}

void ProgressLine::Update(size_t rows) {
  if (!active_) return;
  const Clock::time_point now = Clock::now();
  if (now < next_) return;
  next_ = now + kInterval;
  const double seconds = std::chrono::duration<double>(now - start_).count();
  // "\033[K" erases what a longer line before left to the right.
  WriteAll(fd_, "\r" + ProgressText(rows, total_, seconds) + "\033[K");
  shown_ = true;
}

void ProgressLine::Clear() {
  if (shown_) WriteAll(fd_, "\r\033[K");
  shown_ = false;
}

std::string ProgressText(size_t rows, std::optional<size_t> total, double seconds) {
  std::string text = "lcfilter-calc: sweep: " + std::to_string(rows);
  if (total) text += " of " + std::to_string(*total);
  text += " rows";
  if (seconds > 0) text += ", " + std::to_string(std::lround(static_cast<double>(rows) / seconds)) + " rows/s";
  return text;
}

std::optional<size_t> CountSweepRows(const std::string& path) {
  if (path == "-") return std::nullopt;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  std::optional<size_t> rows;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    try {
      csv::FdSource source(fd);
      csv::Reader reader(source);
      reader.SetSeparator(SweepFieldSeparator(reader.Lookahead(csv::Limits{}.record_bytes)));
      csv::Record record;
      size_t records = 0;
      while (reader.Next(record)) ++records;
      rows = records ? records - 1 : 0;
    } catch (const std::exception&) {  // the sweep itself will report what is wrong
    }
  }
  ::close(fd);
  return rows;
}

}  // namespace lcf::cli
