#pragma once
// The printer as a text output: text goes onto the page line by line from the
// top-left corner of the printable area, the way a line printer would put it.
#include <QFont>
#include <QString>
#include <QStringList>

class QPagedPaintDevice;
class QPainter;

namespace lcf {

// The page that the text output writes on, in device pixels.
class TextSurface {
 public:
  virtual ~TextSurface() = default;
  virtual qreal PageWidth() const = 0;
  virtual qreal PageHeight() const = 0;
  virtual qreal TextWidth(const QString& text) const = 0;
  // The height of the character cell.
  virtual qreal TextHeight() const = 0;
  virtual qreal AverageCharWidth() const = 0;
  // Draws text with its cell's top-left corner at (x, y).
  virtual void DrawText(qreal x, qreal y, const QString& text) = 0;
  // False when the device could not begin a new page.
  virtual bool NewPage() = 0;
};

class TextOutput {
 public:
  explicit TextOutput(TextSurface& surface) : surface_(surface) {}

  // Lays the text out: CR is ignored, LF ends the line, a tab moves to the next
  // multiple of eight average character widths, a form feed begins a new page;
  // text that reaches the right edge goes on in the next line. False when the
  // device failed to begin a page.
  bool Write(const QString& text);

 private:
  bool Piece(QString text);
  bool NewLine();
  bool NewPage();

  TextSurface& surface_;
  qreal x_ = 0;
  qreal y_ = 0;
  qreal line_height_ = 0;  // 0 while nothing is drawn on the current line
  bool ok_ = true;
};

// The printout's font: the family of `family`, regular, with a character
// cell of 15 points at the device's resolution.
QFont PrintFont(const QFont& family, const QPagedPaintDevice& device);

// Prints each line with eight blanks in front and a line end, on the device
// (already set up: printer and copies), in PrintFont(family). Returns an empty
// string, or the error that stopped the job.
QString PrintLines(QPagedPaintDevice& device, const QStringList& lines, const QFont& family);

}  // namespace lcf
