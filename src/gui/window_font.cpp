#include "gui/window_font.h"

#include <QApplication>
#include <QFontMetrics>
#include <QStyle>

namespace lcf {
namespace {

struct Caption {
  const char* text;
  int width;   // of the control
  int height;  // of the control, 0 where the style gives the height
  enum Kind { kLabel, kRadio, kGroupTitle, kButton } kind;
  bool bold = false;
};

// The tightest captions of the designed layout.
constexpr Caption kCaptions[] = {
    {"Частота, кГц", 66, 13, Caption::kLabel},
    {"Напряжение на нагрузке, В", 141, 13, Caption::kLabel},
    {"Коэффициент пульсаций, %", 140, 13, Caption::kLabel},
    {"Коэффициент заполнения", 133, 13, Caption::kLabel},
    {"Перегрев дросселя, град", 129, 13, Caption::kLabel},
    {"Номинальный", 72, 13, Caption::kLabel},
    {"Минимальный", 73, 13, Caption::kLabel},
    {"Высокочастотный преобразователь", 209, 17, Caption::kRadio},
    {"Число пульсаций ", 129, 0, Caption::kGroupTitle},
    {"Тип преобразователя ", 241, 0, Caption::kGroupTitle},
    {"Ток нагрузки, А  ", 241, 0, Caption::kGroupTitle},
    {"Расчет", 97, 25, Caption::kButton, true},
    {"Выход", 97, 25, Caption::kButton},
    {"Сохранить", 105, 25, Caption::kButton},
};

bool Fits(const QFont& font) {
  const QStyle* style = QApplication::style();
  for (const Caption& c : kCaptions) {
    QFont f = font;
    f.setBold(c.bold);
    const QFontMetrics fm(f);
    const int text = fm.horizontalAdvance(QString::fromUtf8(c.text));
    int room = c.width;
    switch (c.kind) {
      case Caption::kLabel:
        break;
      case Caption::kRadio:
        room -= style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) +
                style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing) + 2;
        break;
      case Caption::kGroupTitle:
        room -= 16;  // the frame's corner on each side of the title
        break;
      case Caption::kButton:
        room -= 16 + 4 + 2 * style->pixelMetric(QStyle::PM_ButtonMargin);  // glyph, its gap, the margins
        break;
    }
    if (text > room) return false;
    if (c.height > 0 && fm.height() > c.height) return false;
  }
  return true;
}

}  // namespace

QFont WindowFont() {
  QFont font = QApplication::font();
  font.setStyleHint(QFont::SansSerif);
  font.setBold(false);
  font.setItalic(false);
  // A narrower cut of the same family keeps a larger size where one exists;
  // narrower than semi-condensed, Qt would squeeze the glyphs itself.
  for (int pixels = 11; pixels > 6; --pixels) {
    for (int stretch : {int(QFont::Unstretched), int(QFont::SemiCondensed)}) {
      font.setPixelSize(pixels);
      font.setStretch(stretch);
      if (Fits(font)) return font;
    }
  }
  font.setStretch(QFont::AnyStretch);
  return font;
}

}  // namespace lcf
