#pragma once
// The one error box of the program: modal, error icon, title "Error", the
// text and a single "OK" button. Tests replace it so that nothing blocks.
#include <QString>
#include <functional>
#include <string>

#include "engine/inputs/error_sink.h"

namespace lcf {

using ErrorBoxHandler = std::function<void(const QString& text)>;

// Shows the text in the error box and returns once it is dismissed.
void ShowErrorBox(const QString& text);
// Routes every later ShowErrorBox call to the handler (an empty handler
// restores the real box); returns the handler that was in place.
ErrorBoxHandler SetErrorBoxHandler(ErrorBoxHandler handler);

// The input check's messages, one error box each.
class ErrorBoxSink final : public ErrorSink {
 public:
  void ShowError(const std::string& text) override { ShowErrorBox(QString::fromStdString(text)); }
};

}  // namespace lcf
