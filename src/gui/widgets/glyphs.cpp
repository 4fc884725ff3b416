#include "gui/widgets/glyphs.h"

#include <QPainter>
#include <QPainterPath>

namespace lcf {
namespace {

QImage Transparent(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

// A picture of width x height logical pixels with as many device pixels as
// `ratio` asks for, and a painter on it in logical pixels: the drawing is made
// at the screen's resolution instead of being enlarged afterwards. Lines stay
// unsmoothed, so at whole ratios they come out as sharp as at 100 %.
struct Canvas {
  Canvas(int width, int height, qreal ratio)
      : image(Transparent(qRound(width * ratio), qRound(height * ratio))), painter(&image) {
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.scale(ratio, ratio);
  }
  QImage Done() {
    painter.end();
    return image;
  }
  QImage image;
  QPainter painter;
};

QPixmap Glyph(void (*draw)(QPainter&), qreal ratio) {
  Canvas canvas(16, 16, ratio);
  draw(canvas.painter);
  QPixmap pixmap = QPixmap::fromImage(canvas.Done());
  pixmap.setDevicePixelRatio(ratio);
  return pixmap;
}

// Pixel-exact outlines: a 1-pixel pen drawn without antialiasing covers the
// pixels of its integer coordinates.
void Line(QPainter& p, int x1, int y1, int x2, int y2) { p.drawLine(x1, y1, x2, y2); }

void Dot(QPainter& p, int cx, int cy) {
  p.fillRect(cx - 1, cy - 2, 3, 5, Qt::black);
  p.fillRect(cx - 2, cy - 1, 5, 3, Qt::black);
}

}  // namespace

QImage SchemeImage(qreal ratio) {
  Canvas canvas(99, 84, ratio);
  QPainter& p = canvas.painter;
  p.setPen(QPen(Qt::black, 1));
  constexpr int kTop = 28, kBottom = 72;

  // Input terminals and the lower rail.
  Dot(p, 6, kTop);
  Dot(p, 6, kBottom);
  Line(p, 6, kBottom, 90, kBottom);

  // Series inductor: four loops on the upper rail.
  Line(p, 6, kTop, 20, kTop);
  for (int i = 0; i < 4; ++i) p.drawArc(20 + i * 8, kTop - 4, 8, 8, 0, 180 * 16);
  Line(p, 52, kTop, 90, kTop);
  // "L" above the loops.
  Line(p, 33, 8, 33, 18);
  Line(p, 33, 18, 39, 18);

  // Shunt capacitor from the junction on the upper rail to the lower rail.
  Dot(p, 66, kTop);
  Dot(p, 66, kBottom);
  Line(p, 66, kTop, 66, 46);
  p.fillRect(57, 46, 19, 2, Qt::black);
  p.fillRect(57, 53, 19, 2, Qt::black);
  Line(p, 66, 55, 66, kBottom);
  // "C" beside the plates.
  p.drawArc(78, 44, 8, 12, 45 * 16, 270 * 16);

  // Output terminals.
  Dot(p, 90, kTop);
  Dot(p, 90, kBottom);
  QImage image = canvas.Done();
  image.setDevicePixelRatio(ratio);
  return image;
}

namespace {

void DrawCalculator(QPainter& p) {
  p.setPen(QColor(40, 40, 40));
  p.setBrush(QColor(170, 170, 170));
  p.drawRect(2, 0, 11, 15);
  p.setBrush(QColor(150, 210, 150));
  p.drawRect(4, 2, 7, 3);
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col)
      p.fillRect(4 + col * 3, 7 + row * 3, 2, 2, row == 2 && col == 2 ? QColor(200, 40, 40) : QColor(40, 40, 40));
}

void DrawSave(QPainter& p) {
  // The floppy disk.
  p.setPen(QColor(20, 20, 60));
  p.setBrush(QColor(40, 60, 150));
  p.drawRect(4, 6, 11, 9);
  p.fillRect(7, 7, 6, 3, QColor(230, 230, 230));
  p.fillRect(6, 12, 7, 3, QColor(120, 120, 120));
  // The sheet of text.
  p.setPen(QColor(60, 60, 60));
  p.setBrush(Qt::white);
  p.drawRect(0, 0, 7, 8);
  for (int y = 2; y <= 6; y += 2) p.drawLine(2, y, 5, y);
  // The red arrow down into the disk.
  const QColor red(210, 20, 20);
  p.fillRect(10, 0, 2, 4, red);
  p.fillRect(7, 4, 8, 1, red);
  p.fillRect(8, 5, 6, 1, red);
  p.fillRect(9, 6, 4, 1, red);
  p.fillRect(10, 7, 2, 1, red);
}

void DrawPrint(QPainter& p) {
  // The sheet standing in the printer.
  p.setPen(QColor(60, 60, 60));
  p.setBrush(Qt::white);
  p.drawRect(4, 0, 8, 8);
  for (int y = 2; y <= 6; y += 2) p.drawLine(6, y, 10, y);
  // The body with its paper slot and a lamp.
  p.setBrush(QColor(180, 180, 180));
  p.drawRect(0, 7, 15, 6);
  p.setPen(QColor(40, 40, 40));
  p.drawLine(3, 9, 12, 9);
  p.fillRect(12, 11, 2, 1, QColor(40, 170, 40));
  p.setPen(QColor(60, 60, 60));
  p.setBrush(QColor(120, 120, 120));
  p.drawRect(2, 13, 11, 2);
}

void DrawClose(QPainter& p) {
  // A door frame with the door swung open and an arrow leaving through it.
  p.setPen(QColor(60, 40, 20));
  p.setBrush(QColor(235, 225, 200));
  p.drawRect(1, 1, 8, 14);
  p.setBrush(QColor(150, 90, 40));
  QPolygon door;
  door << QPoint(1, 1) << QPoint(6, 3) << QPoint(6, 15) << QPoint(1, 15);
  p.drawPolygon(door);
  p.fillRect(4, 8, 1, 2, QColor(250, 220, 80));
  const QColor green(20, 140, 40);
  p.fillRect(8, 7, 5, 2, green);
  p.setPen(green);
  p.drawLine(12, 4, 15, 7);
  p.drawLine(12, 11, 15, 8);
  p.drawLine(12, 5, 12, 10);
  p.drawLine(13, 6, 13, 9);
  p.drawLine(14, 7, 14, 8);
}

}  // namespace

QPixmap CalculatorGlyph(qreal ratio) { return Glyph(DrawCalculator, ratio); }
QPixmap SaveGlyph(qreal ratio) { return Glyph(DrawSave, ratio); }
QPixmap PrintGlyph(qreal ratio) { return Glyph(DrawPrint, ratio); }
QPixmap CloseGlyph(qreal ratio) { return Glyph(DrawClose, ratio); }

QIcon GlyphIcon(QPixmap (*glyph)(qreal ratio)) {
  QIcon icon;
  // A button asks for 16 x 16 times its screen's ratio; each common ratio
  // finds its own drawing, any other the nearest one, scaled.
  for (qreal ratio : kGlyphRatios) {
    QPixmap pixmap = glyph(ratio);
    pixmap.setDevicePixelRatio(1);
    icon.addPixmap(pixmap);
  }
  return icon;
}

QImage ProgramIconImage(int size) {
  QImage image = Transparent(size, size);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, true);
  // Drawn on a 64-unit grid, the grid of share/lcfilter.svg.
  p.scale(size / 64.0, size / 64.0);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x1f, 0x5f, 0x8b));
  p.drawRoundedRect(QRectF(2, 2, 60, 60), 10, 10);

  QPen pen(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  QPainterPath rails;
  rails.moveTo(8, 20);
  rails.lineTo(13, 20);
  for (int i = 0; i < 3; ++i) rails.arcTo(QRectF(13 + i * 9, 15.5, 9, 9), 180, -180);
  rails.lineTo(56, 20);
  rails.moveTo(8, 48);
  rails.lineTo(56, 48);
  rails.moveTo(47, 20);
  rails.lineTo(47, 30);
  rails.moveTo(47, 37);
  rails.lineTo(47, 48);
  p.drawPath(rails);
  p.drawLine(QPointF(39, 30), QPointF(55, 30));
  p.drawLine(QPointF(39, 37), QPointF(55, 37));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xff, 0xc8, 0x3d));
  for (QPointF c : {QPointF(8, 20), QPointF(8, 48), QPointF(56, 20), QPointF(56, 48)}) p.drawEllipse(c, 3.5, 3.5);
  return image;
}

QIcon ProgramIcon() {
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64, 128, 256}) icon.addPixmap(QPixmap::fromImage(ProgramIconImage(size)));
  return icon;
}

}  // namespace lcf
