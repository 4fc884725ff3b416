#pragma once
// The program's pictures, drawn in code so that they need no image files at
// run time and are drawn afresh at the resolution of the screen they go to.
#include <QIcon>
#include <QImage>
#include <QPixmap>

namespace lcf {

// One L-section of the filter, black lines on a transparent ground, 99 x 84
// logical pixels drawn at `ratio` device pixels to the logical one.
QImage SchemeImage(qreal ratio = 1);
// 16 x 16 button glyphs, likewise; the disabled look is derived by Qt.
QPixmap CalculatorGlyph(qreal ratio = 1);
QPixmap SaveGlyph(qreal ratio = 1);
QPixmap PrintGlyph(qreal ratio = 1);
QPixmap CloseGlyph(qreal ratio = 1);
// The screen scales a glyph icon carries a drawing of its own for.
inline constexpr qreal kGlyphRatios[] = {1, 1.25, 1.5, 2, 3};
// A button's icon: one of the glyphs above at each of those scales.
QIcon GlyphIcon(QPixmap (*glyph)(qreal ratio));
// The program's icon at the usual sizes; the same drawing as share/lcfilter.svg.
QIcon ProgramIcon();
QImage ProgramIconImage(int size);

}  // namespace lcf
