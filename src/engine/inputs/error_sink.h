#pragma once
#include <string>
#include <vector>

namespace lcf {

// Where the input check reports a failed rule: the desktop program shows a modal
// error box per call, the command-line program prints a line.
class ErrorSink {
 public:
  virtual ~ErrorSink() = default;
  virtual void ShowError(const std::string& text) = 0;
};

struct CollectingErrorSink final : ErrorSink {
  std::vector<std::string> messages;
  void ShowError(const std::string& text) override { messages.push_back(text); }
};

}  // namespace lcf
