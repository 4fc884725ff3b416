/*
 * Lays plain text onto printed pages. PrintLines picks a font with PrintFont, opens a QPainter on
 * the device, wraps it in a PainterSurface and feeds each line to a TextOutput. TextOutput keeps
 * the pen position (x_, y_), the height of the current line and an ok_ flag. Write splits text at
 * control characters, Piece wraps runs at the right edge, NewLine advances and turns the page near
 * the bottom, and NewPage resets the position. Once a page fails to begin, ok_ stays false and
 * later calls draw nothing.
 */
#include "gui/widgets/text_printer.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <cmath>

namespace lcf {
namespace {

bool IsControl(QChar c) { return c == u'\r' || c == u'\n' || c == u'\t' || c == u'\f'; }

// Widths and heights come from font metrics taken for the device, so every size here is in device
// pixels.
class PainterSurface final : public TextSurface {
 public:
  PainterSurface(QPainter& painter, QPagedPaintDevice& device, const QFont& font)
      : painter_(painter), device_(device), metrics_(font, &device) {
    painter_.setFont(font);
    painter_.setPen(Qt::black);
  }
  qreal PageWidth() const override { return device_.width(); }
  qreal PageHeight() const override { return device_.height(); }
  qreal TextWidth(const QString& text) const override { return metrics_.horizontalAdvance(text); }
  qreal TextHeight() const override { return metrics_.height(); }
  qreal AverageCharWidth() const override { return metrics_.averageCharWidth(); }
  void DrawText(qreal x, qreal y, const QString& text) override {
    // DrawText is given the cell's top while QPainter::drawText wants the baseline, so the ascent
    // is added.
    painter_.drawText(QPointF(x, y + metrics_.ascent()), text);
  }
  bool NewPage() override { return device_.newPage(); }

 private:
  QPainter& painter_;
  QPagedPaintDevice& device_;
  QFontMetricsF metrics_;
};

}  // namespace

bool TextOutput::Write(const QString& text) {
  qsizetype start = 0;
  // `start` marks the first character of the pending run of ordinary text; each control character
  // flushes that run through Piece before acting.
  for (qsizetype i = 0; i < text.size() && ok_; ++i) {
    if (!IsControl(text[i])) continue;
    if (i > start) Piece(text.mid(start, i - start));
    start = i + 1;
    if (!ok_) break;
    switch (text[i].unicode()) {
      case u'\n':
        NewLine();
        break;
      case u'\t': {
        const qreal tab = 8 * surface_.AverageCharWidth();
        // Example: an average width of 10 gives tab = 80; at x_ = 95, floor(95 / 80) + 1 = 2, so
        // x_ becomes 160. A zero width leaves x_ unchanged.
        const qreal next = tab > 0 ? (std::floor(x_ / tab) + 1) * tab : x_;
        if (next > surface_.PageWidth())
          NewLine();
        else
          x_ = next;
        break;
      }
      case u'\f':
        NewPage();
        break;
      default:  // CR only ends the piece of text
        break;
    }
  }
  if (ok_ && start < text.size()) Piece(text.mid(start));
  return ok_;
}

bool TextOutput::Piece(QString text) {
  while (!text.isEmpty() && ok_) {
    const qreal room = surface_.PageWidth() - x_;
    qsizetype fit = text.size();
    // A run that fits whole is drawn at once; otherwise a binary search finds how many characters
    // fit in `room`.
    if (surface_.TextWidth(text) > room) {
      // The longest head that fits; heads only grow wider with more characters.
      qsizetype lo = 0, hi = text.size();
      while (lo < hi) {
        // Rounding mid up means `lo = mid` always moves, so the search ends with lo at the longest
        // fitting head.
        const qsizetype mid = (lo + hi + 1) / 2;
        if (surface_.TextWidth(text.left(mid)) <= room)
          lo = mid;
        else
          hi = mid - 1;
      }
      fit = lo;
      // The head never ends between the two halves of a surrogate pair.
      if (fit > 0 && text[fit - 1].isHighSurrogate()) --fit;
      // A character wider than the whole page still goes on a line of its own.
      if (fit == 0 && x_ == 0) fit = text[0].isHighSurrogate() && text.size() > 1 ? 2 : 1;
    }
    // With fit 0 and x_ > 0 nothing is drawn; the line breaks and the run is tried again from the
    // left edge.
    if (fit > 0) {
      const QString head = text.left(fit);
      surface_.DrawText(x_, y_, head);
      x_ += surface_.TextWidth(head);
      // Cell height plus 2 pixels of spacing; being non-zero also marks that the line holds text.
      line_height_ = surface_.TextHeight() + 2;
      text.remove(0, fit);
    }
    if (!text.isEmpty()) NewLine();
  }
  return ok_;
}

bool TextOutput::NewLine() {
  const qreal step = line_height_ > 0 ? line_height_ : surface_.TextHeight();
  x_ = 0;
  y_ += step;
  line_height_ = 0;
  // A new page begins once fewer than two steps remain: with a page of 1000 and a step of 30, any
  // y_ beyond 940.
  if (y_ > surface_.PageHeight() - 2 * step) NewPage();
  return ok_;
}

bool TextOutput::NewPage() {
  // After one failure the surface is not asked again, but the position still resets.
  ok_ = ok_ && surface_.NewPage();
  x_ = 0;
  y_ = 0;
  line_height_ = 0;
  return ok_;
}

QFont PrintFont(const QFont& family, const QPagedPaintDevice& device) {
  // A cell of 15 points whatever the device's resolution, so that every
  // printout comes out the same size.
  const qreal target = 15.0 * device.logicalDpiY() / 72.0;
  QFont font(family.family());
  font.setStyleHint(QFont::SansSerif);
  font = QFont(font, &device);
  // Start from target / 1.2, then rescale by target / height up to four times until the size
  // settles; the loop below shrinks it until the cell is within half a pixel of the target.
  int pixels = std::max(1, static_cast<int>(std::lround(target / 1.2)));
  for (int round = 0; round < 4; ++round) {
    font.setPixelSize(pixels);
    const qreal height = QFontMetricsF(font, &device).height();
    const int next = std::max(1, static_cast<int>(std::floor(pixels * target / height)));
    if (next == pixels) break;
    pixels = next;
  }
  while (pixels > 1 && QFontMetricsF(font, &device).height() > target + 0.5) font.setPixelSize(--pixels);
  return font;
}

QString PrintLines(QPagedPaintDevice& device, const QStringList& lines, const QFont& family) {
  const QFont font = PrintFont(family, device);
  QPainter painter;
  if (!painter.begin(&device)) return QStringLiteral("Printer selected is not valid");
  PainterSurface surface(painter, device, font);
  TextOutput output(surface);
  bool ok = true;
  for (const QString& line : lines) {
    ok = output.Write(QStringLiteral("        ") + line + u'\n');
    if (!ok) break;
  }
  if (!painter.end()) ok = false;
  // A printer that ended in its error state fails the job even when end() succeeded.
  if (auto* printer = dynamic_cast<QPrinter*>(&device); printer && printer->printerState() == QPrinter::Error)
    ok = false;
  return ok ? QString() : QStringLiteral("Print job failed");
}

}  // namespace lcf
