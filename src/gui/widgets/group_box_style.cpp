#include "gui/widgets/group_box_style.h"

#include <QApplication>
#include <QGroupBox>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionGroupBox>
#include <qdrawutil.h>

namespace lcf {
namespace {

// From the box's left edge to its caption, as in the designed layout.
constexpr int kCaptionIndent = 8;
// Blank space either side of the caption where it cuts the frame line.
constexpr int kCaptionGap = 2;
// The etched frame: a dark line and a light one.
constexpr int kFrameWidth = 2;

class CaptionOnFrameStyle final : public QProxyStyle {
 public:
  // The desktop's style underneath, by name: QProxyStyle owns its base style,
  // and the application's own instance is not ours to own.
  CaptionOnFrameStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                       const QWidget* widget) const override {
    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    if (control != CC_GroupBox || !box || (box->subControls & SC_GroupBoxCheckBox))
      return QProxyStyle::subControlRect(control, option, sub, widget);
    const int caption_height = box->fontMetrics.height();
    const QRect whole = box->rect;
    switch (sub) {
      case SC_GroupBoxLabel: {
        const int width = box->fontMetrics.horizontalAdvance(box->text) + 2 * kCaptionGap;
        return QRect(whole.left() + kCaptionIndent, whole.top(), std::min(width, whole.width() - 2 * kCaptionIndent),
                     caption_height);
      }
      case SC_GroupBoxFrame:
        return whole.adjusted(0, caption_height / 2, 0, 0);
      case SC_GroupBoxContents:
        return whole.adjusted(kFrameWidth, box->text.isEmpty() ? caption_height / 2 + kFrameWidth : caption_height,
                              -kFrameWidth, -kFrameWidth);
      default:
        return QProxyStyle::subControlRect(control, option, sub, widget);
    }
  }

  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                         const QWidget* widget) const override {
    // The caption's width, the indent before it and the gaps around it.
    if (type == CT_GroupBox) return size + QSize(2 * kCaptionIndent + 2 * kCaptionGap, kFrameWidth);
    return QProxyStyle::sizeFromContents(type, option, size, widget);
  }

  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget) const override {
    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    if (control != CC_GroupBox || !box || (box->subControls & SC_GroupBoxCheckBox)) {
      QProxyStyle::drawComplexControl(control, option, painter, widget);
      return;
    }
    const QRect caption = subControlRect(control, option, SC_GroupBoxLabel, widget);
    if (box->subControls & SC_GroupBoxFrame) {
      painter->save();
      QRegion outside_caption(box->rect);
      if (!box->text.isEmpty()) outside_caption -= caption;
      painter->setClipRegion(outside_caption);
      const QRect frame = subControlRect(control, option, SC_GroupBoxFrame, widget);
      qDrawShadeRect(painter, frame, box->palette, true, 1, 0);
      painter->restore();
    }
    if ((box->subControls & SC_GroupBoxLabel) && !box->text.isEmpty()) {
      int flags = Qt::AlignCenter | Qt::TextShowMnemonic;
      if (!styleHint(SH_UnderlineShortcut, option, widget)) flags |= Qt::TextHideMnemonic;
      drawItemText(painter, caption, flags, box->palette, box->state & State_Enabled, box->text, QPalette::WindowText);
    }
  }
};

QStyle* SharedStyle() {
  // One for all the boxes, gone with the application.
  static QPointer<QStyle> style;
  if (!style) {
    style = new CaptionOnFrameStyle;
    style->setParent(qApp);
  }
  return style;
}

}  // namespace

void DrawCaptionOnFrame(QGroupBox& box) { box.setStyle(SharedStyle()); }

}  // namespace lcf
