#include "gui/widgets/sharp_picture.h"

#include <QEvent>
#include <QPixmap>

namespace lcf {

SharpPicture::SharpPicture(Drawing drawing, QWidget* parent) : QLabel(parent), drawing_(std::move(drawing)) {
  DrawForScreen();
}

bool SharpPicture::event(QEvent* event) {
  // Qt 6.4 tells a widget of a move to another screen only by its internal
  // event; a show catches a ratio that changed while the window was hidden.
  if (event->type() == QEvent::ScreenChangeInternal || event->type() == QEvent::Show) DrawForScreen();
  return QLabel::event(event);
}

void SharpPicture::DrawForScreen() {
  const qreal ratio = devicePixelRatioF();
  if (!pixmap().isNull() && qFuzzyCompare(pixmap().devicePixelRatio(), ratio)) return;
  setPixmap(QPixmap::fromImage(drawing_(ratio)));
}

}  // namespace lcf
