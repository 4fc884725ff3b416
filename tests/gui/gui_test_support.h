#pragma once
// What the window tests share: the windows over in-memory catalogues, error
// boxes that are recorded instead of shown, numbers written with the user's
// decimal separator, and the tests' temporary folder named as Qt names files.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <memory>

#include "gui/windows/error_box.h"
#include "gui/windows/main_form.h"
#include "gui/windows/result_form.h"
#include "support/temp_dir.h"
#include "test_catalogs.h"

namespace lcf::test {

// A TempDir whose folder and files come as Qt strings.
class QtTempDir {
 public:
  // Without a trailing '/'.
  QString path() const { return QString::fromStdString(dir_.folder()); }
  QString filePath(const QString& name) const { return QString::fromStdString(dir_.path()) + name; }

 private:
  TempDir dir_;
};

// Records the error boxes for as long as it lives.
class RecordedBoxes {
 public:
  RecordedBoxes() {
    previous_ = SetErrorBoxHandler([this](const QString& text) { texts << text; });
  }
  ~RecordedBoxes() { SetErrorBoxHandler(std::move(previous_)); }
  QStringList texts;

 private:
  ErrorBoxHandler previous_;
};

// "0,1" with the separator of the user's settings, as the program reads it.
inline QString Dec(QString text) { return text.replace(u',', QLocale::system().decimalPoint()); }

inline char Separator() {
  const QString point = QLocale::system().decimalPoint();
  return point.size() == 1 && point[0].unicode() < 0x80 ? static_cast<char>(point[0].unicode()) : '.';
}

struct Windows {
  TestCatalogs catalogs;
  RecordedBoxes boxes;
  TResultForm results;
  TMainForm form{results, catalogs.refs()};
};

// The controls of `window` whose caption does not fit them: a label's text
// advance wider than the label or its line taller; a radio button's, check
// box's or push button's text wider than the room its style leaves for the
// text beside the indicator or the glyph; a list narrower than its widest
// choice needs.
inline QStringList ClippedCaptions(const QWidget& window) {
  QStringList clipped;
  for (const QLabel* l : window.findChildren<QLabel*>()) {
    if (l->text().isEmpty() || l->wordWrap()) continue;
    const QFontMetrics fm(l->font());
    if (fm.horizontalAdvance(QString(l->text()).remove(u'&')) > l->width() || fm.height() > l->height())
      clipped << l->objectName();
  }
  for (const QAbstractButton* b : window.findChildren<QAbstractButton*>()) {
    if (b->text().isEmpty() || !b->isVisibleTo(&window)) continue;
    QStyleOptionButton option;
    option.initFrom(b);
    option.text = b->text();
    option.icon = b->icon();
    option.iconSize = b->iconSize();
    int room = 0;
    if (qobject_cast<const QRadioButton*>(b)) {
      room = b->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, b).width();
    } else if (qobject_cast<const QCheckBox*>(b)) {
      room = b->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, b).width();
    } else if (qobject_cast<const QPushButton*>(b)) {
      room = b->style()->subElementRect(QStyle::SE_PushButtonContents, &option, b).width();
      if (!b->icon().isNull()) room -= b->iconSize().width() + 4;  // the glyph and its gap
    } else {
      continue;
    }
    if (QFontMetrics(b->font()).horizontalAdvance(QString(b->text()).remove(u'&')) > room) clipped << b->objectName();
  }
  // A list is as wide as its widest choice needs (its size hint measures them all).
  for (const QComboBox* c : window.findChildren<QComboBox*>())
    if (c->isVisibleTo(&window) && c->sizeHint().width() > c->width()) clipped << c->objectName();
  return clipped;
}

// The controls placed in a group box of `window` that reach outside the
// inside of its frame, as the box's style draws the frame.
inline QStringList OutsideTheirFrames(const QWidget& window) {
  QStringList outside;
  for (const QGroupBox* box : window.findChildren<QGroupBox*>()) {
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.lineWidth = 1;
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    const QRect inside = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxContents, box);
    for (const QWidget* child : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (!child->isWindow() && !inside.contains(child->geometry())) outside << child->objectName();
  }
  return outside;
}

// Pairs of sibling controls of `window` that overlap, where `parent` holds
// them side by side (a caption widened into the free room must stop short of
// its neighbour).
inline QStringList OverlappingSiblings(const QWidget& parent, const QStringList& allowed = {}) {
  QStringList pairs;
  const QList<QWidget*> children = parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  for (int i = 0; i < children.size(); ++i)
    for (int j = i + 1; j < children.size(); ++j) {
      const QString pair = children[i]->objectName() + u'+' + children[j]->objectName();
      if (children[i]->geometry().intersects(children[j]->geometry()) && !allowed.contains(pair)) pairs << pair;
    }
  return pairs;
}

}  // namespace lcf::test
