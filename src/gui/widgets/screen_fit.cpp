#include "gui/widgets/screen_fit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <climits>

namespace lcf {
namespace {

// Between two windows side by side, so that their frames do not merge.
constexpr int kGap = 8;

// `rect` moved as little as possible to lie within `area`; its top left
// corner at the area's where it is larger.
QRect Clamped(QRect rect, const QRect& area) {
  rect.moveLeft(std::max(area.left(), std::min(rect.left(), area.right() + 1 - rect.width())));
  rect.moveTop(std::max(area.top(), std::min(rect.top(), area.bottom() + 1 - rect.height())));
  return rect;
}

qint64 Overlap(const QRect& a, const QRect& b) {
  const QRect common = a.intersected(b);
  return common.isEmpty() ? 0 : qint64(common.width()) * common.height();
}

}  // namespace

QMargins FrameMargins(const QWidget& window) {
  if (!window.isVisible()) return kFrameAllowance;
  const QRect frame = window.frameGeometry(), client = window.geometry();
  const QMargins measured(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                          frame.bottom() - client.bottom());
  // The offscreen platform and some window managers report no frame at all.
  return measured.isNull() ? kFrameAllowance : measured;
}

QRect AvailableArea(const QWidget& window) {
  const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

QSize ClientRoom(const QRect& area, const QMargins& frame) {
  return area.marginsRemoved(frame).size().expandedTo(QSize(1, 1));
}

QPoint PlaceBeside(const QRect& anchor, const QSize& size, const QRect& area) {
  const QRect beside[] = {
      QRect(QPoint(anchor.right() + 1 + kGap, anchor.top()), size),
      QRect(QPoint(anchor.left() - kGap - size.width(), anchor.top()), size),
      QRect(QPoint(anchor.left(), anchor.bottom() + 1 + kGap), size),
      QRect(QPoint(anchor.left(), anchor.top() - kGap - size.height()), size),
  };
  // Only across the side it lies on is a place kept; along it, the area rules.
  for (int side = 0; side < 4; ++side) {
    const QRect place = Clamped(beside[side], area);
    const bool across_kept = side < 2 ? place.left() == beside[side].left() : place.top() == beside[side].top();
    if (across_kept && area.contains(place) && !place.intersects(anchor)) return place.topLeft();
  }
  QRect best;
  qint64 least = LLONG_MAX;
  const QRect corners[] = {QRect(area.topRight() - QPoint(size.width() - 1, 0), size),
                           QRect(area.bottomRight() - QPoint(size.width() - 1, size.height() - 1), size),
                           QRect(area.topLeft(), size),
                           QRect(area.bottomLeft() - QPoint(0, size.height() - 1), size)};
  for (const QRect& candidate : {beside[0], beside[1], beside[2], beside[3], corners[0], corners[1], corners[2],
                                 corners[3]}) {
    const QRect place = Clamped(candidate, area);
    const qint64 covered = Overlap(place, anchor);
    if (covered < least) least = covered, best = place;
  }
  return best.topLeft();
}

QScrollArea* NewFittingScrollArea(QWidget& window) {
  auto* scroll = new QScrollArea(&window);
  scroll->setObjectName(QStringLiteral("FitScroll"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  // Not a stop of the tab order: the keys go to the controls it holds.
  scroll->setFocusPolicy(Qt::NoFocus);
  auto* layout = new QVBoxLayout(&window);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scroll);
  return scroll;
}

}  // namespace lcf
