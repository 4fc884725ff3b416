#pragma once
// The program's pictures, drawn in code so that they scale with nothing and
// need no image files at run time.
#include <QIcon>
#include <QImage>
#include <QPixmap>

namespace lcf {

// One L-section of the filter, black lines on a transparent ground, 99 x 84.
QImage SchemeImage();
// 16 x 16 button glyphs; the disabled look is derived from them by Qt.
QPixmap CalculatorGlyph();
QPixmap SaveGlyph();
QPixmap PrintGlyph();
QPixmap CloseGlyph();
// The program's icon at the usual sizes; the same drawing as share/lcfilter.svg.
QIcon ProgramIcon();
QImage ProgramIconImage(int size);

}  // namespace lcf
