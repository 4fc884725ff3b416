#include "gui/widgets/window_font.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QToolTip>
#include <algorithm>

namespace lcf {
namespace {

// The character height the windows were laid out for, at 96 pixels per inch.
constexpr int kDesignedPixels = 11;
constexpr int kSmallestPixels = 8;

struct Caption {
  const char* text;  // as the windows' texts are translated (lcf::TMainForm)
  int room;          // from the control's left edge to the next control
  int height;        // of the control, 0 where the style gives the height
  enum Kind { kLabel, kIndicator, kGroupTitle, kButton, kListItem } kind;
  bool bold = false;
};

// The tightest captions of the main window. A caption may run past its
// control's designed width into the free room to its right, which the window
// lets it do: up to a few pixels short of the next control, or to the inside
// of its group box's frame.
constexpr Caption kCaptions[] = {
    {QT_TRANSLATE_NOOP("lcf::TMainForm", "Частота, кГц"), 84, 13, Caption::kLabel},
    {QT_TRANSLATE_NOOP("lcf::TMainForm", "Напряжение на нагрузке, В"), 172, 13, Caption::kLabel},
    {QT_TRANSLATE_NOOP("lcf::TMainForm", "Коэффициент пульсаций, %"), 172, 13, Caption::kLabel},
    {QT_TRANSLATE_NOOP("lcf::TMainForm", "Коэффициент заполнения"), 172, 13, Caption::kLabel},
    {QT_TRANSLATE_NOOP("lcf::TMainForm", "Перегрев дросселя, град"), 172, 13, Caption::kLabel},
    {QT_TRANSLATE_NOOP("lcf::TMainForm", "Номинальный"), 92, 13, Caption::kLabel},
    {QT_TRANSLATE_NOOP("lcf::TMainForm", "Минимальный"), 92, 13, Caption::kLabel},
    {QT_TRANSLATE_NOOP("lcf::TMainForm", "Высокочастотный преобразователь"), 231, 17, Caption::kIndicator},
    {QT_TRANSLATE_NOOP("lcf::TMainForm", "Расчет по методике"), 157, 22, Caption::kListItem},
    {QT_TRANSLATE_NOOP("lcf::TMainForm", "Проверенный расчет"), 157, 22, Caption::kListItem},
    {QT_TRANSLATE_NOOP("lcf::TMainForm", "Оптимальный расчет"), 157, 22, Caption::kListItem},
    {QT_TRANSLATE_NOOP("lcf::TMainForm", "Принимать проверки без данных"), 277, 17, Caption::kIndicator},
    {QT_TRANSLATE_NOOP("lcf::TMainForm", "Число пульсаций "), 129, 0, Caption::kGroupTitle},
    {QT_TRANSLATE_NOOP("lcf::TMainForm", "Тип преобразователя "), 241, 0, Caption::kGroupTitle},
    {QT_TRANSLATE_NOOP("lcf::TMainForm", "Ток нагрузки, А  "), 241, 0, Caption::kGroupTitle},
    {QT_TRANSLATE_NOOP("lcf::TMainForm", "Расчет"), 97, 25, Caption::kButton, true},
    {QT_TRANSLATE_NOOP("lcf::TMainForm", "Выход"), 97, 25, Caption::kButton},
    {QT_TRANSLATE_NOOP("lcf::TMainForm", "Сохранить"), 105, 25, Caption::kButton},
};

bool Fits(const QFont& font) {
  const QStyle* style = QApplication::style();
  for (const Caption& c : kCaptions) {
    QFont f = font;
    f.setBold(c.bold);
    const QFontMetrics fm(f);
    const int text = fm.horizontalAdvance(QCoreApplication::translate("lcf::TMainForm", c.text));
    int room = c.room;
    switch (c.kind) {
      case Caption::kLabel:
        break;
      case Caption::kIndicator:
        room -= std::max(
            style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) +
                style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing),
            style->pixelMetric(QStyle::PM_IndicatorWidth) + style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing));
        break;
      case Caption::kGroupTitle:
        room -= 16;  // the frame's corner on each side of the title
        break;
      case Caption::kButton:
        room -= 16 + 4 + 2 * style->pixelMetric(QStyle::PM_ButtonMargin);  // glyph, its gap, the margins
        break;
      case Caption::kListItem: {
        // What the style adds to the text of a closed list: its frame and arrow.
        const QStyleOptionComboBox option;
        room -= style->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(0, fm.height())).width();
        break;
      }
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
  font.setStretch(QFont::Unstretched);
  // The designed size where the desktop's family allows it; a wider family
  // steps down a pixel at a time rather than clip a caption.
  for (int pixels = kDesignedPixels; pixels > kSmallestPixels; --pixels) {
    font.setPixelSize(pixels);
    if (Fits(font)) return font;
  }
  font.setPixelSize(kSmallestPixels);
  return font;
}

void UseWindowFontThroughout() {
  const QFont font = WindowFont();
  QApplication::setFont(font);
  // Hints and message boxes would otherwise keep the desktop's own size.
  QToolTip::setFont(font);
  QApplication::setFont(font, "QMessageBox");
}

}  // namespace lcf
