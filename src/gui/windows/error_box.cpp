#include "gui/windows/error_box.h"

#include <QMessageBox>

namespace lcf {
namespace {

ErrorBoxHandler& Handler() {
  static ErrorBoxHandler handler;
  return handler;
}

}  // namespace

void ShowErrorBox(const QString& text) {
  if (Handler()) {
    Handler()(text);
    return;
  }
  // No parent: the box is centred on the screen and, run by exec(), modal to
  // the whole application, so no second press can start behind it.
  QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"), text, QMessageBox::Ok);
  box.exec();
}

ErrorBoxHandler SetErrorBoxHandler(ErrorBoxHandler handler) {
  ErrorBoxHandler previous = std::move(Handler());
  Handler() = std::move(handler);
  return previous;
}

}  // namespace lcf
