#include "plot/chart_svg.h"

#include <QBuffer>
#include <QChart>
#include <QCoreApplication>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QSvgGenerator>

namespace lcf::plot {

QByteArray ChartSvg(QChart& chart, const QString& title, QSize size) {
  // No view and no window: a scene of its own lays the chart out, so that a
  // program without a display (and a window that shows the chart elsewhere at
  // another size) can draw it. Only the chart's own layout requests are
  // delivered; a caller's other events wait for its event loop.
  QGraphicsScene scene;
  scene.addItem(&chart);
  const QRectF area(QPointF(0, 0), size);
  chart.setGeometry(area);
  QCoreApplication::sendPostedEvents(&chart, QEvent::LayoutRequest);
  if (chart.layout()) chart.layout()->activate();

  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setSize(size);
  svg.setViewBox(area);
  svg.setTitle(title);
  // The fonts were measured at the screen's resolution; the picture keeps it,
  // or every text would come out smaller than the room left for it.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) svg.setResolution(qRound(screen->logicalDotsPerInch()));
  QPainter painter(&svg);
  painter.setRenderHint(QPainter::Antialiasing);
  scene.render(&painter, area, area);
  painter.end();
  scene.removeItem(&chart);
  return buffer.data();
}

}  // namespace lcf::plot
