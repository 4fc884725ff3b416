#include "gui/widgets/button_keys.h"

#include <QAbstractButton>
#include <QKeyEvent>

namespace lcf {
namespace {

class EnterPresses final : public QObject {
 public:
  explicit EnterPresses(QAbstractButton& button) : QObject(&button), button_(button) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &button_ || event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    // A modifier makes it another command, and a held key presses once.
    if (key->modifiers() & ~Qt::KeypadModifier || key->isAutoRepeat()) return false;
    if (button_.isEnabled()) button_.animateClick();
    return true;
  }

 private:
  QAbstractButton& button_;
};

}  // namespace

void PressOnEnter(QAbstractButton& button) { button.installEventFilter(new EnterPresses(button)); }

}  // namespace lcf
